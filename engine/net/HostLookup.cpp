/*
 * Turns a host name into IPv4 addresses without letting a slow resolver hold the caller past its
 * deadline. ResolveIPv4 runs the blocking lookup on a detached thread and waits on a shared record
 * for it to finish. The record's mutex guards the result, and shared ownership keeps it alive for
 * whichever side ends last.
 */
#include "engine/net/HostLookup.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

namespace engine {

namespace {

std::vector<IPv4Address> Resolve(const std::string& name, std::string& error) {
    addrinfo hints{};
    hints.ai_family = AF_INET;
    // Naming one socket type keeps the resolver from listing the same address once for each type.
    hints.ai_socktype = SOCK_DGRAM;
    addrinfo* found = nullptr;
    int status = ::getaddrinfo(name.c_str(), nullptr, &hints, &found);
    if (status != 0) {
        error = "name lookup of " + name + " failed: " + ::gai_strerror(status);
        return {};
    }
    std::vector<IPv4Address> addresses;
    for (const addrinfo* entry = found; entry != nullptr; entry = entry->ai_next) {
        if (entry->ai_family == AF_INET) {
            const auto* address = reinterpret_cast<const sockaddr_in*>(entry->ai_addr);
            addresses.push_back({ntohl(address->sin_addr.s_addr)});
        }
    }
    ::freeaddrinfo(found);
    if (addresses.empty()) {
        error = "name lookup of " + name + " found no IPv4 address";
    }
    return addresses;
}

// One lookup's outcome, shared by the caller and the thread that runs it, so that either may be
// gone first.
struct Lookup {
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
    std::vector<IPv4Address> addresses;
    std::string error;
};

} // namespace

std::vector<IPv4Address> HostLookup::ResolveIPv4(std::string_view host, std::string& error,
                                                 std::chrono::milliseconds deadline) {
    auto lookup = std::make_shared<Lookup>();
    // The name is copied because the caller's view may be gone while a late lookup still runs.
    std::thread([lookup, name = std::string(host)] {
        std::string failure;
        std::vector<IPv4Address> addresses = Resolve(name, failure);
        // Locked only after the lookup, so the waiting caller can still time out while the
        // resolver blocks.
        std::lock_guard lock(lookup->mutex);
        lookup->addresses = std::move(addresses);
        lookup->error = std::move(failure);
        lookup->finished = true;
        lookup->done.notify_all();
    }).detach();
    std::unique_lock lock(lookup->mutex);
    // The predicate covers both a lookup that finished before the wait began and a spurious
    // wake-up.
    if (!lookup->done.wait_for(lock, deadline, [&lookup] { return lookup->finished; })) {
        error = "name lookup of " + std::string(host) + " took longer than " +
                std::to_string(deadline.count()) + " ms";
        return {};
    }
    // On success this clears whatever text the caller's error held.
    error = lookup->error;
    return lookup->addresses;
}

} // namespace engine
