#include "props/Destructible.h"

#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/TypeBuilder.h"
#include "platform/physics/Collider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/render/Renderer.h"
#include "world/Pickupable.h"

ENG_DESCRIBE(Destructible, t) {
    using D = Destructible;
    t.field("fracturedPrefab", &D::fracturedPrefab);
    t.field("removeShards", &D::removeShards);
    t.field("breakSound", &D::breakSound);
    t.field("rb", &D::rb).readOnly();
    t.field("dir", &D::dir).readOnly();
}

namespace {

// The bodies of `o` and of its descendants that are active, in scene order.
void collectBodies(eng::GameObject& o, std::vector<eng::PhysicsBody*>& out) {
    if (!o.activeInHierarchy()) return;
    for (eng::PhysicsBody* b : o.getComponents<eng::PhysicsBody>()) out.push_back(b);
    for (eng::GameObject* child : o.children())
        if (!child->destroyed()) collectBodies(*child, out);
}

}  // namespace

void Destructible::onStart() { rb = getComponent<eng::PhysicsBody>(); }

void Destructible::onCollisionEnter(const eng::Collision& collision) {
    if (collision.relativeVelocity.length() <= kBreakingSpeed) return;
    dir = collision.relativeVelocity;
    fracture();
}

void Destructible::fracture() {
    const eng::Node& at = rb->node();
    const eng::Vec3 position = at.position();
    const eng::Quat rotation = at.rotation();

    // Meshes are not loaded, so the renderer is what draws the intact model. A prop that is
    // not carried has no Pickupable and shatters all the same.
    if (auto* carried = getComponent<Pickupable>()) carried->setEnabled(false);
    requireComponent<eng::Collider>().setEnabled(false);
    if (auto* model = getComponent<eng::Renderer>()) engine().destroy(model);

    eng::GameObject* shattered = engine().instantiate(fracturedPrefab.require(), position, rotation);
    playBreakSound(position);

    std::vector<eng::PhysicsBody*> shards;
    collectBodies(*shattered, shards);
    for (eng::PhysicsBody* shard : shards) {
        // Every shard takes the whole push: it is not shared out among them.
        shard->addImpulseAtPoint(-dir, position);
        engine().destroy(shard, kShardsSettleSeconds);
        if (auto* mesh = shard->gameObject().getComponent<eng::MeshCollider>())
            engine().destroy(mesh, kShardsSettleSeconds);
    }
    engine().destroy(shattered, removeShards);
    engine().destroy(&gameObject());
}

// A scene fault in the sounds is told and the prop shatters silently: the shards must still fly
// and be cleared away.
void Destructible::playBreakSound(eng::Vec3 at) {
    eng::AssetRef<eng::AudioClip> clip;
    if (!breakSound.empty()) clip = breakSound[size_t(engine().random().range(0, int(breakSound.size())))];
    if (!clip) {
        engine().log().error(describe() + ": no clip in breakSound to play; it shatters without a sound");
        return;
    }
    eng::AudioSource::playClipAtPoint(clip, at);
}
