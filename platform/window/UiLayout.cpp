/*
 * Decides where each UI element of the enabled canvases sits and returns a flat list of boxes in
 * drawing order. layoutCanvases runs one Layouter over the canvases; its container method walks
 * the object tree, lets stack or row place the loose controls, then places what is left, handing
 * down the rectangle, opacity and hit flag that children inherit. Sizes are worked out beforehand
 * by column and columnSize, which recurse through nested cards. Positions stay in canvas units
 * until push scales them to window pixels. hit later searches the finished list from the back.
 */
#include "platform/window/UiLayout.h"

#include <algorithm>
#include <cctype>

#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"

namespace eng {

namespace {

constexpr glm::vec2 kButtonSize{200, 64}, kBarSize{320, 30}, kSliderSize{560, 30};
// A screen's loose controls line up below the placed ones along its top.
constexpr float kRowTop = 130;
constexpr float kGap = 18, kCardPad = 36, kMaxTextWidth = 860;

struct Rect {
    glm::vec2 min, max;  // canvas units, y down
    glm::vec2 size() const { return max - min; }
    glm::vec2 center() const { return (min + max) * 0.5f; }
};

// RichText wins over Text, and a disabled component counts as absent. The pointer leads into the
// component itself, so it lasts no longer than that.
const std::string* labelText(const GameObject& o) {
    if (auto* t = o.getComponent<RichText>(); t && t->enabled()) return &t->text;
    if (auto* t = o.getComponent<Text>(); t && t->enabled()) return &t->text;
    return nullptr;
}

// A UiRect with a zero offset does not count as placed: the object stays in its parent's column or
// row, and leafSize still uses the rectangle's size.
bool placed(const GameObject& o) {
    auto* r = o.getComponent<UiRect>();
    return r && (r->anchoredPosition.x != 0 || r->anchoredPosition.y != 0);
}

// A tinted picture with neither a Button nor a UiRect. One left in the default colour can become a
// Bar in leafRole instead.
bool backdrop(const GameObject& o) {
    auto* i = o.getComponent<Image>();
    return i && !o.getComponent<Button>() && !o.getComponent<UiRect>() && !(i->color == Color{});
}

// The role of a leaf that a column can hold; false for containers and backdrops.
bool leafRole(const GameObject& o, UiRole& role) {
    // The order decides for objects with several components: a Button that also has an Image and a
    // Text is one Button. role is written only when the answer is true.
    if (o.getComponent<Button>()) return role = UiRole::Button, true;
    if (o.getComponent<Slider>()) return role = UiRole::Slider, true;
    if (labelText(o)) return role = UiRole::Label, true;
    if (o.getComponent<Image>() && !backdrop(o)) return role = UiRole::Bar, true;
    return false;
}

bool hasPlacedBelow(const GameObject& o) {
    for (GameObject* c : o.children())
        if (c->activeSelf() && (placed(*c) || hasPlacedBelow(*c))) return true;
    return false;
}

bool hasLeafChild(const GameObject& o) {
    UiRole r;
    for (GameObject* c : o.children())
        if (c->activeSelf() && !placed(*c) && leafRole(*c, r)) return true;
    return false;
}

class Layouter {
public:
    Layouter(glm::vec2 window, const MeasureText& measure, UiLayout& out) : measure_(measure), out_(out) {
        // The smaller ratio keeps the whole 1280 x 720 area visible, and the canvas grows along
        // the other side: a 1600 x 720 window gives scale 1 and a canvas of 1600 x 720 units.
        out.scale = std::min(window.x / kCanvasWidth, window.y / kCanvasHeight);
        canvas_ = {{0, 0}, window / out.scale};
    }

    void canvas(GameObject& root, bool overScene) {
        overScene_ = overScene;
        if (overScene) {
            bottomRow_ = true;
            container(root, canvas_, 1, true, Kind::Screen);
            bottomRow_ = false;
        } else {
            container(root, canvas_, 1, true, Kind::Column);
        }
    }

private:
    enum class Kind { Fill, Column, Card, Screen };

    Kind kindOf(const GameObject& o) const {
        // Placed descendants win: an object with both placed and loose controls is a Screen, whose
        // loose ones form a row.
        if (hasPlacedBelow(o)) return Kind::Screen;
        if (hasLeafChild(o)) return Kind::Card;
        return Kind::Fill;
    }

