#pragma once
// The base of every behaviour component. Lifecycle steps are plain public member functions
// that a type may define (onCreate, onActivate, onStart, onPhysicsTick, onTick, onLateTick,
// onDeactivate, onDestroy, onTriggerEnter/Stay/Exit(Collider&), onCollisionEnter(const Collision&),
// onOverlap2D/onOverlap2DExit(Collider2D&), onPointerDown/onBeginDrag/onDrag/onEndDrag/onDrop(const PointerEvent&));
// the engine calls only those a type defines.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Id.h"
#include "platform/core/Ref.h"
#include "platform/time/Routine.h"

namespace eng {

class GameObject;
class Node;
class Engine;
struct TypeInfo;
template <class T>
class TypeBuilder;

class Component {
public:
    Component() = default;
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject& gameObject() const { return *object_; }
    Node& node() const;
    Engine& engine() const;
    const TypeInfo& type() const { return *type_; }

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    // Enabled, created and its object active in hierarchy.
    bool isActiveAndEnabled() const { return live_; }
    bool destroyed() const { return destroyed_; }
    ComponentId handle() const { return handle_; }
    // "Type on Path/To/Object", for log lines.
    std::string describe() const;

    // Runs the routine's first part now; refused (logged, nothing runs) when the object is hidden.
    RoutineHandle startRoutine(Routine routine, std::string name = {});
    void stopRoutine(RoutineHandle routine);
    void stopRoutines(std::string_view name);
    void stopAllRoutines();

    // Calls this component's operation `operation` after `delay` seconds of scaled time.
    void invoke(std::string operation, double delay);
    void cancelInvoke(std::string_view operation);
    void cancelAllInvokes();
    bool isInvoking(std::string_view operation) const;

    template <class T>
    T* getComponent() const;
    // The component, or a Fault naming what was missing.
    template <class T>
    T& requireComponent() const;

private:
    friend class Engine;
    friend class GameObject;
    friend class Scheduler;
    GameObject* object_ = nullptr;
    const TypeInfo* type_ = nullptr;
    ComponentId handle_;
    uint64_t order_ = 0;
    bool enabled_ = true;
    bool created_ = false;
    bool live_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool destroyed_ = false;
    bool finished_ = false;  // its destruction step has run
    std::vector<RoutineHandle> routines_;
    std::vector<CallHandle> pendingCalls_;
};

}  // namespace eng

// Declares the component's type hooks inside its class body.
#define ENG_COMPONENT(Type)                                        \
public:                                                            \
    static constexpr std::string_view typeName() { return #Type; } \
    static const ::eng::TypeInfo& typeInfo();                      \
    static void engDescribe(::eng::TypeBuilder<Type>& table);      \
                                                                   \
public:
