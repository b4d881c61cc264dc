#pragma once
// Replay: everything needed to play one fight again, exactly — the build that recorded it,
// the fight's number and seed, the save it started from (every preference value), the game
// clock at its start, the time of each frame and the player's controls, kept as changes only.
//
// The controls are the five buttons of the on-screen layout (gas, brake, left, right, nitro):
// a change is "this button went down / up" in frame f of the fight, either before that frame's
// physics steps (a finger routed by the UI at the start of the frame) or in its update phase
// (the autopilot's or the keyboard's presses). Frames are counted from the fight's first
// frame (0). Frame times are runs of equal times, so a headless fight (all frames 1/60 s)
// keeps one run; a negative time is a frame of that much real time in which game time stood
// still (a fight played in a window and paused there). The press that starts the round
// (any press, read by the game manager) is kept as the frame that read it: 0 for headless
// fights, whose start press comes before their first frame.
//
// The file (Encode / Decode): the magic "CRASHMOOR-REPLAY", a format number, the payload's
// length, the payload, and the SHA-256 of all that. Decode never trusts the file: a wrong
// magic, an unknown format, a short file, a checksum that does not match or a payload that
// does not parse gives no replay and a one-line reason; it never throws or crashes. A
// replay from another build decodes, and Check() says why it cannot be played here.

#include "platform/core/Time.h"
#include "platform/prefs/PrefsBackend.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace Crashmoor {

struct ReplayButtonChange {
    enum class Phase : uint8_t { BeforePhysics = 0, Update = 1 };
    uint32_t frame = 0;      // frame of the fight, 0 = its first
    Phase phase = Phase::Update;
    uint8_t button = 0;      // a ControlButtonID value
    bool down = false;
    bool operator==(const ReplayButtonChange&) const = default;
};

struct ReplayFrameRun {
    uint32_t count = 0;
    double seconds = 0.0;
    bool operator==(const ReplayFrameRun&) const = default;
};

struct Replay {
    static constexpr char MAGIC[] = "CRASHMOOR-REPLAY"; // 16 characters, no terminator in files
    static constexpr uint32_t FORMAT = 2;
    // Files larger than this are not replays of one fight.
    static constexpr uint64_t MAX_FILE_BYTES = 16u << 20;

    std::string build;   // ThisBuild() of the recording binary
    int fight = 0;
    uint64_t seed = 0;
    Clock clock;         // the world clock when the fight began (before the menu opened for it)
    std::vector<PrefEntry> save;
    std::vector<ReplayFrameRun> frameTimes;
    std::vector<ReplayButtonChange> buttons;
    uint32_t startFrame = 0; // the fight frame whose update read the press that started the round
    std::string report;  // the report line the fight gave (headless fights), or ""

    // The identity of this binary: the version and the source revision it was built from.
    static std::string ThisBuild();

    uint64_t FrameCount() const;
    // Time of frame `frame` (the last run's time past the end); negative: a paused frame.
    double FrameSeconds(uint64_t frame) const;
    void AddFrame(double seconds);
    // A frame of `seconds` real time, with game time standing still when `paused`.
    void AddFrame(double seconds, bool paused) { AddFrame(paused && seconds > 0.0 ? -seconds : seconds); }
    static bool IsPausedFrame(double seconds) { return seconds < 0.0; }

    std::string Encode() const;
    static std::optional<Replay> Decode(const std::string& bytes, std::string& error);

    // Reads and decodes a file; the error names the file and what was wrong with it.
    static std::optional<Replay> Load(const std::filesystem::path& file, std::string& error);
    bool Save(const std::filesystem::path& file, std::string& error) const;
    // "" when this binary can play the replay, otherwise why not.
    std::string Check() const;
};

} // namespace Crashmoor
