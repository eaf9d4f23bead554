#pragma once

#include "engine/core/Object.h"

#include <concepts>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace Framework {

namespace detail {

// What a Callback can be made from: anything callable with its arguments but another Callback.
template <class F, class Self, class... Args>
concept CallbackFunction = std::invocable<F&, Args...> && !std::same_as<std::remove_cvref_t<F>, Self>;

} // namespace detail

// A callback that knows its receiver. Countdowns and the event bus outlive the scene objects that
// register with them, so a callback whose receiver (an engine object) has been destroyed is never
// called: it reads as gone instead of reaching through a dangling pointer.
//
// Two callbacks compare equal when they are the same member function bound to the same receiver
// (or the same free function), which is how the event bus recognises a listener again. A callback
// made from a function object is its own identity, shared by its copies: keep it to unregister it,
// since a second callback made from the same lambda is another listener.
template <class... Args> class Callback {
public:
    Callback() = default;

    // A function object with no receiver to watch: free code, or a receiver that lives for the run.
    template <detail::CallbackFunction<Callback, Args...> F>
    Callback(F&& function) : function_(MakeFunction(std::forward<F>(function))) {}

    // A function object run on the owner's behalf, never once the owner is destroyed.
    template <detail::CallbackFunction<Callback, Args...> F>
    Callback(const engine::Object* owner, F&& function) : function_(MakeFunction(std::forward<F>(function))) {
        Watch(owner);
    }

    // The member function Method of receiver; a receiver that is an engine object is watched.
    template <auto Method, class T> static Callback Bind(T* receiver) {
        Callback callback;
        callback.invoker_ = [](void* target, Args... args) {
            (static_cast<T*>(target)->*Method)(std::forward<Args>(args)...);
        };
        callback.receiver_ = receiver;
        if constexpr (std::is_base_of_v<engine::Object, T>) {
            callback.Watch(receiver);
        }
        return callback;
    }

    // The free function Function.
    template <auto Function> static Callback Bind() {
        Callback callback;
        callback.invoker_ = [](void*, Args... args) { Function(std::forward<Args>(args)...); };
        return callback;
    }

    // Set, and its receiver (when it has one to watch) still exists.
    bool IsAlive() const { return (invoker_ || function_) && !(watched_ && life_.expired()); }
    explicit operator bool() const { return IsAlive(); }

    void operator()(Args... args) const {
        if (!IsAlive()) {
            return;
        }
        if (invoker_) {
            invoker_(receiver_, std::forward<Args>(args)...);
        } else {
            (*function_)(std::forward<Args>(args)...);
        }
    }

    bool operator==(const Callback& other) const {
        if (invoker_) {
            return invoker_ == other.invoker_ && receiver_ == other.receiver_;
        }
        return function_ && function_ == other.function_;
    }

private:
    using StoredFunction = std::function<void(Args...)>;

    template <class F> static std::shared_ptr<const StoredFunction> MakeFunction(F&& function) {
        // An empty std::function or function pointer makes an unset callback, as before.
        auto stored = std::make_shared<const StoredFunction>(std::forward<F>(function));
        return *stored ? stored : nullptr;
    }

    void Watch(const engine::Object* owner) {
        if (owner) {
            life_ = owner->LifeToken();
            watched_ = true;
        }
    }

    // One distinct function per bound method, so it doubles as the method's identity.
    void (*invoker_)(void*, Args...) = nullptr;
    void* receiver_ = nullptr;
    // Shared by the copies, so the stored function is the callback's identity.
    std::shared_ptr<const StoredFunction> function_;
    std::weak_ptr<void> life_;
    bool watched_ = false;
};

namespace detail {

template <class Method> struct CallbackOf;
template <class R, class C, class... Args> struct CallbackOf<R (C::*)(Args...)> {
    using type = Callback<Args...>;
};
template <class R, class C, class... Args> struct CallbackOf<R (C::*)(Args...) const> {
    using type = Callback<Args...>;
};
template <class R, class... Args> struct CallbackOf<R (*)(Args...)> { using type = Callback<Args...>; };

} // namespace detail

// Bind<&Role::OnRoosterAttack>(this): the callback type follows from the method's parameters.
template <auto Method, class T> auto Bind(T* receiver) {
    return detail::CallbackOf<decltype(Method)>::type::template Bind<Method>(receiver);
}
template <auto Function> auto Bind() {
    return detail::CallbackOf<decltype(Function)>::type::template Bind<Function>();
}

} // namespace Framework