    // The box keeps a bare pointer to the object, so the layout is usable only while the objects
    // live. A card is pushed before cards_ goes up, so onCard is set for what its stack lays out
    // but not for an outermost card itself.
    void push(GameObject& o, UiRole role, Rect r, float alpha, bool blocks) {
        out_.boxes.push_back({&o, role, r.min * out_.scale, r.max * out_.scale, alpha, blocks, cards_ > 0});
    }

    // Opacities multiply down the tree, so 0.5 inside 0.5 gives 0.25. Once a group lets hits
    // through, no group further down can take them back.
    static void groupOf(const GameObject& o, float& alpha, bool& blocks) {
        for (CanvasGroup* g : o.getComponents<CanvasGroup>())
            if (g->enabled()) {
                alpha *= clamp01(g->alpha);
                blocks = blocks && g->blocksRaycasts;
            }
    }

    // A placed rectangle, hung from the parent's edges by its offset's signs.
    static Rect anchored(const UiRect& r, Rect parent) {
        glm::vec2 size = r.size.x > 0 && r.size.y > 0 ? glm::vec2(r.size.x, r.size.y) : kButtonSize;
        // anchoredPosition counts y upwards and the canvas downwards, hence the flip. The offset
        // runs from the parent's edge to the centre of the rectangle: (-100, 50) on 1280 x 720
        // puts the centre at (1180, 670), and with the default button size the box spans (1080,
        // 638) to (1280, 702).
        glm::vec2 off{r.anchoredPosition.x, -r.anchoredPosition.y};
        glm::vec2 c;
        c.x = off.x > 0 ? parent.min.x + off.x : (off.x < 0 ? parent.max.x + off.x : parent.center().x);
        c.y = off.y > 0 ? parent.min.y + off.y : (off.y < 0 ? parent.max.y + off.y : parent.center().y + off.y);
        return {c - size * 0.5f, c + size * 0.5f};
    }

    glm::vec2 leafSize(const GameObject& o, UiRole role, float width) const {
        auto* r = o.getComponent<UiRect>();
        if (r && r->size.x > 0 && r->size.y > 0) return {r->size.x, r->size.y};
        switch (role) {
            case UiRole::Button:
                return kButtonSize;
            case UiRole::Slider:
                return kSliderSize;
            case UiRole::Bar:
                return kBarSize;
            case UiRole::Label:
                return measure_(o, std::min(width, kMaxTextWidth));
            default:
                return kButtonSize;
        }
    }

    // The column of a card or the canvas: its leaves and its cards, top to bottom.
    struct Entry {
        GameObject* object;
        bool leaf;
        UiRole role;
        glm::vec2 size;
    };
    // Collects the children that a column or row lays out; placed ones and plain containers are
    // left to the loop in container. For nested cards it comes back to itself through empty and
    // columnSize, and each level takes the padding of both sides off the width.
    std::vector<Entry> column(const GameObject& o, float width) const {
        std::vector<Entry> out;
        for (GameObject* c : o.children()) {
            if (!c->activeSelf() || placed(*c)) continue;
            UiRole role;
            if (leafRole(*c, role))
                out.push_back({c, true, role, leafSize(*c, role, width)});
            else if (kindOf(*c) == Kind::Card && !empty(*c, width))
                out.push_back({c, false, UiRole::Card, columnSize(*c, width - 2 * kCardPad) + 2 * kCardPad});
        }
        return out;
    }
    // Many buttons and nothing else (the level choices) lie in two rows instead.
    static int gridColumns(const std::vector<Entry>& entries) {
        // Seven buttons make four columns, four over three; a single other control among them
        // keeps the one column.
        if (entries.size() <= 6) return 1;
        for (const Entry& e : entries)
            if (e.role != UiRole::Button) return 1;
        return int(entries.size() + 1) / 2;
    }
    glm::vec2 columnSize(const GameObject& o, float width) const {
        glm::vec2 s{0, 0};
        auto entries = column(o, width);
        if (int cols = gridColumns(entries); cols > 1) {
            // Every cell takes the largest width and height among the buttons: seven of 200 x 64
            // need 4 * 200 + 3 * 18 = 854 by 2 * 64 + 18 = 146.
            for (const Entry& e : entries) s = glm::max(s, e.size);
            return {s.x * float(cols) + kGap * float(cols - 1), s.y * 2 + kGap};
        }
        for (const Entry& e : entries) s = {std::max(s.x, e.size.x), s.y + e.size.y};
        if (!entries.empty()) s.y += kGap * float(entries.size() - 1);
        return s;
    }
    // A card with nothing to show yet (a dialogue before its first line) is not drawn, nor a
    // dialogue whose animator has closed it: the line stays in its label, but the panel is shut.
    bool empty(const GameObject& o, float width) const {
        if (columnSize(o, width - 2 * kCardPad).x <= 0) return true;
        auto* a = o.getComponent<Animator>();
        // Only a closed card made of labels alone is hidden; one with a button stays although Open
        // is false.
        return a && !a->getBool("Open") && talksOnly(o);
    }
    bool talksOnly(const GameObject& o) const {
        for (const Entry& e : column(o, kMaxTextWidth))
            if (e.role != UiRole::Label) return false;
        return true;
    }

