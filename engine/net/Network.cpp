#include "engine/net/Network.h"

#include <atomic>

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

namespace engine {

namespace {

// -1 for no override, else the NetworkReachability value; read from the SNTP worker's starter too.
std::atomic<int> reachabilityOverride{-1};

bool HasUsableInterface() {
    ifaddrs* interfaces = nullptr;
    if (::getifaddrs(&interfaces) != 0) {
        return false;
    }
    bool found = false;
    for (const ifaddrs* entry = interfaces; entry != nullptr && !found; entry = entry->ifa_next) {
        bool up = (entry->ifa_flags & IFF_UP) && (entry->ifa_flags & IFF_RUNNING);
        bool loopback = entry->ifa_flags & IFF_LOOPBACK;
        bool addressed = entry->ifa_addr != nullptr &&
                         (entry->ifa_addr->sa_family == AF_INET || entry->ifa_addr->sa_family == AF_INET6);
        found = up && !loopback && addressed;
    }
    ::freeifaddrs(interfaces);
    return found;
}

} // namespace

NetworkReachability Network::internetReachability() {
    int forced = reachabilityOverride.load();
    if (forced >= 0) {
        return static_cast<NetworkReachability>(forced);
    }
    return HasUsableInterface() ? NetworkReachability::ReachableViaLocalAreaNetwork
                                : NetworkReachability::NotReachable;
}

void Network::SetReachabilityOverride(std::optional<NetworkReachability> reachability) {
    reachabilityOverride.store(reachability ? static_cast<int>(*reachability) : -1);
}

} // namespace engine
