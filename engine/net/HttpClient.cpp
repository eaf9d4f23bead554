/*
 * Offers a request in two ways: Send runs the transfer on the calling thread, while SendAsync
 * queues it and returns the operation to watch.
 */
#include "engine/net/HttpClient.h"

#include "engine/net/HttpOperation.h"
#include "engine/net/HttpTransfer.h"
#include "engine/net/HttpWorkers.h"

namespace engine {

HttpResponse HttpClient::Send(const HttpRequest& request) {
    return HttpTransfer(request).Run();
}

std::shared_ptr<HttpOperation> HttpClient::SendAsync(HttpRequest request) {
    auto operation = std::make_shared<HttpOperation>();
    HttpWorkers::Get().Enqueue(std::move(request), operation);
    return operation;
}

} // namespace engine
