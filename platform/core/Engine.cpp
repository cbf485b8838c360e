/*
 * Drives the live scene: it builds object trees, runs their components' lifecycle steps, advances
 * the frame and frees what was destroyed. A tree is put together detached; attach or replaceScene
 * makes it live, and activateTree then runs creation and activation steps and queues starts. At
 * the next frame runStarts enters the started components into three sorted tick lists, which
 * runFrame steps in a fixed order. Destruction has two phases: objects are marked at once, and
 * runDestructions later runs their last steps, clears the shared lists of pointers to them and
 * frees them. Steps may call back into the engine, so flags are set before a step runs and checked
 * again after it.
 */
#include "platform/core/Engine.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/core/ValueTraits.h"
#include "platform/store/PrefStore.h"

namespace eng {

namespace {
Engine* g_current = nullptr;
// Slack for rounding in the accumulator: without it, a sum a hair below fixedDeltaTime would put a
// due physics step off to the next frame.
constexpr double kTimeEpsilon = 1e-6;
constexpr std::string_view kDefaultTag = "Untagged";
}  // namespace

// Engines nest: each one remembers the engine that was current before it, and its destructor puts
// that one back. This relies on the newest engine being destroyed first.
Engine::Engine() : scheduler_(*this), previous_(g_current) { g_current = this; }

Engine::~Engine() {
    // Goes first, while this engine is still current and its systems and services still exist,
    // because deactivation and destruction steps may reach for them.
    replaceScene({}, {});
    scheduler_.clear();
    // Services go newest first: later ones may lean on earlier ones.
    for (auto it = serviceOrder_.rbegin(); it != serviceOrder_.rend(); ++it) services_.erase(*it);
    systems_.clear();
    // Detached objects nobody attached or discarded go with the engine.
    objects_.forEach([&](ObjectId id, std::unique_ptr<GameObject>&) { objects_.erase(id); });
    g_current = previous_;
}

Engine& Engine::current() {
    if (!g_current) throw std::logic_error("no engine is running");
    return *g_current;
}
Engine* Engine::currentOrNull() { return g_current; }

PrefStore& Engine::store() {
    // Without a store set by then, the first use gets one in memory. The same happens on the next
    // use after setStore was given null.
    if (!store_) setStore(PrefStore::inMemory());
    return *store_;
}
void Engine::setStore(std::unique_ptr<PrefStore> store) {
    store_ = std::move(store);
    // A save the disk refused is the game's to hear of, in its log.
    if (store_) store_->onWriteFailure([this](const std::string& line) { log_.error(line); });
}

void Engine::removeSystem(EngineSystem* system) { std::erase(systems_, system); }

void Engine::setTimeScale(float s) {
    // An infinite scale has no frame length to step physics or timers through, and NaN would
    // spread into every clock: the last good scale stays.
    if (!std::isfinite(s)) {
        log_.warning("time scale " + std::to_string(s) + " refused: not a finite number");
        return;
    }
    // A negative scale becomes 0, so -2 pauses scaled time. Ticks still run at scale 0, but with a
    // deltaTime of 0, and the physics accumulator stops growing.
    time_.timeScale = s < 0 ? 0 : s;
}

// ---------------------------------------------------------------- ids

size_t Engine::componentCount(const TypeInfo* type) const {
    if (!type) return components_.size();
    size_t n = 0;
    // The pool also holds components of detached objects and those awaiting destruction, so they
    // are counted too.
    components_.forEach([&](ComponentId, const Component* c) {
        if (&c->type() == type) ++n;
    });
    return n;
}

GameObject* Engine::objectAt(ObjectId id) const {
    const auto* slot = objects_.get(id);
    // An object marked destroyed keeps its slot until it is freed, so a filled slot alone does not
    // mean the object may be handed out.
    return slot && !(*slot)->destroyed_ ? slot->get() : nullptr;
}

Component* Engine::componentAt(ComponentId id) const {
    Component* const* slot = components_.get(id);
    return slot && !(*slot)->destroyed_ ? *slot : nullptr;
}

// Ids can outlive the engine, so with none running a lookup reads as missing instead of throwing
// as Engine::current() does.
GameObject* lookupObject(ObjectId id) {
    Engine* e = Engine::currentOrNull();
    return e ? e->objectAt(id) : nullptr;
}
Component* lookupComponent(ComponentId id) {
    Engine* e = Engine::currentOrNull();
    return e ? e->componentAt(id) : nullptr;
}
ObjectId idOf(const GameObject* o) { return o ? o->handle() : ObjectId{}; }
ComponentId idOf(const Component* c) { return c ? c->handle() : ComponentId{}; }
// Unlike idOf, this and objectOfNode dereference their argument, so it must not be null.
Node* nodeOf(GameObject* o) { return &o->node(); }
GameObject* objectOfNode(const Node* n) { return &n->gameObject(); }

// ---------------------------------------------------------------- objects

GameObject* Engine::createDetached(std::string name, GameObject* parent) {
    auto* o = new GameObject(std::move(name), *this);
    o->handle_ = objects_.insert(o);
    if (parent) {
        o->parent_ = parent;
        parent->children_.push_back(o);
    }
    return o;
}

GameObject* Engine::createObject(std::string name, GameObject* parent) {
    // The parent is left out here on purpose: createDetached would add the object to the parent's
    // children, and attach would then add it a second time.
    GameObject* o = createDetached(std::move(name));
    attach(*o, parent);
    return o;
}

void Engine::markLive(GameObject& o) {
    // The whole tree loses its detached mark before any step runs, since activateTree and
    // addComponent both hold back the lifecycle of detached objects.
    o.detached_ = false;
    for (auto* ch : o.children_) markLive(*ch);
}

void Engine::enterScene(GameObject& o) {
    o.detached_ = false;
    // Tick lists follow scene order, whatever order the loader made the components in.
    for (auto& c : o.components_) c->order_ = nextOrder_++;
    for (auto* ch : o.children_) enterScene(*ch);
}

void Engine::attach(GameObject& root, GameObject* parent) {
    // The root must not have a parent yet, as nothing here removes it from an earlier child list.
    markLive(root);
    if (parent) {
        root.parent_ = parent;
        parent->children_.push_back(&root);
    } else {
        roots_.push_back(&root);
    }
    // Under an inactive parent the tree is only hooked in. Its creation and activation steps wait
    // until activateTree reaches it through that parent.
    if (!parent || parent->activeInHierarchy_) activateTree(root);
}

void Engine::discard(GameObject& root) {
    if (!root.detached_) throw std::logic_error("discard: " + root.name_ + " is live");
    // The tree is marked and freed without finishDestroy, so no destruction step runs and no
    // system is told.
    markDestroyed(root);
    if (root.parent_) std::erase(root.parent_->children_, &root);
    root.parent_ = nullptr;
    freeTree(&root);
}

Component* Engine::addComponent(GameObject& o, const TypeInfo& type) {
    if (!type.create) throw std::logic_error(type.name + " is not a component type");
    std::unique_ptr<Component> owned = type.create();
    // The component lives on the heap, so this pointer stays good when the object's component
    // vector grows during a step.
    Component* c = owned.get();
    c->object_ = &o;
    c->type_ = &type;
    c->order_ = nextOrder_++;
    c->handle_ = components_.insert(c);
    o.components_.push_back(std::move(owned));
    // On a detached or inactive object the component is only stored; activateTree runs its
    // creation step later.
    if (!o.detached_ && o.activeInHierarchy_) {
        // Set before the step, so that an activateTree call made from inside it does not run
        // creation a second time.
        c->created_ = true;
        if (type.onCreate) guarded(c, "creation", [&] { type.onCreate(*c); });
        // The creation step may have hidden the object, or disabled or destroyed the component. It
        // may also have hidden and shown the object again, which already activated the component;
        // the live_ check prevents a second activation.
        if (o.activeInHierarchy_ && c->enabled_ && !c->destroyed_ && !c->live_) activateComponent(*c);
    }
    return c;
}

void Engine::setActive(GameObject& o, bool active) {
    if (o.activeSelf_ == active) return;
    o.activeSelf_ = active;
    if (o.detached_ || o.destroyed_) return;
    // Under an inactive parent only the object's own flag changes. activateTree reads that flag
    // when the parent becomes active.
    if (o.parent_ && !o.parent_->activeInHierarchy_) return;
    if (active)
        activateTree(o);
    else
        deactivateTree(o);
}

void Engine::setEnabled(Component& c, bool enabled) {
    if (c.enabled_ == enabled) return;
    c.enabled_ = enabled;
    // Before creation only the flag is recorded; addComponent and activateTree look at it once the
    // creation step has run.
    if (c.destroyed_ || !c.created_) return;
    if (enabled && c.object_->activeInHierarchy_ && !c.live_)
        activateComponent(c);
    else if (!enabled && c.live_) {
        deactivateComponent(c);
        // Systems hear of a component switched off on its own through this call. When a whole
        // object goes inactive, deactivateTree reports objectLeftHierarchy instead.
        for (auto* s : systems_) s->componentDisabled(c);
    }
}

void Engine::activateTree(GameObject& o) {
    // Makes repeated calls harmless: a tree that is already active is left alone, so no activation
    // step runs twice.
    if (o.activeInHierarchy_ || !o.activeSelf_ || o.destroyed_ || o.detached_) return;
    if (o.parent_ && !o.parent_->activeInHierarchy_) return;
    // Set before any step, so that components added and children attached by a step see an active
    // object and activate themselves. The loops below then pass over them, as they are already
    // live or active.
    o.activeInHierarchy_ = true;
    // Indexes, not iterators: steps may add components and children.
    for (size_t i = 0; i < o.components_.size(); ++i) {
        Component& c = *o.components_[i];
        if (c.destroyed_) continue;
        if (!c.created_) {
            c.created_ = true;
            if (c.type_->onCreate) guarded(&c, "creation", [&] { c.type_->onCreate(c); });
            // An object that hid itself in its creation step gets no activation.
            if (!o.activeInHierarchy_) return;
        }
        if (c.enabled_ && !c.live_ && !c.destroyed_) activateComponent(c);
        // An activation step may have hidden the object. deactivateTree has then already dealt
        // with it, and going on would make components live in an inactive object.
        if (!o.activeInHierarchy_) return;
    }
    for (size_t i = 0; i < o.children_.size(); ++i) {
        GameObject* ch = o.children_[i];
        if (ch->activeSelf_) activateTree(*ch);
        if (!o.activeInHierarchy_) return;
    }
}

void Engine::deactivateTree(GameObject& o) {
    if (!o.activeInHierarchy_) return;
    // Cleared first: the activation loops test this flag after each step to learn that the object
    // was hidden under them.
    o.activeInHierarchy_ = false;
    for (size_t i = 0; i < o.components_.size(); ++i) {
        Component& c = *o.components_[i];
        // Done for disabled components too, because setEnabled(false) does not stop a component's
        // routines.
        scheduler_.stopAll(c);
        if (c.live_) deactivateComponent(c);
    }
    for (size_t i = 0; i < o.children_.size(); ++i) deactivateTree(*o.children_[i]);
    // Comes after the children, so systems hear of the innermost objects first and of the tree's
    // root last.
    for (auto* s : systems_) s->objectLeftHierarchy(o);
}

// Changes the flag together with its copies in the tick lists. Writing live_ alone would leave an
// entry ticking for a disabled component, or silent for an enabled one.
void Engine::setLive(Component& c, bool live) {
    c.live_ = live;
    if (!c.started_) return;  // listed once started
    const TypeInfo& t = *c.type_;
    if (t.onPhysicsTick) physicsTicks_.setLive(c, live);
    if (t.onTick) ticks_.setLive(c, live);
    if (t.onLateTick) lateTicks_.setLive(c, live);
}

void Engine::activateComponent(Component& c) {
    // Live and queued before the step runs, so a component that disables itself in its activation
    // step is seen as live and gets its deactivation step.
    setLive(c, true);
    queueStart(c);
    if (c.type_->onActivate) guarded(&c, "activation", [&] { c.type_->onActivate(c); });
}

void Engine::deactivateComponent(Component& c) {
    setLive(c, false);
    if (c.type_->onDeactivate) guarded(&c, "deactivation", [&] { c.type_->onDeactivate(c); });
}

void Engine::queueStart(Component& c) {
    // A component starts once in its life and waits in the queue at most once, however often it is
    // switched on and off before the next frame.
    if (c.started_ || c.startQueued_) return;
    c.startQueued_ = true;
    pendingStart_.push_back(&c);
}

void Engine::runStarts() {
    // By index, because a start step may activate further components; these are appended and start
    // in this same pass.
    for (size_t i = 0; i < pendingStart_.size(); ++i) {
        Component* c = pendingStart_[i];
        // Cleared even when the component is skipped below. One disabled before its start leaves
        // the queue here, and its next activation can queue it again.
        c->startQueued_ = false;
        if (c->destroyed_ || c->started_ || !c->live_) continue;
        c->started_ = true;
        const TypeInfo& t = *c->type_;
        // Entered into the lists before the start step, so that a component disabling itself there
        // finds its entries and does not tick this frame.
        if (t.onPhysicsTick) physicsTicks_.insert(c, t.onPhysicsTick);
        if (t.onTick) ticks_.insert(c, t.onTick);
        if (t.onLateTick) lateTicks_.insert(c, t.onLateTick);
        if (t.onStart) guarded(c, "before first frame", [&] { t.onStart(*c); });
    }
    pendingStart_.clear();
}

void Engine::TickList::insert(Component* c, TypeInfo::Step step) {
    // Keeps the list sorted by order: with entries 3, 7 and 9, a component of order 5 goes in
    // front of 7. A late starter thus still ticks at its place in the scene.
    auto at = std::upper_bound(entries.begin(), entries.end(), c->order_,
                               [](uint64_t order, const TickEntry& e) { return order < e.order; });
    entries.insert(at, {c->order_, c, step, c->live_});
}

void Engine::TickList::setLive(const Component& c, bool live) {
    auto at = std::lower_bound(entries.begin(), entries.end(), c.order_,
                               [](const TickEntry& e, uint64_t order) { return e.order < order; });
    // A component without an entry is passed over: the search may end at a neighbour with a higher
    // order, and the pointer check catches that.
    if (at != entries.end() && at->component == &c) at->live = live;
}

void Engine::TickList::run(std::string_view name) {
    // Components started during this loop join from the next frame on, so the size is fixed here.
    const size_t n = entries.size();
    for (size_t i = 0; i < n; ++i) {
        // The live flag is read when the entry's turn comes, so a component that an earlier step
        // in this pass disabled is skipped.
        TickEntry e = entries[i];
        if (e.live) guarded(e.component, name, [&] { e.step(*e.component); });
    }
}

void Engine::TickList::compact() {
    // Reads through the component pointer, so it has to run before the components are freed. The
    // remaining entries keep their order, which the binary searches need.
    std::erase_if(entries, [](const TickEntry& e) { return e.component->destroyed_; });
}

void Engine::destroy(GameObject* o, double delay) {
    if (!o || o->destroyed_) return;
    if (delay > 0) {
        // The handle is passed on, not the pointer, as the object may be destroyed by other means
        // before the delay is over.
        scheduler_.destroyLater(o->handle_, delay);
        return;
    }
    markDestroyed(*o);
    destroyObjects_.push_back(o);
}

void Engine::destroy(Component* c, double delay) {
    if (!c || c->destroyed_) return;
    if (delay > 0) {
        scheduler_.destroyLater(c->handle_, delay);
        return;
    }
    markDestroyed(*c);
    destroyComponents_.push_back(c);
}

void Engine::markDestroyed(Component& c) {
    if (c.destroyed_) return;
    c.destroyed_ = true;  // its id reads as missing from here on
    // live_ is left as it is: finishDestroy reads it to tell whether a deactivation step is still
    // owed.
    scheduler_.stopAll(c);
    for (auto& call : c.pendingCalls_) scheduler_.cancel(call);
    c.pendingCalls_.clear();
}

void Engine::markDestroyed(GameObject& o) {
    if (o.destroyed_) return;
    o.destroyed_ = true;
    for (auto& c : o.components_) markDestroyed(*c);
    // Marking the descendants makes a later destroy() of one of them a no-op. One destroyed before
    // its ancestor is already queued, so both are then in the list; freeTrees handles that.
    for (auto* ch : o.children_) markDestroyed(*ch);
}

void Engine::finishDestroy(Component& c) {
    // A component can be queued on its own and with its object (or an ancestor) in one frame.
    if (c.finished_) return;
    c.finished_ = true;
    // True mostly for a component destroyed on its own. For a destroyed object, deactivateTree has
    // already switched its live components off.
    if (c.live_) {
        deactivateComponent(c);
        for (auto* s : systems_) s->componentDisabled(c);
    }
    // A component whose creation step never came gets no destruction step either, but systems are
    // still told of it.
    if (c.created_ && c.type_->onDestroy) guarded(&c, "destruction", [&] { c.type_->onDestroy(c); });
    for (auto* s : systems_) s->componentDestroyed(c);
}

void Engine::finishDestroy(GameObject& o) {
    for (size_t i = 0; i < o.components_.size(); ++i) finishDestroy(*o.components_[i]);
    for (size_t i = 0; i < o.children_.size(); ++i) finishDestroy(*o.children_[i]);
}

void Engine::runDestructions() {
    // Steps run here may destroy more; keep going until nothing is left.
    while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
        // The lists are taken over whole, so that steps adding to them neither disturb these loops
        // nor get lost: their additions form the next round.
        auto objects = std::move(destroyObjects_);
        auto comps = std::move(destroyComponents_);
        destroyObjects_.clear();
        destroyComponents_.clear();
        for (Component* c : comps) finishDestroy(*c);
        for (GameObject* o : objects) {
            // The whole tree is deactivated before its first destruction step, so such a step
            // finds no part of the tree still active.
            deactivateTree(*o);
            finishDestroy(*o);
        }
        // From here to the erase of pendingStart_, raw pointers to the dying components are
        // dropped. This has to come before any of them is freed.
        physicsTicks_.compact();
        ticks_.compact();
        lateTicks_.compact();
        std::erase_if(pendingStart_, [](Component* c) { return c->destroyed_; });
        for (Component* c : comps) {
            GameObject& o = *c->object_;
            if (o.destroyed_) continue;  // goes with its object
            // The handle is read from the component, so the pool entry goes first; the erase below
            // frees the component.
            components_.erase(c->handle_);
            std::erase_if(o.components_, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
        }
        freeTrees(objects);
    }
}

void Engine::detachFromParent(GameObject& o) {
    if (o.parent_)
        std::erase(o.parent_->children_, &o);
    else
        std::erase(roots_, &o);
    o.parent_ = nullptr;
}

void Engine::freeTrees(const std::vector<GameObject*>& trees) {
    // Each parent's child list (and the root list) is swept once for all of its children that
    // go, not once per child: a scene of many roots, or an object with many children, goes in
    // time linear in its size.
    for (GameObject* o : trees) o->unhookPending_ = true;
    std::vector<GameObject*> parents;
    bool sweepRoots = false;
    for (GameObject* o : trees) {
        if (!o->parent_)
            sweepRoots = true;
        else if (!std::exchange(o->parent_->sweepPending_, true))
            parents.push_back(o->parent_);
    }
    auto leaving = [](const GameObject* g) { return g->unhookPending_; };
    if (sweepRoots) std::erase_if(roots_, leaving);
    // Every sweep ends before anything is freed, because a parent may itself be inside a leaving
    // tree. It also takes a queued child out of a queued ancestor, so that freeTree does not free
    // the child twice.
    for (GameObject* p : parents) {
        std::erase_if(p->children_, leaving);
        p->sweepPending_ = false;
    }
    for (GameObject* o : trees) {
        o->parent_ = nullptr;
        freeTree(o);
    }
}

// Frees children before their parent. The caller must already have removed the object from its
// parent's list or the roots, which would otherwise keep a dangling pointer.
void Engine::freeTree(GameObject* o) {
    for (auto* ch : o->children_) freeTree(ch);
    o->children_.clear();
    for (auto& c : o->components_) components_.erase(c->handle_);
    untag(*o);
    // Last, because the pool owns the object: this frees it together with its components, whose
    // handles and tag slot were needed above.
    objects_.erase(o->handle_);
}

// Builds a detached copy and notes which copy belongs to which original, objects in map and
// components in comps. Field values are left to the caller.
GameObject* Engine::copyTree(const GameObject& src, GameObject* parent, RefMap& map,
                             std::vector<std::pair<const Component*, Component*>>& comps) {
    GameObject* o = createDetached(src.name_, parent);
    map.objects[&src] = o;
    o->setTag(src.tag_);
    o->layer_ = src.layer_;
    o->activeSelf_ = src.activeSelf_;
    o->node_.setLocalPosition(src.node_.localPosition());
    o->node_.setLocalRotation(src.node_.localRotation());
    o->node_.setLocalScale(src.node_.localScale());
    for (auto& c : src.components_) {
        if (c->destroyed_ || !c->type_->create) continue;
        Component* copy = addComponent(*o, *c->type_);
        // Written directly, without setEnabled: the copy is detached, so there is nothing to
        // activate or report yet.
        copy->enabled_ = c->enabled_;
        comps.emplace_back(c.get(), copy);
    }
    for (auto* ch : src.children_)
        if (!ch->destroyed_) copyTree(*ch, o, map, comps);
    return o;
}

GameObject* Engine::instantiate(const GameObject& original, GameObject* parent) {
    RefMap map;
    std::vector<std::pair<const Component*, Component*>> comps;
    GameObject* copy = copyTree(original, nullptr, map, comps);
    // Fields are copied only once the whole tree exists, so the map already covers objects that
    // come later in the tree than the field's owner.
    for (auto& [src, dst] : comps)
        for (const auto& f : src->type_->fields)
            if (f.copy) f.copy(*src, *dst, map);
    // Attached last, so that creation steps see the copied field values.
    attach(*copy, parent);
    return copy;
}

GameObject* Engine::instantiate(const GameObject& original, Vec3 position, Quat rotation, GameObject* parent) {
    RefMap map;
    std::vector<std::pair<const Component*, Component*>> comps;
    GameObject* copy = copyTree(original, nullptr, map, comps);
    for (auto& [src, dst] : comps)
        for (const auto& f : src->type_->fields)
            if (f.copy) f.copy(*src, *dst, map);
    if (parent) {
        // The parent link is set for the placement only, without an entry in the parent's
        // children. It is cleared again because attach does the real hooking.
        copy->parent_ = parent;  // placed in world space under the parent
        copy->node_.setPosition(position);
        copy->node_.setRotation(rotation);
        copy->parent_ = nullptr;
    } else {
        copy->node_.setPosition(position);
        copy->node_.setRotation(rotation);
    }
    attach(*copy, parent);
    return copy;
}

GameObject* Engine::find(std::string_view path) const {
    // For "A/B/C" the root must be named "A" and findPath gets "B/C". The first live root of that
    // name decides; later roots with the same name are not tried.
    auto slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    for (auto* r : roots_) {
        if (r->destroyed_ || r->name_ != head) continue;
        if (slash == std::string_view::npos) return r;
        return r->findPath(path.substr(slash + 1));
    }
    return nullptr;
}

void Engine::forEachObject(const std::function<void(GameObject&)>& fn) const {
    std::function<void(GameObject&)> walk = [&](GameObject& o) {
        // A destroyed object hides its whole subtree from the walk. Inactive objects are visited,
        // so callers that want active ones test for it.
        if (o.destroyed_) return;
        fn(o);
        for (size_t i = 0; i < o.children_.size(); ++i) walk(*o.children_[i]);
    };
    for (size_t i = 0; i < roots_.size(); ++i) walk(*roots_[i]);
}

void Engine::tag(GameObject& o) {
    if (o.tag_ == kDefaultTag) return;
    auto& list = tagged_[o.tag_];
    // The object remembers its place in the list, which lets untag remove it without a search.
    o.tagSlot_ = uint32_t(list.size());
    list.push_back(&o);
}

void Engine::untag(GameObject& o) {
    if (o.tag_ == kDefaultTag) return;
    auto it = tagged_.find(o.tag_);
    auto& list = it->second;
    // The last entry fills the gap: removing A from [A, B, C] moves C to slot 0, records 0 as its
    // slot and leaves [C, B]. tag_ must still be the tag the object was listed under.
    list[o.tagSlot_] = list.back();
    list[o.tagSlot_]->tagSlot_ = o.tagSlot_;
    list.pop_back();
    // Empty lists are dropped, so a tag found in the map has at least one object.
    if (list.empty()) tagged_.erase(it);
}

GameObject* Engine::findWithTag(std::string_view tag) const {
    auto inScene = [&](GameObject& o) { return o.activeInHierarchy_ && o.tag_ == tag; };
    if (tag == kDefaultTag) return firstObject(inScene);
    auto it = tagged_.find(tag);
    if (it == tagged_.end()) return nullptr;
    // The index has no order: only a walk tells which of several comes first.
    GameObject* found = nullptr;
    for (GameObject* o : it->second) {
        if (!o->activeInHierarchy_ || o->destroyed_) continue;
        // A second match means scene order has to decide, so the full walk is paid for only then.
        if (found) return firstObject(inScene);
        found = o;
    }
    return found;
}

std::vector<GameObject*> Engine::findAllWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    // The index only serves to rule out unused tags quickly; the walk gives the result its scene
    // order.
    if (tag != kDefaultTag && !tagged_.contains(tag)) return out;
    forEachObject([&](GameObject& o) {
        if (o.activeInHierarchy() && o.tag() == tag) out.push_back(&o);
    });
    return out;
}

