#pragma once

#include <optional>

namespace engine {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

// Whether the machine has a network to reach servers through.
class Network {
public:
    // The test override first, then the "networkReachability" setting; on "auto" (or a value it does
    // not know, logged) reachable through the local network while an interface other than loopback is
    // up and has an address; desktops have no carrier network.
    static NetworkReachability internetReachability();
    // Answers with the given value instead of probing (nothing: probe again), so tests can choose either
    // answer whatever network the machine has.
    static void SetReachabilityOverride(std::optional<NetworkReachability> reachability);
};

} // namespace engine
