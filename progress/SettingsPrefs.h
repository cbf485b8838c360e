#pragma once
// Typed access to the player's settings, kept in the preference store beside the progress under
// keys of the game's own. A store that never had them written reads as the game first starts:
// every sound at full volume, in a window.
class SettingsPrefs {
public:
    SettingsPrefs() = delete;

    // "MusicVolume" and "EffectsVolume": percent, 0..100 (other stored values are read clamped).
    static int MusicVolume();
    static void setMusicVolume(int percent);
    static int EffectsVolume();
    static void setEffectsVolume(int percent);
    // "FullScreen": 1 fills the screen.
    static bool FullScreen();
    static void setFullScreen(bool full);

    static constexpr int kFullVolume = 100;
};
