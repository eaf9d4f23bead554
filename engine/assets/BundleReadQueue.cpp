/*
 * Moves bundle reads off the main thread and brings the results back to it. A job goes to the
 * worker under a numeric id while its request waits in a main-thread map; the finished read
 * carries the id back, and the next frame start pairs the two and completes the request. The mutex
 * covers the job and result lists and the flags, but not the file read itself.
 */
#include "engine/assets/BundleReadQueue.h"

#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetBundleCreateRequest.h"
#include "engine/core/Log.h"
#include "engine/scene/Runtime.h"

namespace engine {

BundleReadQueue& BundleReadQueue::Get() {
    static BundleReadQueue queue;
    return queue;
}

BundleReadQueue::~BundleReadQueue() {
    {
        // Set under the lock, so the worker cannot miss it between testing its condition and going
        // to sleep.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (worker_.joinable()) {
        worker_.join();
    }
}

void BundleReadQueue::Enqueue(std::filesystem::path file, uint64_t offset,
                              std::shared_ptr<AssetBundleCreateRequest> request) {
    Runtime::Get().AddSystem(this);
    const uint64_t id = nextId_++;
    waiting_.emplace(id, std::move(request));
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back({id, std::move(file), offset});
        if (!worker_.joinable()) {
            worker_ = std::thread(&BundleReadQueue::Work, this);
        }
    }
    wake_.notify_one();
}

void BundleReadQueue::WaitUntilRead() {
    std::unique_lock lock(mutex_);
    drained_.wait(lock, [this] { return jobs_.empty() && !reading_; });
}

void BundleReadQueue::OnFrameStart() {
    std::vector<Read> reads;
    {
        std::lock_guard lock(mutex_);
        // Taking the whole list at once keeps the lock away from Complete and the logging.
        reads.swap(reads_);
    }
    for (Read& read : reads) {
        auto it = waiting_.find(read.id);
        std::shared_ptr<AssetBundleCreateRequest> request = std::move(it->second);
        waiting_.erase(it);
        if (!read.bundle) {
            Log::Error(read.error);
        }
        request->assetBundle = std::move(read.bundle);
        request->Complete();
    }
}

void BundleReadQueue::Work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        // Tested before the jobs, so shutdown drops queued reads and waits only for the current
        // one.
        if (stopping_) {
            return;
        }
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        // Set before unlocking: the job has left the list, and WaitUntilRead must still count it
        // as pending.
        reading_ = true;
        lock.unlock();
        Read read{job.id, nullptr, {}};
        read.bundle = AssetBundle::ReadFile(job.file, job.offset, read.error);
        lock.lock();
        reading_ = false;
        reads_.push_back(std::move(read));
        if (jobs_.empty()) {
            drained_.notify_all();
        }
    }
}

} // namespace engine
