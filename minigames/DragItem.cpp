#include "minigames/DragItem.h"

#include "platform/ui/CanvasGroup.h"

namespace minigames {

namespace {

constexpr float kLiftedAlpha = 0.75f;
// A hundred of these in single precision stay just below 1: the slider's clamp on the 101st
// step is what completes a cycle.
constexpr float kStepProgress = 0.01f;

}  // namespace

void liftItem(eng::GameObject& item) {
    auto& group = item.requireComponent<eng::CanvasGroup>();
    group.blocksRaycasts = false;
    group.alpha = kLiftedAlpha;
}

void dragItem(eng::UiRect& rect, const eng::Canvas& canvas, const eng::PointerEvent& e) {
    const float scale = canvas.scaleFactor;
    rect.anchoredPosition = rect.anchoredPosition + eng::Vec2{e.delta.x / scale, e.delta.y / scale};
}

void returnToSlot(eng::UiRect& rect, const eng::GameObject& slot) {
    const auto& home = slot.requireComponent<eng::UiRect>();
    auto& group = rect.gameObject().requireComponent<eng::CanvasGroup>();
    rect.anchoredPosition = home.anchoredPosition;
    group.blocksRaycasts = true;
    group.alpha = 1;
}

bool fillStep(eng::Slider& slider) {
    slider.gameObject().setActive(true);
    slider.setValue(slider.value() + kStepProgress);
    return slider.value() == 1;
}

void hideProgress(eng::Slider& slider) {
    slider.setValue(0);
    slider.gameObject().setActive(false);
}

}  // namespace minigames
