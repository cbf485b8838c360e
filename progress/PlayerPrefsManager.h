#pragma once
// Typed access to the most used progress keys. Every read and write goes straight to the
// engine's preference store; values are stored exactly as given, never clamped.
#include <string>

class PlayerPrefsManager {
public:
    PlayerPrefsManager() = delete;

    // "Activity": the level the gameplay scene plays next.
    static int ActivityPref();
    static void setActivityPref(int value);
    // "UnlockedLevel": the highest level the player may choose.
    static int UnlockedActivityPref();
    static void setUnlockedActivityPref(int value);
    static std::string EnvPref();
    static void setEnvPref(const std::string& value);
    static std::string ModePref();
    static void setModePref(const std::string& value);
    // "CurrentCharacter": the chosen dog.
    static int CharacterPref();
    static void setCharacterPref(int value);
    // "Cash"; a player who never had cash written reads 16777215, not 0.
    static int CashPref();
    static void setCashPref(int value);
    static int CarStatus();
    static void setCarStatus(int value);

    static constexpr int kCashDefault = 16777215;
};
