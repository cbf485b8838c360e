/*
 * Toggles a lamp between two prepared sets of materials along with its light, sound and
 * reflections. onStart checks the assignments, finds the light and renderer under the lamp and
 * builds both sets; SwitchLight relies on all of that. onStart doesn't apply itsOn, so the flag
 * must match how the scene is lit at first.
 */
#include "world/Lightswitch.h"

#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/TypeBuilder.h"

ENG_DESCRIBE(Lightswitch, t) {
    using T = Lightswitch;
    t.field("lightOn", &T::lightOn);
    t.field("lightOff", &T::lightOff);
    t.field("probe", &T::probe);
    t.field("roomLight", &T::roomLight).readOnly();
    t.field("lamp", &T::lamp);
    t.field("lampsMat", &T::lampsMat);
    t.field("lampsEmissionMat", &T::lampsEmissionMat);
    t.field("itsOn", &T::itsOn);
    t.field("r", &T::r).readOnly();
    t.field("offStateMaterials", &T::offStateMaterials).readOnly();
    t.field("onStateMaterials", &T::onStateMaterials).readOnly();
    t.op("SwitchLight", &T::SwitchLight);
}

void Lightswitch::onStart() {
    if (!lightOn || !lightOff || !probe || !lamp || !lampsMat || !lampsEmissionMat) {
        engine().log().warning("Lightswitch has missing assignments in inspector. Ignoring this lightswitch: " +
                               std::to_string(handle().index));
        // The room keeps whatever lighting it has.
        engine().destroy(this);
        return;
    }
    roomLight = lamp->getComponentInChildren<eng::Light>(true);
    r = lamp->getComponentInChildren<eng::Renderer>(true);
    // The sets differ in the second slot only: the first keeps lampsMat in both states.
    offStateMaterials = {lampsMat, lampsMat};
    onStateMaterials = {lampsMat, lampsEmissionMat};
}

void Lightswitch::SwitchLight() {
    const bool on = !itsOn;
    eng::AudioSource::playClipAtPoint(on ? lightOn : lightOff, node().position());
    roomLight->setEnabled(on);
    r->materials = on ? onStateMaterials : offStateMaterials;
    // Rendered after the light and materials have changed, so that the reflections show the new
    // state.
    probe->renderProbe();
    itsOn = on;
}
