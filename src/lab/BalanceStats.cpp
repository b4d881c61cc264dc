/*
 * Turns the report lines of many fights into one JSON tree of means, shares, histograms and price
 * figures. Compute walks the fights once and sorts their numbers into lists held by car, driver,
 * collision kind, place and league. Only after that walk are the lists reduced, through Group,
 * Interval, Share and Histogram, because a spread needs the whole list. The two arena tables make
 * their own walk over the same fights. Nothing is kept between calls, and keys come out in the
 * order they are assigned because Json is an ordered type.
 */
#include "lab/BalanceStats.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace Crashmoor {
namespace {

using Json = BalanceStats::Json;
// Half the width of a two-sided 95% interval, in standard errors of a normal distribution.
// Interval and Share both use it, so their error bars can be compared.
constexpr double Z95 = 1.959963984540054;

// Rounds to the nearest multiple of unit: 0.12346 becomes 0.1235 with the default. It is applied
// to finished figures only, so rounding does not pile up inside the sums.
double Round(double x, double unit = 1e-4) { return std::round(x / unit) * unit; }

// One participant's result in one fight. Even the counts are doubles, so that lists of them can go
// straight to Interval.
struct Seat {
    double place = 0, points = 0, kills = 0, deaths = 0, dealt = 0, taken = 0, stuck = 0;
};

// Reduces the seats of one car or driver to a row, splitting the fields into one list each because
// Interval takes a single list. A driver's row also names a car; for a car's row the last argument
// is empty, as the key already says it.
Json Group(const std::string& keyName, const std::string& key, const std::vector<Seat>& seats, const std::string& car) {
    std::vector<double> place, points, kills, deaths, dealt, taken, stuck;
    size_t firsts = 0;
    for (const Seat& s : seats) {
        place.push_back(s.place);
        points.push_back(s.points);
        kills.push_back(s.kills);
        deaths.push_back(s.deaths);
        dealt.push_back(s.dealt);
        taken.push_back(s.taken);
        stuck.push_back(s.stuck);
        if (s.place == 1) ++firsts;
    }
    Json g;
    g[keyName] = key;
    if (!car.empty()) g["car"] = car;
    g["seats"] = seats.size();
    // Coming first is a yes-or-no outcome, so it gets the interval for shares, which stays between
    // 0 and 1.
    g["first_share"] = BalanceStats::Share(firsts, seats.size());
    g["place"] = BalanceStats::Interval(place);
    g["points"] = BalanceStats::Interval(points);
    g["kills"] = BalanceStats::Interval(kills);
    g["deaths"] = BalanceStats::Interval(deaths);
    g["damage_dealt"] = BalanceStats::Interval(dealt);
    g["damage_taken"] = BalanceStats::Interval(taken);
    g["stuck_seconds"] = BalanceStats::Interval(stuck);
    return g;
}

// A missing key or a value that is not a number counts as 0 and so still weighs in the means. The
// contains test has to come first, because operator[] on a const Json requires the key to exist.
double Num(const Json& j, const char* key) { return j.contains(key) && j[key].is_number() ? j[key].get<double>() : 0.0; }

// Seconds per fight in which the camera lost the player's car, by arena (arenas by name).
Json CameraBlockedByArena(const std::vector<Json>& fights) {
    std::map<std::string, std::vector<double>> byArena;
    // One value per fight, so n in the interval is the number of fights held in that arena.
    for (const Json& f : fights) byArena[f.value("arena", "?")].push_back(Num(f, "camera_blocked"));
    Json out = Json::array();
    for (const auto& [arena, seconds] : byArena) out.push_back(Json{{"arena", arena}, {"camera_blocked", BalanceStats::Interval(seconds)}});
    return out;
}

// Per arena, over its seats: seconds stuck and upside down per car and fight, and the longest
// spell upside down any car had there.
Json ArenaStalls(const std::vector<Json>& fights) {
    struct Arena {
        // Counted apart from the lists, whose n counts seats: two fights of four cars give fights
        // 2 and n 8.
        size_t fights = 0;
        std::vector<double> stuck, upsideDown;
        double longest = 0;
    };
    std::map<std::string, Arena> arenas;
    for (const Json& f : fights) {
        Arena& a = arenas[f.value("arena", std::string("?"))];
        ++a.fights;
        for (const Json& p : f["participants"]) {
            a.stuck.push_back(Num(p, "stuck"));
            a.upsideDown.push_back(Num(p, "upside_down"));
            a.longest = std::max(a.longest, Num(p, "upside_down_longest"));
        }
    }
    Json out = Json::array();
    for (const auto& [name, a] : arenas)
        out.push_back(Json{{"arena", name},
                           {"fights", a.fights},
                           {"stuck_seconds", BalanceStats::Interval(a.stuck)},
                           {"upside_down_seconds", BalanceStats::Interval(a.upsideDown)},
                           {"longest_upside_down", Round(a.longest)}});
    return out;
}

} // namespace

