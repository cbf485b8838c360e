#include "platform/uilayout/UiLayout.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <tuple>

#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerHooks.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiRow.h"

namespace eng {

namespace {

constexpr glm::vec2 kButtonSize{200, 64}, kBarSize{320, 30}, kSliderSize{560, 30}, kPictureSize{64, 64};
// A screen's loose controls line up below the placed ones along its top.
constexpr float kRowTop = 130;
constexpr float kGap = 18, kCardPad = 36, kMaxTextWidth = 860;
// Over a scene a card keeps to a narrower column with less padding, leaving the screen's edges
// to the controls.
constexpr float kSceneGap = 12, kScenePad = 16, kSceneTextWidth = 680;
// The talking card over a scene: as wide as a line may be, and no taller than this before its
// type shrinks, down to the floor, and then the oldest lines go.
constexpr float kTalkWidth = 720, kTalkHeight = 170, kTalkFloor = 22;
constexpr float kLabelSize = 30, kTitleSize = 64;
constexpr float kButtonTextSize = 26, kButtonTextFloor = 14, kButtonTextPad = 16;
// A placed label shrinks its type to fit its rectangle, down to this share of its size.
constexpr float kShrinkFloor = 0.6f;
constexpr float kStickRadius = 90, kStickInset = 150;
// Floating cards keep this far from the screen's edges, and look for their place in such steps.
constexpr float kEdge = 8, kSearchStep = 8;
// A veil that is not opaque (the dimming after a cutscene) still shows what is under it.
constexpr float kOpaque = 0.95f;
// Measuring slack before a text counts as not fitting.
constexpr float kSlack = 0.5f;

struct Rect {
    glm::vec2 min, max;  // canvas units, y down
    glm::vec2 size() const { return max - min; }
    glm::vec2 center() const { return (min + max) * 0.5f; }
    bool holds(Rect o) const {
        return o.min.x >= min.x - kSlack && o.min.y >= min.y - kSlack && o.max.x <= max.x + kSlack &&
               o.max.y <= max.y + kSlack;
    }
    bool holds(glm::vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
    float overlap(Rect o) const {
        glm::vec2 lo = glm::max(min, o.min), hi = glm::min(max, o.max);
        return hi.x > lo.x && hi.y > lo.y ? (hi.x - lo.x) * (hi.y - lo.y) : 0;
    }
};

Rect around(glm::vec2 center, glm::vec2 size) { return {center - size * 0.5f, center + size * 0.5f}; }

// Where an anchor lies in its parent, as a share of the parent's width and height (y down).
glm::vec2 anchorPoint(UiAnchor a) {
    switch (a) {
        case UiAnchor::Top:
            return {0.5f, 0};
        case UiAnchor::Bottom:
            return {0.5f, 1};
        case UiAnchor::Left:
            return {0, 0.5f};
        case UiAnchor::Right:
            return {1, 0.5f};
        case UiAnchor::TopLeft:
            return {0, 0};
        case UiAnchor::TopRight:
            return {1, 0};
        case UiAnchor::BottomLeft:
            return {0, 1};
        case UiAnchor::BottomRight:
            return {1, 1};
        default:
            return {0.5f, 0.5f};
    }
}

bool fits(glm::vec2 text, glm::vec2 room) { return text.x <= room.x + kSlack && text.y <= room.y + kSlack; }

const std::string* labelText(const GameObject& o) {
    if (auto* t = o.getComponent<RichText>(); t && t->enabled()) return &t->text;
    if (auto* t = o.getComponent<Text>(); t && t->enabled()) return &t->text;
    return nullptr;
}

bool placed(const GameObject& o) {
    auto* r = o.getComponent<UiRect>();
    return r && (r->anchor != UiAnchor::Auto || r->anchoredPosition.x != 0 || r->anchoredPosition.y != 0);
}

bool backdrop(const GameObject& o) {
    auto* i = o.getComponent<Image>();
    return i && !o.getComponent<Button>() && !o.getComponent<UiRect>() && !(i->color == Color{});
}

bool picture(const GameObject& o) {
    auto* i = o.getComponent<Image>();
    return i && i->sprite && !i->sprite->shape.empty();
}

// Shown, or hidden but keeping its place.
bool takesPlace(const GameObject& o) {
    if (o.activeSelf()) return true;
    auto* s = o.getComponent<UiSlot>();
    return s && s->enabled();
}

const UiRow* rowOf(const GameObject& o) {
    auto* r = o.getComponent<UiRow>();
    return r && r->enabled() ? r : nullptr;
}

// A button whose picture lies over it (a level's lock) shows no label under the picture.
bool badged(const GameObject& button) {
    for (GameObject* c : button.children())
        if (c->activeSelf() && !placed(*c) && !labelText(*c) && (c->getComponent<Image>() || c->getComponent<Button>()))
            return true;
    return false;
}

bool hasLeafChild(const GameObject& o);

// The role of a leaf that a column can hold; false for containers and backdrops. A plain image
// that holds labels or controls is the card they stand on.
bool leafRole(const GameObject& o, UiRole& role) {
    if (o.getComponent<Button>()) return role = UiRole::Button, true;
    if (o.getComponent<Slider>()) return role = UiRole::Slider, true;
    if (labelText(o)) return role = UiRole::Label, true;
    if (picture(o)) return role = UiRole::Picture, true;
    if (o.getComponent<Image>() && !backdrop(o) && !hasLeafChild(o)) return role = UiRole::Bar, true;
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
        if (c->activeSelf() && !placed(*c) && (leafRole(*c, r) || rowOf(*c))) return true;
    return false;
}

// A label's own size of type, else a title's or the common one.
float labelSize(const GameObject& o) {
    float own = 0;
    if (auto* rich = o.getComponent<RichText>(); rich && rich->enabled())
        own = rich->fontSize;
    else if (auto* plain = o.getComponent<Text>(); plain && plain->enabled())
        own = plain->fontSize;
    if (own > 0) return own;
    return o.name() == "Title" ? kTitleSize : kLabelSize;
}

bool steers(Engine& engine) {
    bool found = false;
    engine.forEachObject([&](GameObject& o) {
        if (found || !o.activeInHierarchy()) return;
        for (const auto& c : o.components())
            if (c->enabled() && (c->type().name == "ThirdPersonInput" || c->type().name == "Controller")) found = true;
    });
    return found;
}

class Layouter {
public:
    Layouter(glm::vec2 window, const UiFonts& fonts, UiLayout& out) : fonts_(fonts), out_(out) {
        out.scale = std::min(window.x / kCanvasWidth, window.y / kCanvasHeight);
        canvas_ = {{0, 0}, window / out.scale};
    }

