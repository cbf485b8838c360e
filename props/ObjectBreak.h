#pragma once
// A glass or vase of the breaking level. The dog's hand breaks it by touching it, the cat's paw
// by striking it; either way it swaps to its broken model once and counts towards the level
// controller's GlassBreakCount, and only the dog is paid for it.
#include "platform/core/Component.h"
#include "platform/core/EnumNames.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"

class ObjectBreak : public eng::Component {
    ENG_COMPONENT(ObjectBreak)

    enum class Mode { Glass, Vase };

    // Breaks in the level's total from which a dog break, or a cat break, completes the level.
    static constexpr int kDogBreaksToComplete = 5;
    static constexpr int kCatBreaksToComplete = 11;
    static constexpr float kCompletionSeconds = 6;
    static constexpr const char* kCompletionLine = "All Glass Objects are Break Successfully.";
    // Whatever is on this layer breaks the prop as the cat's paw does.
    static constexpr int kCatHandLayer = 9;

    eng::Ref<eng::GameObject> BreakAbaleObject;  // the broken model, shown when it breaks
    bool BreakObject = false;
    eng::Ref<eng::GameObject> particle;  // template of the break effect
    float Ydistance = 0;                 // height of the effect above the prop
    eng::Ref<eng::GameObject> Flower;    // a vase's flowers
    int CoinsCash = 0;
    Mode mode = Mode::Glass;

    void onTriggerEnter(eng::Collider& other);
    void onCollisionEnter(const eng::Collision& collision);

private:
    enum class Breaker { Dog, Cat };
    void breakBy(Breaker breaker);
};

ENG_ENUM(ObjectBreak::Mode, "Glass", "Vase")