// Mean plus and minus Z95 standard errors. For 1, 2, 3 the mean is 2, the sample deviation 1 and
// the half-width 1.96 / sqrt(3) = 1.1316, which gives 0.8684 to 3.1316.
Json BalanceStats::Interval(const std::vector<double>& values) {
    Json j;
    const size_t n = values.size();
    double mean = 0.0;
    for (double v : values) mean += v;
    mean = n ? mean / double(n) : 0.0;
    double var = 0.0;
    for (double v : values) var += (v - mean) * (v - mean);
    // Dividing by n - 1 needs at least two values. A single value gets an interval of zero width,
    // and an empty list gives zeros with n 0.
    const double half = n > 1 ? Z95 * std::sqrt(var / double(n - 1)) / std::sqrt(double(n)) : 0.0;
    j["mean"] = Round(mean);
    j["low"] = Round(mean - half);
    j["high"] = Round(mean + half);
    j["n"] = n;
    return j;
}

// Unlike mean plus and minus an error, this interval keeps a width when no hit or only hits were
// seen: 0 hits in 10 give mean 0, low 0 and high 0.2775.
Json BalanceStats::Share(size_t hits, size_t n) {
    Json j;
    // Avoids 0 / 0 and still returns the same four keys, so a reader needs no special case.
    if (n == 0) {
        j["mean"] = 0.0;
        j["low"] = 0.0;
        j["high"] = 0.0;
        j["n"] = 0;
        return j;
    }
    const double p = double(hits) / double(n), z2 = Z95 * Z95, nn = double(n);
    const double centre = (p + z2 / (2 * nn)) / (1 + z2 / nn);
    const double half = Z95 * std::sqrt(p * (1 - p) / nn + z2 / (4 * nn * nn)) / (1 + z2 / nn);
    j["mean"] = Round(p);
    // The formula stays within 0 and 1 on paper; the clamps catch floating-point error at the two
    // ends.
    j["low"] = Round(std::max(0.0, centre - half));
    j["high"] = Round(std::min(1.0, centre + half));
    j["n"] = n;
    return j;
}

Json BalanceStats::Histogram(const std::vector<double>& values, double low, double high, int bins) {
    Json j;
    // At least one bin, whatever was asked for, so the division below and the clamp have something
    // to work with.
    std::vector<int> counts(static_cast<size_t>(std::max(1, bins)), 0);
    const double width = (high - low) / double(counts.size());
    for (double v : values) {
        int b = width > 0 ? static_cast<int>(std::floor((v - low) / width)) : 0;
        // A value equal to high would fall one past the end: with 16 bins from 0 to 80, a length
        // of 80 gives floor(80 / 5) = 16 and is moved to bin 15.
        b = std::clamp(b, 0, static_cast<int>(counts.size()) - 1);
        ++counts[static_cast<size_t>(b)];
    }
    j["low"] = low;
    j["high"] = high;
    j["counts"] = counts;
    return j;
}

