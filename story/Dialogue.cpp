#include "story/Dialogue.h"

#include "platform/core/TypeBuilder.h"
#include "story/DialogueManager.h"

namespace {

DialogueManager& manager() {
    DialogueManager* m = DialogueManager::instance();
    if (!m) throw eng::Fault("missing DialogueManager.instance");
    return *m;
}

}  // namespace

void Dialogue::onActivate() {
    DialogueManager& m = manager();
    m.panelAnimator().setBool("Open", true);
    m.LoadDialogueforTimeLine(_Dialogue);
}

void Dialogue::onDeactivate() {
    // While the scene unloads the manager and its panel may already be gone: nothing to close.
    DialogueManager* m = DialogueManager::instance();
    if (!m || !m->DialoguePanel) return;
    m->panelAnimator().setBool("Open", false);
}

ENG_DESCRIBE(Dialogue, t) { t.field("_Dialogue", &Dialogue::_Dialogue); }
