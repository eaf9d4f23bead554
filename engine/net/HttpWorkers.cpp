/*
 * Feeds queued requests to worker threads and hands the results back to the main thread. Enqueue
 * adds a job and starts a worker if too few are idle; Work runs the job and stores a completion,
 * which OnFrameStart delivers. One mutex guards the shared lists and is released while a transfer
 * runs.
 */
#include "engine/net/HttpWorkers.h"

#include "engine/net/HttpOperation.h"
#include "engine/net/HttpTransfer.h"
#include "engine/scene/Runtime.h"

#include <algorithm>

namespace engine {

namespace {

// Enough for the downloads the game runs side by side.
constexpr size_t kMaxThreads = 6;

} // namespace

HttpWorkers& HttpWorkers::Get() {
    static HttpWorkers workers;
    return workers;
}

HttpWorkers::HttpWorkers() {
    HttpTransfer::PrepareLibrary();
}

HttpWorkers::~HttpWorkers() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        for (HttpTransfer* transfer : running_) {
            // The transfers live on the workers' stacks and leave the list under this lock, so
            // each pointer is still valid here.
            transfer->Abort();
        }
    }
    wake_.notify_all();
    // Joined without the lock, which the workers need in order to finish.
    for (std::thread& thread : threads_) {
        thread.join();
    }
}

void HttpWorkers::Enqueue(HttpRequest request, std::shared_ptr<HttpOperation> operation) {
    Runtime::Get().AddSystem(this);
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back({std::move(request), std::move(operation)});
        // A woken worker counts as idle until it takes its job, so idle workers are compared with
        // queued jobs: 1 idle and 2 queued starts another thread.
        if (idle_ < jobs_.size() && threads_.size() < kMaxThreads) {
            threads_.emplace_back(&HttpWorkers::Work, this);
        }
    }
    wake_.notify_one();
}

void HttpWorkers::OnFrameStart() {
    std::vector<Completion> finished;
    {
        std::lock_guard lock(mutex_);
        finished.swap(completions_);
    }
    // Finished outside the lock, so code run by a completion can enqueue a new request without
    // deadlock.
    for (Completion& completion : finished) {
        completion.operation->Finish(std::move(completion.response));
    }
}

void HttpWorkers::Work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        ++idle_;
        wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        --idle_;
        // Stopping comes before remaining work: jobs still queued are dropped.
        if (stopping_) {
            return;
        }
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        HttpTransfer transfer(job.request);
        // Listed before the lock is released, so the destructor can abort every transfer that
        // runs.
        running_.push_back(&transfer);
        lock.unlock();
        HttpResponse response = transfer.Run();
        lock.lock();
        std::erase(running_, &transfer);
        completions_.push_back({std::move(job.operation), std::move(response)});
    }
}

} // namespace engine
