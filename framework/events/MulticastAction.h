#pragma once

#include "framework/events/Callback.h"

#include <algorithm>
#include <vector>

namespace Framework {

// An event of a game object that listeners join and leave by handler identity. Raising it calls the
// listeners alive at that moment; one that joins or leaves meanwhile counts from the next raise, and a
// listener whose receiver is gone is dropped instead of called.
template <class... Args> class MulticastAction {
public:
    void Add(const Callback<Args...>& listener) {
        if (listener) {
            listeners_.push_back(listener);
        }
    }
    // Removes the listener once, as a multicast delegate does; nothing when it is not listening.
    void Remove(const Callback<Args...>& listener) {
        auto found = std::find(listeners_.rbegin(), listeners_.rend(), listener);
        if (found != listeners_.rend()) {
            listeners_.erase(std::next(found).base());
        }
    }
    void Clear() { listeners_.clear(); }
    // Listeners joined now, those whose receivers are gone included until the next raise.
    size_t ListenerCount() const { return listeners_.size(); }
    bool HasListeners() const {
        return std::any_of(listeners_.begin(), listeners_.end(), [](const auto& l) { return l.IsAlive(); });
    }

    void Invoke(Args... args) {
        std::erase_if(listeners_, [](const auto& l) { return !l.IsAlive(); });
        if (listeners_.empty()) {
            return;
        }
        const std::vector<Callback<Args...>> raised = listeners_;
        for (const Callback<Args...>& listener : raised) {
            listener(args...);
        }
    }

private:
    std::vector<Callback<Args...>> listeners_;
};

} // namespace Framework
