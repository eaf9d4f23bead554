#pragma once

#include "engine/task/AsyncOperation.h"

namespace engine {

// One scene load. Once done, failed() tells that it changed nothing: the scene could not be read or
// was no valid JSON, or the load was given up before it took effect.
class SceneLoadOperation final : public AsyncOperation {
public:
    bool failed() const { return failed_; }
    // Gives up a load that has not taken effect yet (a prepared scene that is no longer wanted): it
    // ends at its next step, failed, and changes nothing. Nothing happens once the load is done.
    void Cancel() { cancelled_ = true; }
    bool cancelled() const { return cancelled_; }
    // Ends the load, failed when the scene did not take effect.
    void Finish(bool tookEffect) {
        failed_ = !tookEffect;
        Complete();
    }

private:
    bool failed_ = false;
    bool cancelled_ = false;
};

} // namespace engine
