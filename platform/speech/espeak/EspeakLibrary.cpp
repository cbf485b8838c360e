/*
 * Loads espeak-ng at run time and fills a table of function pointers through which callers reach
 * it. The first call of open does the loading and keeps the result, good or bad, in a
 * function-local static; later calls only read it.
 */
#include "platform/speech/espeak/EspeakLibrary.h"

#include <string>
#include <type_traits>

#include <dlfcn.h>

namespace eng {

namespace {

struct Opened {
    EspeakLibrary library{};
    std::string failure;  // empty when every entry point was found
};

Opened load() {
    Opened o;
    void* handle = dlopen(PUPPY_ESPEAK_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        o.failure = std::string("espeak-ng could not be loaded: ") + dlerror();
        return o;
    }
    // Looks up one entry point and casts it to the field's own pointer type. After the first miss
    // the remaining lookups do nothing, so failure names the first missing function.
    auto find = [&](auto& entry, const char* name) {
        if (!o.failure.empty()) return;
        if (void* symbol = dlsym(handle, name))
            entry = reinterpret_cast<std::remove_reference_t<decltype(entry)>>(symbol);
        else
            o.failure = std::string("espeak-ng (" PUPPY_ESPEAK_LIBRARY ") has no ") + name;
    };
    EspeakLibrary& l = o.library;
    find(l.InitializePath, "espeak_ng_InitializePath");
    find(l.Initialize, "espeak_ng_Initialize");
    find(l.InitializeOutput, "espeak_ng_InitializeOutput");
    find(l.GetStatusCodeMessage, "espeak_ng_GetStatusCodeMessage");
    find(l.ClearErrorContext, "espeak_ng_ClearErrorContext");
    find(l.GetSampleRate, "espeak_ng_GetSampleRate");
    find(l.ListVoices, "espeak_ListVoices");
    find(l.SetSynthCallback, "espeak_SetSynthCallback");
    find(l.SetVoiceByName, "espeak_SetVoiceByName");
    find(l.SetParameter, "espeak_SetParameter");
    find(l.Synth, "espeak_Synth");
    find(l.IsPlaying, "espeak_IsPlaying");
    find(l.Cancel, "espeak_Cancel");
    // Never closed: espeak-ng's own threads may still run while the process ends.
    return o;
}

}  // namespace

const EspeakLibrary* EspeakLibrary::open(std::string* why) {
    // Initialized once even when threads race here; a failed load is remembered as well and not
    // tried again.
    static const Opened opened = load();
    if (opened.failure.empty()) return &opened.library;
    if (why) *why = opened.failure;
    return nullptr;
}

}  // namespace eng
