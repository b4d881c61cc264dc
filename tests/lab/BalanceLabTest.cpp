// The balance lab: its figures for a tiny run equal what the fights' own report lines say,
// whatever the number of workers; its page is well formed, self-contained and its charts are
// drawn (a browser's screenshot of it is not blank, where a headless Chromium can start).
#include "lab/BalanceLab.h"
#include "lab/BalanceReport.h"
#include "lab/BalanceStats.h"
#include "support/GameProcess.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <stb_image.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

namespace Crashmoor::Testing {
namespace {

using Json = nlohmann::json;

// Tests the balance lab at two levels. The BalanceLabRun tests play real fights once per suite,
// through the lab and through a single process, then recount the lab's JSON from the single
// process's report lines and inspect the HTML page. The BalanceFigures tests skip the game and
// pass small hand-made inputs straight to the statistics, seed splitting and page code. Files are
// read whole by Slurp, which gives an empty string for one it cannot open; parsing that as JSON
// throws and fails the test.
std::string Slurp(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// One lab run of three fights on two workers, and the same three fights played by one
// process: shared by the tests below.
class BalanceLabRun : public ::testing::Test {
protected:
    // Runs once before the first test of the suite, as fights are slow. Both commands must keep
    // the same seed and number of fights: the tests compare their results figure by figure, which
    // works only if both play the same fights. Exit codes are asserted inside the tests, where the
    // error output can be shown.
    static void SetUpTestSuite() {
        dir = new TempDir();
        lab = RunGame({"--balance", "3", "--seed", "21", "--workers", "2", "--out", (dir->Path() / "lab").string()}, dir->Path());
        single = RunGame({"--headless", "--fights", "3", "--seed", "21", "--fresh-saves", "--league", "0", "--report", "-", "--save-dir",
                          (dir->Path() / "saves").string()},
                         dir->Path());
    }
    // The folder holds the files the tests read, so it is deleted only after the last of them.
    static void TearDownTestSuite() {
        delete dir;
        dir = nullptr;
    }
    // With `--report -` the fights arrive on standard output, one JSON object a line. Blank lines
    // are skipped; other text that is not JSON makes parse throw.
    static std::vector<Json> Fights() {
        std::vector<Json> lines;
        std::istringstream in(single.out);
        for (std::string l; std::getline(in, l);)
            if (!l.empty()) lines.push_back(Json::parse(l));
        return lines;
    }

    static inline TempDir* dir = nullptr;
    static inline GameRun lab;
    static inline GameRun single;
};

TEST_F(BalanceLabRun, TheFiguresAreWhatTheFightReportsSay) {
    ASSERT_EQ(lab.exitCode, 0) << lab.err;
    ASSERT_EQ(single.exitCode, 0) << single.err;
    const Json stats = Json::parse(Slurp(dir->Path() / "lab/balance.json"));
    const std::vector<Json> fights = Fights();
    // Has to stop the test on a mismatch, because the averages below divide by a fixed 3.
    ASSERT_EQ(fights.size(), 3u);
    EXPECT_EQ(stats["fights"], 3);
    EXPECT_EQ(stats["run"]["workers"], 2);

    // Recount from the lines: seats, wins and points per car; kills, endings, coins.
    std::map<std::string, std::pair<int, int>> winsByCar; // seats, first places
    std::map<std::string, double> pointsByCar;
    double kills = 0, coins = 0;
    int timer = 0;
    std::map<int, std::vector<double>> coinsByPlace;
    std::map<std::string, double> hits;
    for (const Json& f : fights) {
        for (size_t i = 0; i < f["participants"].size(); ++i) {
            const Json& p = f["participants"][i];
            // operator[] starts an unseen car at {0, 0}, and the bindings are references, so the
            // counts change inside the map. Two drivers in the same car add two seats in one
            // fight.
            auto& [seats, firsts] = winsByCar[p["car"].get<std::string>()];
            ++seats;
            // Participants are listed best first, so index 0 is the winner and the comparison adds
            // 1 for it and 0 for the others.
            firsts += i == 0;
            pointsByCar[p["car"].get<std::string>()] += p["points"].get<double>();
        }
        kills += f["kills"].get<double>();
        timer += f["ended_by"] == "timer";
        const double c = f["coins_after"].get<double>() - f["coins_before"].get<double>();
        coins += c;
        coinsByPlace[f["player_place"].get<int>()].push_back(c);
        for (const auto& [kind, n] : f["hits"].items()) hits[kind] += n.get<double>();
    }
    for (const Json& car : stats["by_car"]) {
        // at() throws for a car that no fight had, which fails the test if the lab invents one.
        const auto& [seats, firsts] = winsByCar.at(car["car"].get<std::string>());
        EXPECT_EQ(car["seats"], seats);
        EXPECT_NEAR(car["first_share"]["mean"].get<double>(), double(firsts) / seats, 1e-4);
        EXPECT_NEAR(car["points"]["mean"].get<double>(), pointsByCar[car["car"].get<std::string>()] / seats, 1e-3);
        EXPECT_LE(car["points"]["low"].get<double>(), car["points"]["mean"].get<double>());
        EXPECT_GE(car["points"]["high"].get<double>(), car["points"]["mean"].get<double>());
    }
    // The loop above looks only at cars the lab lists; comparing the counts catches one it left
    // out.
    EXPECT_EQ(stats["by_car"].size(), winsByCar.size());
    EXPECT_NEAR(stats["kills_per_fight"]["mean"].get<double>(), kills / 3.0, 1e-3);
    EXPECT_EQ(stats["ended_by"]["timer"], timer);
    EXPECT_NEAR(stats["economy"]["coins_per_fight"]["mean"].get<double>(), coins / 3.0, 1e-3);
    for (const Json& p : stats["economy"]["by_place"])
        EXPECT_EQ(p["coins"]["n"].get<size_t>(), coinsByPlace.at(p["place"].get<int>()).size());
    for (const Json& h : stats["hits_by_kind"]) EXPECT_EQ(h["total"].get<double>(), hits.at(h["kind"].get<std::string>()));
    // The seconds the camera lost the player's car, per arena.
    std::map<std::string, std::vector<double>> blocked;
    for (const Json& f : fights) blocked[f["arena"].get<std::string>()].push_back(f["camera_blocked"].get<double>());
    // Same pairing as for the cars: the count catches a missing arena, at() below an unknown one.
    ASSERT_EQ(stats["camera_blocked_by_arena"].size(), blocked.size());
    for (const Json& a : stats["camera_blocked_by_arena"]) {
        const std::vector<double>& seconds = blocked.at(a["arena"].get<std::string>());
        double sum = 0;
        for (double v : seconds) sum += v;
        EXPECT_NEAR(a["camera_blocked"]["mean"].get<double>(), sum / double(seconds.size()), 1e-3) << a["arena"];
        EXPECT_EQ(a["camera_blocked"]["n"].get<size_t>(), seconds.size());
    }
    // Every point scored is a hit's or a kill's: the kinds add up to the drivers' points.
    double byKind = 0, byDriver = 0;
    for (const Json& p : stats["points_by_kind"]) byKind += p["total"].get<double>();
    for (const Json& f : fights)
        for (const Json& p : f["participants"]) byDriver += p["points"].get<double>();
    // The sums add up the same points in a different order, so comparing without a tolerance works
    // only while points are values a double adds without rounding, such as whole numbers.
    EXPECT_EQ(byKind, byDriver);
    // The prices are the hangar's, as authored: the catalogue's cars in display order (shown
    // name, price, league), then every car's upgrade steps, window by window, at the car's
    // step price; each turned into fights at the run's coins per fight.
    const Json menu = Json::parse(Slurp(std::filesystem::path(CRASHMOOR_SOURCE_CONTENT) / "Scenes/Menu_immediateStart.json"));
    Json catalogue;
    std::vector<std::pair<std::string, size_t>> windows; // parameter, steps
    // A std::function because the lambda calls itself by name. The walk takes a node's components
    // before its children, and that order fixes the order of `windows`, which matters because the
    // price rows are compared by index.
    std::function<void(const Json&)> walk = [&](const Json& node) {
        for (const Json& c : node.value("components", Json::array())) {
            if (c["type"] == "HangarWindow") catalogue = c["fields"]["_carsList"];
            if (c["type"] != "UpgradeWindow") continue;
            const std::string ref = c["fields"]["_stepsImagesHost"]["ref"].get<std::string>();
            // Keeps the last part of a path: "Window/Panel/Steps" gives "Steps". Without a slash
            // rfind returns npos, npos + 1 wraps to 0 and the whole text is the name.
            const std::string host = ref.substr(ref.rfind('/') + 1);
            // The number of steps is the number of images under the host. The host is looked for
            // among the window's direct children only, so one moved deeper adds no entry and the
            // check for three windows fails.
            for (const Json& child : node["children"])
                if (child["name"] == host) windows.emplace_back(c["fields"]["_upgradeType"].get<std::string>(), child["children"].size());
        }
        for (const Json& child : node.value("children", Json::array())) walk(child);
    };
    walk(menu);
    // Without these two checks a change in the scene's layout would surface further down as a
    // confusing mismatch of price rows.
    ASSERT_FALSE(catalogue.empty());
    ASSERT_EQ(windows.size(), 3u);
    const double perFight = coins / 3.0;
    // Rounded up, since a part of a fight cannot be played: at 150 coins a fight, 1000 coins take
    // 7. When fights earn nothing or lose coins no number would do, and null is expected instead.
    auto fightsFor = [&](int price) { return perFight > 0 ? Json(static_cast<int>(std::ceil(price / perFight))) : Json(nullptr); };
    std::vector<Json> expected;
    // The catalogue entry holds price and league; the shown name and the upgrade costs come from a
    // settings file named after the car's type.
    auto carFields = [](const Json& car) {
        return Json::parse(Slurp(std::filesystem::path(CRASHMOOR_SOURCE_CONTENT) / "Scriptables/CarSettings" /
                                 (car["CarType"].get<std::string>() + ".json")))["fields"];
    };
    // Row order is part of the check: first one row for each car, then for each car its windows,
    // and within a window its steps.
    for (const Json& car : catalogue)
        expected.push_back(Json{{"item", carFields(car)["_carName"]}, {"price", car["Cost"]}, {"league", car["MinLeagueIndex"]},
                                {"fights_needed", fightsFor(car["Cost"].get<int>())}});
    for (const Json& car : catalogue) {
        const Json settings = carFields(car);
        for (const auto& [parameter, steps] : windows)
            for (size_t k = 0; k < steps; ++k) {
                // The first step costs the base price and each later one adds the increment: base
                // 100 and addition 50 give 100, 150, 200. `k` counts from 0, while the label
                // counts from 1.
                const int price = settings["_upgradeCost"].get<int>() + static_cast<int>(k) * settings["_upgradeCostAddition"].get<int>();
                expected.push_back(Json{{"item", settings["_carName"].get<std::string>() + " " + parameter + " step " + std::to_string(k + 1)},
                                        {"price", price}, {"league", car["MinLeagueIndex"]}, {"fights_needed", fightsFor(price)}});
            }
    }
    const Json& prices = stats["economy"]["prices"];
    ASSERT_EQ(prices.size(), expected.size());
    // Goes through the expected keys, so further fields in the lab's rows do not matter.
    for (size_t i = 0; i < expected.size(); ++i)
        for (const auto& [key, value] : expected[i].items()) EXPECT_EQ(prices[i][key], value) << "price " << i << ", " << key;
    // The page names the cars as the game shows them.
    const std::string page = Slurp(dir->Path() / "lab/balance.html");
    EXPECT_NE(page.find(carFields(catalogue[0])["_carName"].get<std::string>()), std::string::npos);
    EXPECT_NE(page.find("Camera blocked per fight by arena"), std::string::npos);

    // The progress line was shown and the workers' scratch folder cleaned up.
    EXPECT_NE(lab.err.find("3/3 fights"), std::string::npos) << lab.err;
    for (const auto& e : std::filesystem::directory_iterator(dir->Path() / "lab"))
        EXPECT_FALSE(e.path().filename().string().starts_with("balance-work-")) << e.path();
}

TEST_F(BalanceLabRun, ThePageIsSelfContainedAndItsChartsAreDrawn) {
    ASSERT_EQ(lab.exitCode, 0) << lab.err;
    const auto page = dir->Path() / "lab/balance.html";
    const std::string html = Slurp(page);
    ASSERT_FALSE(html.empty());
    // Well formed where it matters: every element opened is closed, in order.
    std::vector<std::string> open;
    // Group 1 is the slash of a closing tag, group 2 the name, group 3 the slash of a self-closing
    // tag. The lazy middle part leaves that last slash to group 3; a greedy one would swallow it
    // and the element would look unclosed.
    const std::regex tag("<(/?)([a-zA-Z][a-zA-Z0-9]*)[^>]*?(/?)>");
    const std::set<std::string> voids{"meta", "br", "img", "hr", "link", "input"};
    bool nested = true;
    for (std::sregex_iterator it(html.begin(), html.end(), tag), end; it != end; ++it) {
        const std::string name = (*it)[2];
        if ((*it)[3] == "/" || voids.count(name) || name == "DOCTYPE") continue;
        if ((*it)[1] == "/") {
            // A wrong closing tag leaves the stack as it is. For "<b><i></b></i>", "</b>" meets
            // "i" on top and clears `nested`, then "</i>" pops "i" and "b" stays open, so both
            // checks below fail. An element that is merely never closed shows in `open` alone.
            if (open.empty() || open.back() != name) nested = false;
            else open.pop_back();
        } else {
            open.push_back(name);
        }
    }
    EXPECT_TRUE(nested);
    EXPECT_TRUE(open.empty());
    // Self-contained: nothing is fetched (the SVG namespace is a name, not a fetch).
    EXPECT_EQ(html.find("src="), std::string::npos);
    // A plain text search, so it is strict: even a link to a place within the page, or an
    // xlink:href in a chart, would fail here.
    EXPECT_EQ(html.find("href="), std::string::npos);
    EXPECT_EQ(html.find("<script"), std::string::npos);
    // Charts with titles and bars of some height.
    size_t charts = 0;
    // Searching on from `at + 1` keeps the same tag from being found again.
    for (size_t at = html.find("<svg"); at != std::string::npos; at = html.find("<svg", at + 1)) ++charts;
    EXPECT_GE(charts, 20u);
    EXPECT_NE(html.find("First places by car"), std::string::npos);
    EXPECT_NE(html.find("Stuck time per car and fight by arena"), std::string::npos);
    EXPECT_NE(html.find("Coins per fight by the player's place"), std::string::npos);
    // The class has to come before the height within one tag, as [^>]* cannot cross its end.
    // Swapping the attributes in the page would leave no matches here.
    const std::regex bar("class=\"bar\"[^>]*height=\"([0-9.]+)\"");
    size_t tall = 0;
    // Counts only bars taller than 1, so bars of empty or near-zero values do not make up the
    // number.
    for (std::sregex_iterator it(html.begin(), html.end(), bar), end; it != end; ++it) tall += std::stod((*it)[1]) > 1.0;
    EXPECT_GT(tall, 20u);

    // A browser's picture of the page is not blank.
    const char* chromium = nullptr;
    for (const char* name : {"/usr/bin/chromium", "/usr/bin/chromium-browser"})
        if (std::filesystem::exists(name)) chromium = name;
    // A skip ends the test here, but the checks above have run by then and a failure among them
    // still counts.
    if (!chromium) GTEST_SKIP() << "no headless Chromium here (tools/install-deps.sh installs it): the page was checked, not drawn";
    const auto png = dir->Path() / "page.png";
    // Both output streams go to a log so that a failed start can be quoted in the skip message.
    // Chromium refuses to run as root with its sandbox on, hence --no-sandbox. The window size
    // also sets the size of the picture.
    const std::string command = std::string(chromium) +
                                " --headless --no-sandbox --disable-gpu --hide-scrollbars --window-size=1300,1600 --screenshot=" +
                                png.string() + " file://" + page.string() + " > " + (dir->Path() / "chromium.log").string() + " 2>&1";
    // A browser that exits with an error or leaves no picture is treated as a matter of the
    // machine, so the test is skipped, not failed.
    if (std::system(command.c_str()) != 0 || !std::filesystem::exists(png))
        GTEST_SKIP() << "Chromium could not start here: " << Slurp(dir->Path() / "chromium.log").substr(0, 400);
    int w = 0, h = 0, n = 0;
    // The final 3 makes stb_image return three bytes a pixel whatever the file holds, which the
    // step of 3 * i below relies on; `n` gets the file's own channel count.
    unsigned char* pixels = stbi_load(png.c_str(), &w, &h, &n, 3);
    ASSERT_NE(pixels, nullptr);
    std::map<int, int> colours;
    size_t coloured = 0;
    for (int i = 0; i < w * h; ++i) {
        const unsigned char* p = pixels + 3 * i;
        // Keeps the top four bits of each channel, so close shades from smoothed edges share one
        // entry: (200, 40, 30) becomes 12, 2, 1 and the key 3105.
        colours[(p[0] >> 4) << 8 | (p[1] >> 4) << 4 | (p[2] >> 4)]++;
        // Bar colours are saturated; the page and chart backgrounds are near grey.
        coloured += std::max({p[0], p[1], p[2]}) - std::min({p[0], p[1], p[2]}) > 60;
    }
    stbi_image_free(pixels);
    EXPECT_GT(colours.size(), 12u) << "the picture is nearly one colour";
    // One pixel in a hundred: a 1300 by 1600 picture needs more than 20800 saturated ones.
    EXPECT_GT(coloured, size_t(w) * size_t(h) / 100) << "hardly any bar colour in the picture";
}

TEST(BalanceFigures, MeansSharesAndIntervals) {
    struct Case {
        std::vector<double> values;
        double mean, low, high;
    };
    // Half-width 1.96 * s / sqrt(n): for 1, 2, 3 s = 1, n = 3.
    const Case cases[] = {{{}, 0, 0, 0}, {{5}, 5, 5, 5}, {{1, 2, 3}, 2, 2 - 1.1316, 2 + 1.1316}, {{4, 4, 4, 4}, 4, 4, 4}};
    for (const Case& c : cases) {
        const auto j = BalanceStats::Interval(c.values);
        EXPECT_NEAR(j["mean"].get<double>(), c.mean, 1e-4);
        EXPECT_NEAR(j["low"].get<double>(), c.low, 1e-3);
        EXPECT_NEAR(j["high"].get<double>(), c.high, 1e-3);
    }
    // Wilson: 0 of 10 still leaves room above 0; 10 of 10 below 1.
    const auto none = BalanceStats::Share(0, 10), all = BalanceStats::Share(10, 10), half = BalanceStats::Share(5, 10);
    EXPECT_EQ(none["low"].get<double>(), 0.0);
    // With no successes the upper end comes down to z² / (n + z²) = 3.8416 / 13.8416 = 0.2775; ten
    // of ten mirrors it with 1 - 0.2775 = 0.7225.
    EXPECT_NEAR(none["high"].get<double>(), 0.2775, 1e-3);
    EXPECT_NEAR(all["low"].get<double>(), 0.7225, 1e-3);
    EXPECT_NEAR(half["low"].get<double>(), 0.2366, 1e-3);
    EXPECT_NEAR(half["high"].get<double>(), 0.7634, 1e-3);
    // Eight bins of width 10 over 0 to 80. Values outside the range go to the end bins: -3, 0 and
    // 9.99 make the 3 in the first, 79 and 200 the 2 in the last, and 10 opens the second.
    const auto h = BalanceStats::Histogram({-3, 0, 9.99, 10, 79, 200}, 0, 80, 8);
    EXPECT_EQ(h["counts"], Json({3, 1, 0, 0, 0, 0, 0, 2}));
}

// Stuck and upside-down time per arena: means over every seat of that arena's fights, and the
// longest spell any car had there; arenas in name order.
TEST(BalanceFigures, StallsPerArena) {
    // A report with just the fields this test needs; cars, points and coins are left out, so
    // Compute has to cope without them. Driver B is never upside down, which halves each fight's
    // mean.
    auto fight = [](const char* arena, double stuckA, double stuckB, double upA, double longestA) {
        return BalanceStats::Json{
            {"arena", arena},
            {"participants",
             {{{"name", "A"}, {"stuck", stuckA}, {"upside_down", upA}, {"upside_down_longest", longestA}},
              {{"name", "B"}, {"stuck", stuckB}, {"upside_down", 0.0}, {"upside_down_longest", 0.0}}}},
            {"hits", BalanceStats::Json::object()}};
    };
    // The two Stadium fights are neither first by name nor next to each other, so the result
    // depends on real grouping and sorting.
    const auto stats = BalanceStats::Compute(
        {fight("Stadium", 2, 4, 1.0, 1.0), fight("KickRoom", 10, 0, 3.0, 2.5), fight("Stadium", 6, 0, 2.0, 1.5)}, {});
    const auto& arenas = stats["by_arena"];
    ASSERT_EQ(arenas.size(), 2u);
    EXPECT_EQ(arenas[0]["arena"], "KickRoom");
    EXPECT_EQ(arenas[0]["fights"], 1);
    // (10 + 0) / 2 seats = 5. The longest spell below is a maximum, not a mean, so it stays 2.5.
    EXPECT_DOUBLE_EQ(arenas[0]["stuck_seconds"]["mean"].get<double>(), 5.0);
    EXPECT_DOUBLE_EQ(arenas[0]["upside_down_seconds"]["mean"].get<double>(), 1.5);
    EXPECT_DOUBLE_EQ(arenas[0]["longest_upside_down"].get<double>(), 2.5);
    EXPECT_EQ(arenas[1]["arena"], "Stadium");
    EXPECT_EQ(arenas[1]["fights"], 2);
    // Counts seats, not fights: two fights of two drivers. The stuck mean is (2 + 4 + 6 + 0) / 4 =
    // 3 and the upside-down mean (1 + 0 + 2 + 0) / 4 = 0.75.
    EXPECT_EQ(arenas[1]["stuck_seconds"]["n"], 4);
    EXPECT_DOUBLE_EQ(arenas[1]["stuck_seconds"]["mean"].get<double>(), 3.0);
    EXPECT_DOUBLE_EQ(arenas[1]["upside_down_seconds"]["mean"].get<double>(), 0.75);
    EXPECT_DOUBLE_EQ(arenas[1]["longest_upside_down"].get<double>(), 1.5);
}

TEST(BalanceFigures, PricesTurnIntoFightsNeeded) {
    BalanceStats::Json fight = BalanceStats::Json::parse(
        R"({"participants":[{"id":-1,"name":"Player","car":"Kafer","points":10,"kills":0,"deaths":0}],"hits":{},"kills":0,
            "duration":80,"ended_by":"timer","player_place":1,"league":0,"coins_before":0,"coins_after":150})");
    // Both fights earn 150 coins, so the mean is 150: 1000 / 150 = 6.67 rounds up to 7, and 150 /
    // 150 is exactly 1.
    const auto stats = BalanceStats::Compute({fight, fight}, {{.item = "Bolt", .group = "car", .price = 1000},
                                                              {.item = "Kafer step 1", .group = "upgrade", .price = 150}});
    EXPECT_EQ(stats["economy"]["prices"][0]["fights_needed"], 7);
    EXPECT_EQ(stats["economy"]["prices"][1]["fights_needed"], 1);
    // A price that is an exact number of fights' coins takes that many fights, even when the
    // mean (700 / 3 coins) has no exact decimal.
    auto paying = [&](int coins) {
        BalanceStats::Json f = fight;
        f["coins_after"] = coins;
        return f;
    };
    // 3500 / (700 / 3) is exactly 15, but a quotient in doubles can land a hair above it, and a
    // bare ceil would then say 16. One coin more gives 15.004, which must still round up to 16, so
    // a tolerance in the rounding has to stay small.
    const auto thirds = BalanceStats::Compute({paying(100), paying(100), paying(500)},
                                              {{.item = "Bolt", .group = "car", .price = 3500},
                                               {.item = "Bolt", .group = "car", .price = 3501}});
    EXPECT_EQ(thirds["economy"]["prices"][0]["fights_needed"], 15);
    EXPECT_EQ(thirds["economy"]["prices"][1]["fights_needed"], 16);
    // With no fights there are no coins per fight to divide by; the figure is null and the page
    // puts it in words.
    const auto broke = BalanceStats::Compute({}, {{.item = "Bolt", .group = "car", .price = 1000}});
    EXPECT_TRUE(broke["economy"]["prices"][0]["fights_needed"].is_null());
    EXPECT_NE(BalanceReport::Html(broke).find("never"), std::string::npos);
}

TEST(BalanceFigures, SeedsAreSplitIntoEvenContiguousBlocks) {
    using Blocks = std::vector<std::pair<uint64_t, uint64_t>>;
    // Each pair is the first seed and the number of fights. Seven over three workers is two each
    // with one left over, which goes to the first block, and each block starts where the one
    // before ends: 10 + 3 = 13, 13 + 2 = 15.
    EXPECT_EQ(BalanceLab::SplitSeeds(10, 7, 3), (Blocks{{10, 3}, {13, 2}, {15, 2}}));
    // With more workers than fights there are just as many blocks as fights, so no worker gets an
    // empty one.
    EXPECT_EQ(BalanceLab::SplitSeeds(0, 2, 8), (Blocks{{0, 1}, {1, 1}}));
    EXPECT_EQ(BalanceLab::SplitSeeds(5, 1, 1), (Blocks{{5, 1}}));
}

} // namespace
} // namespace Crashmoor::Testing
