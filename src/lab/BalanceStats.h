#pragma once
// BalanceStats: the figures of a balance-lab run, computed from the fights' report lines
// (fight/HeadlessFights.h gives their fields) and the catalogue's prices.
//
// Per car type and per driver (a "seat" is one participant in one fight): the share of first
// places, mean place, points, kills, deaths, damage dealt and taken and stuck seconds, each
// as a mean with its 95% confidence interval (normal approximation of the mean, Wilson's
// interval for shares). Per fight: hits and points by collision kind, kills per fight, fight
// length, how fights end. Per arena: seconds stuck and upside down per car and fight, the
// longest spell upside down, and the seconds in which the camera lost the player's car.
// The player's economy: coins per fight (coins after minus before)
// overall, by place and by league, and for each price of the catalogue the fights needed to
// pay it at the mean coins per fight. Pure: the same lines give the same figures.

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace Crashmoor {

// Every member has a default, so a price names only the fields it needs.
struct BalancePrice {
    std::string item{};      // "Bumble" or "Bumble Engine step 2"
    std::string group{};     // "car" or "upgrade"
    int price = 0;           // coins
    std::string car{};       // the car's shown name
    int league = 0;          // the league number from which the car can be bought
    std::string parameter{}; // upgrades: the parameter ("Engine", "Controls", "Mass")
    int step = 0;            // upgrades: the step, 1 = the first
};

struct BalanceStats {
    using Json = nlohmann::ordered_json;

    // A mean with its 95% interval: {"mean", "low", "high", "n"}.
    static Json Interval(const std::vector<double>& values);
    // A share of `hits` in `n` with Wilson's 95% interval.
    static Json Share(size_t hits, size_t n);
    // Counts of `values` in `bins` equal bins from `low` to `high` (values outside go to the ends).
    static Json Histogram(const std::vector<double>& values, double low, double high, int bins);

    static Json Compute(const std::vector<Json>& fights, const std::vector<BalancePrice>& prices);
};

} // namespace Crashmoor