// ---------------------------------------------------------------- scene

void Engine::replaceScene(std::vector<GameObject*> roots, SceneContent content) {
    for (auto* s : systems_) s->sceneUnloading();
    // Objects already destroyed are queued already; queueing them twice would free them twice.
    for (auto* r : std::vector<GameObject*>(roots_)) {
        if (r->destroyed_) continue;
        markDestroyed(*r);
        destroyObjects_.push_back(r);
    }
    // Templates are detached and not among the roots, so they are queued separately. They were
    // never created or live, so they go without running steps.
    for (auto& [name, proto] : scene_.templates) {
        if (proto->destroyed_) continue;
        markDestroyed(*proto);
        destroyObjects_.push_back(proto);
    }
    // Frees the old objects here and not at the end of the frame, so a component step must not
    // call this directly; atEndOfFrame offers a point where none is running. scene_ still holds
    // the old content while the last steps run.
    runDestructions();
    scheduler_.dropDelayedDestructions();
    scene_ = std::move(content);
    // Every new root is in the scene before the first step runs, so that a creation step
    // finds objects that come after its own.
    for (auto* r : roots) {
        enterScene(*r);
        roots_.push_back(r);
    }
    // A second pass over the roots; an object that an earlier root's step already activated is
    // skipped by activateTree.
    for (auto* r : roots) activateTree(*r);
}

