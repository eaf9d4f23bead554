#pragma once

#include "engine/net/HttpResponse.h"
#include "engine/task/AsyncOperation.h"

namespace engine {

// An asynchronous HTTP request; it completes on the main thread, at the start of a frame, with its
// response in place.
class HttpOperation : public AsyncOperation {
public:
    const HttpResponse& response() const { return response_; }
    void Finish(HttpResponse response) {
        response_ = std::move(response);
        Complete();
    }

private:
    HttpResponse response_;
};

} // namespace engine
