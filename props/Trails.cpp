#include "props/Trails.h"

#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"

ENG_DESCRIBE(Trails, t) { t.field("time", &Trails::time); }

namespace {

eng::Color withAlpha(eng::Color c, float alpha) {
    c.a = alpha;
    return c;
}

// A sprite the trail lacks is simply left out.
void paint(eng::SpriteRenderer* s, eng::Color c) {
    if (s) s->color = c;
}

}  // namespace

// One light at a time: showing the trail again, or enabling it again while it runs, starts over.
void Trails::onActivate() {
    stopRoutines("StartTrails");
    startRoutine(StartTrails(), "StartTrails");
}

eng::SpriteRenderer* Trails::sprite(int pair, int side) const {
    eng::Node* p = node().child(pair);
    eng::Node* s = p ? p->child(side) : nullptr;
    return s ? s->gameObject().getComponent<eng::SpriteRenderer>() : nullptr;
}

eng::Routine Trails::StartTrails() {
    const int pairs = node().childCount();
    for (int k = 0; k < pairs; ++k) {
        eng::SpriteRenderer* a = sprite(k, 0);
        if (!a) continue;
        const eng::Color dimmed = withAlpha(a->color, kDimmed);
        a->color = dimmed;
        paint(sprite(k, 1), dimmed);
    }
    if (pairs == 0) co_return;

    eng::Color tint{1, 1, 1, kLit};
    int i = 0;
    for (;;) {
        if (eng::SpriteRenderer* a = sprite(i, 0)) tint = withAlpha(a->color, kLit);
        paint(sprite(i, 0), tint);
        co_await eng::waitSeconds(time);

        paint(sprite(i, 0), withAlpha(tint, kDimmed));
        paint(sprite(i, 1), withAlpha(tint, kLit));
        ++i;
        co_await eng::waitSeconds(time);

        // The next pair takes on this pair's colour, so after one pass the whole trail carries
        // the colour its first sprite had.
        paint(sprite(i - 1, 1), withAlpha(tint, kDimmed));
        if (i == pairs) i = 0;
        paint(sprite(i, 0), withAlpha(tint, kLit));
        paint(sprite(i, 1), withAlpha(tint, kDimmed));
    }
}
