// Our own seeded mutation loop for the fuzz targets, used where libFuzzer is not (the test
// suite's g++ sanitizer build). It runs every seed file once, then mutated copies of them
// (bit flips, byte changes, inserted and deleted runs, repeated runs, tokens that break
// decoders, splices of two seeds) until the time or the run count is used up. The same
// --seed gives the same inputs. Without coverage guidance it finds less than libFuzzer
// does in the same time, but it needs nothing beyond the target itself.
//
//   fuzz_<target> [--seconds S] [--runs N] [--seed N] [--max-len BYTES] [--crash-file PATH] SEEDS...
//
// SEEDS are files or folders (read recursively). An input that crashes, aborts or runs
// longer than SLOW_SECONDS is written to the crash file (default ./crash-input) before the
// process dies, so it can become a regression case.

#include "FuzzTarget.h"

#include "platform/app/Pcg32.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

// The death callback is part of the sanitizer runtime, which is only linked in when a
// sanitizer is compiled in; the header alone proves nothing, as GCC ships it in every build.
// AddressSanitizer (on in every sanitizer build of ours) is the one both compilers announce.
#if defined(__SANITIZE_ADDRESS__)
#define CRASHMOOR_HAS_SANITIZER_CALLBACK 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CRASHMOOR_HAS_SANITIZER_CALLBACK 1
#endif
#endif
#ifdef CRASHMOOR_HAS_SANITIZER_CALLBACK
#include <sanitizer/common_interface_defs.h>
#endif

namespace {

constexpr unsigned SLOW_SECONDS = 20;

// Tokens that decoders meet at their edges.
const std::vector<std::string> TOKENS = {
    "{", "}", "[", "]", ",", ":", ";", "\"", "\\", "\\u", "\\ud800", "\\udc00", "\\u0000", "null", "true", "false",
    "NaN", "Infinity", "-Infinity", "1e400", "-1e400", "1e39", "1e-400", "0", "-0", "-1", "2147483647", "2147483648",
    "-2147483648", "-2147483649", "4294967296", "9223372036854775807", "18446744073709551616",
    "99999999999999999999", "0.5", "\xff", "\xc3", "\xed\xa0\x80", "\xf4\x90\x80\x80", "\xc0\x80", std::string(1, '\0'),
    "//", "/*", "*/", "\"type\"", "\"fields\"", "\"children\"", "\"components\"", "\"template\"", "\"asset\"",
    "\"ref\"", "\"name\"", "\"layer\"", "\"transform\"", "\"position\"", "--headless", "--frames", "--seed",
    "--save-dir", "--content", "--check-content", "--help", "--version", "--fights",
};

struct Options {
    double seconds = 5.0;
    uint64_t runs = 0; // 0: until the time is up
    uint64_t seed = 1;
    size_t maxLen = 1 << 16;
    std::string crashFile = "crash-input";
    std::vector<std::string> seedPaths;
};

// The input being run, for the death handlers.
const uint8_t* g_current = nullptr;
size_t g_currentSize = 0;
char g_crashPath[4096] = "crash-input";

void SaveCurrentInput() {
    const int fd = open(g_crashPath, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return;
    size_t done = 0;
    while (g_current && done < g_currentSize) {
        const ssize_t n = write(fd, g_current + done, g_currentSize - done);
        if (n <= 0) break;
        done += static_cast<size_t>(n);
    }
    close(fd);
    static const char NOTE[] = "fuzz: the input that failed is saved in the crash file\n";
    [[maybe_unused]] const ssize_t ignored = write(2, NOTE, sizeof NOTE - 1);
}

extern "C" void OnSanitizerDeath() { SaveCurrentInput(); }

void OnSignal(int sig) {
    if (sig == SIGALRM) {
        static const char SLOW[] = "fuzz: an input ran too long\n";
        [[maybe_unused]] const ssize_t ignored = write(2, SLOW, sizeof SLOW - 1);
    }
    SaveCurrentInput();
    std::signal(sig == SIGALRM ? SIGABRT : sig, SIG_DFL);
    raise(sig == SIGALRM ? SIGABRT : sig);
}

bool ParseArgs(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto next = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        const char* v = nullptr;
        if (a == "--seconds" && (v = next())) {
            o.seconds = std::atof(v);
        } else if (a == "--runs" && (v = next())) {
            o.runs = std::strtoull(v, nullptr, 10);
        } else if (a == "--seed" && (v = next())) {
            o.seed = std::strtoull(v, nullptr, 10);
        } else if (a == "--max-len" && (v = next())) {
            o.maxLen = std::strtoull(v, nullptr, 10);
        } else if (a == "--crash-file" && (v = next())) {
            o.crashFile = v;
        } else if (!a.starts_with("--")) {
            o.seedPaths.push_back(a);
        } else {
            std::cerr << "usage: " << argv[0]
                      << " [--seconds S] [--runs N] [--seed N] [--max-len BYTES] [--crash-file PATH] SEEDS...\n";
            return false;
        }
    }
    return true;
}

std::vector<std::string> ReadSeeds(const std::vector<std::string>& paths) {
    namespace fs = std::filesystem;
    std::vector<fs::path> files;
    for (const auto& p : paths) {
        std::error_code ec;
        if (fs::is_directory(p, ec)) {
            for (fs::recursive_directory_iterator it(p, ec), end; it != end && !ec; it.increment(ec))
                if (it->is_regular_file(ec)) files.push_back(it->path());
        } else if (fs::is_regular_file(p, ec)) {
            files.push_back(p);
        } else {
            std::cerr << "fuzz: no seed file or folder " << p << '\n';
        }
    }
    std::sort(files.begin(), files.end());
    std::vector<std::string> seeds;
    for (const auto& f : files) {
        std::ifstream in(f, std::ios::binary);
        std::stringstream buffer;
        buffer << in.rdbuf();
        seeds.push_back(buffer.str());
    }
    if (seeds.empty()) seeds.emplace_back();
    return seeds;
}

class Mutator {
public:
    Mutator(uint64_t seed, const std::vector<std::string>& seeds, size_t maxLen) : _rng(Crashmoor::Pcg32::FromSeed(seed)), _seeds(seeds), _maxLen(maxLen) {}

