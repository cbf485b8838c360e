/*
 * Applies the stored volumes and full-screen choice to the engine and runs the panel that changes
 * them. The component keeps no copy of a setting: each press writes through SettingsPrefs, then
 * apply and showValues read the values back for the engine and the labels. Opening and closing
 * only switch which of the menu, the panel and the controls page is showing.
 */
#include "frontend/GameSettings.h"

#include <string>

#include "platform/audio/SoundOutput.h"
#include "platform/core/Engine.h"
#include "platform/core/TypeBuilder.h"
#include "platform/device/ScreenMode.h"
#include "progress/SettingsPrefs.h"

namespace {

constexpr int kVolumeStep = 10;

std::string percentText(int percent) { return std::to_string(percent) + "%"; }

}  // namespace

void GameSettings::apply() {
    auto& sound = engine().service<eng::SoundOutput>();
    // Dividing as float keeps the fraction; in whole numbers a volume below full would come out as
    // 0.
    sound.setGroupVolume(eng::SoundGroup::Music, float(SettingsPrefs::MusicVolume()) / SettingsPrefs::kFullVolume);
    sound.setGroupVolume(eng::SoundGroup::Effects, float(SettingsPrefs::EffectsVolume()) / SettingsPrefs::kFullVolume);
    engine().service<eng::ScreenMode>().setFullScreen(SettingsPrefs::FullScreen());
}

void GameSettings::showValues() {
    MusicValue->text = percentText(SettingsPrefs::MusicVolume());
    EffectsValue->text = percentText(SettingsPrefs::EffectsVolume());
    FullScreenValue->text = SettingsPrefs::FullScreen() ? "On" : "Off";
}

void GameSettings::Open() {
    showValues();
    for (auto& o : Behind) o->setActive(false);
    Panel->setActive(true);
}

// Closes from either page, and the controls page may be absent. Everything in Behind is switched
// on, even an object that was already hidden when Open ran.
void GameSettings::Close() {
    Panel->setActive(false);
    if (ControlsPanel) ControlsPanel->setActive(false);
    for (auto& o : Behind) o->setActive(true);
}

// Behind is left alone, so the menu stays hidden while the two pages swap.
void GameSettings::OpenControls() {
    Panel->setActive(false);
    ControlsPanel->setActive(true);
}

void GameSettings::CloseControls() {
    ControlsPanel->setActive(false);
    Panel->setActive(true);
}

// Only a press stores: a player who never touches the settings keeps a store without them.
void GameSettings::step(int (*get)(), void (*set)(int), int by) {
    set(get() + by);
    // Engine and label both take the value the setter stored, which need not be the sum passed to
    // it.
    apply();
    showValues();
}

// Getter and setter must belong to the same setting, or a press would write one volume from the
// other.
void GameSettings::MusicUp() { step(&SettingsPrefs::MusicVolume, &SettingsPrefs::setMusicVolume, kVolumeStep); }
void GameSettings::MusicDown() { step(&SettingsPrefs::MusicVolume, &SettingsPrefs::setMusicVolume, -kVolumeStep); }
void GameSettings::EffectsUp() { step(&SettingsPrefs::EffectsVolume, &SettingsPrefs::setEffectsVolume, kVolumeStep); }
void GameSettings::EffectsDown() {
    step(&SettingsPrefs::EffectsVolume, &SettingsPrefs::setEffectsVolume, -kVolumeStep);
}

void GameSettings::ToggleFullScreen() {
    SettingsPrefs::setFullScreen(!SettingsPrefs::FullScreen());
    apply();
    showValues();
}

// apply, showValues and step are not registered, so by name only the button operations can be
// reached.
ENG_DESCRIBE(GameSettings, t) {
    using M = GameSettings;
    t.field("Panel", &M::Panel);
    t.field("Behind", &M::Behind);
    t.field("ControlsPanel", &M::ControlsPanel);
    t.field("MusicValue", &M::MusicValue);
    t.field("EffectsValue", &M::EffectsValue);
    t.field("FullScreenValue", &M::FullScreenValue);
    t.op("Open", &M::Open);
    t.op("Close", &M::Close);
    t.op("OpenControls", &M::OpenControls);
    t.op("CloseControls", &M::CloseControls);
    t.op("MusicUp", &M::MusicUp);
    t.op("MusicDown", &M::MusicDown);
    t.op("EffectsUp", &M::EffectsUp);
    t.op("EffectsDown", &M::EffectsDown);
    t.op("ToggleFullScreen", &M::ToggleFullScreen);
}
