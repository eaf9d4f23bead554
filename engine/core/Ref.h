#pragma once

#include <cstddef>
#include <memory>

namespace engine {

// A weak handle to a scene object or component: it reads null once its target is destroyed,
// so a target, an attacker or a callback's receiver is never reached through a dangling pointer.
template <class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : target_(target) {
        if (target) {
            life_ = target->LifeToken();
        }
    }
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

    T* get() const { return life_.expired() ? nullptr : target_; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }

    // Identity survives the target: two refs to one destroyed object still compare equal.
    bool SameTarget(const Ref& other) const { return target_ == other.target_; }
    bool operator==(const T* other) const { return get() == other; }
    bool operator==(const Ref& other) const { return get() == other.get(); }

    void reset() {
        target_ = nullptr;
        life_.reset();
    }

private:
    T* target_ = nullptr;
    std::weak_ptr<void> life_;
};

} // namespace engine