    std::string Next() {
        std::string s = _seeds[Below(_seeds.size())];
        const uint32_t steps = 1 + Below(8);
        for (uint32_t k = 0; k < steps; ++k) Mutate(s);
        if (s.size() > _maxLen) s.resize(_maxLen);
        return s;
    }

private:
    uint32_t Below(size_t n) { return _rng.NextBounded(static_cast<uint32_t>(n)); }

    void Mutate(std::string& s) {
        const size_t at = s.empty() ? 0 : Below(s.size() + 1);
        switch (Below(10)) {
        case 0: // flip a bit
            if (!s.empty()) s[std::min(at, s.size() - 1)] ^= static_cast<char>(1u << Below(8));
            break;
        case 1: // any byte
            if (!s.empty()) s[std::min(at, s.size() - 1)] = static_cast<char>(Below(256));
            break;
        case 2: // a digit for a digit
            for (size_t i = at; i < s.size(); ++i)
                if (s[i] >= '0' && s[i] <= '9') {
                    s[i] = static_cast<char>('0' + Below(10));
                    break;
                }
            break;
        case 3: // insert bytes
            s.insert(at, std::string(1 + Below(4), static_cast<char>(Below(256))));
            break;
        case 4: // delete a run
            if (!s.empty()) s.erase(std::min(at, s.size() - 1), 1 + Below(16));
            break;
        case 5: // repeat a run, sometimes very often (deep nesting, long numbers)
            if (!s.empty()) {
                const size_t from = std::min(at, s.size() - 1);
                const std::string run = s.substr(from, 1 + Below(8));
                const size_t times = Below(4) == 0 ? 1 + Below(2000) : 1 + Below(8);
                std::string out;
                for (size_t i = 0; i < times && out.size() < _maxLen; ++i) out += run;
                s.insert(from, out);
            }
            break;
        case 6:
        case 7: // a token
            s.insert(at, TOKENS[Below(TOKENS.size())]);
            break;
        case 8: // a token in place of a run
            if (!s.empty()) {
                s.erase(std::min(at, s.size() - 1), 1 + Below(6));
                s.insert(std::min(at, s.size()), TOKENS[Below(TOKENS.size())]);
            }
            break;
        default: { // splice another seed in
            const std::string& other = _seeds[Below(_seeds.size())];
            if (!other.empty()) {
                const size_t from = Below(other.size());
                s.insert(at, other.substr(from, 1 + Below(other.size() - from)));
            }
            break;
        }
        }
    }

    Crashmoor::Pcg32 _rng;
    const std::vector<std::string>& _seeds;
    size_t _maxLen;
};

void Run(const std::string& input) {
    g_current = reinterpret_cast<const uint8_t*>(input.data());
    g_currentSize = input.size();
    alarm(SLOW_SECONDS);
    LLVMFuzzerTestOneInput(g_current, g_currentSize);
    alarm(0);
}

} // namespace

int main(int argc, char** argv) {
    Options o;
    if (!ParseArgs(argc, argv, o)) return 2;
    std::snprintf(g_crashPath, sizeof g_crashPath, "%s", o.crashFile.c_str());
#ifdef CRASHMOOR_HAS_SANITIZER_CALLBACK
    __sanitizer_set_death_callback(OnSanitizerDeath);
#endif
    for (int sig : {SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGALRM}) std::signal(sig, OnSignal);

    LLVMFuzzerInitialize(&argc, &argv);
    const std::vector<std::string> seeds = ReadSeeds(o.seedPaths);
    const auto start = std::chrono::steady_clock::now();
    uint64_t runs = 0;
    for (const auto& s : seeds) {
        Run(s);
        ++runs;
    }
    Mutator mutator(o.seed, seeds, o.maxLen);
    auto elapsed = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); };
    while ((o.runs == 0 || runs < o.runs) && elapsed() < o.seconds) {
        const std::string input = mutator.Next();
        Run(input);
        ++runs;
    }
    std::cout << "fuzz " << std::filesystem::path(argv[0]).filename().string() << ": " << runs << " inputs ("
              << seeds.size() << " seeds, seed " << o.seed << ") in " << elapsed() << " s, no faults\n";
    return 0;
}
