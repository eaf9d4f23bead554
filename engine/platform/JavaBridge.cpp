/*
 * Keeps a process-wide table of Java classes by name and sends static calls to the object
 * registered there, while messages the other way are handed to the runtime. One mutex guards each
 * access to the table.
 */
#include "engine/platform/JavaBridge.h"

#include "engine/core/Log.h"
#include "engine/scene/Runtime.h"

#include <map>
#include <mutex>

namespace engine {

namespace {

struct Registry {
    std::mutex mutex;
    // The transparent comparison lets find take a string_view without building a string.
    std::map<std::string, std::shared_ptr<JavaObject>, std::less<>> classes;
};

Registry& Classes() {
    // Built on first use, so it is ready even for a static initialiser elsewhere.
    static Registry registry;
    return registry;
}

} // namespace

void JavaBridge::RegisterClass(std::string className, std::shared_ptr<JavaObject> javaClass) {
    Registry& registry = Classes();
    std::lock_guard lock(registry.mutex);
    registry.classes[std::move(className)] = std::move(javaClass);
}

void JavaBridge::UnregisterClass(std::string_view className) {
    Registry& registry = Classes();
    std::lock_guard lock(registry.mutex);
    if (auto found = registry.classes.find(className); found != registry.classes.end()) {
        registry.classes.erase(found);
    }
}

std::shared_ptr<JavaObject> JavaBridge::FindClass(std::string_view className) {
    Registry& registry = Classes();
    std::lock_guard lock(registry.mutex);
    auto found = registry.classes.find(className);
    return found == registry.classes.end() ? nullptr : found->second;
}

JavaValue JavaBridge::CallStatic(std::string_view className, std::string_view method, const JavaArgs& args) {
    // FindClass has released the lock by the time Invoke runs, so the method may use the registry
    // itself without deadlock, and the shared pointer keeps the class alive if it is unregistered
    // meanwhile.
    std::shared_ptr<JavaObject> javaClass = FindClass(className);
    if (!javaClass) {
        Log::Warning("JavaBridge: no Java class " + std::string(className) + " for " + std::string(method));
        return {};
    }
    return javaClass->Invoke(method, args);
}

void JavaBridge::SendMessage(std::string objectName, std::string methodName, std::string text) {
    Runtime::Get().SendMessage(std::move(objectName), std::move(methodName), std::move(text));
}

} // namespace engine
