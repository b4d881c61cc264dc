/*
 * Runs the registered benchmarks with the log's echo level at Error.
 */
#include "platform/core/Log.h"

#include <benchmark/benchmark.h>

int main(int argc, char** argv) {
    Crashmoor::Log::SetEchoLevel(Crashmoor::LogLevel::Error);
    benchmark::Initialize(&argc, argv);
    // Initialize has already removed the flags it knows, so a leftover one stops the run.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
