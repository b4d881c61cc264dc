// The command line: accepted options and the messages for bad ones.
#include "launcher/CommandLine.h"

#include <gtest/gtest.h>

using namespace Crashmoor;

TEST(CommandLine, AcceptsTheGamesOptions) {
    std::string error;
    const CommandLine cl = CommandLine::Parse({"--headless", "--frames", "600", "--seed", "42", "--save-dir", "/tmp/x", "--content", "c"}, error);
    EXPECT_EQ(error, "");
    EXPECT_TRUE(cl.headless);
    EXPECT_EQ(cl.frames, 600u);
    EXPECT_EQ(cl.seed, 42u);
    EXPECT_EQ(cl.saveDir, "/tmp/x");
    EXPECT_EQ(cl.contentDir, "c");
    EXPECT_FALSE(cl.checkContent);
}

TEST(CommandLine, RejectsBadInputWithAReason) {
    struct Case {
        std::vector<std::string> args;
        const char* error;
    };
    const Case cases[] = {
        {{"--frames"}, "--frames needs a number"},
        {{"--headless", "--frames", "-5"}, "--frames needs a whole number, got '-5'"},
        {{"--headless", "--frames", "12x"}, "--frames needs a whole number, got '12x'"},
        {{"--headless", "--frames", "99999999999999999999999"}, "--frames is too large (at most 1000000000)"},
        {{"--seed", ""}, "--seed needs a whole number, got ''"},
        {{"--frames", "10"}, "--frames runs without a window: add --headless"},
        {{"--fly"}, "unknown option '--fly' (see --help)"},
        {{"--save-dir"}, "--save-dir needs a folder"},
    };
    for (const Case& c : cases) {
        std::string error;
        CommandLine::Parse(c.args, error);
        EXPECT_NE(error.find(c.error), std::string::npos) << "got: " << error;
    }
}
