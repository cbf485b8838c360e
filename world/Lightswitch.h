#pragma once
// A room's light switch: the light, the lamp's glowing material and the room's reflections
// follow each switch, with a sound for on and one for off.
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/ReflectionProbe.h"
#include "platform/render/Renderer.h"

class Lightswitch : public eng::Component {
    ENG_COMPONENT(Lightswitch)

    eng::AssetRef<eng::AudioClip> lightOn;
    eng::AssetRef<eng::AudioClip> lightOff;
    eng::Ref<eng::ReflectionProbe> probe;
    eng::Ref<eng::GameObject> lamp;
    eng::AssetRef<eng::Material> lampsMat;
    eng::AssetRef<eng::Material> lampsEmissionMat;
    bool itsOn = false;

    void SwitchLight();

    void onStart();

private:
    eng::Ref<eng::Light> roomLight;
    eng::Ref<eng::Renderer> r;
    std::vector<eng::AssetRef<eng::Material>> offStateMaterials;
    std::vector<eng::AssetRef<eng::Material>> onStateMaterials;
};
