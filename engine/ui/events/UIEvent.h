#pragma once

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

// A list of listeners of a widget event (a click, a value change). A listener added while the event
// runs waits for the next time; one removed meanwhile is skipped.
template <class... Args> class UIEvent {
public:
    using Listener = std::function<void(Args...)>;

    // Returns the handle RemoveListener takes.
    int AddListener(Listener listener) {
        listeners_.push_back({nextId_, std::move(listener)});
        return nextId_++;
    }
    void RemoveListener(int handle) {
        std::erase_if(listeners_, [handle](const Entry& e) { return e.id == handle; });
    }
    void RemoveAllListeners() { listeners_.clear(); }
    size_t listenerCount() const { return listeners_.size(); }

    void Invoke(Args... args) const {
        const std::vector<Entry> snapshot = listeners_;
        for (const Entry& entry : snapshot) {
            const bool stillThere = std::any_of(listeners_.begin(), listeners_.end(),
                                                [&entry](const Entry& e) { return e.id == entry.id; });
            if (stillThere) {
                entry.listener(args...);
            }
        }
    }

private:
    struct Entry {
        int id;
        Listener listener;
    };
    std::vector<Entry> listeners_;
    int nextId_ = 1;
};

} // namespace engine
