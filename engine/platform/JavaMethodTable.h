#pragma once

#include "engine/platform/JavaObject.h"

#include <functional>
#include <utility>
#include <map>
#include <string>

namespace engine {

// A Java-side object made of named methods, the way in-process stand-ins of Java classes are written.
// A method it lacks answers nothing, with a warning naming the object and the method.
class JavaMethodTable : public JavaObject {
public:
    using Method = std::function<JavaValue(const JavaArgs&)>;

    // name: how the warning for a missing method names this object.
    explicit JavaMethodTable(std::string name) : name_(std::move(name)) {}

    // Adds or replaces a method.
    void Define(std::string method, Method body) { methods_[std::move(method)] = std::move(body); }

    JavaValue Invoke(std::string_view method, const JavaArgs& args) override;

private:
    std::string name_;
    std::map<std::string, Method, std::less<>> methods_;
};

} // namespace engine
