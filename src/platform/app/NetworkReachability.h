#pragma once
// NetworkReachability: whether the internet can be reached, and how, read from the
// operating system's own network state. Nothing is sent: the game asks before loading an
// ad or sending analytics, and offline play must never stall on a probe.
//
// Linux (and Android, whose kernel is the same), ReadReachability:
//  - a default route (destination 0/0, flagged up, not a reject route) in <proc>/net/route,
//    or in <proc>/net/ipv6_route for IPv6-only networks;
//  - on an interface that is up: <sys>/class/net/<if>/operstate reads "up", or "unknown"
//    (what point-to-point and tunnel links report) with the up and running flags set in
//    <sys>/class/net/<if>/flags;
//  - the interface decides the kind: a cellular modem (its uevent says DEVTYPE=wwan, or the
//    name starts with wwan, ppp, rmnet or ccmni) is ReachableViaCarrierDataNetwork; anything
//    else (ethernet, wireless, tunnels) is ReachableViaLocalAreaNetwork. When several default
//    routes are usable, a local network wins over a carrier (as the OS would prefer it).
// Unreadable files read as "no route". The roots are parameters so tests feed fake trees.
// "Reachable" means a route exists, not that a server answers.

#include <filesystem>

namespace Crashmoor {

enum class NetworkReachability {
    NotReachable,
    ReachableViaCarrierDataNetwork,
    ReachableViaLocalAreaNetwork,
};

NetworkReachability ReadReachability(const std::filesystem::path& procRoot = "/proc",
                                     const std::filesystem::path& sysRoot = "/sys");

} // namespace Crashmoor