    void container(GameObject& o, Rect r, float alpha, bool blocks, Kind kind) {
        switch (kind) {
            case Kind::Column:
                stack(o, r, alpha, blocks, r.center().y);
                break;
            case Kind::Card: {
                push(o, UiRole::Card, r, alpha, blocks);
                Rect inner{r.min + kCardPad, r.max - kCardPad};
                ++cards_;
                stack(o, inner, alpha, blocks, inner.center().y);
                --cards_;
                break;
            }
            case Kind::Screen: {
                bool bottom = bottomRow_;
                // Cleared before row descends, so a Screen nested in this one puts its row at the
                // top.
                bottomRow_ = false;  // only the canvas's own row
                row(o, r, alpha, blocks, bottom);
                break;
            }
            case Kind::Fill:
                break;
        }
        // Whatever the column or row left: placed rectangles, backdrops, cards and plain containers.
        for (GameObject* c : o.children()) {
            if (!c->activeSelf()) continue;
            float a = alpha;
            bool b = blocks;
            groupOf(*c, a, b);
            if (auto* rect = c->getComponent<UiRect>(); rect && placed(*c)) {
                UiRole role;
                Rect cr = anchored(*rect, r);
                if (leafRole(*c, role)) push(*c, role, cr, a, b);
                container(*c, cr, a, b, hasLeafChild(*c) ? Kind::Card : Kind::Fill);
                continue;
            }
            if (backdrop(*c)) {
                push(*c, UiRole::Backdrop, r, a, b);
                container(*c, r, a, b, kindOf(*c) == Kind::Card ? Kind::Card : Kind::Fill);
                continue;
            }
            UiRole role;
            if (leafRole(*c, role)) continue;  // laid out by the column or row
            Kind k = kindOf(*c);
            // Under Fill no column or row ran, so a card there is still to be placed and goes on
            // below.
            if (k == Kind::Card && kind != Kind::Fill) continue;  // in the column or row
            if (k == Kind::Card) {
                if (empty(*c, kMaxTextWidth)) continue;
                glm::vec2 size = columnSize(*c, kMaxTextWidth) + 2 * kCardPad;
                glm::vec2 center = r.center();
                // Over a scene a panel stands a little high, clear of the character in the middle.
                if (overScene_) center.y = r.min.y + r.size().y * 0.4f;
                // Comes after the scene rule and overrides it: a card of labels alone ends 30
                // units above the bottom of r.
                if (talksOnly(*c)) center.y = r.max.y - size.y / 2 - 30;
                container(*c, {center - size * 0.5f, center + size * 0.5f}, a, b, Kind::Card);
            } else {
                container(*c, r, a, b, k);
            }
        }
    }

    // Boxes a single leaf or card at the rectangle that stack or row chose. Active child pictures
    // or buttons of a button that carry no label become badges over the whole button, pushed after
    // it and therefore on top.
    void entry(const Entry& e, Rect cr, float alpha, bool blocks) {
        float a = alpha;
        bool b = blocks;
        groupOf(*e.object, a, b);
        if (e.leaf) {
            push(*e.object, e.role, cr, a, b);
            if (e.role == UiRole::Button)
                for (GameObject* c : e.object->children())
                    if (c->activeSelf() && !labelText(*c) && (c->getComponent<Image>() || c->getComponent<Button>()))
                        push(*c, UiRole::Badge, cr, a, b);
            container(*e.object, cr, a, b, Kind::Fill);
        } else {
            container(*e.object, cr, a, b, Kind::Card);
        }
    }

