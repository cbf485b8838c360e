#pragma once
// The engine: the live scene's objects, their lifecycle, the frame, and the services the
// components reach (log, time, random, input, preference store, plug-in systems).
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/Assets.h"
#include "platform/core/GameObject.h"
#include "platform/core/Id.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/Scheduler.h"
#include "platform/core/SlotPool.h"
#include "platform/core/TypeInfo.h"
#include "platform/time/Random.h"
#include "platform/time/Time.h"

namespace eng {

class PrefStore;

// Plug-in parts of the engine (physics, presentation) hear about the frame and the objects.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    // At the start of every frame, whatever the time scale.
    virtual void frameBegin() {}
    virtual void physicsStep(float /*dt*/) {}
    // The object (and so its subtree) stopped being active in hierarchy, or is being destroyed.
    virtual void objectLeftHierarchy(GameObject&) {}
    virtual void componentDisabled(Component&) {}
    virtual void componentDestroyed(Component&) {}
    virtual void sceneUnloading() {}
    virtual void present() {}
};

// What a scene brings besides its objects.
struct SceneContent {
    std::string name;
    std::unordered_map<std::string, std::shared_ptr<const Asset>> assets;  // "kind:name"
    std::unordered_map<std::string, GameObject*> templates;                // detached prototypes
};

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine of this process (the newest one constructed and not yet destroyed).
    static Engine& current();
    static Engine* currentOrNull();

    Log& log() { return log_; }
    Time& time() { return time_; }
    const Time& time() const { return time_; }
    Random& random() { return random_; }
    Input& input() { return input_; }
    Scheduler& scheduler() { return scheduler_; }

    float timeScale() const { return time_.timeScale; }
    // Below 0 reads as 0; a scale that is not a finite number is refused (logged).
    void setTimeScale(float s);
    float masterVolume() const { return masterVolume_; }
    void setMasterVolume(float v) { masterVolume_ = v < 0 ? 0 : (v > 1 ? 1 : v); }

    PrefStore& store();
    void setStore(std::unique_ptr<PrefStore> store);

    // A service of type S, made on first use (S() or S(Engine&)); lives as long as the engine.
    template <class S>
    S& service();
    void addSystem(EngineSystem* system) { systems_.push_back(system); }
    void removeSystem(EngineSystem* system);

    // ---- objects
    // A live object under `parent` (or a root), active, with the lifecycle run for what it carries.
    GameObject* createObject(std::string name, GameObject* parent = nullptr);
    // Not live: no lifecycle until attach(). For loaders and templates.
    GameObject* createDetached(std::string name, GameObject* parent = nullptr);
    // Makes a detached tree live under `parent` (or as the last root) and runs its lifecycle.
    void attach(GameObject& root, GameObject* parent = nullptr);
    // Frees a detached tree at once; none of its components has run a step, and none will.
    void discard(GameObject& detachedRoot);
    Component* addComponent(GameObject& o, const TypeInfo& type);
    // Takes effect at the end of the frame (or after `delay` scaled seconds); references read as missing at once.
    void destroy(GameObject* o, double delay = 0);
    void destroy(Component* c, double delay = 0);
    // A copy of `original` with copies of all components and field values, live under `parent`.
    GameObject* instantiate(const GameObject& original, GameObject* parent = nullptr);
    GameObject* instantiate(const GameObject& original, Vec3 position, Quat rotation, GameObject* parent = nullptr);

    const std::vector<GameObject*>& roots() const { return roots_; }
    GameObject* find(std::string_view path) const;
    GameObject* findWithTag(std::string_view tag) const;
    std::vector<GameObject*> findAllWithTag(std::string_view tag) const;
    template <class T>
    T* findObjectOfType() const;
    template <class T>
    std::vector<T*> findObjectsOfType() const;
    // Every live object, depth first.
    void forEachObject(const std::function<void(GameObject&)>& fn) const;
    // What the engine holds, live, detached or pending destruction: a scene that is gone
    // must leave none of its own behind.
    size_t objectCount() const { return objects_.size(); }
    // Of one type only, when `type` is given.
    size_t componentCount(const TypeInfo* type = nullptr) const;

    // ---- scene
    const SceneContent& scene() const { return scene_; }
    // Destroys the current scene (running its deactivation and destruction steps) and makes
    // `roots` with `content` the live scene.
    void replaceScene(std::vector<GameObject*> roots, SceneContent content);
    // Runs `fn` at the end of the current frame (or at once between frames when `now`).
    void atEndOfFrame(std::function<void()> fn) { endOfFrame_.push_back(std::move(fn)); }

    // ---- the frame
    void runFrame(float unscaledDelta);
    bool inFrame() const { return inFrame_; }
    // Runs what is due at the end of a frame now: scenario steps between frames use it.
    void flushEndOfFrame();

    // ---- used by GameObject and Component
    void setActive(GameObject& o, bool active);
    void setEnabled(Component& c, bool enabled);
    // nullptr for a stale id, and for one whose object or component is pending destruction.
    GameObject* objectAt(ObjectId id) const;
    Component* componentAt(ComponentId id) const;