    void canvas(GameObject& root, bool overScene) {
        overScene_ = overScene;
        clip_ = canvas_;
        if (overScene) {
            bottomRow_ = true;
            layout(root, canvas_, 1, true, Kind::Screen);
            bottomRow_ = false;
        } else {
            layout(root, canvas_, 1, true, Kind::Column);
        }
    }

    void stick(bool shown) {
        if (!shown) return;
        stick_ = {glm::vec2(canvas_.min.x + kStickInset, canvas_.max.y - kStickInset), kStickRadius};
        out_.stickCenter = stick_.center * out_.scale;
        out_.stickRadius = kStickRadius * out_.scale;
    }

    // The floating cards go last, each where it hides the least of what is already there.
    void placeFloating() {
        size_t inserted = 0;
        for (const Floating& f : floating_) {
            std::vector<UiBox> main;
            std::swap(main, out_.boxes);
            overScene_ = true;
            clip_ = canvas_;
            std::vector<Row> rows;
            glm::vec2 size;
            if (f.talks) {
                rows = talkRows(*f.object);
                size = {std::min(kTalkWidth, canvas_.size().x - 2 * kEdge), columnSize(rows).y + 2 * kScenePad};
            } else {
                rows = rowsOf(column(*f.object, kSceneTextWidth, true), kSceneTextWidth);
                size = columnSize(rows) + 2 * kScenePad;
            }
            glm::vec2 preferred = f.talks ? glm::vec2(canvas_.center().x, canvas_.min.y + kEdge + size.y / 2)
                                          : glm::vec2(canvas_.center().x, canvas_.min.y + canvas_.size().y * 0.4f);
            Rect r = placeAvoiding(size, preferred, main);
            card(*f.object, r, f.alpha, f.blocks, rows);
            std::swap(main, out_.boxes);
            out_.boxes.insert(out_.boxes.begin() + long(f.at + inserted), main.begin(), main.end());
            inserted += main.size();
        }
    }

private:
    enum class Kind { Fill, Column, Card, Screen };

