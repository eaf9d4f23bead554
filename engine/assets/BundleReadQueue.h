#pragma once

#include "engine/scene/System.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

namespace engine {

class AssetBundle;
class AssetBundleCreateRequest;

// Reads the bundles of asynchronous opens on a worker thread, so a frame never waits for the disk,
// and hands each bundle to its request on the main thread at the start of a frame; a task awaiting
// the request resumes in that frame's task pass. The worker sees only file names and bytes: the
// requests, and every error line, stay on the main thread.
class BundleReadQueue final : public System {
public:
    static BundleReadQueue& Get();
    ~BundleReadQueue() override;

    // Main thread. Also (re)registers the system, since a runtime reset forgets it.
    void Enqueue(std::filesystem::path file, uint64_t offset,
                 std::shared_ptr<AssetBundleCreateRequest> request);
    // Blocks until the worker has read everything queued; the next frame hands it all over. A run
    // stepped frame by frame (tests, replays) calls it before each frame so every hand-over lands on
    // the frame after its request, however busy the machine.
    void WaitUntilRead();

    void OnFrameStart() override;

private:
    struct Job {
        uint64_t id = 0;
        std::filesystem::path file;
        uint64_t offset = 0;
    };
    struct Read {
        uint64_t id = 0;
        std::unique_ptr<AssetBundle> bundle;
        std::string error;
    };

    BundleReadQueue() = default;
    void Work();

    // Main thread only: the requests by job id, and the next id.
    std::unordered_map<uint64_t, std::shared_ptr<AssetBundleCreateRequest>> waiting_;
    uint64_t nextId_ = 1;

    // Guards everything below.
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable drained_;
    std::deque<Job> jobs_;
    std::vector<Read> reads_;
    // The job the worker is reading, if any.
    bool reading_ = false;
    bool stopping_ = false;
    std::thread worker_;
};

} // namespace engine
