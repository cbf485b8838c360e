#pragma once
// The gameplay scene's dialogue manager: the panel lines are typed into.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/ui/RichText.h"

class DialogueManager : public eng::Component {
    ENG_COMPONENT(DialogueManager)

    // The newest manager created; nullptr once it is gone.
    static DialogueManager* instance();

    // The panel's text area; the level controller writes the level task into it.
    eng::Ref<eng::RichText> Dialogue;
    // Carries an animator whose "Open" shows (true) or hides (false) the panel.
    eng::Ref<eng::GameObject> DialoguePanel;

    void onCreate();
};
