#pragma once
// One fuzz target: a function that takes any bytes and must neither crash, hang, leak nor
// trip a sanitizer, whatever they are. Each target file defines the two libFuzzer entry
// points below, so the same target runs under libFuzzer (clang, coverage-guided, long runs
// with tools/fuzz.sh) and under our own seeded mutation loop (MutationDriver.cpp, any
// compiler, the short runs of the test suite).
//
// A target checks what must hold for every input (a text that reads back writes the same
// text, parsing never throws) with FUZZ_REQUIRE, which aborts with the reason.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv);
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

#define FUZZ_REQUIRE(condition, what)                                                      \
    do {                                                                                   \
        if (!(condition)) {                                                                \
            std::fprintf(stderr, "fuzz: %s (%s, %s:%d)\n", what, #condition, __FILE__, __LINE__); \
            std::abort();                                                                  \
        }                                                                                  \
    } while (0)