    // A column's entry: a leaf with its measured size (and text, for a label), or a card.
    struct Entry {
        GameObject* object;
        bool leaf;
        UiRole role;
        glm::vec2 size;
        TextBlock text;
        bool row = false;   // a UiRow: its items side by side
        bool shown = true;  // false for a hidden element that keeps its place
    };
    // Entries side by side: one each, but buttons over a scene and the level choices share rows.
    struct Row {
        std::vector<Entry> items;
        glm::vec2 size{0, 0};
    };
    struct Floating {
        GameObject* object;
        float alpha;
        bool blocks;
        size_t at;  // where its boxes go among the others, in drawing order
        bool talks;
    };
    struct Circle {
        glm::vec2 center{0};
        float radius = 0;
    };

    float gap() const { return overScene_ ? kSceneGap : kGap; }
    float pad() const { return overScene_ ? kScenePad : kCardPad; }
    float textCap() const { return overScene_ ? kSceneTextWidth : kMaxTextWidth; }

    Kind kindOf(const GameObject& o) const {
        if (hasPlacedBelow(o)) return Kind::Screen;
        if (hasLeafChild(o)) return Kind::Card;
        return Kind::Fill;
    }

    void push(GameObject& o, UiRole role, Rect r, float alpha, bool blocks, TextBlock text = {},
              bool overflows = false) {
        out_.boxes.push_back(
            {&o, role, r.min * out_.scale, r.max * out_.scale, alpha, blocks, cards_ > 0, std::move(text), overflows});
    }

    static void groupOf(const GameObject& o, float& alpha, bool& blocks) {
        for (CanvasGroup* g : o.getComponents<CanvasGroup>())
            if (g->enabled()) {
                alpha *= clamp01(g->alpha);
                blocks = blocks && g->blocksRaycasts;
            }
    }

    // A placed rectangle, hung from the parent's edges by its offset's signs.
    Rect anchored(GameObject& o, const UiRect& r, Rect parent) const {
        glm::vec2 off{r.anchoredPosition.x, -r.anchoredPosition.y};
        bool growsWithContent = r.size.x > 0 && r.size.y <= 0;
        glm::vec2 size = r.size.x > 0 && r.size.y > 0 ? glm::vec2(r.size.x, r.size.y) : kButtonSize;
        if (rowOf(o) && !(r.size.x > 0 && r.size.y > 0)) {
            size = rowSize(o, rowItems(o, kMaxTextWidth));
            growsWithContent = false;
        }
        if (growsWithContent)
            size = {r.size.x,
                    columnSize(rowsOf(column(o, r.size.x - 2 * pad(), true), r.size.x - 2 * pad())).y + 2 * pad()};
        glm::vec2 c;
        // Which edge a rectangle as tall as its content keeps where its offset says: -1 the top, 1 the bottom.
        float keeps = 0;
        if (r.anchor == UiAnchor::Auto) {
            c.x = off.x > 0 ? parent.min.x + off.x : (off.x < 0 ? parent.max.x + off.x : parent.center().x);
            c.y = off.y > 0 ? parent.min.y + off.y : (off.y < 0 ? parent.max.y + off.y : parent.center().y + off.y);
            keeps = off.y > 0 ? -1.0f : (off.y < 0 ? 1.0f : 0.0f);
        } else {
            glm::vec2 f = anchorPoint(r.anchor);
            c = parent.min + f * parent.size() + off;
            keeps = f.y == 0 ? -1.0f : (f.y == 1 ? 1.0f : 0.0f);
        }
        if (growsWithContent) c.y -= keeps * size.y / 2;
        return around(c, size);
    }

    TextBlock wrapLabel(const GameObject& o, float width, float size) const {
        const std::string* text = labelText(o);
        return fonts_.wrap(text ? *text : std::string(), width, size > 0 ? size : labelSize(o));
    }

