#pragma once

#include <functional>
#include <vector>

namespace engine {

// A piece of work that finishes later (a scene load, a download); tasks can await it.
class AsyncOperation {
public:
    virtual ~AsyncOperation() = default;

    bool isDone() const { return isDone_; }
    float progress() const { return progress_; }
    // When false a finished load waits before it takes effect.
    bool allowSceneActivation = true;

    void SetProgress(float progress) { progress_ = progress; }
    void Complete();
    void OnCompleted(std::function<void()> callback);

private:
    bool isDone_ = false;
    float progress_ = 0;
    std::vector<std::function<void()>> completed_;
};

} // namespace engine
