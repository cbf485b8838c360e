#pragma once
// The cat screen: four cats browsed with two arrows, each with its price or "Owned", bought
// with star points after a confirmation, as cars are.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/time/Routine.h"
#include "platform/ui/Text.h"

class CatSelection : public eng::Component {
    ENG_COMPONENT(CatSelection)

    std::vector<eng::Ref<eng::Node>> CamPositions;
    int CatIndex = 0;
    float transitionspeed = 0;
    eng::Ref<eng::Text> CatPriceTxt;
    std::vector<int> CatPrice;
    int CurrentCatPrice = 0;
    eng::Ref<eng::Text> MyPoints;
    eng::Ref<eng::GameObject> Camera;
    eng::Ref<eng::GameObject> Leftbtn;
    eng::Ref<eng::GameObject> Rightbtn;
    eng::Ref<eng::GameObject> LockImg;
    eng::Ref<eng::GameObject> NotEnoughPoints;
    // The purchase confirmation, with yes (BuyYes) and no (BuyNo).
    eng::Ref<eng::GameObject> buypanel;

    // The operation names run against the arrows: LeftBtn steps up, RightBtn down.
    void LeftBtn();
    void RightBtn();
    void BuyCat();
    void BuyYes();
    void BuyNo();
    void ChangeCameraPosition(eng::Node* NewPosition);
    void ChangeCars();
    eng::Routine ShowNotEnoughPoints();

    void onStart();
    void onTick();

private:
    // Shows the item CatIndex names, once an arrow has moved it.
    void browse();
    void glideTo(int cat);
    void glideStep(eng::Node* view);
    // The view the camera glides to, one call of ChangeCameraPosition a frame; none at first.
    eng::Ref<eng::Node> gliding_;
};