    glm::vec2 leafSize(const GameObject& o, UiRole role, float width, float textSize, TextBlock* text) const {
        auto* r = o.getComponent<UiRect>();
        bool sized = r && r->size.x > 0 && r->size.y > 0;
        if (role == UiRole::Label) {
            if (sized) return *text = fitLabel(o, {r->size.x, r->size.y}), glm::vec2(r->size.x, r->size.y);
            *text = wrapLabel(o, std::min(width, textCap()), textSize);
            return text->size();
        }
        if (sized) return {r->size.x, r->size.y};
        // Bars and sliders narrow to the column they are in.
        switch (role) {
            case UiRole::Slider:
                return {std::min(kSliderSize.x, width), kSliderSize.y};
            case UiRole::Bar:
                return {std::min(kBarSize.x, width), kBarSize.y};
            case UiRole::Picture:
                return kPictureSize;
            default:
                return kButtonSize;
        }
    }

    // The column of a card or the canvas: its leaves and (with `cards`) its cards, top to bottom,
    // but for the cards that float (`skipFloating`, in a screen's row over a scene). `textSize` > 0
    // sets the size of every label's type.
    std::vector<Entry> column(const GameObject& o, float width, bool cards, float textSize = 0,
                              bool skipFloating = false) const {
        std::vector<Entry> out;
        for (GameObject* c : o.children()) {
            if (!takesPlace(*c) || placed(*c)) continue;
            if (rowOf(*c)) {
                if (!c->activeSelf()) continue;
                if (auto items = rowItems(*c, width, textSize); !items.empty())
                    out.push_back({c, false, UiRole::Card, rowSize(*c, items), {}, true});
                continue;
            }
            UiRole role;
            if (leafRole(*c, role)) {
                // A label with nothing to say takes no room (a note before there is news).
                if (role == UiRole::Label && labelText(*c)->empty() && !c->getComponent<UiSlot>()) continue;
                Entry e{c, true, role, {}, {}, false, c->activeSelf()};
                e.size = leafSize(*c, role, width, textSize, &e.text);
                out.push_back(std::move(e));
            } else if (cards && c->activeSelf() && kindOf(*c) == Kind::Card && !empty(*c, width) &&
                       !(skipFloating && floats(*c))) {
                float inner = width - 2 * pad();
                out.push_back(
                    {c, false, UiRole::Card, columnSize(rowsOf(column(*c, inner, true), inner)) + 2 * pad(), {}});
            }
        }
        return out;
    }
    // A row's items, left to right; a hidden one that keeps its place is measured as if shown.
    std::vector<Entry> rowItems(const GameObject& o, float width, float textSize = 0) const {
        std::vector<Entry> out;
        for (GameObject* c : o.children()) {
            UiRole role;
            if (placed(*c) || !leafRole(*c, role) || !takesPlace(*c)) continue;
            Entry e{c, true, role, {}, {}, false, c->activeSelf()};
            e.size = leafSize(*c, role, width, textSize, &e.text);
            out.push_back(std::move(e));
        }
        return out;
    }
    float rowGap(const GameObject& o) const {
        const UiRow* row = rowOf(o);
        return row && row->spacing > 0 ? row->spacing : gap();
    }
    glm::vec2 rowSize(const GameObject& o, const std::vector<Entry>& items) const {
        glm::vec2 s{0, 0};
        for (const Entry& e : items) s = {s.x + e.size.x, std::max(s.y, e.size.y)};
        if (!items.empty()) s.x += rowGap(o) * float(items.size() - 1);
        return s;
    }
    void layRow(GameObject& o, Rect r, float alpha, bool blocks) {
        // Its own picture (a panel) lies behind its items.
        if (picture(o)) push(o, UiRole::Picture, r, alpha, blocks);
        auto items = rowItems(o, r.size().x);
        glm::vec2 total = rowSize(o, items);
        float x = r.center().x - total.x / 2;
        for (const Entry& e : items) {
            glm::vec2 at{x, r.center().y - e.size.y / 2};
            entry(e, {at, at + e.size}, alpha, blocks);
            x += e.size.x + rowGap(o);
        }
    }

