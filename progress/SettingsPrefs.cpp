/*
 * Each setting is read from and written to the preference store on every call, with nothing
 * cached. Volumes pass through the same clamp in both directions, so neither callers nor the store
 * can bring in a value out of range.
 */
#include "progress/SettingsPrefs.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/TypeBuilder.h"
#include "platform/store/PrefStore.h"

namespace {
eng::PrefStore& store() { return eng::Engine::current().store(); }
// 130 becomes 100 and -5 becomes 0.
int percent(int value) { return std::clamp(value, 0, SettingsPrefs::kFullVolume); }
}  // namespace

int SettingsPrefs::MusicVolume() { return percent(store().getInt("MusicVolume", kFullVolume)); }
void SettingsPrefs::setMusicVolume(int value) { store().setInt("MusicVolume", percent(value)); }
int SettingsPrefs::EffectsVolume() { return percent(store().getInt("EffectsVolume", kFullVolume)); }
void SettingsPrefs::setEffectsVolume(int value) { store().setInt("EffectsVolume", percent(value)); }
// Any stored number other than 1 reads as windowed.
bool SettingsPrefs::FullScreen() { return store().getInt("FullScreen", 0) == 1; }
void SettingsPrefs::setFullScreen(bool full) { store().setInt("FullScreen", full ? 1 : 0); }

ENG_STATICS(SettingsPrefs, t) {
    using P = SettingsPrefs;
    t.staticProperty<int>("MusicVolume", &P::MusicVolume, &P::setMusicVolume);
    t.staticProperty<int>("EffectsVolume", &P::EffectsVolume, &P::setEffectsVolume);
    t.staticProperty<bool>("FullScreen", &P::FullScreen, &P::setFullScreen);
}
