// The command line: accepted options and the messages for bad ones.
#include "launcher/CommandLine.h"

#include <gtest/gtest.h>

using namespace Crashmoor;

// Parse hands back its result and reports a refusal through the error argument, so an empty error
// is what marks the line as accepted. The folders are not created first: parsing has to take names
// that lead nowhere.
TEST(CommandLine, AcceptsTheGamesOptions) {
    std::string error;
    const CommandLine cl = CommandLine::Parse({"--headless", "--frames", "600", "--seed", "42", "--save-dir", "/tmp/x", "--content", "c"}, error);
    EXPECT_EQ(error, "");
    EXPECT_TRUE(cl.headless);
    EXPECT_EQ(cl.frames, 600u);
    EXPECT_EQ(cl.seed, 42u);
    EXPECT_EQ(cl.saveDir, "/tmp/x");
    EXPECT_EQ(cl.contentDir, "c");
    // An option that is not given must leave its flag off.
    EXPECT_FALSE(cl.checkContent);
}

// Each row pairs a line with a piece of the message it must give. All rows run even if one fails,
// because the checks are EXPECTs.
TEST(CommandLine, RejectsBadInputWithAReason) {
    struct Case {
        std::vector<std::string> args;
        // Searched for as a substring, so a row may leave out the end of a message. Being a C
        // string it cannot contain a NUL, but the expected text never needs one: control bytes
        // appear in it in escaped form.
        const char* error;
    };
    // Limits are tried one step outside: 1000000001 frames, 1000001 fights, and seed
    // 18446744073709551616, which is 2 to the power 64 and so one more than 64 bits can hold. The
    // row with std::string("1\n2\0", 4) gives its length because the NUL would otherwise end the
    // argument; it must come back as '1\x0a2\x00'.
    const Case cases[] = {
        {{"--frames"}, "--frames needs a number"},
        {{"--headless", "--frames", "-5"}, "--frames needs a whole number, got '-5'"},
        {{"--headless", "--frames", "12x"}, "--frames needs a whole number, got '12x'"},
        {{"--headless", "--frames", "99999999999999999999999"}, "--frames is too large (at most 1000000000)"},
        {{"--seed", ""}, "--seed needs a whole number, got ''"},
        {{"--frames", "10"}, "--frames runs without a window: add --headless"},
        {{"--fly"}, "unknown option '--fly' (see --help)"},
        {{"--save-dir"}, "--save-dir needs a folder"},
        {{"--screenshot"}, "--screenshot needs a file name"},
        {{"--screenshot", "a.png", "--at", "-1"}, "--at needs seconds between 0 and 3600, got '-1'"},
        {{"--screenshot", "a.png", "--at", "2s"}, "--at needs seconds between 0 and 3600, got '2s'"},
        {{"--screenshot", "a.png", "--at", "nan"}, "--at needs seconds between 0 and 3600"},
        {{"--screenshot", "a.png", "--scene", "moon"}, "--scene knows 'fight', 'menu', 'leagues' and 'hangar', got 'moon'"},
        {{"--headless", "--screenshot", "a.png"}, "--screenshot and --profile need a display: drop --headless"},
        {{"--at-announcement", "--at", "62"}, "--at-announcement times a screenshot: add --screenshot FILE"},
        {{"--headless"}, "--headless needs --frames N or --fights N (when to quit)"},
        {{"--headless", "--seed", "4"}, "--headless needs --frames N or --fights N"},
        {{"--headless", "--frames", "0"}, "--frames needs at least 1, got '0'"},
        {{"--headless", "--frames", "1000000001"}, "--frames is too large (at most 1000000000), got '1000000001'"},
        {{"--headless", "--frames", "18446744073709551616"}, "--frames is too large (at most 1000000000)"},
        {{"--seed", "18446744073709551616"}, "--seed is too large (at most 18446744073709551615), got '18446744073709551616'"},
        {{"--headless", "--fights", "0"}, "--fights needs at least 1, got '0'"},
        {{"--headless", "--fights", "1000001"}, "--fights is too large (at most 1000000)"},
        {{"--headless", "--frames", "1", "--save-dir", ""}, "--save-dir needs a folder, got ''"},
        {{"--headless", "--frames", "1", "--content", ""}, "--content needs a folder, got ''"},
        {{"--headless", "--fights", "1", "--report", ""}, "--report needs a file or -, got ''"},
        {{"--headless", "--frames", std::string("1\n2\0", 4)}, "--frames needs a whole number, got '1\\x0a2\\x00'"},
        {{std::string("--\x1b[2J")}, "unknown option '--\\x1b[2J' (see --help)"},
        {{"--screenshot", "a.png", "--show", "garage"}, "--show knows 'pause', 'camera', 'settings', 'league-reward' and 'no-connection', got 'garage'"},
        {{"--show", "settings"}, "--show opens a panel for a screenshot: add --screenshot FILE"},
        // Values shown on one line, escaped as the option names are.
        {{"--screenshot", "a.png", "--scene", "fi\nght"}, "--scene knows 'fight', 'menu', 'leagues' and 'hangar', got 'fi\\x0aght'"},
        {{"--screenshot", "a.png", "--scene", "\x1b[31mred"}, "got '\\x1b[31mred'"},
        {{"--screenshot", "a.png", "--at", "1\r2"}, "--at needs seconds between 0 and 3600, got '1\\x0d2'"},
        // An option given twice is refused, not taken silently.
        {{"--headless", "--frames", "3", "--seed", "1", "--seed", "2"}, "--seed is given twice: give it once"},
        {{"--headless", "--headless", "--frames", "3"}, "--headless is given twice"},
        {{"--help", "-h"}, "-h is given twice"},
        // Options that would do nothing in the mode given.
        {{"--headless", "--frames", "3", "--scene", "menu"}, "--scene does nothing without a window: drop it or --headless"},
        {{"--headless", "--frames", "3", "--at", "5"}, "--at does nothing without a window: drop it or --headless"},
        {{"--headless", "--fights", "1", "--size", "800x600"}, "--size does nothing without a window: drop it or --headless"},
        {{"--headless", "--frames", "3", "--fullscreen"}, "--fullscreen does nothing without a window"},
        {{"--scene", "menu"}, "--scene picks the scene of a screenshot: add --screenshot FILE"},
        {{"--at", "5"}, "--at times a screenshot: add --screenshot FILE"},
    };
    for (const Case& c : cases) {
        // A new string for each row, so a message from one row cannot satisfy the next.
        std::string error;
        CommandLine::Parse(c.args, error);
        EXPECT_NE(error.find(c.error), std::string::npos) << "got: " << error;
        // Holds for every row, not only those with control bytes in their arguments. The escape
        // byte 0x1b is below 0x20 and would fail. The cast matters where char is signed: a byte
        // from 0x80 up would be negative there and fail as well.
        for (const char ch : error) EXPECT_GE(static_cast<unsigned char>(ch), 0x20) << "a raw control byte in: " << error;
    }
}

