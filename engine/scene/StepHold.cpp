/*
 * Keeps the flags that decide whether frames are held, and the lists of behaviours and systems
 * that run all the same. Hold only records a request; BeginFrame turns it into the kind of the
 * coming frame, and Waits answers by that kind.
 */
#include "engine/scene/StepHold.h"

#include "engine/scene/Runtime.h"

#include <algorithm>
#include <utility>

namespace engine {

void StepHold::Hold(bool held) {
    if (held) {
        // The exchange comes first so that it withdraws a pending release in either case. The
        // earlier pause then still stands, and no second one is queued.
        if (std::exchange(releaseNext_, false) || held_) {
            return;
        }
        held_ = true;
        Runtime::Get().AtEndOfFrame([] { Runtime::Get().ApplicationPause(true); });
    } else if (held_) {
        releaseNext_ = true;
    }
}

namespace {

template <class T> void Mark(std::vector<const T*>& marked, const T* item, bool runs) {
    // Erasing first keeps an item from being listed twice, however often it is marked.
    std::erase(marked, item);
    if (runs) {
        marked.push_back(item);
    }
}

} // namespace

void StepHold::RunWhileHeld(const Behaviour* behaviour, bool runs) {
    Mark(behaviours_, behaviour, runs);
}

void StepHold::RunWhileHeld(const System* system, bool runs) {
    Mark(systems_, system, runs);
}

bool StepHold::Waits(const Behaviour* behaviour) {
    return inHeldFrame_ && std::find(behaviours_.begin(), behaviours_.end(), behaviour) == behaviours_.end();
}

bool StepHold::Waits(const System* system) {
    return inHeldFrame_ && std::find(systems_.begin(), systems_.end(), system) == systems_.end();
}

bool StepHold::BeginFrame(bool& resuming) {
    resuming = held_ && releaseNext_;
    if (resuming) {
        held_ = false;
        releaseNext_ = false;
    }
    inHeldFrame_ = held_;
    return inHeldFrame_;
}

void StepHold::Reset() {
    held_ = false;
    releaseNext_ = false;
    inHeldFrame_ = false;
    behaviours_.clear();
}

} // namespace engine
