#include "frontend/CatSelection.h"

#include <string>

#include "frontend/Carousel.h"
#include "frontend/ItemAt.h"
#include "frontend/Payment.h"
#include "platform/core/Engine.h"
#include "platform/core/Math.h"
#include "platform/core/TypeBuilder.h"
#include "platform/store/PrefStore.h"

namespace {

// Four cats, at indices 0..3, as the screen is built.
constexpr int kLastCat = 3;
constexpr double kNotEnoughSeconds = 1.5;

const char* const kPriceKey = "CatPrice";

}  // namespace

// Until the first arrow press, the labels and the lock show what the scene set.
void CatSelection::onStart() { Carousel::seedPrices(engine().store(), kPriceKey, CatPrice); }

void CatSelection::ChangeCars() {
    eng::PrefStore& store = engine().store();
    MyPoints->text = std::to_string(store.getInt("Points"));
    CurrentCatPrice = Carousel::showPrice(store, kPriceKey, CatIndex, LockImg, CatPriceTxt);
}

// The operations' names run against their arrows': LeftBtn steps up, under the Rightbtn arrow.
void CatSelection::LeftBtn() { Carousel::step(CatIndex, +1, kLastCat, Rightbtn, Leftbtn, [&] { browse(); }); }

void CatSelection::RightBtn() { Carousel::step(CatIndex, -1, kLastCat, Leftbtn, Rightbtn, [&] { browse(); }); }

void CatSelection::browse() {
    ChangeCars();
    glideTo(CatIndex);
}

// One call moves the camera the fraction t of the way from this selector's node. The screen
// puts the selector on its camera, so the call repeated each frame glides it as the dog shop's does.
void CatSelection::ChangeCameraPosition(eng::Node* NewPosition) {
    if (!NewPosition) throw eng::Fault("ChangeCameraPosition needs a view");
    const float t = eng::clamp01(engine().time().deltaTime * transitionspeed);
    Camera->node().setPosition(eng::Vec3::lerp(node().position(), NewPosition->position(), t));
}

void CatSelection::glideTo(int cat) { glideStep(itemAt(CamPositions, cat, "CamPositions").get()); }

void CatSelection::onTick() {
    if (eng::Node* view = gliding_.get()) glideStep(view);
}

// A glide whose step faults stops, so the fault is logged once rather than every frame.
void CatSelection::glideStep(eng::Node* view) {
    gliding_ = nullptr;
    ChangeCameraPosition(view);
    gliding_ = view;
}

// A cat already owned has nothing to buy.
void CatSelection::BuyCat() {
    if (LockImg->activeSelf()) buypanel->setActive(true);
}

void CatSelection::BuyYes() {
    buypanel->setActive(false);
    eng::PrefStore& store = engine().store();
    const int points = store.getInt("Points");
    if (points < CurrentCatPrice) {
        startRoutine(ShowNotEnoughPoints(), "ShowNotEnoughPoints");
        return;
    }
    store.setInt(Carousel::priceKey(kPriceKey, CatIndex), 0);
    store.setInt("Points", afterPaying(points, CurrentCatPrice));
    ChangeCars();
}

void CatSelection::BuyNo() { buypanel->setActive(false); }

eng::Routine CatSelection::ShowNotEnoughPoints() {
    NotEnoughPoints->setActive(true);
    co_await eng::waitSeconds(kNotEnoughSeconds);
    NotEnoughPoints->setActive(false);
}

ENG_DESCRIBE(CatSelection, t) {
    using M = CatSelection;
    t.field("CamPositions", &M::CamPositions);
    t.field("CatIndex", &M::CatIndex);
    t.field("transitionspeed", &M::transitionspeed);
    t.field("CatPriceTxt", &M::CatPriceTxt);
    t.field("CatPrice", &M::CatPrice);
    t.field("CurrentCatPrice", &M::CurrentCatPrice).readOnly();
    t.field("MyPoints", &M::MyPoints);
    t.field("Camera", &M::Camera);
    t.field("Leftbtn", &M::Leftbtn);
    t.field("Rightbtn", &M::Rightbtn);
    t.field("LockImg", &M::LockImg);
    t.field("NotEnoughPoints", &M::NotEnoughPoints);
    t.field("buypanel", &M::buypanel);
    t.op("LeftBtn", &M::LeftBtn);
    t.op("RightBtn", &M::RightBtn);
    t.op("BuyCat", &M::BuyCat);
    t.op("BuyYes", &M::BuyYes);
    t.op("BuyNo", &M::BuyNo);
    t.op("ChangeCameraPosition", &M::ChangeCameraPosition);
    t.op("ChangeCars", &M::ChangeCars);
    t.op("ShowNotEnoughPoints", &M::ShowNotEnoughPoints);
}