private:
    // The order and the live flag are copies of the component's, so that a frame, and finding
    // an entry, read only the list.
    struct TickEntry {
        uint64_t order;
        Component* component;
        TypeInfo::Step step;
        bool live;
    };
    struct TickList {
        std::vector<TickEntry> entries;
        void insert(Component* c, TypeInfo::Step step);
        void setLive(const Component& c, bool live);
        void run(std::string_view name);
        void compact();
    };
    struct ServiceBase {
        virtual ~ServiceBase() = default;
    };
    template <class S>
    struct ServiceHolder : ServiceBase {
        template <class... A>
        explicit ServiceHolder(A&&... a) : value(std::forward<A>(a)...) {}
        S value;
    };

    void markLive(GameObject& o);
    // markLive, numbering the tree's components in scene order on the way.
    void enterScene(GameObject& o);
    void activateTree(GameObject& o);
    void deactivateTree(GameObject& o);
    void activateComponent(Component& c);
    void deactivateComponent(Component& c);
    void setLive(Component& c, bool live);
    void queueStart(Component& c);
    void runStarts();
    void markDestroyed(GameObject& o);
    void markDestroyed(Component& c);
    void finishDestroy(GameObject& o);
    void finishDestroy(Component& c);
    void runDestructions();
    void detachFromParent(GameObject& o);
    // Frees whole trees, each already out of the scene or marked for unhooking.
    void freeTrees(const std::vector<GameObject*>& trees);
    void freeTree(GameObject* o);
    void tag(GameObject& o);
    void untag(GameObject& o);
    // The first object in scene order that `pred` holds for.
    template <class F>
    GameObject* firstObject(F&& pred) const;
    template <class F>
    static GameObject* firstIn(GameObject& o, F& pred);
    void stopRoutinesOf(GameObject& o);
    GameObject* copyTree(const GameObject& src, GameObject* parent, RefMap& map,
                         std::vector<std::pair<const Component*, Component*>>& comps);

    Log log_;
    Time time_;
    Random random_;
    Input input_;
    Scheduler scheduler_;
    float masterVolume_ = 1;
    std::unique_ptr<PrefStore> store_;
    std::unordered_map<std::type_index, std::unique_ptr<ServiceBase>> services_;
    std::vector<std::type_index> serviceOrder_;
    std::vector<EngineSystem*> systems_;

    // The pool owns every object, live or detached; an object owns its components.
    SlotPool<std::unique_ptr<GameObject>, ObjectId> objects_;
    SlotPool<Component*, ComponentId> components_;
    // Objects by tag, in no order, so that finding the one object with a tag walks nothing;
    // the default tag, which nearly every object has, is not kept.
    struct TagHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, std::vector<GameObject*>, TagHash, std::equal_to<>> tagged_;

    std::vector<GameObject*> roots_;
    SceneContent scene_;
    uint64_t nextOrder_ = 1;
    std::vector<Component*> pendingStart_;
    TickList physicsTicks_, ticks_, lateTicks_;
    // Destroyed at the end of the frame.
    std::vector<GameObject*> destroyObjects_;
    std::vector<Component*> destroyComponents_;
    std::vector<std::function<void()>> endOfFrame_;
    bool inFrame_ = false;
    Engine* previous_ = nullptr;

    friend class GameObject;
    friend class Component;
    friend class Node;
};

template <class S>
S& Engine::service() {
    auto key = std::type_index(typeid(S));
    auto it = services_.find(key);
    if (it == services_.end()) {
        std::unique_ptr<ServiceBase> holder;
        if constexpr (std::is_constructible_v<S, Engine&>)
            holder = std::make_unique<ServiceHolder<S>>(*this);
        else
            holder = std::make_unique<ServiceHolder<S>>();
        it = services_.emplace(key, std::move(holder)).first;
        serviceOrder_.push_back(key);
    }
    return static_cast<ServiceHolder<S>&>(*it->second).value;
}

template <class F>
GameObject* Engine::firstIn(GameObject& o, F& pred) {
    if (o.destroyed_) return nullptr;
    if (pred(o)) return &o;
    for (size_t i = 0; i < o.children_.size(); ++i)
        if (GameObject* found = firstIn(*o.children_[i], pred)) return found;
    return nullptr;
}

template <class F>
GameObject* Engine::firstObject(F&& pred) const {
    for (size_t i = 0; i < roots_.size(); ++i)
        if (GameObject* found = firstIn(*roots_[i], pred)) return found;
    return nullptr;
}

template <class T>
T* Engine::findObjectOfType() const {
    T* found = nullptr;
    firstObject([&](GameObject& o) { return o.activeInHierarchy() && (found = o.getComponent<T>()); });
    return found;
}

template <class T>
std::vector<T*> Engine::findObjectsOfType() const {
    std::vector<T*> out;
    forEachObject([&](GameObject& o) {
        if (o.activeInHierarchy())
            for (T* t : o.getComponents<T>()) out.push_back(t);
    });
    return out;
}

inline Engine& engine() { return Engine::current(); }

}  // namespace eng
