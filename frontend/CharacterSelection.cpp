/*
 * Runs the dog shop, where dogs are browsed with two arrows, bought with cash and taken into the
 * game. The arrows move chIndex, and buying, the particles and the animation all work on the dog
 * it names. The store keeps an owned flag per dog, read again as the arrows show each one, while
 * PlayerPrefsManager holds the cash and the chosen dog. onStart must come before any arrow press,
 * since it sets the index to 0 and hides the arrow that would step below it.
 */
#include "frontend/CharacterSelection.h"

#include "frontend/Carousel.h"
#include "frontend/ItemAt.h"
#include "frontend/Payment.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/TypeBuilder.h"
#include "platform/scene/SceneChange.h"
#include "platform/store/PrefStore.h"
#include "progress/PlayerPrefsManager.h"
#include "progress/Saturating.h"

namespace {

using P = PlayerPrefsManager;

constexpr int kRewardCash = 20;
constexpr double kRewardDelay = 2;
constexpr double kAlertSeconds = 1;
constexpr double kAnimSeconds = 1;
constexpr double kPauseBeforeLoad = 2;

// The stored format names dogs with the lower-case prefix "car".
std::string ownedKey(int dog) { return "car" + std::to_string(dog); }
// A dog with no stored flag reads as 0, so it is for sale until a 1 is stored.
int ownedFlag(eng::Engine& e, int dog) { return e.store().getInt(ownedKey(dog), 0); }

}  // namespace

void CharacterSelection::onCreate() { Env->setActive(true); }

void CharacterSelection::onStart() {
    audioSource = gameObject().getComponent<eng::AudioSource>();
    chIndex = 0;
    Price->text = std::to_string(itemAt(prices, 0, "prices"));
    Cash->text = std::to_string(P::CashPref());
    P::setCharacterPref(0);
    // Carousel::step does not check the index, so hiding this arrow is what keeps Previous from
    // reaching -1.
    Left->setActive(false);
    CameraMove->currentview = itemAt(CameraView, 0, "CameraView");
    // Any other value leaves the buttons as the scene set them.
    const int flag = ownedFlag(engine(), 0);
    if (flag == 1)
        showOwned();
    else if (flag == 0)
        showForSale();
}

void CharacterSelection::showOwned() {
    PricePnl->setActive(false);
    playbtn->gameObject().setActive(true);
    buyBtn->gameObject().setActive(false);
    lockImg->setEnabled(false);
}

void CharacterSelection::showForSale() {
    playbtn->gameObject().setActive(false);
    PricePnl->setActive(true);
    buyBtn->gameObject().setActive(true);
    lockImg->setEnabled(true);
}

// The browsed dog's display; an owned one becomes the chosen dog.
void CharacterSelection::showBrowsedDog() {
    // Here anything but 1 means for sale, while in onStart a flag of 2 would leave the buttons
    // alone.
    if (ownedFlag(engine(), chIndex) == 1) {
        showOwned();
        // An unowned dog leaves the choice as it was: stepping from owned dog 2 to unowned dog 3
        // keeps 2 chosen.
        P::setCharacterPref(chIndex);
    } else {
        showForSale();
    }
}

// The last index comes from characters, so prices and CameraView need an entry for each dog. With
// four dogs, the step from 2 to 3 hides Right.
void CharacterSelection::Next() {
    Carousel::step(chIndex, +1, int(characters.size()) - 1, Right, Left, [&] {
        lockImg->setEnabled(true);
        Price->text = std::to_string(itemAt(prices, chIndex, "prices"));
        CameraMove->currentview = itemAt(CameraView, chIndex, "CameraView");
        showBrowsedDog();
    });
}

void CharacterSelection::Previous() {
    Carousel::step(chIndex, -1, int(characters.size()) - 1, Left, Right, [&] {
        lockImg->setEnabled(true);
        CameraMove->currentview = itemAt(CameraView, chIndex, "CameraView");
        showBrowsedDog();
        // Read last here, so a missing price faults after the camera and buttons have changed; in
        // Next it faults before.
        Price->text = std::to_string(itemAt(prices, chIndex, "prices"));
    });
    // Dog 0 is the chosen dog on the way back, owned or not.
    if (chIndex == 0) P::setCharacterPref(0);
}

