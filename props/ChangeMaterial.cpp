#include "props/ChangeMaterial.h"

#include "platform/core/TypeBuilder.h"

ENG_DESCRIBE(ChangeMaterial, t) {
    t.field("material", &ChangeMaterial::material);
    t.field("rend", &ChangeMaterial::rend).readOnly();
}

void ChangeMaterial::onStart() {
    rend = getComponent<eng::Renderer>();
    if (eng::Renderer* r = rend.get()) r->setEnabled(true);
    startRoutine(MaterialChange(), "MaterialChange");
}

// The renderer's slot takes the asset itself: every renderer sharing it sees the same material.
// A missing renderer or material leaves the slot as it is, and the cycle goes on.
// Each cycle starts over a frame after the last material, for as long as the routine runs.
eng::Routine ChangeMaterial::MaterialChange() {
    for (;;) {
        for (size_t i = 0; i < material.size(); ++i) {
            co_await eng::waitSeconds(kSecondsPerMaterial);
            eng::Renderer* r = rend.get();
            if (r && i < material.size() && material[i]) r->setMaterial(material[i]);
        }
        co_await eng::nextFrame();
    }
}
