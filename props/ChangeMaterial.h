#pragma once
// Cycles its object's renderer through `material`, one every 3 seconds, for as long as the
// object stays shown. The cycle starts once, before the first frame: hiding the object ends it.
#include <vector>

#include "platform/core/Component.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/time/Routine.h"

class ChangeMaterial : public eng::Component {
    ENG_COMPONENT(ChangeMaterial)

    static constexpr double kSecondsPerMaterial = 3;

    std::vector<eng::AssetRef<eng::Material>> material;

    void onStart();
    eng::Routine MaterialChange();

private:
    eng::Ref<eng::Renderer> rend;
};