    void stack(GameObject& o, Rect r, float alpha, bool blocks, float centerY) {
        auto entries = column(o, r.size().x);
        glm::vec2 total = columnSize(o, r.size().x);
        float y = centerY - total.y / 2;
        if (int cols = gridColumns(entries); cols > 1) {
            glm::vec2 cell{(total.x - kGap * float(cols - 1)) / float(cols), (total.y - kGap) / 2};
            for (size_t i = 0; i < entries.size(); ++i) {
                glm::vec2 at{r.center().x - total.x / 2 + float(int(i) % cols) * (cell.x + kGap),
                             y + float(int(i) / cols) * (cell.y + kGap)};
                entry(entries[i], {at, at + cell}, alpha, blocks);
            }
            return;
        }
        for (const Entry& e : entries) {
            float x = r.center().x - e.size.x / 2;
            entry(e, {{x, y}, {x + e.size.x, y + e.size.y}}, alpha, blocks);
            y += e.size.y + kGap;
        }
    }

    void row(GameObject& o, Rect r, float alpha, bool blocks, bool bottom) {
        auto entries = column(o, kMaxTextWidth / 2);
        float total = 0;
        for (const Entry& e : entries) total += e.size.x + kGap;
        total -= kGap;
        // A row wider than the screen shrinks to fit it.
        float fit = total > r.size().x - 2 * kGap ? (r.size().x - 2 * kGap) / total : 1;
        float x = r.center().x - total * fit / 2;
        for (const Entry& e : entries) {
            // Eight default buttons need 8 * 218 - 18 = 1726 units; a canvas 1280 wide leaves them
            // 1244, a fit of about 0.72, and the gaps shrink alike.
            glm::vec2 size = e.size * fit;
            float y = bottom ? r.max.y - 40 - size.y : r.min.y + kRowTop;
            entry(e, {{x, y}, {x + size.x, y + size.y}}, alpha, blocks);
            x += size.x + kGap * fit;
        }
    }

    const MeasureText& measure_;
    UiLayout& out_;
    Rect canvas_;
    int cards_ = 0;
    bool bottomRow_ = false;
    bool overScene_ = false;
};

}  // namespace

const UiBox* UiLayout::hit(glm::vec2 p) const {
    // Back to front, since later boxes lie on top. Labels never take the pointer, so a press on a
    // caption can reach the button or card beneath it.
    for (auto it = boxes.rbegin(); it != boxes.rend(); ++it) {
        if (!it->blocksHits || it->role == UiRole::Label) continue;
        if (p.x >= it->min.x && p.x <= it->max.x && p.y >= it->min.y && p.y <= it->max.y) return &*it;
    }
    return nullptr;
}

UiLayout layoutCanvases(Engine& engine, glm::vec2 window, const MeasureText& measure, bool overScene) {
    UiLayout out;
    Layouter layouter(window, measure, out);
    for (Canvas* c : engine.findObjectsOfType<Canvas>())
        if (c->enabled()) layouter.canvas(c->gameObject(), overScene);
    return out;
}

std::string buttonLabel(const GameObject& button) {
    if (const std::string* t = labelText(button)) return *t;
    for (GameObject* c : button.children())
        if (c->activeInHierarchy())
            if (const std::string* t = labelText(*c)) return *t;
    std::string words;
    const std::string& name = button.name();
    for (size_t i = 0; i < name.size(); ++i) {
        char ch = name[i];
        // The casts are needed because the character tests are undefined for negative values. A
        // space goes in where a lower-case letter meets a capital and before a run of digits:
        // Level10 reads Level 10, while a run of capitals stays together.
        bool wordStart = i > 0 && std::isupper(static_cast<unsigned char>(ch)) &&
                         std::islower(static_cast<unsigned char>(name[i - 1]));
        if (wordStart || (i > 0 && std::isdigit(static_cast<unsigned char>(ch)) &&
                          !std::isdigit(static_cast<unsigned char>(name[i - 1]))))
            words += ' ';
        words += ch == '_' ? ' ' : ch;
    }
    return words;
}

}  // namespace eng