    // Many buttons and nothing else (the level choices) lie in a grid of two rows instead.
    static int gridColumns(const std::vector<Entry>& entries) {
        if (entries.size() <= 6) return 1;
        for (const Entry& e : entries)
            if (e.role != UiRole::Button) return 1;
        return int(entries.size() + 1) / 2;
    }
    std::vector<Row> rowsOf(std::vector<Entry> entries, float width) const {
        std::vector<Row> rows;
        auto add = [&](Row& row, Entry e) {
            row.size = {row.size.x + (row.items.empty() ? 0 : gap()) + e.size.x, std::max(row.size.y, e.size.y)};
            row.items.push_back(std::move(e));
        };
        if (int cols = overScene_ ? 1 : gridColumns(entries); cols > 1) {
            glm::vec2 cell{0, 0};
            for (const Entry& e : entries) cell = glm::max(cell, e.size);
            // Narrower cells where a row, on its card, would run off the canvas: the level
            // selection's buttons stay on screen however many levels there are.
            const float room = canvas_.size().x - 2 * (kEdge + pad()) - gap() * float(cols - 1);
            cell.x = std::min(cell.x, room / float(cols));
            for (size_t i = 0; i < entries.size(); ++i) {
                if (i % size_t(cols) == 0) rows.emplace_back();
                entries[i].size = cell;
                add(rows.back(), std::move(entries[i]));
            }
            return rows;
        }
        for (Entry& e : entries) {
            bool joins = overScene_ && e.role == UiRole::Button && !rows.empty() &&
                         rows.back().items.back().role == UiRole::Button &&
                         rows.back().size.x + gap() + e.size.x <= width + kSlack;
            if (!joins) rows.emplace_back();
            add(rows.back(), std::move(e));
        }
        return rows;
    }
    glm::vec2 columnSize(const std::vector<Row>& rows) const {
        glm::vec2 s{0, 0};
        for (const Row& r : rows) s = {std::max(s.x, r.size.x), s.y + r.size.y};
        if (!rows.empty()) s.y += gap() * float(rows.size() - 1);
        return s;
    }
    // A card with nothing to show yet (a dialogue before its first line) is not drawn, nor a
    // dialogue whose animator has closed it: the line stays in its label, but the panel is shut.
    bool empty(const GameObject& o, float width) const {
        float inner = width - 2 * pad();
        if (columnSize(rowsOf(column(o, inner, true), inner)).x <= 0) return true;
        auto* a = o.getComponent<Animator>();
        return a && !a->getBool("Open") && talksOnly(o);
    }
    // Over a scene, a card with something to press, or one that only talks, finds its own place;
    // one that only shows (a car's figures) keeps to the screen's row.
    bool floats(const GameObject& o) const {
        if (!overScene_) return false;
        std::vector<Entry> entries = column(o, kMaxTextWidth, true);
        bool talks = true;
        for (const Entry& e : entries) {
            if (e.role == UiRole::Button) return true;
            if (e.row)
                for (const Entry& item : rowItems(*e.object, kMaxTextWidth))
                    if (item.role == UiRole::Button) return true;
            talks = talks && e.role == UiRole::Label;
        }
        return talks;
    }
    bool talksOnly(const GameObject& o) const {
        for (const Entry& e : column(o, kMaxTextWidth, true))
            if (e.role != UiRole::Label) return false;
        return true;
    }

    // The talking card's lines: wrapped to its width, the type shrunk until they fit its height,
    // and past the floor only the newest lines, the ones being typed.
    std::vector<Row> talkRows(const GameObject& o) const {
        float inner = std::min(kTalkWidth, canvas_.size().x - 2 * kEdge) - 2 * kScenePad;
        float room = kTalkHeight - 2 * kScenePad;
        std::vector<Row> rows;
        for (float size = kLabelSize; size >= kTalkFloor; size -= 1) {
            rows = rowsOf(column(o, inner, true, size), inner);
            if (columnSize(rows).y <= room + kSlack) return rows;
        }
        while (columnSize(rows).y > room + kSlack && !rows.empty()) {
            Entry& first = rows.front().items.front();
            if (rows.front().items.size() == 1 && first.role == UiRole::Label && first.text.lines.size() > 1) {
                first.text.lines.erase(first.text.lines.begin());
                first.size = first.text.size();
                rows.front().size = first.size;
            } else {
                rows.erase(rows.begin());
            }
        }
        return rows;
    }