// One error string serves all the parses here. As each is expected to leave it empty, a message
// from any of them is caught by the check that follows.
TEST(CommandLine, ScreenshotOptions) {
    std::string error;
    const CommandLine cl = CommandLine::Parse({"--screenshot", "out/a.png", "--scene", "fight", "--at", "4.5"}, error);
    EXPECT_EQ(error, "");
    EXPECT_EQ(cl.screenshot, "out/a.png");
    EXPECT_EQ(cl.scene, "fight");
    EXPECT_DOUBLE_EQ(cl.at, 4.5);
    EXPECT_FALSE(cl.headless);
    EXPECT_FALSE(cl.atAnnouncement);
    // The accepted counterpart of the row that gives --at-announcement without --screenshot; it
    // shows that the option may stand together with --at.
    const CommandLine waiting = CommandLine::Parse({"--screenshot", "a.png", "--at", "62", "--at-announcement"}, error);
    EXPECT_EQ(error, "");
    EXPECT_TRUE(waiting.atAnnouncement);
    // The same five names that the refusal of '--show garage' lists, so a new panel has to be
    // added in both places.
    for (const char* window : {"pause", "camera", "settings", "league-reward", "no-connection"}) {
        const CommandLine shown = CommandLine::Parse({"--screenshot", "a.png", "--show", window}, error);
        EXPECT_EQ(error, "") << window;
        EXPECT_EQ(shown.show, window);
    }
}

// The accepted side of the rule that --headless needs an end: a count of frames or fights
// satisfies it, and help, version and the content check are exempt.
TEST(CommandLine, HeadlessRunsNeedAnEndButHelpAndChecksDoNot) {
    // 1 and 1000000000 are the two ends of the accepted range, next to the 0 and 1000000001
    // refused above. The last row is the largest 64-bit seed; without --headless it needs no end.
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"--headless", "--frames", "1"}, {"--headless", "--frames", "1000000000"}, {"--headless", "--fights", "2"},
             {"--headless", "--help"}, {"--headless", "--version"}, {"--headless", "--check-content"},
             {"--seed", "18446744073709551615"}}) {
        std::string error;
        CommandLine::Parse(args, error);
        // Prints the whole argument list on a failure, as the rows have no names of their own.
        EXPECT_EQ(error, "") << ::testing::PrintToString(args);
    }
}
