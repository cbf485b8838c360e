/*
 * Holds the state that the shop's handlers and routines share: references into the scene, the
 * prices and a current index that starts at 0. The plain handlers run to their end when called,
 * while those returning a Routine can suspend and go on in later frames.
 */
#pragma once
// The dog shop: browse the dogs with two arrows while the camera glides to each, buy a dog for
// cash, earn a little cash, and play with an owned dog.
#include <string>
#include <vector>

#include "frontend/MoveCamera.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/render/ParticleSystem.h"
#include "platform/time/Routine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Slider.h"

class CharacterSelection : public eng::Component {
    ENG_COMPONENT(CharacterSelection)

    std::vector<eng::Ref<eng::GameObject>> characters;
    eng::Ref<eng::RichText> Cash;
    eng::Ref<eng::RichText> Price;
    // Same type as afterPaying takes. That function does not refuse a price above the cash: 50
    // held less 80 gives -30.
    std::vector<int> prices;
    eng::Ref<eng::Image> lockImg;
    eng::Ref<eng::Button> buyBtn;
    eng::Ref<eng::Button> playbtn;
    eng::Ref<eng::GameObject> Left;
    eng::Ref<eng::GameObject> Right;
    eng::Ref<eng::GameObject> PricePnl;
    eng::Ref<eng::GameObject> AlertPanel;
    int chIndex = 0;
    std::vector<eng::Ref<eng::Node>> CameraView;
    // MoveCamera heads for whatever node its currentview names, so pointing that field at another
    // node is enough to start a glide.
    eng::Ref<MoveCamera> CameraMove;
    eng::Ref<eng::GameObject> Env;
    eng::Ref<eng::GameObject> loading;
    eng::Ref<eng::Slider> LoadingBar;
    std::vector<eng::Ref<eng::ParticleSystem>> Particles;
    eng::Ref<eng::AudioSource> audioSource;
    eng::AssetRef<eng::AudioClip> audioClip;

    void Next();
    void Previous();
    void Buy();
    void MoreCash();
    void SelectDogEvent();

    eng::Routine giveReward(int c);
    eng::Routine DogAnim();
    eng::Routine ShowAlertPanel();
    // Takes the name by value, since a routine outlives the call that starts it and a reference
    // could dangle after the first suspension.
    eng::Routine loadScene(std::string sceneName);

    void onCreate();
    void onStart();

private:
    void showOwned();
    void showForSale();
    void showBrowsedDog();
};
