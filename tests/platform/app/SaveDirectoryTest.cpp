/*
 * Checks which folder the saves go to and that it is ready for use. The choice is a function of
 * the command-line path and an environment lookup, so a table of fake environments can drive it
 * without touching the real one. The second test works on the directory that Application holds for
 * the whole process, and therefore has to set it again before it ends.
 */
#include "platform/app/Application.h"
#include "platform/app/SaveDirectory.h"
#include "platform/core/Log.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>

namespace Crashmoor {
namespace {

TEST(AppSaveDirectoryTest, ChoosesInOrder) {
    struct Case {
        std::filesystem::path commandLine;
        EnvLookup env;
        std::filesystem::path expected;
    };
    const auto all = FakeEnvironment({{"CRASHMOOR_SAVE_DIR", "/saves/env"}, {"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/p"}});
    const Case cases[] = {
        {"/saves/cli", all, "/saves/cli"},
        {"", all, "/saves/env"},
        {"", FakeEnvironment({{"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/p"}}), "/xdg/crashmoor"},
        {"", FakeEnvironment({{"HOME", "/home/p"}}), "/home/p/.local/share/crashmoor"},
        // A relative XDG_DATA_HOME is ignored; empty variables count as unset.
        {"", FakeEnvironment({{"XDG_DATA_HOME", "data"}, {"HOME", "/home/p"}}), "/home/p/.local/share/crashmoor"},
        {"", FakeEnvironment({{"CRASHMOOR_SAVE_DIR", ""}, {"XDG_DATA_HOME", "/xdg"}}), "/xdg/crashmoor"},
        {"", FakeEnvironment({}), "crashmoor-saves"},
    };
    for (const Case& c : cases) EXPECT_EQ(ResolveSaveDirectory(c.commandLine, c.env), c.expected);
}

TEST(AppSaveDirectoryTest, IsCreatedAndHoldsTheLog) {
    Testing::TempDir temp;
    // Neither level exists yet, so the missing parent has to be created as well.
    const auto dir = temp.Path() / "deep" / "saves";
    Application::SetSaveDirectory(dir);
    EXPECT_EQ(Application::SaveDirectory(), dir);
    EXPECT_TRUE(std::filesystem::is_directory(dir));

    Application::OpenLogFile();
    Log::Info("the log sits next to the saves");
    // The log is taken off the file before the file is read back.
    Log::SetFile("");
    std::ifstream log(dir / "crashmoor.log");
    std::string line;
    std::getline(log, line);
    EXPECT_EQ(line, "the log sits next to the saves");

    // A new --save-dir takes effect at once.
    Application::SetSaveDirectory(temp.Path() / "other");
    EXPECT_EQ(Application::SaveDirectory(), temp.Path() / "other");
    // Without this call, later tests would still have a save directory inside the temporary
    // folder, which is removed when this test ends.
    Application::SetSaveDirectory("");
}

} // namespace
} // namespace Crashmoor
