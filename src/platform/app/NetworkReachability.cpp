/*
 * Works out reachability from Linux's routing tables and interface state. ReadReachability
 * collects the interfaces that have a default route, IPv4 first and then IPv6, drops those that
 * are not up, and sorts the rest into carrier or local network. Application::InternetReachability
 * reads all this afresh on each call unless an override is set.
 */
#include "platform/app/NetworkReachability.h"

#include "platform/app/Application.h"

#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace Crashmoor {
namespace {

// Bit values of Linux's route flags (up, reject) and interface flags (up, running), which the
// files read below print in hex.
constexpr unsigned long RTF_UP_FLAG = 0x0001;
constexpr unsigned long RTF_REJECT_FLAG = 0x0200;
constexpr unsigned long IFF_UP_FLAG = 0x1;
constexpr unsigned long IFF_RUNNING_FLAG = 0x40;

std::string ReadFirstLine(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r' || line.back() == ' ')) line.pop_back();
    return line;
}

// Text that is not hex gives 0, so unreadable flags count as a route or interface that is down. A
// leading "0x" is accepted.
unsigned long ParseHex(const std::string& text) {
    try {
        return std::stoul(text, nullptr, 16);
    } catch (...) {
        return 0;
    }
}

// Interfaces with a usable IPv4 default route.
std::vector<std::string> Ipv4DefaultRoutes(const std::filesystem::path& procRoot) {
    std::vector<std::string> out;
    std::ifstream in(procRoot / "net" / "route");
    std::string line;
    std::getline(in, line); // header
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string iface, destination, gateway, flags, refCount, use, metric, mask;
        if (!(fields >> iface >> destination >> gateway >> flags >> refCount >> use >> metric >> mask)) continue;
        const unsigned long f = ParseHex(flags);
        if (ParseHex(destination) != 0 || ParseHex(mask) != 0) continue;
        // Flags 0003 pass, with the up bit set and reject clear; 0201 is up but rejects its
        // traffic, so it is skipped.
        if ((f & RTF_UP_FLAG) == 0 || (f & RTF_REJECT_FLAG) != 0) continue;
        out.push_back(iface);
    }
    return out;
}

// Interfaces with a usable IPv6 default route (::/0).
std::vector<std::string> Ipv6DefaultRoutes(const std::filesystem::path& procRoot) {
    std::vector<std::string> out;
    std::ifstream in(procRoot / "net" / "ipv6_route");
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string destination, prefix, source, sourcePrefix, nextHop, metric, refCount, use, flags, iface;
        if (!(fields >> destination >> prefix >> source >> sourcePrefix >> nextHop >> metric >> refCount >> use >> flags >> iface))
            continue;
        // The address is written as 32 hex digits without colons, so ::/0 is 32 zeros with prefix
        // 00.
        if (destination != std::string(32, '0') || ParseHex(prefix) != 0) continue;
        const unsigned long f = ParseHex(flags);
        if ((f & RTF_UP_FLAG) == 0 || (f & RTF_REJECT_FLAG) != 0 || iface == "lo") continue;
        out.push_back(iface);
    }
    return out;
}

// Some drivers report "unknown" although they work, so the flags decide then: 0x1043 has both bits
// and counts as up, 0x1003 lacks the running bit and does not. A missing file reads as an empty
// line and means down.
bool InterfaceUp(const std::filesystem::path& dir) {
    const std::string state = ReadFirstLine(dir / "operstate");
    if (state == "up") return true;
    if (state != "unknown") return false;
    const unsigned long flags = ParseHex(ReadFirstLine(dir / "flags"));
    return (flags & IFF_UP_FLAG) != 0 && (flags & IFF_RUNNING_FLAG) != 0;
}

// Goes by the interface name first, then by the device type in sysfs, which also catches modems
// with other names.
bool IsCarrier(const std::string& iface, const std::filesystem::path& dir) {
    for (const char* prefix : {"wwan", "ppp", "rmnet", "ccmni"})
        if (iface.rfind(prefix, 0) == 0) return true;
    std::ifstream uevent(dir / "uevent");
    std::string line;
    while (std::getline(uevent, line))
        if (line == "DEVTYPE=wwan") return true;
    return false;
}

} // namespace

NetworkReachability ReadReachability(const std::filesystem::path& procRoot, const std::filesystem::path& sysRoot) {
    std::vector<std::string> routes = Ipv4DefaultRoutes(procRoot);
    for (auto& iface : Ipv6DefaultRoutes(procRoot)) routes.push_back(std::move(iface));

    NetworkReachability best = NetworkReachability::NotReachable;
    for (const auto& iface : routes) {
        // The name becomes one folder of the path below, so a name with a slash is refused.
        if (iface.empty() || iface.find('/') != std::string::npos || iface == "lo") continue;
        const std::filesystem::path dir = sysRoot / "class" / "net" / iface;
        if (!InterfaceUp(dir)) continue;
        // A local network outranks a carrier, so it ends the search, while a carrier is only
        // remembered. With wwan0 before wlan0, both up, the answer is still the local network.
        if (!IsCarrier(iface, dir)) return NetworkReachability::ReachableViaLocalAreaNetwork;
        best = NetworkReachability::ReachableViaCarrierDataNetwork;
    }
    return best;
}

namespace {
std::optional<NetworkReachability>& ReachabilityOverride() {
    static std::optional<NetworkReachability> reachability;
    return reachability;
}
} // namespace

NetworkReachability Application::InternetReachability() {
    if (ReachabilityOverride()) return *ReachabilityOverride();
    return ReadReachability();
}

void Application::SetReachabilityOverride(std::optional<NetworkReachability> reachability) {
    // nullopt removes the override and brings back the system's own state.
    ReachabilityOverride() = reachability;
}

} // namespace Crashmoor
