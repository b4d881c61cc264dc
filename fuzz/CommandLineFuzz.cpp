// Fuzz target: the command line. The input is the argument list, arguments separated by
// NUL bytes.
#include "FuzzTarget.h"

#include "launcher/CommandLine.h"

#include <string>
#include <vector>

using namespace Crashmoor;

extern "C" int LLVMFuzzerInitialize(int*, char***) { return 0; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The bytes "a", NUL, NUL, "b" become three arguments: "a", an empty one and "b". Empty
    // arguments are kept, so the parser meets them too.
    std::vector<std::string> args;
    std::string current;
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            args.push_back(std::move(current));
            // A moved-from string holds an unspecified value, so it is cleared before the next
            // argument is built in it.
            current.clear();
        } else {
            current += static_cast<char>(data[i]);
        }
    }
    // The last argument has no NUL after it. Input ending in NUL therefore adds a final empty
    // argument, while empty input gives an empty list.
    if (size > 0) args.push_back(std::move(current));
    std::string error;
    const CommandLine options = CommandLine::Parse(args, error);
    // An empty error text is taken as acceptance, and only then must the options fit together.
    if (error.empty()) {
        // Accepted options are options the game can run with.
        FUZZ_REQUIRE(!options.frames || (*options.frames > 0 && *options.frames <= CommandLine::MAX_FRAMES),
                     "a frame count outside what the game runs");
        FUZZ_REQUIRE(!options.fights || (*options.fights > 0 && *options.fights <= CommandLine::MAX_FIGHTS),
                     "a fight count outside what the game plays");
        // Headless alone must be refused: one of the listed options has to come with it.
        FUZZ_REQUIRE(!options.headless || options.frames || options.fights || options.replay || options.help ||
                         options.version || options.checkContent,
                     "a headless run with no end");
        FUZZ_REQUIRE(!options.report || ((options.fights || options.replay) && !options.report->empty()),
                     "a report with no fights");
        FUZZ_REQUIRE(!options.replay || !options.replay->empty(), "an empty replay file name");
        FUZZ_REQUIRE(!options.saveDir || !options.saveDir->empty(), "an empty save folder");
        FUZZ_REQUIRE(!options.contentDir || !options.contentDir->empty(), "an empty content folder");
    } else {
        // One line, every byte a terminal shows plainly (the rest is escaped).
        for (const char c : error)
            FUZZ_REQUIRE(static_cast<unsigned char>(c) >= 0x20 && c != 0x7f, "a raw control byte in an error message");
    }
    return 0;
}
