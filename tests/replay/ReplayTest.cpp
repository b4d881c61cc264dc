// Replays: a fight played back from its replay gives its report byte for byte; damaged,
// truncated and foreign files are refused with a message naming the file and the fault; the
// replays folder keeps the last ten.
#include "fight/HeadlessFights.h"
#include "lab/LabSave.h"
#include "launcher/GameLauncher.h"
#include "launcher/ReplayRunner.h"
#include "platform/core/Log.h"
#include "replay/Replay.h"
#include "replay/ReplayFolder.h"
#include "support/GameProcess.h"
#include "support/SessionFixture.h"
#include "support/TempDir.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <sys/mount.h>
#include <unistd.h>

#include <climits>
#include <cmath>

namespace Crashmoor::Testing {
namespace {

// Plays `fights` fights as `crashmoor --headless --fights` does (each in a fresh world), from
// the save `prepare` leaves, and keeps each fight's replay.
std::vector<Replay> PlayAndRecord(int fights, uint64_t seed, const std::function<void()>& prepare) {
    RegisterGameTypes();
    Resources::SetRoot(CRASHMOOR_SOURCE_CONTENT);
    // The order matters: first an empty store in memory, then the caches that may still hold
    // values from an earlier test, and last the save that prepare writes into the clean store.
    PlayerPrefs::UseMemory();
    Saves::TEST_ResetCaches();
    prepare();
    Application::SetPlaying(true);
    auto input = std::make_shared<ScriptedInput>();
    Input::Reset();
    // The backend is shared between Input, which the game reads, and the runner, which gets a
    // reference to the same object and drives the controls through it.
    Input::SetBackend(input);
    std::vector<Replay> replays;
    for (int i = 0; i < fights; ++i) {
        // A new world per fight, while the preferences live on outside the loop: the second fight
        // starts from whatever progress the first one saved.
        World world;
        GameLauncher::AddSystems(world);
        world.MakeCurrent();
        HeadlessFights runner(world, *input);
        // Fights are numbered from 1 and each has its own seed, so seed 71 gives 71 and 72. An
        // empty report ends the loop early, and the caller must check how many replays it got.
        if (runner.PlayFight(i + 1, seed + uint64_t(i)).empty()) break;
        replays.push_back(runner.LastReplay());
    }
    Input::Reset();
    return replays;
}

// Two fights from a save at the last round of league 0: the first ends the league, the
// second is played in the next league, and cars are wrecked and respawn in them.
TEST(ReplayFights, AReplayGivesItsFightsReportByteForByte) {
    auto lastRound = [] {
        LabSave::Prepare(0);
        // Stages count from 0, so 2 is the third and last round of the league.
        PlayerPrefs::SetInt(Saves::LEAGUE_STAGE_KEY, 2);
    };
    const std::vector<Replay> replays = PlayAndRecord(2, 71, lastRound);
    ASSERT_EQ(replays.size(), 2u);
    int deaths = 0;
    bool leagueChanged = false;
    for (const Replay& replay : replays) {
        const auto fight = nlohmann::json::parse(replay.report);
        for (const auto& p : fight["participants"]) deaths += p["deaths"].get<int>();
        leagueChanged |= fight["league_completed"].get<bool>();
        // The limit is 300 KiB, 307200 bytes, per replay.
        EXPECT_LT(replay.Encode().size(), 300u * 1024u) << "a replay of a full fight stays small";
        EXPECT_FALSE(replay.buttons.empty()) << "the autopilot's controls were recorded";
    }
    EXPECT_TRUE(leagueChanged);
    // Shows that the second replay was recorded after the league change, so playing it back needs
    // the save stored inside it and not the one prepared at the start.
    EXPECT_EQ(nlohmann::json::parse(replays[1].report)["league"].get<int>(), 1);
    EXPECT_GT(deaths, 0) << "the fights should include wrecks and respawns";

    // Played back in reverse order, each in a fresh world: nothing but the replay counts.
    for (size_t i = replays.size(); i-- > 0;) {
        std::string error;
        // Goes through the file format first, so anything the encoding lost would show up as a
        // different report.
        const Replay decoded = *Replay::Decode(replays[i].Encode(), error);
        const std::string again = ReplayRunner::Play(decoded, error);
        EXPECT_EQ(again, replays[i].report) << "fight " << i + 1 << ": " << error;
    }
    // Recording left the application in the playing state and playback used the shared
    // preferences; all three are put back for the tests that run later in this process.
    Application::SetPlaying(false);
    PlayerPrefs::UseMemory();
    Saves::TEST_ResetCaches();
}

// The whole road a player takes: fights with a save folder keep replays there, and
// `--headless --replay FILE --report -` prints the fight's own report line.
TEST(ReplayFights, TheCommandLinePlaysAKeptReplayAgain) {
    TempDir dir;
    const auto saves = dir.Path() / "saves";
    const auto report = dir.Path() / "report.jsonl";
    GameRun run = RunGame({"--headless", "--fights", "1", "--seed", "5", "--save-dir", saves.string(), "--report", report.string()},
                          dir.Path());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // The folder is derived from the save folder by the game's own rule, so the test looks where
    // the separate game process wrote.
    const auto kept = ReplayFolder(ReplayFolder::In(saves)).List();
    ASSERT_EQ(kept.size(), 1u);
    std::ifstream in(report);
    std::string line;
    std::getline(in, line);
    run = RunGame({"--headless", "--replay", kept[0].string(), "--report", "-"}, dir.Path());
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // getline removes the newline, so it is added back. Comparing the whole output also proves
    // that nothing else, such as a log line, is printed to standard output.
    EXPECT_EQ(run.out, line + "\n");
}

// A complete, valid replay that the tests below copy and then spoil in one place. Its 750 frames
// in 12.5 seconds agree with 60 frames a second, and its 102 frames have indices 0 to 101.
Replay SmallReplay() {
    Replay r;
    r.build = Replay::ThisBuild();
    r.fight = 3;
    r.seed = 99;
    r.clock.time = 12.5;
    r.clock.frameCount = 750;
    r.clock.accumulator = 0.0133;
    // One entry of each kind a preference can hold: whole number, float and text.
    r.save = {PrefEntry{"PlayerMoney", int32_t(250)}, PrefEntry{"Kafer:Engine", 0.5f}, PrefEntry{"LeagueRatingInfo", std::string("1;-1,5;")}};
    for (int i = 0; i < 100; ++i) r.AddFrame(1.0 / 60.0);
    r.AddFrame(0.02);
    r.AddFrame(0.02, true); // a frame the window stood paused in
    r.startFrame = 40;
    // Covers both phases, and a press and release of the same button on neighbouring frames. The
    // changes are in frame order and lie within the recorded frames.
    r.buttons = {{0, ReplayButtonChange::Phase::Update, 1, true}, {40, ReplayButtonChange::Phase::BeforePhysics, 4, true},
                 {41, ReplayButtonChange::Phase::Update, 4, false}};
    r.report = "{\"fight\":3}";
    return r;
}

TEST(ReplayFile, EncodesAndDecodesEveryField) {
    const Replay r = SmallReplay();
    std::string error;
    const auto back = Replay::Decode(r.Encode(), error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->build, r.build);
    EXPECT_EQ(back->fight, 3);
    EXPECT_EQ(back->seed, 99u);
    EXPECT_EQ(back->clock.time, 12.5);
    EXPECT_EQ(back->clock.frameCount, 750u);
    // Compared exactly, not within a tolerance: playback repeats a simulation, so a time rounded
    // on the way through the file could lead to a different fight.
    EXPECT_EQ(back->clock.accumulator, 0.0133);
    ASSERT_EQ(back->save.size(), 3u);
    // Comparing the variant checks the kind as well as the number, so a float that came back as a
    // whole number would fail.
    EXPECT_EQ(back->save[1].value, PrefValue(0.5f));
    EXPECT_EQ(back->save[2].value, PrefValue(std::string("1;-1,5;")));
    EXPECT_EQ(back->frameTimes, r.frameTimes);
    EXPECT_EQ(back->FrameCount(), 102u);
    EXPECT_EQ(back->FrameSeconds(100), 0.02);
    // The pause is part of the stored frame time itself, which is why the test function takes the
    // seconds and not a frame index.
    EXPECT_TRUE(Replay::IsPausedFrame(back->FrameSeconds(101)));
    EXPECT_EQ(back->startFrame, 40u);
    EXPECT_EQ(back->buttons, r.buttons);
    EXPECT_EQ(back->report, r.report);
    // An empty text means the replay can be played here; the build was taken from ThisBuild.
    EXPECT_EQ(back->Check(), "");
}

TEST(ReplayFile, DamagedOrTruncatedFilesAreRefusedWithTheReason) {
    const std::string good = SmallReplay().Encode();
    std::string flipped = good;
    // XOR with a non-zero value is certain to change the byte, while the length stays right, so
    // the checksum is what has to notice.
    flipped[good.size() / 2] ^= 0x20;
    std::string otherFormat = good;
    // Byte 16 lies in the header and holds the format number; the message must name the 9 found
    // there.
    otherFormat[16] = 9;
    struct Case {
        const char* what;
        std::string bytes;
        const char* reason;
    };
    // The cuts fall in different parts: 20 bytes end inside the header, half the file ends inside
    // the payload, and one byte less damages the checksum at the very end. Too long is as wrong as
    // too short.
    const Case cases[] = {
        {"empty", "", "not a replay"},
        {"another file", "PNG\r\n and so on, not ours", "not a replay"},
        {"header cut", good.substr(0, 20), "truncated"},
        {"payload cut", good.substr(0, good.size() / 2), "truncated"},
        {"checksum cut", good.substr(0, good.size() - 1), "truncated"},
        {"a byte changed", flipped, "checksum does not match"},
        {"bytes added", good + "xyz", "unexpected bytes"},
        {"other format", otherFormat, "format 9"},
    };
    TempDir dir;
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(Replay::Decode(c.bytes, error)) << c.what;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
        // Decode knows nothing of files, so its message gives just the reason; Load must add the
        // path, and does so for a file it cannot open as well.
        const auto file = dir.Write("bad.cmreplay", c.bytes);
        EXPECT_FALSE(Replay::Load(file, error)) << c.what;
        EXPECT_NE(error.find(file.string()), std::string::npos) << c.what << ": " << error;
    }
    std::string error;
    EXPECT_FALSE(Replay::Load(dir.Path() / "missing.cmreplay", error));
    EXPECT_NE(error.find("missing.cmreplay"), std::string::npos) << error;
}

// A payload whose checksum holds but whose contents lie (a count larger than the file, an
// unknown button): refused, never trusted.
TEST(ReplayFile, ContentsThatLieAreRefusedEvenWithAGoodChecksum) {
    Replay r = SmallReplay();
    // Frame 50 comes after the last change at 41 and before the end at 102, so the button number
    // is the one thing wrong. Encode writes it without objection and adds a matching checksum,
    // which brings Decode to its check of the contents.
    r.buttons.push_back({50, ReplayButtonChange::Phase::Update, 7, true});
    std::string error;
    EXPECT_FALSE(Replay::Decode(r.Encode(), error));
    EXPECT_NE(error.find("not a known button"), std::string::npos) << error;
    r = SmallReplay();
    r.frameTimes.clear();
    EXPECT_FALSE(Replay::Decode(r.Encode(), error));
    EXPECT_NE(error.find("no frames"), std::string::npos) << error;
    r = SmallReplay();
    // The last frame has index 101, so 102 is the first value out of range.
    r.startFrame = 102; // the round would start after the fight's last frame
    EXPECT_FALSE(Replay::Decode(r.Encode(), error));
    EXPECT_NE(error.find("starts after the last frame"), std::string::npos) << error;
}

TEST(ReplayFile, AReplayFromAnotherBuildIsRefused) {
    Replay r = SmallReplay();
    r.build = "crashmoor 0.0.1 (elsewhere)";
    EXPECT_NE(r.Check().find("recorded by crashmoor 0.0.1 (elsewhere)"), std::string::npos) << r.Check();
    TempDir dir;
    const auto file = dir.Write("old.cmreplay", r.Encode());
    const GameRun run = RunGame({"--headless", "--replay", file.string(), "--report", "-"}, dir.Path());
    // Exit code 2 stands for a replay that was refused, whether for its build or, further down,
    // for being cut short.
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find(file.string()), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("only in the build that recorded it"), std::string::npos) << run.err;
    // Output meant for a report must stay empty, so a script reading it cannot take a refusal for
    // a result.
    EXPECT_EQ(run.out, "");
    const auto truncated = dir.Write("cut.cmreplay", SmallReplay().Encode().substr(0, 40));
    const GameRun cut = RunGame({"--headless", "--replay", truncated.string(), "--report", "-"}, dir.Path());
    EXPECT_EQ(cut.exitCode, 2);
    // No signal means that the process ended by itself and did not crash on the 40-byte file.
    EXPECT_EQ(cut.signal, 0);
    EXPECT_NE(cut.err.find("cut.cmreplay is refused: truncated"), std::string::npos) << cut.err;
}

