/*
 * Checks that an Image's fill amount is held between 0 and 1 whether it is written by the setter
 * or through the field table, and that a copied object keeps it.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/ui/Image.h"

namespace {
using namespace eng;

struct FillCase {
    float given;
    float expected;
};

TEST(Image, FillAmountIsClampedToZeroToOne) {
    Engine engine;
    engine.log().setEcho(false);
    auto* image = engine.createObject("PlayerFill")->addComponent<Image>();
    const FieldInfo& fill = *Image::typeInfo().field("fillAmount");

    for (FillCase c : {FillCase{0.3f, 0.3f}, FillCase{1.5f, 1}, FillCase{-0.5f, 0}, FillCase{0, 0}, FillCase{1, 1}}) {
        SCOPED_TRACE(c.given);
        image->setFillAmount(c.given);
        EXPECT_FLOAT_EQ(image->fillAmount(), c.expected);
        // Moves the amount to a value no case expects, so the check below cannot pass on what the
        // setter left behind.
        image->setFillAmount(0.5f);
        fill.set(*image, c.given, sceneResolver());  // as a scene or a scenario's set does
        EXPECT_FLOAT_EQ(fill.get(*image).get<float>(), c.expected);
    }
}

TEST(Image, CopyKeepsFillAmount) {
    Engine engine;
    engine.log().setEcho(false);
    auto* image = engine.createObject("HealthBar")->addComponent<Image>();
    // Differs from the constructed default of 1, so a copy that merely started afresh would fail.
    image->setFillAmount(0.25f);
    GameObject* copy = engine.instantiate(image->gameObject());
    EXPECT_FLOAT_EQ(Image::typeInfo().read(*copy->getComponent<Image>(), "fillAmount").value().get<float>(), 0.25f);
}

}  // namespace
