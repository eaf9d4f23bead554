#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class JavaObject;

// The arguments of a call across the Java bridge: the game passes only strings.
using JavaArgs = std::vector<std::string>;

// What a Java method hands back: a text, an object, or nothing (both empty).
struct JavaValue {
    std::string text;
    std::shared_ptr<JavaObject> object;
};

// An object on the Java side of the bridge: a class (answering its static methods) or an instance.
// A device reaches its Java VM through these handles; the desktop has none, so in-process stand-ins
// implement the same classes. Called on the main thread.
class JavaObject {
public:
    virtual ~JavaObject();

    // Calls the named method with string arguments.
    virtual JavaValue Invoke(std::string_view method, const JavaArgs& args) = 0;

    // The call forms by result: none, a text, an object.
    void Call(std::string_view method, const JavaArgs& args = {}) { Invoke(method, args); }
    std::string CallString(std::string_view method, const JavaArgs& args = {}) {
        return Invoke(method, args).text;
    }
    std::shared_ptr<JavaObject> CallObject(std::string_view method, const JavaArgs& args = {}) {
        return Invoke(method, args).object;
    }
};

} // namespace engine
