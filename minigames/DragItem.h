#pragma once
// What the care items' drag components share: following the finger on the overlay, going back
// to the slot, and the progress cycle that fills a slider while an item rests on a zone.
#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/PointerEvent.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiRect.h"

namespace minigames {

// The item lets pointer hits through, so that the slot under the finger can take the drop.
void liftItem(eng::GameObject& item);
void dragItem(eng::UiRect& rect, const eng::Canvas& canvas, const eng::PointerEvent& e);
// Puts the item on its slot, opaque and hit by the pointer again.
void returnToSlot(eng::UiRect& rect, const eng::GameObject& slot);

// One physics step on a zone: shows the slider and adds to it. True when this step filled it.
bool fillStep(eng::Slider& slider);
void hideProgress(eng::Slider& slider);

}  // namespace minigames
