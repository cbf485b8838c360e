#pragma once
// The player's settings: the music's and the effects' volume (each group of sounds scaled beneath
// the master volume the game sets) and full screen, kept in the store. A screen that holds this
// component applies them when it opens; its settings panel, and the page of controls behind it,
// change them.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

class GameSettings : public eng::Component {
    ENG_COMPONENT(GameSettings)

    eng::Ref<eng::GameObject> Panel;
    // Hidden while the panel shows and shown again when it closes (the menu, the pause panel).
    std::vector<eng::Ref<eng::GameObject>> Behind;
    eng::Ref<eng::GameObject> ControlsPanel;
    eng::Ref<eng::Text> MusicValue;
    eng::Ref<eng::Text> EffectsValue;
    eng::Ref<eng::Text> FullScreenValue;

    void Open();
    void Close();
    void OpenControls();
    void CloseControls();
    void MusicUp();
    void MusicDown();
    void EffectsUp();
    void EffectsDown();
    void ToggleFullScreen();

    void onCreate() { apply(); }

private:
    void apply();
    void showValues();
    void step(int (*get)(), void (*set)(int), int by);
};