// Each fight line must hold participants and hits; most other fields fall back to a default when
// missing.
Json BalanceStats::Compute(const std::vector<Json>& fights, const std::vector<BalancePrice>& prices) {
    std::map<std::string, std::vector<Seat>> byCar;
    std::map<std::string, std::vector<Seat>> byDriver;
    std::map<std::string, std::string> driverCar;
    std::map<std::string, std::vector<double>> hitsByKind, pointsByKind;
    std::vector<std::string> kinds, pointKinds;
    std::vector<double> killsPerFight, length, coins;
    std::map<int, std::vector<double>> coinsByPlace, coinsByLeague;
    std::map<std::string, int> endedBy;
    for (const Json& f : fights) {
        const Json& people = f["participants"];
        for (size_t i = 0; i < people.size(); ++i) {
            const Json& p = people[i];
            Seat s;
            // The place is taken from the position in the list, so participants must be listed in
            // finishing order, winner first.
            s.place = double(i + 1);
            s.points = Num(p, "points");
            s.kills = Num(p, "kills");
            s.deaths = Num(p, "deaths");
            s.dealt = Num(p, "damage_dealt");
            s.taken = Num(p, "damage_taken");
            s.stuck = Num(p, "stuck");
            const std::string car = p.value("car", "Undefined");
            const std::string name = p.value("name", "?");
            byCar[car].push_back(s);
            byDriver[name].push_back(s);
            // A later fight overwrites the car, so a driver's row shows the car from the last
            // fight in which that name appears.
            driverCar[name] = car;
        }
        for (const auto& [kind, count] : f["hits"].items()) {
            // The maps sort by name, so this list is what keeps the kinds in the order they were
            // first seen.
            if (!hitsByKind.count(kind)) kinds.push_back(kind);
            // A value is added only for a fight that lists the kind, so n below is the number of
            // such fights.
            hitsByKind[kind].push_back(count.get<double>());
        }
        if (f.contains("points_by_kind"))
            for (const auto& [kind, count] : f["points_by_kind"].items()) {
                if (!pointsByKind.count(kind)) pointKinds.push_back(kind);
                pointsByKind[kind].push_back(count.get<double>());
            }
        killsPerFight.push_back(Num(f, "kills"));
        length.push_back(Num(f, "duration"));
        ++endedBy[f.value("ended_by", "?")];
        // Net change over the fight, so it is negative when the player ends with fewer coins.
        const double c = Num(f, "coins_after") - Num(f, "coins_before");
        coins.push_back(c);
        coinsByPlace[f.value("player_place", 0)].push_back(c);
        coinsByLeague[f.value("league", 0)].push_back(c);
    }

    Json out;
    out["fights"] = fights.size();
    Json cars = Json::array();
    for (const auto& [car, seats] : byCar) cars.push_back(Group("car", car, seats, ""));
    out["by_car"] = std::move(cars);
    Json drivers = Json::array();
    for (const auto& [name, seats] : byDriver) drivers.push_back(Group("driver", name, seats, driverCar[name]));
    out["by_driver"] = std::move(drivers);
    out["by_arena"] = ArenaStalls(fights);

    Json hits = Json::array();
    for (const std::string& k : kinds) {
        double total = 0;
        for (double v : hitsByKind[k]) total += v;
        hits.push_back(Json{{"kind", k}, {"total", total}, {"per_fight", Interval(hitsByKind[k])}});
    }
    out["hits_by_kind"] = std::move(hits);
    Json points = Json::array();
    for (const std::string& k : pointKinds) {
        double total = 0;
        for (double v : pointsByKind[k]) total += v;
        points.push_back(Json{{"kind", k}, {"total", total}, {"per_fight", Interval(pointsByKind[k])}});
    }
    out["points_by_kind"] = std::move(points);

    // max_element on an empty list returns the end, which must not be dereferenced.
    const double mostKills = killsPerFight.empty() ? 0.0 : *std::max_element(killsPerFight.begin(), killsPerFight.end());
    Json kills = Interval(killsPerFight);
    // One bin per whole number of kills, with edges at the halves. If the most is 7, there are 8
    // bins from -0.5 to 7.5, and 3 kills land in bin floor(3.5) = 3.
    const int killBins = static_cast<int>(mostKills) + 1;
    kills["histogram"] = Histogram(killsPerFight, -0.5, double(killBins) - 0.5, killBins);
    out["kills_per_fight"] = std::move(kills);
    Json len = Interval(length);
    // Bins of 5 seconds; a fight longer than 80 is counted in the last one.
    len["histogram"] = Histogram(length, 0.0, 80.0, 16);
    out["fight_length"] = std::move(len);
    Json ended = Json::object();
    // Both keys are written even when their count is 0. Another ending is counted above but gets
    // no key here.
    for (const char* how : {"timer", "last_car"}) ended[how] = endedBy.count(how) ? endedBy[how] : 0;
    out["ended_by"] = std::move(ended);
    out["camera_blocked_by_arena"] = CameraBlockedByArena(fights);

    Json economy;
    economy["coins_per_fight"] = Interval(coins);
    Json byPlace = Json::array();
    for (const auto& [place, list] : coinsByPlace) byPlace.push_back(Json{{"place", place}, {"coins", Interval(list)}});
    economy["by_place"] = std::move(byPlace);
    Json byLeague = Json::array();
    for (const auto& [league, list] : coinsByLeague) byLeague.push_back(Json{{"league", league}, {"coins", Interval(list)}});
    economy["by_league"] = std::move(byLeague);
    // From the exact mean, not the rounded one shown: a price that is a whole number of
    // fights' coins takes that many fights, not one more.
    double perFight = 0.0;
    for (double c : coins) perFight += c;
    perFight = coins.empty() ? 0.0 : perFight / double(coins.size());
    Json priced = Json::array();
    for (const BalancePrice& p : prices) {
        Json item{{"item", p.item}, {"group", p.group}, {"price", p.price}, {"car", p.car}, {"league", p.league}};
        if (p.group == "upgrade") {
            item["parameter"] = p.parameter;
            item["step"] = p.step;
        }
        // The small subtraction keeps division error from adding a fight. At a mean of 100 coins,
        // a price of 300 takes 3 fights and 301 takes 4. With a mean of 0 or less no number of
        // fights would pay, hence null.
        if (perFight > 0) item["fights_needed"] = static_cast<int>(std::ceil(double(p.price) / perFight - 1e-9));
        else item["fights_needed"] = nullptr;
        priced.push_back(std::move(item));
    }
    economy["prices"] = std::move(priced);
    out["economy"] = std::move(economy);
    return out;
}

} // namespace Crashmoor
