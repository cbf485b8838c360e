#pragma once
// The car screen: four cars with their speed, acceleration, handling and grip bars, bought with star points after a
// confirmation, and chosen before going on to level selection.
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

class CarSelection : public eng::Component {
    ENG_COMPONENT(CarSelection)

    std::vector<eng::Ref<eng::GameObject>> Cars;
    std::vector<eng::Ref<eng::Node>> CamPositions;
    // 0 speed, 1 handling, 2 acceleration, 3 grip.
    std::vector<eng::Ref<eng::Image>> Specs;
    std::vector<float> speed;
    std::vector<float> acceleration;
    std::vector<float> handling;
    std::vector<float> grip;
    int CarIndex = 0;
    eng::Ref<eng::GameObject> Camera;
    eng::Ref<eng::GameObject> Leftbtn;
    eng::Ref<eng::GameObject> Rightbtn;
    eng::Ref<eng::GameObject> LockImg;
    eng::Ref<eng::GameObject> NotEnoughPoints;
    eng::Ref<eng::GameObject> buypanel;
    eng::Ref<eng::GameObject> Loading;
    eng::Ref<eng::Text> CarpriceTxt;
    std::vector<int> carprice;
    int Currentcarprice = 0;
    eng::Ref<eng::Text> mypoints;
    eng::Ref<eng::AudioSource> audio;

    void RightBtn();
    void LeftBtn();
    void SelectBtnFun();
    void BuyYes();
    void BuyNo();
    void OkBtn();
    void FreeStars();
    void BackFun();
    void ChangeCars();

    void onStart();

private:
    // Shows the item CarIndex names, once an arrow has moved it.
    void browse();
    void showCar();
    void placeCamera(int car);
};
