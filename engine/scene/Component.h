#pragma once

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class GameObject;
class Transform;
class FieldVisitor;
class Collider;
class Collision;

// A part of a scene object. Life-cycle hooks run in the order of the common component-engine model:
// Awake, OnEnable, Start (before the first frame step), FixedUpdate / Update / LateUpdate, OnDisable,
// OnDestroy. Only behaviours receive the frame steps.
class Component : public Object {
public:
    using MessageHandler = std::function<void(const std::string&)>;

    ~Component() override;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    // The name this component's type was registered under ("" for unregistered test types).
    std::string_view TypeName() const;

    // Declares the serialised fields once: prefabs, scenes, Instantiate and the debug dump all read it.
    virtual void Fields(FieldVisitor&) {}

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // The application's state, sent to the behaviours taking frame steps: the window gaining or
    // losing the focus, being minimised (paused) or restored, and the game quitting.
    virtual void OnApplicationFocus(bool) {}
    virtual void OnApplicationPause(bool) {}
    virtual void OnApplicationQuit() {}

    // Contacts and trigger overlaps, delivered after each physics step to the components of both
    // colliders' objects and of the bodies those colliders belong to.
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionStay(const Collision&) {}
    virtual void OnCollisionExit(const Collision&) {}
    virtual void OnTriggerEnter(Collider*) {}
    virtual void OnTriggerStay(Collider*) {}
    virtual void OnTriggerExit(Collider*) {}

    // Whether the component itself is switched on; only behaviours can be switched off.
    virtual bool IsEnabledSelf() const { return true; }
    bool isActiveAndEnabled() const;

    // One-string messages sent to this object by name (the platform SDK's answers) reach the handler
    // registered under the method name.
    void RegisterMessage(std::string methodName, MessageHandler handler);
    const MessageHandler* FindMessageHandler(std::string_view methodName) const;

protected:
    Component() = default;
    bool awoken() const { return awoken_; }

private:
    friend class GameObject;
    friend class Runtime;

    GameObject* gameObject_ = nullptr;
    bool awoken_ = false;
    bool destroyed_ = false;
    std::vector<std::pair<std::string, MessageHandler>> messageHandlers_;
};

} // namespace engine