    // Where a floating card of `size` goes: hiding as few controls as it can (the centres, then
    // the area it lies over), then as little of the rest, then as near `preferred` as it can.
    Rect placeAvoiding(glm::vec2 size, glm::vec2 preferred, const std::vector<UiBox>& drawn) const {
        std::vector<Rect> controls, others;
        for (const UiBox& b : drawn) {
            if (b.alpha <= 0 || b.role == UiRole::Backdrop) continue;
            Rect r{b.min / out_.scale, b.max / out_.scale};
            bool control = b.role == UiRole::Button || b.role == UiRole::Slider || takesPointer(*b.object);
            (control ? controls : others).push_back(r);
        }
        if (stick_.radius > 0) controls.push_back(around(stick_.center, glm::vec2(2 * stick_.radius)));
        Rect area{canvas_.min + kEdge, canvas_.max - kEdge};
        glm::vec2 lo = area.min + size * 0.5f, hi = area.max - size * 0.5f;
        if (lo.x > hi.x) lo.x = hi.x = area.center().x;
        if (lo.y > hi.y) lo.y = hi.y = area.min.y + size.y * 0.5f;
        using Score = std::tuple<int, float, float, float>;
        Score best{std::numeric_limits<int>::max(), 0, 0, 0};
        // Steps out from the preferred place, so that it is itself one of the places tried.
        glm::vec2 start = glm::clamp(preferred, lo, hi);
        glm::vec2 first = start - glm::floor((start - lo) / kSearchStep) * kSearchStep;
        Rect chosen = around(start, size);
        for (float y = first.y; y <= hi.y + kSlack; y += kSearchStep)
            for (float x = first.x; x <= hi.x + kSlack; x += kSearchStep) {
                Rect r = around({x, y}, size);
                Score s{0, 0, 0, glm::dot(r.center() - preferred, r.center() - preferred)};
                for (const Rect& c : controls) {
                    std::get<0>(s) += r.holds(c.center()) ? 1 : 0;
                    std::get<1>(s) += r.overlap(c);
                }
                for (const Rect& c : others) std::get<2>(s) += r.overlap(c);
                if (s < best) best = s, chosen = r;
            }
        return chosen;
    }

    // A leaf's box with its text: a label in a column shows what was measured for it; a placed
    // label and a button fit theirs to their rectangle.
    void pushLeaf(GameObject& o, UiRole role, Rect r, float alpha, bool blocks, const TextBlock* measured) {
        TextBlock text;
        bool over = !clip_.holds(r) && (role == UiRole::Label || role == UiRole::Button);
        if (role == UiRole::Label) {
            text = measured ? *measured : fitLabel(o, r.size());
            over = over || !fits(text.size(), r.size());
        } else if (role == UiRole::Button && !badged(o)) {
            text = fitButton(buttonLabel(o), r);
            over = over || !fits(text.size(), r.size() - glm::vec2(2 * kButtonTextPad, 0));
        }
        if (text.size().x <= 0) over = false;  // nothing written yet
        push(o, role, r, alpha, blocks, std::move(text), over);
        if (role == UiRole::Button)
            for (GameObject* c : o.children())
                if (c->activeSelf() && !placed(*c) && !labelText(*c) &&
                    (c->getComponent<Image>() || c->getComponent<Button>()))
                    push(*c, UiRole::Badge, r, alpha, blocks);
    }

    TextBlock fitLabel(const GameObject& o, glm::vec2 room) const {
        float base = labelSize(o);
        TextBlock text;
        for (float size = base; size >= base * kShrinkFloor; size -= 1) {
            text = wrapLabel(o, room.x, size);
            if (fits(text.size(), room)) break;
        }
        return text;
    }

    // On one line if it can be, with smaller type down to the floor; then on more.
    TextBlock fitButton(const std::string& label, Rect r) const {
        glm::vec2 room = r.size() - glm::vec2(2 * kButtonTextPad, 0);
        float start = std::max(kButtonTextFloor, std::min(kButtonTextSize, r.size().y * 0.45f));
        for (bool oneLine : {true, false})
            for (float size = start; size >= kButtonTextFloor; size -= 1) {
                TextBlock text = fonts_.wrap(label, room.x, size);
                if ((!oneLine || text.lines.size() == 1) && fits(text.size(), room)) return text;
            }
        return fonts_.wrap(label, room.x, kButtonTextFloor);
    }

    void card(GameObject& o, Rect r, float alpha, bool blocks, const std::vector<Row>& rows) {
        push(o, UiRole::Card, r, alpha, blocks);
        Rect inner{r.min + pad(), r.max - pad()};
        Rect clip = clip_;
        clip_ = r;
        ++cards_;
        stack(rows, inner, alpha, blocks, inner.center().y);
        rest(o, r, alpha, blocks, Kind::Card);
        --cards_;
        clip_ = clip;
    }

