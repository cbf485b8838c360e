/*
 * Runs a screen where the player browses four cars, buys locked ones with points and picks one to
 * play. CarIndex is the shared state: the arrows change it, and browse then redraws the bars,
 * price, car and camera from it. Points, prices and the chosen car live in the engine's PrefStore,
 * so the labels are refreshed from there. The lock image decides whether selecting opens the
 * purchase panel or saves the car and loads the next scene.
 */
#include "frontend/CarSelection.h"

#include <string>

#include "frontend/Carousel.h"
#include "frontend/ItemAt.h"
#include "frontend/Payment.h"
#include "platform/core/Engine.h"
#include "platform/core/TypeBuilder.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/PrefStore.h"
#include "progress/Saturating.h"

namespace {

// The screen's four cars are fixed at indices 0..3, whatever the length of Cars.
constexpr int kLastCar = 3;
constexpr int kFirstPoints = 5;
constexpr int kFreeStars = 200;

const char* const kPriceKey = "CarPrice";

// The car screen leaves for scenes of its own names: the level selection and the main menu.
[[maybe_unused]] const bool kOwnSceneNames =
    eng::addSceneAlias("Level Selection", "LevelSelection") && eng::addSceneAlias("Main Menu", "MainMenu");

}  // namespace

void CarSelection::onStart() {
    audio = gameObject().getComponent<eng::AudioSource>();
    audio->play();
    placeCamera(0);
    eng::PrefStore& store = engine().store();
    // Tested by key and not by value, so a player who has spent down to 0 points is not given the
    // first 5 again.
    if (!store.hasKey("Points")) store.setInt("Points", kFirstPoints);
    // Has to come before ChangeCars, which reads the price of the current car from the store.
    Carousel::seedPrices(store, kPriceKey, carprice);
    mypoints->text = std::to_string(store.getInt("Points"));
    ChangeCars();
    showCar();
}

// Hides every car and shows none, so the callers in this file follow it with showCar.
void CarSelection::ChangeCars() {
    for (auto& car : Cars) car->setActive(false);
    itemAt(Specs, 0, "Specs")->setFillAmount(itemAt(speed, CarIndex, "speed"));
    // The bars are not in the order of the calls: Specs holds speed, handling, acceleration and
    // grip at 0 to 3.
    itemAt(Specs, 2, "Specs")->setFillAmount(itemAt(acceleration, CarIndex, "acceleration"));
    itemAt(Specs, 1, "Specs")->setFillAmount(itemAt(handling, CarIndex, "handling"));
    itemAt(Specs, 3, "Specs")->setFillAmount(itemAt(grip, CarIndex, "grip"));
    eng::PrefStore& store = engine().store();
    mypoints->text = std::to_string(store.getInt("Points"));
    // The price shown is kept as the one BuyYes will charge, so this must run again whenever
    // CarIndex or the stored price changes.
    Currentcarprice = Carousel::showPrice(store, kPriceKey, CarIndex, LockImg, CarpriceTxt);
}

void CarSelection::showCar() { itemAt(Cars, CarIndex, "Cars")->setActive(true); }

// At once: the step's factor of 5 is clamped to the whole way.
void CarSelection::placeCamera(int car) {
    eng::Node& view = *itemAt(CamPositions, car, "CamPositions");
    Camera->node().setPosition(view.position());
    Camera->node().setRotation(view.rotation());
}

void CarSelection::RightBtn() { Carousel::step(CarIndex, +1, kLastCar, Rightbtn, Leftbtn, [&] { browse(); }); }

void CarSelection::LeftBtn() { Carousel::step(CarIndex, -1, kLastCar, Leftbtn, Rightbtn, [&] { browse(); }); }

void CarSelection::browse() {
    ChangeCars();
    showCar();
    placeCamera(CarIndex);
}

void CarSelection::SelectBtnFun() {
    // A visible lock means the car is not yet owned: the purchase is offered and neither the
    // choice nor the scene changes.
    if (LockImg->activeSelf()) {
        buypanel->setActive(true);
        return;
    }
    engine().store().setInt("Cars", CarIndex);
    Loading->setActive(true);
    engine().service<eng::SceneManager>().load("Level Selection");
}

void CarSelection::BuyYes() {
    eng::PrefStore& store = engine().store();
    const int points = store.getInt("Points");
    // Having exactly the price is enough: 200 points buy a car at 200, while 199 bring up the
    // refusal.
    if (points < Currentcarprice) {
        NotEnoughPoints->setActive(true);
    } else {
        // Ownership is kept as a stored price of 0. It is written before ChangeCars, which reads
        // the price and points again to update the lock and labels.
        store.setInt(Carousel::priceKey(kPriceKey, CarIndex), 0);
        store.setInt("Points", afterPaying(points, Currentcarprice));
        ChangeCars();
        showCar();
    }
    // The purchase panel closes on both outcomes; after a refusal the NotEnoughPoints notice stays
    // until OkBtn.
    buypanel->setActive(false);
}

void CarSelection::BuyNo() { buypanel->setActive(false); }
void CarSelection::OkBtn() { NotEnoughPoints->setActive(false); }

void CarSelection::FreeStars() {
    eng::PrefStore& store = engine().store();
    store.setInt("Points", addSaturated(store.getInt("Points"), kFreeStars));
    mypoints->text = std::to_string(store.getInt("Points"));
}

void CarSelection::BackFun() { engine().service<eng::SceneManager>().load("Main Menu"); }

ENG_DESCRIBE(CarSelection, t) {
    using M = CarSelection;
    t.field("Cars", &M::Cars);
    t.field("CamPositions", &M::CamPositions);
    t.field("Specs", &M::Specs);
    t.field("speed", &M::speed);
    t.field("acceleration", &M::acceleration);
    t.field("handling", &M::handling);
    t.field("grip", &M::grip);
    t.field("CarIndex", &M::CarIndex);
    t.field("Camera", &M::Camera);
    t.field("Leftbtn", &M::Leftbtn);
    t.field("Rightbtn", &M::Rightbtn);
    t.field("LockImg", &M::LockImg);
    t.field("NotEnoughPoints", &M::NotEnoughPoints);
    t.field("buypanel", &M::buypanel);
    t.field("Loading", &M::Loading);
    t.field("CarpriceTxt", &M::CarpriceTxt);
    t.field("carprice", &M::carprice);
    t.field("Currentcarprice", &M::Currentcarprice).readOnly();
    t.field("mypoints", &M::mypoints);
    t.field("audio", &M::audio).readOnly();
    t.op("RightBtn", &M::RightBtn);
    t.op("LeftBtn", &M::LeftBtn);
    t.op("SelectBtnFun", &M::SelectBtnFun);
    t.op("BuyYes", &M::BuyYes);
    t.op("BuyNo", &M::BuyNo);
    t.op("OkBtn", &M::OkBtn);
    t.op("FreeStars", &M::FreeStars);
    t.op("BackFun", &M::BackFun);
    t.op("ChangeCars", &M::ChangeCars);
}
