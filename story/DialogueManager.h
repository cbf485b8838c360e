#pragma once
// The gameplay scene's dialogue manager: types lines into the dialogue panel, has them read
// aloud, and opens and closes the panel.
#include <string>

#include "platform/anim/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/time/Routine.h"
#include "platform/ui/RichText.h"

class DialogueManager : public eng::Component {
    ENG_COMPONENT(DialogueManager)

    // The newest manager created; nullptr once it is gone.
    static DialogueManager* instance();

    // The panel's text area; the level controller writes the level task into it.
    eng::Ref<eng::RichText> Dialogue;
    // Carries an animator whose "Open" shows (true) or hides (false) the panel.
    eng::Ref<eng::GameObject> DialoguePanel;

    // Each of the three speaks the line at once and types it into the label, replacing the
    // line being typed; they differ in what they do with the panel.
    void LoadDialogue(std::string _Dialogue);             // open, closed 6 s later
    void LoadDialoguetime(std::string _Dialogue);         // open, with no timer of its own
    void LoadDialogueforTimeLine(std::string _Dialogue);  // left as it is
    // Opens the panel and (re)starts its 6 s timer.
    void ShowDialoguePanel();
    // Closes the panel now; typing and speech go on.
    void StopDialog();
    // Ends the line altogether: the typing stops, the label empties, the panel closes and the
    // speech falls silent. A skipped cutscene leaves no half line behind.
    void ClearDialogue();

    eng::Routine loadLetter(std::string sentence);
    eng::Routine ShowDialog();

    // The panel's animator, or a Fault naming what is missing.
    eng::Animator& panelAnimator() const;

private:
    // The label, or a Fault naming it.
    eng::RichText& label() const;
    void startLine(const std::string& text);

    eng::RoutineHandle typing_;
    eng::RoutineHandle panelTimer_;
};