// A replay whose checksum and build are good but whose clock the game never runs (a step of
// a microsecond, billions of steps a frame): refused with the reason, never played.
TEST(ReplayFile, ClocksTheGameNeverRunsAreRefusedWithTheReason) {
    struct Case {
        const char* what;
        // A plain function pointer is enough, since the lambdas in the table capture nothing.
        void (*change)(Clock&);
        const char* reason;
    };
    // Each case changes one field of a good clock, and the reason quotes the bad value. The NaN
    // case stops before the number because its printed form depends on the library. NaN also
    // compares false with everything, so a check that merely looks for "too small" or "too large"
    // would let it through.
    const Case cases[] = {
        {"a microsecond step", [](Clock& c) { c.fixedDeltaTime = 1e-6f; }, "a physics step of 0.000001 s"},
        {"a step longer than a frame", [](Clock& c) { c.fixedDeltaTime = 5.0f; }, "a physics step of 5.000000 s"},
        {"a NaN step", [](Clock& c) { c.fixedDeltaTime = std::nanf(""); }, "a physics step of"},
        {"steps without end", [](Clock& c) { c.maxStepsPerFrame = INT32_MAX; }, "up to 2147483647 physics steps a frame"},
        {"no steps", [](Clock& c) { c.maxStepsPerFrame = 0; }, "up to 0 physics steps a frame"},
        {"frames of an hour", [](Clock& c) { c.maximumDeltaTime = 3600.0f; }, "a longest frame of 3600.000000 s"},
        {"a time scale of a million", [](Clock& c) { c.timeScale = 1e6f; }, "a time scale of 1000000"},
        {"a negative clock", [](Clock& c) { c.time = -5.0; }, "a clock reading of -5.000000 s"},
        {"an infinite clock", [](Clock& c) { c.fixedTime = INFINITY; }, "a clock reading of inf s"},
        {"a debt of many steps", [](Clock& c) { c.accumulator = 1000.0; }, "a physics time owed of 1000.000000 s"},
    };
    for (const Case& c : cases) {
        Replay r = SmallReplay();
        c.change(r.clock);
        std::string error;
        EXPECT_FALSE(Replay::Decode(r.Encode(), error)) << c.what;
        EXPECT_NE(error.find(std::string("its clock is not one this game runs: ") + c.reason), std::string::npos)
            << c.what << ": " << error;
    }

    // The same fault through the real program. One second cut into steps of a microsecond is a
    // million steps, and the step limit is raised so that it would not help. The refusal has to
    // come before the first frame, or the process would be busy for a very long time.
    Replay r = SmallReplay();
    r.clock.fixedDeltaTime = 1e-6f;
    r.clock.maxStepsPerFrame = INT32_MAX;
    r.frameTimes = {{4800, 1.0}};
    TempDir dir;
    const auto file = dir.Write("slow.cmreplay", r.Encode());
    const GameRun run = RunGame({"--headless", "--replay", file.string(), "--report", "-"}, dir.Path());
    EXPECT_EQ(run.exitCode, 2) << run.err;
    EXPECT_NE(run.err.find("slow.cmreplay is refused: its clock is not one this game runs: a physics step"),
              std::string::npos)
        << run.err;
}

