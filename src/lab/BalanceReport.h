#pragma once
// BalanceReport: the balance lab's figures as one self-contained HTML page — no scripts, no
// fonts or pictures from elsewhere, every chart an inline SVG: bars with their 95% error
// bars for cars, drivers, hit and point kinds and coins by place, histograms of kills per
// fight and fight length, how fights end, and a table of prices with the fights each takes.
// Every chart has a title and labelled axes; every bar carries a <title> with its numbers.

#include "lab/BalanceStats.h"

#include <string>

namespace Crashmoor {

struct BalanceReport {
    // `stats` as BalanceStats::Compute makes it, with the run's facts (seed, league, workers,
    // seconds) added by the lab.
    static std::string Html(const BalanceStats::Json& stats);
};

} // namespace Crashmoor