void CharacterSelection::Buy() {
    const int price = itemAt(prices, chIndex, "prices");
    // Cash equal to the price is enough. Ownership is not checked here: hiding the buy button is
    // what keeps an owned dog from being paid for again.
    if (P::CashPref() < price) {
        startRoutine(ShowAlertPanel(), "ShowAlertPanel");
        return;
    }
    showOwned();
    P::setCashPref(afterPaying(P::CashPref(), price));
    P::setCharacterPref(chIndex);
    engine().store().setInt(ownedKey(chIndex), 1);
    Cash->text = std::to_string(P::CashPref());
    // Payment and ownership are stored by now, so a missing particle entry costs the effects but
    // not the dog.
    itemAt(Particles, chIndex, "Particles")->play();
    startRoutine(DogAnim(), "DogAnim");
    audioSource->playOneShot(audioClip);
}

void CharacterSelection::MoreCash() { startRoutine(giveReward(kRewardCash), "giveReward"); }

void CharacterSelection::SelectDogEvent() {
    itemAt(Particles, chIndex, "Particles")->play();
    eng::Node& dog = itemAt(characters, chIndex, "characters")->node();
    // Checked before the routines start, so a dog without a child neither animates nor leaves the
    // shop.
    if (dog.childCount() == 0)
        throw eng::Fault("characters[" + std::to_string(chIndex) + "] has no child to switch on");
    dog.child(0)->gameObject().setActive(true);
    startRoutine(DogAnim(), "DogAnim");
    startRoutine(loadScene("GamePlay"), "loadScene");
}

eng::Routine CharacterSelection::giveReward(int c) {
    co_await eng::waitSeconds(kRewardDelay);
    // Cash is read after the wait, so money spent meanwhile stays spent: with 50 at the press and
    // 30 spent, the reward adds to 20.
    P::setCashPref(addSaturated(P::CashPref(), c));
    Cash->text = std::to_string(P::CashPref());
}

eng::Routine CharacterSelection::DogAnim() {
    // The dog browsed at launch, even if the player browses on meanwhile.
    eng::Animator& anim = itemAt(characters, chIndex, "characters")->requireComponent<eng::Animator>();
    // A plain reference could dangle if the animator went away during the wait, so the second half
    // goes through a Ref.
    const eng::Ref<eng::Animator> dog(&anim);
    anim.setBool("Attack", true);
    co_await eng::waitSeconds(kAnimSeconds);
    dog->setBool("Attack", false);
}

eng::Routine CharacterSelection::ShowAlertPanel() {
    AlertPanel->setActive(true);
    co_await eng::waitSeconds(kAlertSeconds);
    AlertPanel->setActive(false);
}

// Refused, the shop stays behind its overlay.
eng::Routine CharacterSelection::loadScene(std::string sceneName) {
    return eng::changeScene(engine(),
                            {.scene = sceneName, .bar = LoadingBar, .overlay = loading, .pauseFirst = kPauseBeforeLoad});
}

ENG_DESCRIBE(CharacterSelection, t) {
    using M = CharacterSelection;
    t.field("characters", &M::characters);
    t.field("Cash", &M::Cash);
    t.field("Price", &M::Price);
    t.field("prices", &M::prices);
    t.field("lockImg", &M::lockImg);
    t.field("buyBtn", &M::buyBtn);
    t.field("playbtn", &M::playbtn);
    t.field("Left", &M::Left);
    t.field("Right", &M::Right);
    t.field("PricePnl", &M::PricePnl);
    t.field("AlertPanel", &M::AlertPanel);
    t.field("chIndex", &M::chIndex);
    t.field("CameraView", &M::CameraView);
    t.field("CameraMove", &M::CameraMove);
    t.field("Env", &M::Env);
    t.field("loading", &M::loading);
    t.field("LoadingBar", &M::LoadingBar);
    t.field("Particles", &M::Particles);
    t.field("audioSource", &M::audioSource);
    t.field("audioClip", &M::audioClip);
    t.op("Next", &M::Next);
    t.op("Previous", &M::Previous);
    t.op("Buy", &M::Buy);
    t.op("MoreCash", &M::MoreCash);
    t.op("SelectDogEvent", &M::SelectDogEvent);
    t.op("giveReward", &M::giveReward);
    t.op("DogAnim", &M::DogAnim);
    t.op("ShowAlertPanel", &M::ShowAlertPanel);
    t.op("loadScene", &M::loadScene);
}
