#pragma once

#include <memory>

namespace engine {

// Base of everything a scene owns. Its life token lets Ref<T> tell whether the object still exists.
class Object {
public:
    Object() : life_(std::make_shared<char>(0)) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    std::weak_ptr<void> LifeToken() const { return life_; }

private:
    std::shared_ptr<char> life_;
};

} // namespace engine