// ---------------------------------------------------------------- frame

void Engine::flushEndOfFrame() {
    // Destructions go before the callbacks and again after each batch, so callbacks do not meet
    // objects destroyed earlier. Callbacks queued by callbacks run in a further round of the same
    // flush.
    runDestructions();
    while (!endOfFrame_.empty()) {
        auto fns = std::move(endOfFrame_);
        endOfFrame_.clear();
        for (auto& fn : fns) fn();
        runDestructions();
    }
}

void Engine::runFrame(float unscaledDelta) {
    inFrame_ = true;
    time_.frame++;
    time_.unscaledDeltaTime = unscaledDelta;
    time_.deltaTime = unscaledDelta * time_.timeScale;
    time_.unscaledTime += unscaledDelta;
    time_.time += time_.deltaTime;

    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->frameBegin();
    scheduler_.beginFrame();
    // Before the physics and ticks, so a component starting now has its start step behind it when
    // it first ticks, in this same frame.
    runStarts();

    time_.physicsAccumulator += time_.deltaTime;
    int steps = 0;
    // With fixedDeltaTime 0.02 and 0.05 accumulated, two steps run and 0.01 carries over to the
    // next frame. A fixedDeltaTime of 0 or less runs no steps; without that test the loop would
    // not end.
    while (time_.fixedDeltaTime > 0 && time_.physicsAccumulator + kTimeEpsilon >= time_.fixedDeltaTime) {
        // Compares before counting, so exactly the maximum number of steps can run: with a maximum
        // of 5, the sixth pass drops the rest.
        if (steps++ == time_.maxPhysicsStepsPerFrame) {
            // Catching up would only make the next frame longer still: the time behind is dropped.
            time_.physicsAccumulator = 0;
            break;
        }
        time_.physicsAccumulator -= time_.fixedDeltaTime;
        physicsTicks_.run("physics tick");
        for (auto* s : systems_) s->physicsStep(time_.fixedDeltaTime);
    }

    ticks_.run("tick");
    scheduler_.runDue();
    // Late ticks follow all ticks and the scheduler's due work, so they see the results of both.
    lateTicks_.run("late tick");
    scheduler_.runEndOfFrame();
    input_.endFrame();

    // Delayed destructions that fell due join this frame's.
    scheduler_.runDueDestructions();

    flushEndOfFrame();
    inFrame_ = false;
    // After the flush, so systems present a scene from which this frame's destroyed objects are
    // already gone.
    for (auto* s : systems_) s->present();
}

}  // namespace eng
