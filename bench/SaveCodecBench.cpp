// The save codecs: the stored league standings text and the paint text, both ways.
#include "paint/CarVisualSettingsContainer.h"
#include "progress/LeagueRatingText.h"

#include <benchmark/benchmark.h>

using namespace Crashmoor;

namespace {
// The second numbers fall from 2450 to 0 and the first numbers run from -1 to 6 without a repeat,
// so the text includes a negative number and a lone zero.
std::vector<RatingPosition> FullStandings() {
    return {{-1, 2450}, {3, 2210}, {0, 1980}, {6, 1420}, {2, 1400}, {5, 860}, {1, 410}, {4, 0}};
}
} // namespace

// A full fight's standings (eight positions), written.
static void BM_StandingsWrite(benchmark::State& state) {
    // Built before the timed loop, so the list's allocation stays out of the measurement.
    const auto standings = FullStandings();
    for (auto _ : state) benchmark::DoNotOptimize(LeagueRatingText::Write(standings));
}
BENCHMARK(BM_StandingsWrite);

static void BM_StandingsRead(benchmark::State& state) {
    // The text comes from the writer itself, so a change to what Write produces also changes what
    // this benchmark reads.
    const std::string text = LeagueRatingText::Write(FullStandings());
    for (auto _ : state) benchmark::DoNotOptimize(LeagueRatingText::Read(text));
}
BENCHMARK(BM_StandingsRead);

static void BM_PaintEncode(benchmark::State& state) {
    const auto paint = CarVisualSettingsContainer::DefaultPlayerView();
    for (auto _ : state) benchmark::DoNotOptimize(paint.Encode());
}
BENCHMARK(BM_PaintEncode);

static void BM_PaintDecode(benchmark::State& state) {
    const std::string text = CarVisualSettingsContainer::DefaultPlayerView().Encode();
    for (auto _ : state) benchmark::DoNotOptimize(CarVisualSettingsContainer::Decode(text));
}
BENCHMARK(BM_PaintDecode);
