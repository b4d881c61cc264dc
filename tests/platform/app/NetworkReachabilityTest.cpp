/*
 * Checks how the kernel's route tables and the interface files under /sys are turned into one of
 * three answers: not reachable, reachable by local network or reachable by carrier. Each case
 * writes a small imitation of /proc and /sys into a temporary folder and has ReadReachability
 * parse it, so the outcome does not depend on the host. The last test covers the override in
 * Application, which takes the place of that reading until it is cleared.
 */
#include "platform/app/Application.h"
#include "platform/app/NetworkReachability.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Crashmoor {
namespace {

// The kernel's table opens with this line of column names, so the parser has to get past it before
// the first route.
const char* ROUTE_HEADER = "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";

struct FakeInterface {
    std::string name;
    std::string operstate;
    // This default lacks the 0x40 running bit, so an interface that keeps it counts as working
    // because its operstate says "up", not because of its flags.
    std::string flags = "0x1003";
    std::string uevent = "";
};

// A fake /proc and /sys with the given IPv4 routes, IPv6 routes and interfaces.
struct FakeSystem {
    Testing::TempDir temp;
    // The header and both route files are written even when there are no routes, which is a
    // different case from missing files. The uevent text is written as given, without an added
    // newline, so a case that sets it brings its own line ends.
    FakeSystem(const std::vector<std::string>& routes, const std::vector<FakeInterface>& interfaces,
               const std::vector<std::string>& ipv6Routes = {}) {
        std::string table = ROUTE_HEADER;
        for (const auto& r : routes) table += r + "\n";
        temp.Write("proc/net/route", table);
        std::string table6;
        for (const auto& r : ipv6Routes) table6 += r + "\n";
        temp.Write("proc/net/ipv6_route", table6);
        for (const auto& i : interfaces) {
            temp.Write("sys/class/net/" + i.name + "/operstate", i.operstate + "\n");
            temp.Write("sys/class/net/" + i.name + "/flags", i.flags + "\n");
            temp.Write("sys/class/net/" + i.name + "/uevent", i.uevent);
        }
    }
    NetworkReachability Read() const { return ReadReachability(temp.Path() / "proc", temp.Path() / "sys"); }
};

// A default route has a destination and a mask of zero. Addresses are hex in little-endian byte
// order, so 0100A8C0 is 192.168.0.1. In the flags, 1 means up and 2 means through a gateway, so
// the usual 0003 is both.
std::string DefaultRoute(const std::string& iface, const std::string& flags = "0003") {
    return iface + "\t00000000\t0100A8C0\t" + flags + "\t0\t0\t100\t00000000\t0\t0\t0";
}
std::string SubnetRoute(const std::string& iface) {
    return iface + "\t0000A8C0\t00000000\t0001\t0\t0\t100\t00FFFFFF\t0\t0\t0";
}

TEST(AppNetworkReachabilityTest, ReadsTheDefaultRouteAndItsInterface) {
    struct Case {
        const char* why;
        std::vector<std::string> routes;
        std::vector<FakeInterface> interfaces;
        NetworkReachability expected;
    };
    // In the flag cases, 0002 has the gateway bit without the up bit, and 0201 is up but carries
    // the reject bit 0200, so neither route counts. When several default routes exist, each
    // interface is judged by itself: a dormant wlan0 listed first is passed over for a working
    // rmnet0, while a working wlan0 wins even though rmnet0 comes first.
    const Case cases[] = {
        {"ethernet with a default route", {DefaultRoute("eth0"), SubnetRoute("eth0")}, {{"eth0", "up"}},
         NetworkReachability::ReachableViaLocalAreaNetwork},
        {"wireless", {DefaultRoute("wlan0")}, {{"wlan0", "up", "0x1003", "DEVTYPE=wlan\n"}},
         NetworkReachability::ReachableViaLocalAreaNetwork},
        {"only a local subnet", {SubnetRoute("eth0")}, {{"eth0", "up"}}, NetworkReachability::NotReachable},
        {"cable pulled", {DefaultRoute("eth0")}, {{"eth0", "down"}}, NetworkReachability::NotReachable},
        {"route flagged down", {DefaultRoute("eth0", "0002")}, {{"eth0", "up"}}, NetworkReachability::NotReachable},
        {"reject route", {DefaultRoute("eth0", "0201")}, {{"eth0", "up"}}, NetworkReachability::NotReachable},
        {"interface gone from /sys", {DefaultRoute("eth9")}, {}, NetworkReachability::NotReachable},
        {"cellular modem by name", {DefaultRoute("wwan0")}, {{"wwan0", "up"}},
         NetworkReachability::ReachableViaCarrierDataNetwork},
        {"cellular modem by device type", {DefaultRoute("usb0")}, {{"usb0", "up", "0x1003", "DEVTYPE=wwan\nINTERFACE=usb0\n"}},
         NetworkReachability::ReachableViaCarrierDataNetwork},
        {"ppp link reporting unknown, running", {DefaultRoute("ppp0")}, {{"ppp0", "unknown", "0x10d1"}},
         NetworkReachability::ReachableViaCarrierDataNetwork},
        {"ppp link reporting unknown, not running", {DefaultRoute("ppp0")}, {{"ppp0", "unknown", "0x1091" /* no 0x40 */}},
         NetworkReachability::NotReachable},
        {"local network preferred over carrier", {DefaultRoute("rmnet0"), DefaultRoute("wlan0")},
         {{"rmnet0", "up"}, {"wlan0", "up"}}, NetworkReachability::ReachableViaLocalAreaNetwork},
        {"carrier when the wifi is down", {DefaultRoute("wlan0"), DefaultRoute("rmnet0")},
         {{"rmnet0", "up"}, {"wlan0", "dormant"}}, NetworkReachability::ReachableViaCarrierDataNetwork},
        {"garbage lines", {"eth0 nonsense", "", DefaultRoute("eth0")}, {{"eth0", "up"}},
         NetworkReachability::ReachableViaLocalAreaNetwork},
    };
    for (const Case& c : cases) {
        FakeSystem system(c.routes, c.interfaces);
        // The casts make a failure print plain numbers, and the text after them tells which row
        // failed.
        EXPECT_EQ(static_cast<int>(system.Read()), static_cast<int>(c.expected)) << c.why;
    }
}

TEST(AppNetworkReachabilityTest, IPv6OnlyNetworksCount) {
    const std::string zeros(32, '0');
    const std::string gateway = "fe800000000000000000000000000001";
    // The columns are destination and prefix length, source and prefix length, next hop, metric,
    // reference count, use count, flags and device. Zeros with length 00 make this a default
    // route, and the flags 00450003 end in the up and gateway bits.
    const std::string viaEth = zeros + " 00 " + zeros + " 00 " + gateway + " 00000400 00000001 00000000 00450003     eth0";
    // Also a default route by its address, but its flags 00200200 hold the reject bit and no up
    // bit, so it must not count as a way out.
    const std::string unreachable = zeros + " 00 " + zeros + " 00 " + zeros + " ffffffff 00000001 00000000 00200200       lo";
    EXPECT_EQ(FakeSystem({}, {{"eth0", "up"}}, {viaEth}).Read(), NetworkReachability::ReachableViaLocalAreaNetwork);
    EXPECT_EQ(FakeSystem({}, {{"eth0", "up"}}, {unreachable}).Read(), NetworkReachability::NotReachable);
}

TEST(AppNetworkReachabilityTest, MissingFilesMeanNotReachable) {
    Testing::TempDir empty;
    EXPECT_EQ(ReadReachability(empty.Path() / "proc", empty.Path() / "sys"), NetworkReachability::NotReachable);
}

TEST(AppNetworkReachabilityTest, OverrideWinsUntilCleared) {
    Application::SetReachabilityOverride(NetworkReachability::NotReachable);
    EXPECT_EQ(Application::InternetReachability(), NetworkReachability::NotReachable);
    Application::SetReachabilityOverride(NetworkReachability::ReachableViaCarrierDataNetwork);
    EXPECT_EQ(Application::InternetReachability(), NetworkReachability::ReachableViaCarrierDataNetwork);
    Application::SetReachabilityOverride(std::nullopt);
    // The real answer depends on the machine running the test, so it is compared with a direct
    // reading and not with a fixed value.
    EXPECT_EQ(Application::InternetReachability(), ReadReachability());
}

} // namespace
} // namespace Crashmoor