// A replay that does not fit on the disk: the game plays on, and no half-written file stays.
TEST(ReplayFolderKeeping, AReplayThatDoesNotFitOnTheDiskLeavesNoPartialFile) {
    // Mounting needs privileges, so the test is skipped for ordinary users and wherever the mount
    // is forbidden.
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to mount a small disk";
    TempDir dir;
    const std::filesystem::path disk = dir.Path() / "disk";
    std::filesystem::create_directories(disk / "replays");
    if (::mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=16k") != 0) GTEST_SKIP() << "cannot mount a tmpfs here";
    // Declared after the TempDir and so destroyed before it: the disk is detached first and the
    // directory removed afterwards, also when the test ends early. MNT_DETACH works even while a
    // file on the disk is still open.
    struct Unmount {
        std::filesystem::path at;
        ~Unmount() { ::umount2(at.c_str(), MNT_DETACH); }
    } unmount{disk};
    // The mount hides the folder made above, so it is made again on the new disk, and before the
    // filler takes the remaining space.
    std::filesystem::create_directories(disk / "replays");
    {
        std::ofstream filler(disk / "filler", std::ios::binary);
        const std::string block(1024, 'x');
        // Writes 1 KiB blocks until the stream fails, which on a 16 KiB disk happens soon. The
        // surrounding block closes the file before the replay is tried.
        while (filler.write(block.data(), static_cast<std::streamsize>(block.size()))) {
        }
    }
    ReplayFolder folder(disk / "replays");
    LogCapture log;
    // Failure is reported by an empty path and one log line, not by an exception, so the game can
    // carry on after the fight.
    EXPECT_TRUE(folder.Keep(SmallReplay()).empty());
    EXPECT_EQ(log.Count("replays: cannot write the replay"), 1u) << ::testing::PrintToString(log.Lines());
    EXPECT_TRUE(std::filesystem::is_empty(disk / "replays")) << "a .part file is left behind";
}

TEST(ReplayFolderKeeping, KeepsTheLastTenOldestRemovedFirst) {
    TempDir dir;
    ReplayFolder folder(dir.Path() / "replays");
    // A leftover of an interrupted write, with the number of a fight that will be kept: it must be
    // removed without taking the finished file of the same number along.
    dir.Write("replays/fight-000004.cmreplay.part", "half a file");
    dir.Write("replays/notes.txt", "not a replay");
    Replay r = SmallReplay();
    // Thirteen replays with room for ten: fights 1, 2 and 3 are removed and 4 to 13 remain.
    for (int i = 1; i <= 13; ++i) {
        r.fight = i;
        EXPECT_FALSE(folder.Keep(r).empty());
    }
    const auto kept = folder.List();
    ASSERT_EQ(kept.size(), ReplayFolder::KEEP);
    // The list runs from oldest to newest. The numbers are padded to six digits, so the order of
    // the names agrees with the order of the fights.
    EXPECT_EQ(kept.front().filename(), "fight-000004.cmreplay");
    EXPECT_EQ(kept.back().filename(), "fight-000013.cmreplay");
    std::string error;
    // Reads the file as well, to show that the name and the fight stored inside belong together.
    EXPECT_EQ(Replay::Load(kept.front(), error)->fight, 4) << error;
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "replays/fight-000004.cmreplay.part"));
    // Files that are not replays neither count towards the ten nor get removed.
    EXPECT_TRUE(std::filesystem::exists(dir.Path() / "replays/notes.txt"));
}

} // namespace
} // namespace Crashmoor::Testing
