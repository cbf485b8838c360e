#include "story/DialogueManager.h"

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/SceneSingleton.h"
#include "platform/core/TypeBuilder.h"
#include "platform/speech/Speech.h"

namespace {

// Not found on our devices: the line is then spoken with no voice, as the synthesizer chooses.
constexpr std::string_view kVoice = "Microsoft David Desktop";
constexpr double kSecondsPerUnit = 0.04;
constexpr double kPanelSeconds = 6;

struct Character {
    size_t bytes;
    int units;  // UTF-16 units
};

// The character starting at s[i]; a byte that starts no well-formed UTF-8 sequence stands alone.
Character characterAt(std::string_view s, size_t i) {
    auto continues = [&](size_t k, uint8_t lo = 0x80, uint8_t hi = 0xBF) {
        if (i + k >= s.size()) return false;
        auto c = uint8_t(s[i + k]);
        return c >= lo && c <= hi;
    };
    auto lead = uint8_t(s[i]);
    if (lead < 0x80) return {1, 1};
    if (lead >= 0xC2 && lead <= 0xDF && continues(1)) return {2, 1};
    if (lead >= 0xE0 && lead <= 0xEF && continues(1, lead == 0xE0 ? 0xA0 : 0x80, lead == 0xED ? 0x9F : 0xBF) &&
        continues(2))
        return {3, 1};
    if (lead >= 0xF0 && lead <= 0xF4 && continues(1, lead == 0xF0 ? 0x90 : 0x80, lead == 0xF4 ? 0x8F : 0xBF) &&
        continues(2) && continues(3))
        return {4, 2};
    return {1, 1};
}

// What each 16-bit unit of the line adds to the label. A character outside the basic plane
// takes two units, and two steps of typing: it shows whole with the first and the second adds
// nothing, so the label never holds half a character.
std::vector<std::string_view> typedUnits(std::string_view s) {
    std::vector<std::string_view> pieces;
    for (size_t i = 0; i < s.size();) {
        Character c = characterAt(s, i);
        pieces.push_back(s.substr(i, c.bytes));
        for (int u = 1; u < c.units; ++u) pieces.emplace_back();
        i += c.bytes;
    }
    return pieces;
}

}  // namespace

DialogueManager* DialogueManager::instance() { return eng::SceneSingleton<DialogueManager>::get(); }

eng::Animator& DialogueManager::panelAnimator() const {
    eng::GameObject* panel = DialoguePanel.get();
    if (!panel) throw eng::Fault("missing DialoguePanel");
    return panel->requireComponent<eng::Animator>();
}

eng::RichText& DialogueManager::label() const {
    eng::RichText* text = Dialogue.get();
    if (!text) throw eng::Fault("missing Dialogue (the label)");
    return *text;
}

void DialogueManager::startLine(const std::string& text) {
    stopRoutine(typing_);
    eng::Speech& speech = engine().service<eng::Speech>();
    // An earlier line still being spoken is left to finish; speaking never waits.
    speech.speak(text, speech.findVoice(kVoice), 1, 1, 1);
    // Typing starts by clearing the label: without one, the operation stops here.
    label();
    typing_ = startRoutine(loadLetter(text), "loadLetter");
}

void DialogueManager::LoadDialogue(std::string _Dialogue) {
    startLine(_Dialogue);
    ShowDialoguePanel();
}

void DialogueManager::LoadDialoguetime(std::string _Dialogue) {
    startLine(_Dialogue);
    // A panel timer already running still closes the panel when it ends.
    panelAnimator().setBool("Open", true);
}

void DialogueManager::LoadDialogueforTimeLine(std::string _Dialogue) { startLine(_Dialogue); }

void DialogueManager::ShowDialoguePanel() {
    stopRoutine(panelTimer_);
    panelTimer_ = startRoutine(ShowDialog(), "ShowDialog");
}

void DialogueManager::StopDialog() {
    stopRoutine(panelTimer_);
    panelAnimator().setBool("Open", false);
}

void DialogueManager::ClearDialogue() {
    engine().service<eng::Speech>().stop();
    stopRoutine(typing_);
    stopRoutine(panelTimer_);
    label().text.clear();
    panelAnimator().setBool("Open", false);
}

// The label is read back at every step: text written into it meanwhile (the level task) stays,
// and the rest of the line is appended after it until the line ends.
eng::Routine DialogueManager::loadLetter(std::string sentence) {
    label().text.clear();
    for (std::string_view piece : typedUnits(sentence)) {
        label().text += piece;
        co_await eng::waitSeconds(kSecondsPerUnit);
    }
    label().text = sentence;
    co_await eng::nextFrame();
}

eng::Routine DialogueManager::ShowDialog() {
    panelAnimator().setBool("Open", true);
    co_await eng::waitSeconds(kPanelSeconds);
    panelAnimator().setBool("Open", false);
}

ENG_DESCRIBE(DialogueManager, t) {
    using M = DialogueManager;
    t.field("Dialogue", &M::Dialogue);
    t.field("DialoguePanel", &M::DialoguePanel);
    t.singleton("instance", eng::SingletonRule::NewestCreated);
    t.op("LoadDialogue", &M::LoadDialogue);
    t.op("LoadDialoguetime", &M::LoadDialoguetime);
    t.op("LoadDialogueforTimeLine", &M::LoadDialogueforTimeLine);
    t.op("ShowDialoguePanel", &M::ShowDialoguePanel);
    t.op("StopDialog", &M::StopDialog);
    t.op("ClearDialogue", &M::ClearDialogue);
}
