/*
 * Answers whether the machine has a network, trying three sources in order: the override, the
 * setting and the system's interfaces. The first that gives an answer ends the search. The
 * override is atomic and the setting's error report has its own lock, so threads may ask at the
 * same time.
 */
#include "engine/net/Network.h"

#include "engine/core/Log.h"
#include "engine/core/Settings.h"

#include <array>
#include <atomic>
#include <mutex>
#include <string>
#include <utility>

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

namespace engine {

namespace {

// -1 for no override, else the NetworkReachability value; read from the SNTP worker's starter too.
std::atomic<int> reachabilityOverride{-1};

// The system lists an entry for each address of an interface, so one matching entry is enough. A
// failed listing counts as no network.
bool HasUsableInterface() {
    ifaddrs* interfaces = nullptr;
    if (::getifaddrs(&interfaces) != 0) {
        return false;
    }
    bool found = false;
    for (const ifaddrs* entry = interfaces; entry != nullptr && !found; entry = entry->ifa_next) {
        bool up = (entry->ifa_flags & IFF_UP) && (entry->ifa_flags & IFF_RUNNING);
        bool loopback = entry->ifa_flags & IFF_LOOPBACK;
        // An entry may have no address at all, and others describe the link layer; a cable plugged
        // in without an IPv4 or IPv6 address therefore does not count.
        bool addressed = entry->ifa_addr != nullptr &&
                         (entry->ifa_addr->sa_family == AF_INET || entry->ifa_addr->sa_family == AF_INET6);
        found = up && !loopback && addressed;
    }
    ::freeifaddrs(interfaces);
    return found;
}

// The answer the setting chooses, or nothing to probe.
std::optional<NetworkReachability> ChosenBySetting() {
    static constexpr std::array<std::pair<std::string_view, NetworkReachability>, 3> kChoices{{
        {"none", NetworkReachability::NotReachable},
        {"carrier", NetworkReachability::ReachableViaCarrierDataNetwork},
        {"lan", NetworkReachability::ReachableViaLocalAreaNetwork},
    }};
    const std::string choice = Settings::GetString(Settings::NetworkReachability);
    for (const auto& [name, reachability] : kChoices) {
        if (choice == name) {
            return reachability;
        }
    }
    // "auto" and unknown values both end in probing, but only the unknown ones are logged.
    if (choice != "auto") {
        // Asked every frame while the network is down: each bad value is reported once.
        static std::mutex mutex;
        static std::string reported;
        std::lock_guard lock(mutex);
        if (choice != reported) {
            reported = choice;
            Log::Error("Network: unknown networkReachability '" + choice + "', probing the interfaces");
        }
    }
    return std::nullopt;
}

} // namespace

NetworkReachability Network::internetReachability() {
    // Loaded once, so an override cleared by another thread between the test and the cast cannot
    // turn -1 into an answer.
    int forced = reachabilityOverride.load();
    if (forced >= 0) {
        return static_cast<NetworkReachability>(forced);
    }
    if (std::optional<NetworkReachability> chosen = ChosenBySetting()) {
        return *chosen;
    }
    return HasUsableInterface() ? NetworkReachability::ReachableViaLocalAreaNetwork
                                : NetworkReachability::NotReachable;
}

void Network::SetReachabilityOverride(std::optional<NetworkReachability> reachability) {
    // The enumerators start at 0, which leaves -1 free to mean no override.
    reachabilityOverride.store(reachability ? static_cast<int>(*reachability) : -1);
}

} // namespace engine
