/*
 * Gives this object's renderer the material at the saved character index, read once at creation,
 * so later choices don't alter it.
 */
#include "frontend/CatMaterial.h"

#include "frontend/ItemAt.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/Renderer.h"
#include "progress/PlayerPrefsManager.h"

// The shared material, not a copy.
void CatMaterial::onCreate() {
    requireComponent<eng::Renderer>().setMaterial(itemAt(material, PlayerPrefsManager::CharacterPref(), "material"));
}

ENG_DESCRIBE(CatMaterial, t) { t.field("material", &CatMaterial::material); }
