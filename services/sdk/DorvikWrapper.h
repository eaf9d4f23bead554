#pragma once

#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"

namespace engine {
class JavaObject;
}

namespace Zor {

// What the publisher SDK's message receivers share: each is a component on its own persistent scene
// object, named as the SDK addresses its messages, and reaches the SDK's Java objects through the
// run's platform hub.
class DorvikWrapper {
public:
    // Makes the persistent scene object named T::kObjectName with a T and returns the T.
    template <class T> static T* Create() {
        engine::GameObject* object = engine::GameObject::Create(T::kObjectName);
        engine::DontDestroyOnLoad(object);
        return object->AddComponent<T>();
    }

    // The SDK's activity and bridge objects of the run's hub; null when the bridge is off.
    static engine::JavaObject* Activity();
    static engine::JavaObject* Bridge();
};

} // namespace Zor
