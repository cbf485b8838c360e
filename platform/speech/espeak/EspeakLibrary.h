#pragma once
// espeak-ng's entry points, opened with dlopen the first time something is spoken through it:
// the library pulls some thirty sound and codec libraries in with it, and a run that never
// speaks (every check, scenario and headless run) should not load them at start-up.
#include <string>

#include <espeak-ng/espeak_ng.h>
#include <espeak-ng/speak_lib.h>

namespace eng {

struct EspeakLibrary {
    decltype(&espeak_ng_InitializePath) InitializePath;
    decltype(&espeak_ng_Initialize) Initialize;
    decltype(&espeak_ng_InitializeOutput) InitializeOutput;
    decltype(&espeak_ng_GetStatusCodeMessage) GetStatusCodeMessage;
    decltype(&espeak_ng_ClearErrorContext) ClearErrorContext;
    decltype(&espeak_ng_GetSampleRate) GetSampleRate;
    decltype(&espeak_ListVoices) ListVoices;
    decltype(&espeak_SetSynthCallback) SetSynthCallback;
    decltype(&espeak_SetVoiceByName) SetVoiceByName;
    decltype(&espeak_SetParameter) SetParameter;
    decltype(&espeak_Synth) Synth;
    decltype(&espeak_IsPlaying) IsPlaying;
    decltype(&espeak_Cancel) Cancel;

    // The library, opened once per process and kept open; null when it cannot be opened, with
    // the reason in `why`.
    static const EspeakLibrary* open(std::string* why);
};

}  // namespace eng
