#pragma once

#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"
#include "engine/scene/System.h"

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

class HttpOperation;
class HttpTransfer;

// Runs asynchronous requests on a few worker threads and completes their operations on the main
// thread, as a system drained at the start of each frame.
class HttpWorkers final : public System {
public:
    static HttpWorkers& Get();
    ~HttpWorkers() override;

    // Main thread. Also (re)registers the system, since a runtime reset forgets it.
    void Enqueue(HttpRequest request, std::shared_ptr<HttpOperation> operation);

    void OnFrameStart() override;

private:
    struct Job {
        HttpRequest request;
        std::shared_ptr<HttpOperation> operation;
    };
    struct Completion {
        std::shared_ptr<HttpOperation> operation;
        HttpResponse response;
    };

    HttpWorkers();
    void Work();

    // Guards everything below.
    std::mutex mutex_;
    std::condition_variable wake_;
    // Requests not yet taken by a worker.
    std::deque<Job> jobs_;
    // Finished requests waiting for the main thread.
    std::vector<Completion> completions_;
    // Transfers in progress, aborted when the program ends.
    std::vector<HttpTransfer*> running_;
    // Workers waiting for a job.
    size_t idle_ = 0;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

} // namespace engine
