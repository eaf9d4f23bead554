#pragma once

#include "engine/platform/JavaObject.h"

#include <memory>
#include <string>
#include <string_view>

namespace engine {

// The game's way to Java classes by their full names (static calls, and instance calls on the objects
// they hand back), and the Java side's way back: one-string messages to named scene objects. Classes
// are registered by whatever stands in for the Java VM: the desktop program's stand-ins, or a test's
// scripted double.
class JavaBridge {
public:
    // Makes a class reachable by its full name; registering a name again replaces the class.
    static void RegisterClass(std::string className, std::shared_ptr<JavaObject> javaClass);
    static void UnregisterClass(std::string_view className);
    // The class of that name, or null when none is registered.
    static std::shared_ptr<JavaObject> FindClass(std::string_view className);
    // A static method of a class by name; nothing, with a warning, when the class is not registered.
    static JavaValue CallStatic(std::string_view className, std::string_view method, const JavaArgs& args = {});

    // From any thread: the component of the named scene object that registered methodName gets text on
    // the main thread, at the start of the next frame (a missing object or receiver is a warning then).
    static void SendMessage(std::string objectName, std::string methodName, std::string text);
};

} // namespace engine
