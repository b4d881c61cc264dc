/*
 * Turns the lab's statistics into one HTML page with inline SVG charts and tables, needing no
 * script or separate image. Html walks the statistics section by section; small converters turn
 * each JSON list into Bar values, and BarChart draws them after NiceScale has chosen the axis and
 * Axes has drawn the frame. Everything is appended as text in reading order, so each helper must
 * leave its tags balanced, except Axes, whose svg element BarChart closes.
 */
#include "lab/BalanceReport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <vector>

namespace Crashmoor {
namespace {

using Json = BalanceStats::Json;

// Chart size and margins in SVG units. They leave a plot 480 wide (560 - 64 - 16) and 178 high
// (310 - 40 - 92); the deep bottom margin holds the slanted bar labels and the axis name.
constexpr int WIDTH = 560;
constexpr int HEIGHT = 310;
constexpr int LEFT = 64;
constexpr int RIGHT = 16;
constexpr int TOP = 40;
constexpr int BOTTOM = 92;

// Needed for any text from the statistics that lands in markup. Each input character is looked at
// once, so the ampersands it writes are not escaped again: "A<B" becomes "A&lt;B".
std::string Escape(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

// Keeps about three significant digits: 123.4 gives 123, 12.34 gives 12.3 and 1.234 gives 1.23.
// The absolute value picks the form, so negative figures follow the same rule.
std::string Fmt(double v) {
    char b[32];
    if (std::fabs(v) >= 100) std::snprintf(b, sizeof b, "%.0f", v);
    else if (std::fabs(v) >= 10) std::snprintf(b, sizeof b, "%.1f", v);
    else std::snprintf(b, sizeof b, "%.2f", v);
    return b;
}

// Axis numbers: as short as they can be (0, 12.5, 2500).
std::string Tick(double v) {
    char b[32];
    std::snprintf(b, sizeof b, "%g", std::round(v * 100.0) / 100.0);
    return b;
}

// One bar of a chart. The fields are filled by position, so their order matters. With error false,
// low and high are ignored; plain counts use that.
struct Bar {
    std::string label;
    double mean = 0, low = 0, high = 0;
    bool error = true;
};

// An axis that must show `most`: ticks every 1, 2 or 5 times a power of ten, at most five
// of them above zero, so that every tick reads as a round number (no 12.5 or 1.88).
struct Scale {
    // The defaults are the axis of a chart with nothing above zero: 0 to 1 in quarters. The top
    // stays above zero because the drawing code divides by it.
    double top = 1.0;
    double step = 0.25;
    int ticks = 4;
};

Scale NiceScale(double most) {
    // Written as a negation so that NaN also gets the default axis.
    if (!(most > 0)) return {};
    // Starts one power of ten below the value and tries ever larger steps until one fits. For 37
    // the steps 1, 2 and 5 need 37, 19 and 8 ticks; step 10 needs 4, so the axis ends at 40.
    for (int k = static_cast<int>(std::floor(std::log10(most))) - 1;; ++k) {
        for (double m : {1.0, 2.0, 5.0}) {
            const double step = m * std::pow(10.0, k);
            // The small subtraction keeps an exact multiple, whose quotient came out a hair too
            // large, from gaining an extra tick.
            const int n = std::max(1, static_cast<int>(std::ceil(most / step - 1e-9)));
            if (n <= 5) return Scale{n * step, step, n};
        }
    }
}

// Opens the svg element and draws the background, title, grid lines, axes and axis names. The
// element is left open for the bars, which are therefore painted over the grid.
void Axes(std::ostringstream& s, const std::string& title, const std::string& yLabel, const std::string& xLabel, const Scale& scale) {
    const double top = scale.top;
    const int plotH = HEIGHT - TOP - BOTTOM;
    s << "<svg class=\"chart\" xmlns=\"http://www.w3.org/2000/svg\" width=\"" << WIDTH << "\" height=\"" << HEIGHT
      << "\" viewBox=\"0 0 " << WIDTH << ' ' << HEIGHT << "\" role=\"img\">";
    s << "<title>" << Escape(title) << "</title>";
    s << "<rect x=\"0\" y=\"0\" width=\"" << WIDTH << "\" height=\"" << HEIGHT << "\" fill=\"#ffffff\"/>";
    s << "<text x=\"" << WIDTH / 2 << "\" y=\"22\" text-anchor=\"middle\" class=\"t\">" << Escape(title) << "</text>";
    for (int i = 0; i <= scale.ticks; ++i) {
        const double v = scale.step * i;
        // SVG y grows downwards, so values are subtracted from the bottom of the plot at 218. On
        // an axis ending at 40, the value 10 lies at 218 - 44.5 = 173.5.
        const double y = TOP + plotH - plotH * v / top;
        s << "<line x1=\"" << LEFT << "\" x2=\"" << WIDTH - RIGHT << "\" y1=\"" << y << "\" y2=\"" << y
          << "\" stroke=\"#e3e3e3\"/><text x=\"" << LEFT - 6 << "\" y=\"" << y + 4 << "\" text-anchor=\"end\" class=\"a\">"
          << Tick(v) << "</text>";
    }
    s << "<line x1=\"" << LEFT << "\" x2=\"" << LEFT << "\" y1=\"" << TOP << "\" y2=\"" << TOP + plotH << "\" stroke=\"#555\"/>";
    s << "<line x1=\"" << LEFT << "\" x2=\"" << WIDTH - RIGHT << "\" y1=\"" << TOP + plotH << "\" y2=\"" << TOP + plotH
      << "\" stroke=\"#555\"/>";
    // Moves to the middle of the left edge first and then rotates, so the text turns about that
    // point and reads upwards.
    s << "<text transform=\"translate(14," << TOP + plotH / 2 << ") rotate(-90)\" text-anchor=\"middle\" class=\"a\">"
      << Escape(yLabel) << "</text>";
    s << "<text x=\"" << (LEFT + WIDTH - RIGHT) / 2 << "\" y=\"" << HEIGHT - 5 << "\" text-anchor=\"middle\" class=\"a\">"
      << Escape(xLabel) << "</text>";
}

// Draws one complete chart. With adjacent set the bars fill their slots and touch, as a histogram
// needs; otherwise gaps separate them.
std::string BarChart(const std::string& title, const std::string& yLabel, const std::string& xLabel, const std::vector<Bar>& bars,
                     const std::string& colour, bool adjacent = false) {
    std::ostringstream s;
    double most = 0;
    // The axis must hold the upper end of each error bar, not just the means.
    for (const Bar& b : bars) most = std::max(most, b.error ? std::max(b.high, b.mean) : b.mean);
    const Scale scale = NiceScale(most);
    const double top = scale.top;
    Axes(s, title, yLabel, xLabel, scale);
    const int plotW = WIDTH - LEFT - RIGHT, plotH = HEIGHT - TOP - BOTTOM;
    // With no bars the whole width is one slot, which avoids dividing by zero; the chart then
    // shows only its frame.
    const double slot = bars.empty() ? plotW : double(plotW) / double(bars.size());
    // Four bars on the 480 wide plot have slots of 120. A separate bar is 74.4 wide and starts
    // 22.8 into its slot, which centres it.
    const double barW = adjacent ? slot : slot * 0.62;
    // Clamped to the plot, so an interval whose lower end is below zero stops at the baseline
    // instead of running through the labels.
    auto y = [&](double v) { return TOP + plotH - plotH * std::clamp(v / top, 0.0, 1.0); };
    for (size_t i = 0; i < bars.size(); ++i) {
        const Bar& b = bars[i];
        const double x = LEFT + slot * double(i) + (slot - barW) / 2;
        const double h = std::max(0.0, TOP + plotH - y(b.mean));
        // A title inside the group is what browsers show as a tooltip over the bar, giving the
        // exact figures.
        s << "<g><title>" << Escape(b.label) << ": " << Fmt(b.mean);
        if (b.error) s << " (95% " << Fmt(b.low) << " to " << Fmt(b.high) << ")";
        s << "</title><rect class=\"bar\" x=\"" << x << "\" y=\"" << y(b.mean) << "\" width=\"" << barW << "\" height=\"" << h
          << "\" fill=\"" << colour << "\" stroke=\"#ffffff\" stroke-width=\"" << (adjacent ? 1 : 0) << "\"/>";
        if (b.error) {
            const double cx = x + barW / 2;
            // One path draws the vertical line from low to high, then a cap 12 wide at each end.
            s << "<path class=\"err\" d=\"M" << cx << ' ' << y(b.low) << "V" << y(b.high) << "M" << cx - 6 << ' ' << y(b.high) << "h12M"
              << cx - 6 << ' ' << y(b.low) << "h12\" stroke=\"#222\" stroke-width=\"1.5\" fill=\"none\"/>";
        }
        s << "</g>";
        // A histogram of more than 20 bins labels every second bar, so that the slanted texts do
        // not collide: 30 bins get 15 labels.
        if (!adjacent || bars.size() <= 20 || i % 2 == 0) {
            // The text ends under the middle of the slot and is rotated about that end, so each
            // label rises towards its own bar.
            const double lx = LEFT + slot * (double(i) + 0.5);
            s << "<text class=\"a\" text-anchor=\"end\" transform=\"translate(" << lx + 4 << ',' << TOP + plotH + 12
              << ") rotate(-35)\">" << Escape(b.label) << "</text>";
        }
    }
    s << "</svg>";
    return s.str();
}

std::vector<Bar> Bars(const Json& list, const char* labelKey, const char* figure, double scale = 1.0) {
    std::vector<Bar> out;
    for (const Json& g : list) {
        const Json& f = g[figure];
        out.push_back(Bar{g[labelKey].get<std::string>(), f["mean"].get<double>() * scale, f["low"].get<double>() * scale,
                          f["high"].get<double>() * scale});
    }
    return out;
}

// Splits the range from low to high evenly over the counts. Here decimals only chooses the label:
// 0 names a bin by its middle, any other value by its two edges.
std::vector<Bar> HistogramBars(const Json& h, int decimals) {
    std::vector<Bar> out;
    const auto counts = h["counts"].get<std::vector<int>>();
    const double low = h["low"].get<double>(), high = h["high"].get<double>();
    // The minimum of 1 avoids dividing by zero when there are no counts; the result is then empty.
    const double w = (high - low) / double(std::max<size_t>(1, counts.size()));
    for (size_t i = 0; i < counts.size(); ++i) {
        char label[48];
        // Middles suit bins centred on whole numbers. For instance, five bins from -0.5 to 4.5 are
        // labelled 0 to 4, while ten bins from 0 to 100 in the other form start with "0-10".
        if (decimals == 0) std::snprintf(label, sizeof label, "%.0f", low + w * (double(i) + 0.5));
        else std::snprintf(label, sizeof label, "%.0f-%.0f", low + w * double(i), low + w * double(i + 1));
        out.push_back(Bar{label, double(counts[i]), 0, 0, false});
    }
    return out;
}

// Car types are shown by the car's name in the game.
std::vector<Bar> Named(std::vector<Bar> bars, const Json& stats) {
    // Without a name table the bars keep the type names.
    if (!stats.contains("car_names")) return bars;
    const Json& names = stats["car_names"];
    // A type missing from the table also keeps its own name, so no bar loses its label.
    for (Bar& b : bars)
        if (names.contains(b.label)) b.label = names[b.label].get<std::string>();
    return bars;
}

// A null count is shown as "never". The key itself must be present in each price entry.
std::string FightsText(const Json& item) {
    return item["fights_needed"].is_null() ? std::string("never") : std::to_string(item["fights_needed"].get<int>());
}

// What the hangar sells, in fights of the mean coins per fight: a chart of the cars (with the
// range the coins' interval gives), the cars' table, and a table of every upgrade step.
void Economy(std::ostringstream& s, const Json& economy) {
    const Json& cpf = economy["coins_per_fight"];
    const double mean = cpf["mean"].get<double>(), low = cpf["low"].get<double>(), high = cpf["high"].get<double>();
    s << "<p>Coins per fight: <b>" << Fmt(mean) << "</b> (95% " << Fmt(low) << " to " << Fmt(high) << ").</p>\n";
    // Ends the section early, so no empty tables follow the note.
    if (economy["prices"].empty()) {
        s << "<p class=\"note\">The catalogue lists no prices yet.</p>\n";
        return;
    }
    std::vector<Bar> cars;
    for (const Json& p : economy["prices"]) {
        // Without a positive mean there is nothing to divide by, so no car enters the chart. The
        // table further down does not have this condition and still lists them.
        if (p["group"] != "car" || !(mean > 0)) continue;
        const double price = p["price"].get<double>();
        // The interval turns round, since more coins mean fewer fights: a price of 1000 at 50
        // coins (40 to 60) is 20 fights, from 16.7 to 25. If the lower coin limit is not above
        // zero, the upper end falls back to the mean's figure.
        cars.push_back(Bar{p["item"].get<std::string>(), price / mean, high > 0 ? price / high : 0.0, low > 0 ? price / low : price / mean});
    }
    if (!cars.empty()) {
        s << "<div class=\"grid\">"
          << BarChart("Fights needed to buy each car", "fights (mean coins per fight)", "car, in the hangar's order", cars, "#c9a227")
          << "</div>\n";
    }
    s << "<h3>Cars</h3><table><tr><th>car</th><th>from league</th><th>price (coins)</th><th>fights to buy it</th></tr>";
    for (const Json& p : economy["prices"]) {
        if (p["group"] != "car") continue;
        s << "<tr><td>" << Escape(p["item"].get<std::string>()) << "</td><td>" << p.value("league", 0) << "</td><td>" << p["price"].get<int>()
          << "</td><td>" << FightsText(p) << "</td></tr>";
    }
    s << "</table>\n";
    // Upgrade steps: one row per car and parameter, one column per step.
    std::vector<std::pair<std::string, std::vector<const Json*>>> rows;
    // The longest row decides how many step columns the table has.
    size_t most = 0;
    for (const Json& p : economy["prices"]) {
        if (p["group"] != "upgrade") continue;
        const std::string row = p.value("car", std::string()) + "|" + p.value("parameter", std::string());
        // Only neighbouring entries are joined, so this relies on the prices listing all steps of
        // one parameter in a run, in step order.
        if (rows.empty() || rows.back().first != row) rows.emplace_back(row, std::vector<const Json*>{});
        // Points into the economy JSON rather than copying; that object is not changed while the
        // rows are in use.
        rows.back().second.push_back(&p);
        most = std::max(most, rows.back().second.size());
    }
    if (rows.empty()) return;
    s << "<h3>Upgrade steps: fights to pay each step (its price in coins below)</h3><table><tr><th>car</th><th>parameter</th>";
    for (size_t k = 1; k <= most; ++k) s << "<th>step " << k << "</th>";
    s << "<th>all steps</th></tr>";
    for (const auto& [key, steps] : rows) {
        const Json& first = *steps.front();
        s << "<tr><td>" << Escape(first.value("car", std::string())) << "</td><td>" << Escape(first.value("parameter", std::string())) << "</td>";
        double total = 0;
        for (const Json* p : steps) {
            total += (*p)["price"].get<double>();
            s << "<td>" << FightsText(*p) << "<br><span class=\"note\">" << (*p)["price"].get<int>() << "</span></td>";
        }
        // Pads shorter rows with empty cells, so that the total stays in the last column.
        for (size_t k = steps.size(); k < most; ++k) s << "<td></td>";
        // The sum is divided and rounded up once: two steps of 100 coins at 80 a fight make 2.5,
        // shown as 3. Adding up rounded steps could give more.
        s << "<td><b>" << (mean > 0 ? std::to_string(static_cast<int>(std::ceil(total / mean))) : std::string("never"))
          << "</b><br><span class=\"note\">" << static_cast<long long>(total) << "</span></td></tr>";
    }
    s << "</table>\n";
}

} // namespace

// Builds the page from the object BalanceLab::Run assembles. The keys "run", "incomplete",
// "car_names", "by_arena" and "camera_blocked_by_arena" may be absent; the other top-level
// sections read by index must be there.
std::string BalanceReport::Html(const Json& stats) {
    std::ostringstream s;
    // The conditional yields a temporary in either case, and binding it to a const reference keeps
    // it alive to the end of the function.
    const Json& run = stats.contains("run") ? stats["run"] : Json::object();
    s << "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\"><title>Crashmoor balance lab</title>\n<style>"
         "body{font-family:'DejaVu Sans',sans-serif;margin:24px;background:#f4f2ee;color:#222}"
         "h1{margin:0 0 4px}h2{margin:28px 0 8px;border-bottom:2px solid #d9d4ca}"
         ".grid{display:flex;flex-wrap:wrap;gap:12px}.chart{background:#fff;border:1px solid #ddd}"
         ".t{font-size:16px;font-weight:bold}.a{font-size:12.5px;fill:#222}"
         "table{border-collapse:collapse;background:#fff}td,th{border:1px solid #ccc;padding:4px 10px;text-align:right}"
         "th{background:#ece8e0;white-space:nowrap}h3{margin:20px 0 6px}td:first-child,th:first-child{text-align:left}.note{color:#555}"
         "</style></head><body>\n";
    // The last seed is the first plus the fights minus one: 10 fights from seed 5 read "5 to 14".
    // The minimum of 1 keeps the range from ending before its start when no fight was played.
    s << "<h1>Crashmoor balance lab</h1><p class=\"note\">" << stats.value("fights", 0) << " fights, seeds "
      << run.value("first_seed", 0ull) << " to " << run.value("first_seed", 0ull) + std::max<uint64_t>(1, stats.value("fights", 1ull)) - 1
      << ", league " << run.value("league", 0) << ", fresh saves, the autopilot as the player; " << run.value("workers", 1)
      << " worker(s), " << Fmt(run.value("seconds", 0.0)) << " s, " << Fmt(run.value("fights_per_second", 0.0))
      << " fights/s. Error bars: 95% confidence intervals. Build " << Escape(run.value("build", std::string("?"))) << ".</p>\n";
    // A run cut short (a worker lost, the lab stopped) says so above every figure.
    if (stats.contains("incomplete") && stats["incomplete"].is_string())
        s << "<p class=\"incomplete\" style=\"font-size:20px;font-weight:bold;color:#b00;border:2px solid #b00;padding:8px\">"
          << Escape(stats["incomplete"].get<std::string>()) << "</p>\n";

    const Json& cars = stats["by_car"];
    const Json& drivers = stats["by_driver"];
    s << "<h2>Cars</h2><div class=\"grid\">";
    // The share is a fraction in the statistics and is scaled to percent here. Car charts pass
    // through Named to show the game's names; the driver charts use their labels as they are.
    s << BarChart("First places by car", "share of seats won (%)", "car", Named(Bars(cars, "car", "first_share", 100.0), stats), "#d9822b");
    s << BarChart("Mean place by car (1 = first)", "place", "car", Named(Bars(cars, "car", "place"), stats), "#8e6c8a");
    s << BarChart("Points per fight by car", "points", "car", Named(Bars(cars, "car", "points"), stats), "#3d7ea6");
    s << BarChart("Kills per fight by car", "kills", "car", Named(Bars(cars, "car", "kills"), stats), "#b23a48");
    s << BarChart("Deaths per fight by car", "deaths", "car", Named(Bars(cars, "car", "deaths"), stats), "#6b6b6b");
    s << BarChart("Damage dealt per fight by car", "hit points", "car", Named(Bars(cars, "car", "damage_dealt"), stats), "#c4492f");
    s << BarChart("Damage taken per fight by car", "hit points", "car", Named(Bars(cars, "car", "damage_taken"), stats), "#5a8f29");
    s << BarChart("Stuck time per fight by car (under 1 unit/s, throttle on)", "seconds", "car",
                  Named(Bars(cars, "car", "stuck_seconds"), stats), "#a0803c");
    s << "</div>\n<h2>Drivers</h2><div class=\"grid\">";
    s << BarChart("First places by driver", "share of fights won (%)", "driver", Bars(drivers, "driver", "first_share", 100.0), "#d9822b");
    s << BarChart("Mean place by driver (1 = first)", "place", "driver", Bars(drivers, "driver", "place"), "#8e6c8a");
    s << BarChart("Points per fight by driver", "points", "driver", Bars(drivers, "driver", "points"), "#3d7ea6");
    s << BarChart("Kills per fight by driver", "kills", "driver", Bars(drivers, "driver", "kills"), "#b23a48");
    s << BarChart("Deaths per fight by driver", "deaths", "driver", Bars(drivers, "driver", "deaths"), "#6b6b6b");
    s << BarChart("Damage dealt per fight by driver", "hit points", "driver", Bars(drivers, "driver", "damage_dealt"), "#c4492f");
    s << BarChart("Damage taken per fight by driver", "hit points", "driver", Bars(drivers, "driver", "damage_taken"), "#5a8f29");
    s << BarChart("Stuck time per fight by driver", "seconds", "driver", Bars(drivers, "driver", "stuck_seconds"), "#a0803c");
    s << "</div>\n<h2>Arenas</h2><div class=\"grid\">";
    // Statistics without arenas give an empty list, so both arena charts are drawn as bare frames.
    const Json& arenas = stats.contains("by_arena") ? stats["by_arena"] : Json::array();
    s << BarChart("Stuck time per car and fight by arena (under 1 unit/s, throttle on)", "seconds", "arena",
                  Bars(arenas, "arena", "stuck_seconds"), "#a0803c");
    std::vector<Bar> upsideDown = Bars(arenas, "arena", "upside_down_seconds");
    // Bars keeps the list's order, so index i is the same arena in both. The longest spell goes
    // into the label because the bar itself shows only a mean.
    for (size_t i = 0; i < upsideDown.size() && i < arenas.size(); ++i)
        upsideDown[i].label += " (longest " + Fmt(arenas[i].value("longest_upside_down", 0.0)) + " s)";
    s << BarChart("Time on the roof or side per car and fight by arena", "seconds", "arena (longest spell)", upsideDown,
                  "#6b6b6b");
    s << "</div>\n<h2>Hits, points and kills</h2><div class=\"grid\">";
    std::vector<Bar> hits, points;
    for (const Json& h : stats["hits_by_kind"]) {
        const Json& f = h["per_fight"];
        hits.push_back(Bar{h["kind"].get<std::string>(), f["mean"].get<double>(), f["low"].get<double>(), f["high"].get<double>()});
    }
    for (const Json& h : stats["points_by_kind"]) {
        const Json& f = h["per_fight"];
        points.push_back(Bar{h["kind"].get<std::string>(), f["mean"].get<double>(), f["low"].get<double>(), f["high"].get<double>()});
    }
    s << BarChart("Scoring hits per fight by collision type", "hits per fight", "collision type", hits, "#3d7ea6");
    s << BarChart("Points per fight by kind", "points per fight", "kind (CarDestroyed: kills)", points, "#d9822b");
    // Kill counts are whole numbers, so each bin is named by its middle; the fight lengths that
    // follow are named by their range in seconds.
    s << BarChart("Kills per fight", "fights", "cars destroyed in the fight", HistogramBars(stats["kills_per_fight"]["histogram"], 0),
                  "#b23a48", true);
    s << BarChart("Fight length", "fights", "seconds of the round", HistogramBars(stats["fight_length"]["histogram"], 1), "#5a8f29", true);
    std::vector<Bar> ended;
    // The keys are the ways a fight ended and the values how often. Any key other than "timer" is
    // shown as one car left.
    for (const auto& [how, n] : stats["ended_by"].items())
        ended.push_back(Bar{how == "timer" ? "the clock ran out" : "one car left", n.get<double>(), 0, 0, false});
    s << BarChart("How fights end", "fights", "end", ended, "#8e6c8a");
    // This chart is left out altogether when the statistics have no camera figures.
    if (stats.contains("camera_blocked_by_arena"))
        s << BarChart("Camera blocked per fight by arena (the player's car out of sight)", "seconds", "arena",
                      Bars(stats["camera_blocked_by_arena"], "arena", "camera_blocked"), "#4a6fa5");
    s << "</div>\n<h2>The player's economy</h2><div class=\"grid\">";
    const Json& economy = stats["economy"];
    std::vector<Bar> byPlace;
    for (const Json& p : economy["by_place"]) {
        const Json& c = p["coins"];
        // The number in brackets is how many fights the mean rests on, so a place reached 12 times
        // reads "place 1 (12)" and a thin sample can be recognised.
        byPlace.push_back(Bar{"place " + std::to_string(p["place"].get<int>()) + " (" + std::to_string(c["n"].get<int>()) + ")",
                              c["mean"].get<double>(), c["low"].get<double>(), c["high"].get<double>()});
    }
    s << BarChart("Coins per fight by the player's place", "coins", "place (fights)", byPlace, "#c9a227");
    std::vector<Bar> byLeague;
    for (const Json& p : economy["by_league"]) {
        const Json& c = p["coins"];
        byLeague.push_back(Bar{"league " + std::to_string(p["league"].get<int>()), c["mean"].get<double>(), c["low"].get<double>(),
                               c["high"].get<double>()});
    }
    s << BarChart("Coins per fight by league", "coins", "league", byLeague, "#c9a227");
    s << "</div>\n";
    // Comes after the chart grid is closed, because it writes paragraphs and wide tables and opens
    // a grid of its own.
    Economy(s, economy);
    s << "</body></html>\n";
    return s.str();
}

} // namespace Crashmoor