    void layout(GameObject& o, Rect r, float alpha, bool blocks, Kind kind) {
        switch (kind) {
            case Kind::Column:
                stack(rowsOf(column(o, r.size().x, true), r.size().x), r, alpha, blocks, r.center().y);
                break;
            case Kind::Card: {
                float inner = r.size().x - 2 * pad();
                card(o, r, alpha, blocks, rowsOf(column(o, inner, true), inner));
                return;
            }
            case Kind::Screen: {
                bool bottom = bottomRow_;
                bottomRow_ = false;  // only the canvas's own row
                row(o, r, alpha, blocks, bottom);
                break;
            }
            case Kind::Fill:
                break;
        }
        rest(o, r, alpha, blocks, kind);
    }

    // Whatever the column or row left: placed rectangles, backdrops, cards and plain containers.
    void rest(GameObject& o, Rect r, float alpha, bool blocks, Kind kind) {
        for (GameObject* c : o.children()) {
            if (!c->activeSelf()) continue;
            float a = alpha;
            bool b = blocks;
            groupOf(*c, a, b);
            if (auto* rect = c->getComponent<UiRect>(); rect && placed(*c) && rowOf(*c)) {
                layRow(*c, anchored(*c, *rect, r), a, b);
                continue;
            }
            if (auto* rect = c->getComponent<UiRect>(); rect && placed(*c)) {
                UiRole role;
                bool leaf = leafRole(*c, role);
                Kind k = !leaf && hasLeafChild(*c) ? Kind::Card : Kind::Fill;
                if (!leaf && k == Kind::Card && empty(*c, rect->size.x > 0 ? rect->size.x : kMaxTextWidth)) continue;
                Rect cr = anchored(*c, *rect, r);
                if (leaf) pushLeaf(*c, role, cr, a, b, nullptr);
                layout(*c, cr, a, b, k);
                continue;
            }
            if (backdrop(*c)) {
                // What a backdrop holds (a loading screen's title and bar) stands on it, not on a card.
                push(*c, UiRole::Backdrop, r, a, b);
                layout(*c, r, a, b, kindOf(*c) == Kind::Card ? Kind::Column : Kind::Fill);
                continue;
            }
            UiRole role;
            if (leafRole(*c, role) || rowOf(*c)) continue;  // laid out by the column or row
            Kind k = kindOf(*c);
            bool floating = k == Kind::Card && (kind == Kind::Fill || kind == Kind::Screen) && floats(*c);
            if (k == Kind::Card && kind != Kind::Fill && !floating) continue;  // in the column or row
            if (k == Kind::Card) {
                if (empty(*c, overScene_ ? kSceneTextWidth : kMaxTextWidth)) continue;
                if (floating) {
                    floating_.push_back({c, a, b, out_.boxes.size(), talksOnly(*c)});
                    continue;
                }
                float inner = kMaxTextWidth;
                auto rows = rowsOf(column(*c, inner, true), inner);
                glm::vec2 size = columnSize(rows) + 2 * pad();
                glm::vec2 center = r.center();
                if (talksOnly(*c)) center.y = r.max.y - size.y / 2 - 30;
                card(*c, around(center, size), a, b, rows);
            } else {
                layout(*c, r, a, b, k);
            }
        }
    }

    void entry(const Entry& e, Rect cr, float alpha, bool blocks) {
        if (!e.shown) return;
        float a = alpha;
        bool b = blocks;
        groupOf(*e.object, a, b);
        if (e.row) {
            layRow(*e.object, cr, a, b);
            return;
        }
        if (!e.leaf) {
            layout(*e.object, cr, a, b, Kind::Card);
            return;
        }
        pushLeaf(*e.object, e.role, cr, a, b, e.role == UiRole::Label ? &e.text : nullptr);
        layout(*e.object, cr, a, b, Kind::Fill);
    }

