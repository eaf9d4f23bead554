#pragma once

#include <string>
#include <utility>

namespace Zor {

// A name tag for a bone field; nothing in the game reads it.
class APRBoneAttribute {
public:
    explicit APRBoneAttribute(std::string name) : name_(std::move(name)) {}

    const std::string& Name() const { return name_; }

private:
    // The tag's text.
    std::string name_;
};

} // namespace Zor
