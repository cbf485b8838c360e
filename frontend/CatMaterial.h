#pragma once
// On a cat model: takes the material of the chosen character index when created.
#include <vector>

#include "platform/core/Component.h"
#include "platform/render/Material.h"

class CatMaterial : public eng::Component {
    ENG_COMPONENT(CatMaterial)

    std::vector<eng::AssetRef<eng::Material>> material;

    void onCreate();
};