    void stack(const std::vector<Row>& rows, Rect r, float alpha, bool blocks, float centerY) {
        glm::vec2 total = columnSize(rows);
        float y = centerY - total.y / 2;
        for (const Row& row : rows) {
            float x = r.center().x - row.size.x / 2;
            for (const Entry& e : row.items) {
                glm::vec2 at{x, y + (row.size.y - e.size.y) / 2};
                entry(e, {at, at + e.size}, alpha, blocks);
                x += e.size.x + gap();
            }
            y += row.size.y + gap();
        }
    }

    void row(GameObject& o, Rect r, float alpha, bool blocks, bool bottom) {
        auto entries = column(o, kMaxTextWidth / 2, true, 0, overScene_);
        float total = 0;
        for (const Entry& e : entries) total += e.size.x + kGap;
        total -= kGap;
        // A row wider than the screen shrinks to fit it.
        float fit = total > r.size().x - 2 * kGap ? (r.size().x - 2 * kGap) / total : 1;
        float x = r.center().x - total * fit / 2;
        for (Entry& e : entries) {
            glm::vec2 size = e.size * fit;
            float y = bottom ? r.max.y - 40 - size.y : r.min.y + kRowTop;
            if (e.role == UiRole::Label && fit < 1) e.text = wrapLabel(*e.object, size.x, e.text.baseSize * fit);
            entry(e, {{x, y}, {x + size.x, y + size.y}}, alpha, blocks);
            x += size.x + kGap * fit;
        }
    }

    const UiFonts& fonts_;
    UiLayout& out_;
    Rect canvas_;
    Rect clip_;  // what the text being laid out must stay inside: its card, else the screen
    Circle stick_;
    std::vector<Floating> floating_;
    int cards_ = 0;
    bool bottomRow_ = false;
    bool overScene_ = false;
};

}  // namespace

const UiBox* UiLayout::hit(glm::vec2 p) const {
    for (auto it = boxes.rbegin(); it != boxes.rend(); ++it) {
        if (!it->blocksHits || it->role == UiRole::Label) continue;
        if (it->contains(p)) return &*it;
    }
    return nullptr;
}

UiLayout layoutCanvases(Engine& engine, glm::vec2 window, bool overScene, const UiFonts& fonts) {
    UiLayout out;
    Layouter layouter(window, fonts, out);
    layouter.stick(steers(engine));
    for (Canvas* c : engine.findObjectsOfType<Canvas>())
        if (c->enabled()) layouter.canvas(c->gameObject(), overScene);
    layouter.placeFloating();
    for (size_t i = out.boxes.size(); i-- > 0;) {
        const UiBox& b = out.boxes[i];
        if (b.role == UiRole::Backdrop && opaque(b) && b.blocksHits && b.min.x <= 0.5f && b.min.y <= 0.5f &&
            b.max.x >= window.x - 0.5f && b.max.y >= window.y - 0.5f) {
            out.boxes.erase(out.boxes.begin(), out.boxes.begin() + long(i));
            out.stickRadius = 0;
            break;
        }
    }
    return out;
}

bool opaque(const UiBox& backdrop) {
    auto* image = backdrop.object->getComponent<Image>();
    return image && image->enabled() && backdrop.alpha * image->color.a >= kOpaque;
}

bool cameraDraws(Engine& engine) {
    bool found = false;
    engine.forEachObject([&](GameObject& o) {
        if (found || !o.activeInHierarchy()) return;
        for (const auto& c : o.components())
            if (c->enabled() && c->type().name == "Camera") found = true;
    });
    return found;
}

bool takesPointer(const GameObject& o) {
    for (const auto& c : o.components())
        if (!c->destroyed() && pointerHooks(c->type())) return true;
    return false;
}

std::string buttonLabel(const GameObject& button) {
    if (const std::string* t = labelText(button)) return *t;
    std::string lines;
    for (GameObject* c : button.children())
        if (const std::string* t = c->activeSelf() ? labelText(*c) : nullptr) {
            if (!lines.empty()) lines += '\n';
            float own = 0;
            if (auto* rich = c->getComponent<RichText>(); rich && rich->enabled())
                own = rich->fontSize;
            else if (auto* plain = c->getComponent<Text>())
                own = plain->fontSize;
            lines += own > 0 ? "<size=" + std::to_string(std::lround(own)) + ">" + *t + "</size>" : *t;
        }
    if (!lines.empty()) return lines;
    std::string words;
    const std::string& name = button.name();
    for (size_t i = 0; i < name.size(); ++i) {
        char ch = name[i];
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
