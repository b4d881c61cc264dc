/*
 * Turns a recorded fight into a checksummed byte string and back, and moves it to and from disk.
 * Encode writes the fields through Writer in one fixed order; Decode reads them back in that order
 * through Reader, whose kept first error lets parsing be judged once at the end. Save and Load
 * wrap the two with file handling, and the frame helpers work on runs of equal frame times.
 */
#include "replay/Replay.h"

#include "platform/app/Sha256.h"

#include <bit>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>

#ifndef CRASHMOOR_BUILD_ID
#define CRASHMOOR_BUILD_ID "unknown"
#endif

namespace Crashmoor {
namespace {

// The array's size counts the closing null, which files do not carry. The header is then 16 + 4 +
// 4 = 24 bytes.
constexpr size_t MAGIC_BYTES = sizeof(Replay::MAGIC) - 1;
constexpr size_t DIGEST_BYTES = 32;
constexpr size_t HEADER_BYTES = MAGIC_BYTES + 4 + 4;
constexpr uint8_t KNOWN_BUTTONS = 6; // ControlButtonID values 0 .. 5

// Builds bytes with the lowest byte of each number first, whatever the machine's own byte order.
// Floats go out as their bit patterns, so they return bit for bit.
class Writer {
public:
    void U8(uint8_t v) { _out.push_back(static_cast<char>(v)); }
    void U32(uint32_t v) {
        for (int i = 0; i < 4; ++i) U8(static_cast<uint8_t>(v >> (8 * i)));
    }
    void U64(uint64_t v) {
        for (int i = 0; i < 8; ++i) U8(static_cast<uint8_t>(v >> (8 * i)));
    }
    void F64(double v) { U64(std::bit_cast<uint64_t>(v)); }
    void F32(float v) { U32(std::bit_cast<uint32_t>(v)); }
    // Seven bits per byte, lowest first, with the top bit set on each byte but the last: 300
    // becomes 0xAC 0x02, and a value below 128 takes one byte.
    void Var(uint64_t v) {
        while (v >= 0x80) {
            U8(static_cast<uint8_t>(v | 0x80));
            v >>= 7;
        }
        U8(static_cast<uint8_t>(v));
    }
    void Str(const std::string& s) {
        Var(s.size());
        _out += s;
    }
    std::string& Bytes() { return _out; }

private:
    std::string _out;
};

// Reads the payload; the first problem stops it and is kept (later reads return zeros).
class Reader {
public:
    explicit Reader(std::string_view bytes) : _in(bytes) {}
    bool Ok() const { return _error.empty(); }
    const std::string& Error() const { return _error; }
    // Later failures are only consequences of the first, so they do not overwrite it. Adding the
    // header's size makes the position count from the start of the file.
    void Fail(const std::string& what) {
        if (_error.empty()) _error = what + " (at byte " + std::to_string(HEADER_BYTES + _at) + ")";
    }
    // _at never passes the end, so the subtraction cannot wrap; adding n to _at instead could
    // overflow for a huge n.
    bool Need(size_t n, const char* what) {
        if (!Ok()) return false;
        if (_in.size() - _at < n) {
            Fail(std::string("the payload ends inside ") + what);
            return false;
        }
        return true;
    }
    uint8_t U8(const char* what) {
        if (!Need(1, what)) return 0;
        return static_cast<uint8_t>(_in[_at++]);
    }
    uint32_t U32(const char* what) {
        if (!Need(4, what)) return 0;
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v |= uint32_t(uint8_t(_in[_at++])) << (8 * i);
        return v;
    }
    uint64_t U64(const char* what) {
        if (!Need(8, what)) return 0;
        uint64_t v = 0;
        for (int i = 0; i < 8; ++i) v |= uint64_t(uint8_t(_in[_at++])) << (8 * i);
        return v;
    }
    double F64(const char* what) { return std::bit_cast<double>(U64(what)); }
    float F32(const char* what) { return std::bit_cast<float>(U32(what)); }
    uint64_t Var(const char* what) {
        uint64_t v = 0;
        // Shifts run 0, 7 .. 63, so ten bytes are the most a number may take; a tenth byte that
        // still announces another one is refused.
        for (int shift = 0; shift < 64; shift += 7) {
            const uint8_t b = U8(what);
            if (!Ok()) return 0;
            v |= uint64_t(b & 0x7f) << shift;
            if (!(b & 0x80)) return v;
        }
        Fail(std::string("an overlong number in ") + what);
        return 0;
    }
    // A count of items of at least `itemBytes` each: never more than the bytes left allow.
    uint64_t Count(const char* what, size_t itemBytes) {
        const uint64_t n = Var(what);
        // Dividing the bytes left avoids the overflow that n * itemBytes could have. With 20 bytes
        // left and 9-byte items, 2 passes and 3 is refused.
        if (Ok() && itemBytes > 0 && n > (_in.size() - _at) / itemBytes) {
            Fail(std::string("a count of ") + std::to_string(n) + " " + what + " that the file cannot hold");
            return 0;
        }
        return n;
    }
    std::string Str(const char* what) {
        const uint64_t n = Count(what, 1);
        if (!Need(n, what)) return {};
        std::string s(_in.substr(_at, n));
        _at += n;
        return s;
    }
    bool AtEnd() const { return _at == _in.size(); }

private:
    std::string_view _in;
    size_t _at = 0;
    std::string _error;
};

// What is wrong with a recorded clock, measured against the ranges the game runs its clocks
// in; "" when nothing is. A clock outside them could make one frame take millions of
// physics steps.
std::string ClockProblem(const Clock& c) {
    const auto seconds = [](double v) { return std::to_string(v) + " s"; };
    // A negated range check, because comparisons with NaN are false: NaN is reported here, where a
    // test for "too small or too large" would let it through. The floating-point checks below do
    // the same.
    if (!(c.fixedDeltaTime >= Clock::MIN_FIXED_DELTA_TIME && c.fixedDeltaTime <= Clock::MAX_FIXED_DELTA_TIME))
        return "a physics step of " + seconds(c.fixedDeltaTime) + " (this game steps " +
               seconds(Clock::MIN_FIXED_DELTA_TIME) + " to " + seconds(Clock::MAX_FIXED_DELTA_TIME) + ")";
    if (c.maxStepsPerFrame < 1 || c.maxStepsPerFrame > Clock::MAX_STEPS_PER_FRAME)
        return "up to " + std::to_string(c.maxStepsPerFrame) + " physics steps a frame (this game takes 1 to " +
               std::to_string(Clock::MAX_STEPS_PER_FRAME) + ")";
    if (!(c.maximumDeltaTime > 0.0f && c.maximumDeltaTime <= Clock::MAX_MAXIMUM_DELTA_TIME))
        return "a longest frame of " + seconds(c.maximumDeltaTime) + " (this game gives frames up to " +
               seconds(Clock::MAX_MAXIMUM_DELTA_TIME) + ")";
    if (!(c.timeScale >= 0.0f && c.timeScale <= Clock::MAX_TIME_SCALE))
        return "a time scale of " + std::to_string(c.timeScale) + " (this game runs 0 to " +
               std::to_string(Clock::MAX_TIME_SCALE) + ")";
    for (const double t : {c.time, c.unscaledTime, c.fixedTime})
        if (!(t >= 0.0 && std::isfinite(t))) return "a clock reading of " + seconds(t);
    if (!(c.accumulator >= 0.0 && c.accumulator <= c.fixedDeltaTime))
        return "a physics time owed of " + seconds(c.accumulator) + " (less than one step in this game)";
    return "";
}

} // namespace

std::string Replay::ThisBuild() { return std::string("crashmoor ") + CRASHMOOR_VERSION + " (" + CRASHMOOR_BUILD_ID + ")"; }

uint64_t Replay::FrameCount() const {
    uint64_t n = 0;
    for (const ReplayFrameRun& r : frameTimes) n += r.count;
    return n;
}

// Walks the runs, taking each one's length off the index: with runs of 3 and 2 frames, frame 4
// becomes frame 1 of the second run. With no runs the answer is 1/60 s.
double Replay::FrameSeconds(uint64_t frame) const {
    for (const ReplayFrameRun& r : frameTimes) {
        if (frame < r.count) return r.seconds;
        frame -= r.count;
    }
    return frameTimes.empty() ? 1.0 / 60.0 : frameTimes.back().seconds;
}

// Only exactly equal times share a run, so the value read back is the one recorded. A paused frame
// is negative and therefore never joins a running frame of the same length.
void Replay::AddFrame(double seconds) {
    if (!frameTimes.empty() && frameTimes.back().seconds == seconds) ++frameTimes.back().count;
    else frameTimes.push_back(ReplayFrameRun{1, seconds});
}

// The field order is the file format: changing it needs the same change in Decode and a new
// FORMAT. The payload gets its own Writer because its length stands ahead of it in the file.
std::string Replay::Encode() const {
    Writer p;
    p.Str(build);
    p.U32(static_cast<uint32_t>(fight));
    p.U64(seed);
    p.F64(clock.time);
    p.F64(clock.unscaledTime);
    p.F64(clock.fixedTime);
    p.F64(clock.accumulator);
    p.U64(clock.frameCount);
    p.F32(clock.timeScale);
    p.F32(clock.fixedDeltaTime);
    p.F32(clock.maximumDeltaTime);
    p.U32(static_cast<uint32_t>(clock.maxStepsPerFrame));
    p.Var(save.size());
    for (const PrefEntry& e : save) {
        p.Str(e.key);
        p.U8(static_cast<uint8_t>(KindOf(e.value)));
        if (const auto* i = std::get_if<int32_t>(&e.value)) p.U32(static_cast<uint32_t>(*i));
        else if (const auto* f = std::get_if<float>(&e.value)) p.F32(*f);
        else p.Str(std::get<std::string>(e.value));
    }
    p.Var(frameTimes.size());
    for (const ReplayFrameRun& r : frameTimes) {
        p.Var(r.count);
        p.F64(r.seconds);
    }
    p.Var(buttons.size());
    uint32_t lastFrame = 0;
    for (const ReplayButtonChange& c : buttons) {
        // Only the distance to the previous change is stored, so the list must be in frame order.
        // Frames 10, 10 and 250 are written as 10, 0 and 240.
        p.Var(c.frame - lastFrame);
        lastFrame = c.frame;
        // Bit 0 is down, bits 1 to 3 the button, bit 4 the phase: button 2 pressed in the Update
        // phase gives 0x10 | 0x04 | 0x01 = 0x15.
        p.U8(static_cast<uint8_t>((static_cast<uint8_t>(c.phase) << 4) | (c.button << 1) | (c.down ? 1 : 0)));
    }
    p.Var(startFrame);
    p.Str(report);

    Writer file;
    file.Bytes().append(MAGIC, MAGIC_BYTES);
    file.U32(FORMAT);
    file.U32(static_cast<uint32_t>(p.Bytes().size()));
    file.Bytes() += p.Bytes();
    const Sha256::Digest digest = Sha256::Of(file.Bytes());
    file.Bytes().append(reinterpret_cast<const char*>(digest.data()), digest.size());
    // Bytes() returns a reference, so without the move the whole file would be copied.
    return std::move(file.Bytes());
}

std::optional<Replay> Replay::Decode(const std::string& bytes, std::string& error) {
    error.clear();
    if (bytes.size() < MAGIC_BYTES || std::memcmp(bytes.data(), MAGIC, MAGIC_BYTES) != 0) {
        error = "not a replay (it does not begin with " + std::string(MAGIC) + ")";
        return std::nullopt;
    }
    if (bytes.size() < HEADER_BYTES) {
        error = "truncated: " + std::to_string(bytes.size()) + " bytes, shorter than a replay's header";
        return std::nullopt;
    }
    Reader header(std::string_view(bytes).substr(MAGIC_BYTES, 8));
    const uint32_t format = header.U32("the format");
    const uint32_t length = header.U32("the length");
    // Tested before the length and the checksum, since another format may lay those out
    // differently and would be reported as damaged.
    if (format != FORMAT) {
        error = "replay format " + std::to_string(format) + ", this build reads format " + std::to_string(FORMAT);
        return std::nullopt;
    }
    // Summed in 64 bits so that a length near the 32-bit limit cannot wrap. A 100-byte payload
    // makes a file of 24 + 100 + 32 = 156 bytes, and the size must match exactly.
    const uint64_t expected = uint64_t(HEADER_BYTES) + length + DIGEST_BYTES;
    if (bytes.size() < expected) {
        error = "truncated: " + std::to_string(bytes.size()) + " bytes of the " + std::to_string(expected) + " its header announces";
        return std::nullopt;
    }
    if (bytes.size() > expected) {
        error = "damaged: " + std::to_string(bytes.size() - expected) + " unexpected bytes after the end of the replay";
        return std::nullopt;
    }
    const Sha256::Digest digest = Sha256::Of(std::string_view(bytes).substr(0, HEADER_BYTES + length));
    if (std::memcmp(digest.data(), bytes.data() + HEADER_BYTES + length, DIGEST_BYTES) != 0) {
        error = "damaged: its checksum does not match its contents";
        return std::nullopt;
    }

    Reader in(std::string_view(bytes).substr(HEADER_BYTES, length));
    Replay r;
    r.build = in.Str("the build");
    r.fight = static_cast<int>(in.U32("the fight number"));
    r.seed = in.U64("the seed");
    r.clock.time = in.F64("the clock");
    r.clock.unscaledTime = in.F64("the clock");
    r.clock.fixedTime = in.F64("the clock");
    r.clock.accumulator = in.F64("the clock");
    r.clock.frameCount = in.U64("the clock");
    r.clock.timeScale = in.F32("the clock");
    r.clock.fixedDeltaTime = in.F32("the clock");
    r.clock.maximumDeltaTime = in.F32("the clock");
    r.clock.maxStepsPerFrame = static_cast<int>(in.U32("the clock"));
    // The smallest entry is three bytes: an empty key's length, the kind and an empty string's
    // length.
    const uint64_t entries = in.Count("save values", 3);
    for (uint64_t i = 0; i < entries && in.Ok(); ++i) {
        PrefEntry e;
        e.key = in.Str("a save key");
        const uint8_t kind = in.U8("a save value");
        if (kind == static_cast<uint8_t>(PrefKind::Int)) e.value = static_cast<int32_t>(in.U32("a save value"));
        else if (kind == static_cast<uint8_t>(PrefKind::Float)) e.value = in.F32("a save value");
        else if (kind == static_cast<uint8_t>(PrefKind::String)) e.value = in.Str("a save value");
        else in.Fail("save value " + std::to_string(i) + " has unknown kind " + std::to_string(kind));
        r.save.push_back(std::move(e));
    }
    // At least one byte of count and eight of time per run.
    const uint64_t runs = in.Count("frame-time runs", 9);
    for (uint64_t i = 0; i < runs && in.Ok(); ++i) {
        ReplayFrameRun run;
        run.count = static_cast<uint32_t>(in.Var("a frame-time run"));
        run.seconds = in.F64("a frame-time run");
        // Negative times are paused frames, so the range runs down to -1; NaN is refused too.
        if (in.Ok() && !(run.seconds >= -1.0 && run.seconds <= 1.0)) in.Fail("a frame time of " + std::to_string(run.seconds) + " s");
        r.frameTimes.push_back(run);
    }
    const uint64_t changes = in.Count("button changes", 2);
    uint64_t frame = 0;
    for (uint64_t i = 0; i < changes && in.Ok(); ++i) {
        // Undoes the distances written by Encode. The sum is kept in 64 bits so that the test
        // below can see a frame number too big for the 32-bit field.
        frame += in.Var("a button change");
        const uint8_t packed = in.U8("a button change");
        ReplayButtonChange c;
        c.frame = static_cast<uint32_t>(frame);
        c.phase = static_cast<ReplayButtonChange::Phase>(packed >> 4);
        c.button = static_cast<uint8_t>((packed >> 1) & 7);
        c.down = (packed & 1) != 0;
        // The three button bits can also hold 6 and 7, and the phase bits 2 to 15. The casts above
        // come first, but a failure here discards the whole replay.
        if (in.Ok() && ((packed >> 4) > 1 || c.button >= KNOWN_BUTTONS || frame > UINT32_MAX))
            in.Fail("button change " + std::to_string(i) + " is not a known button or phase");
        r.buttons.push_back(c);
    }
    const uint64_t start = in.Var("the start frame");
    r.startFrame = static_cast<uint32_t>(start);
    if (in.Ok() && start > UINT32_MAX) in.Fail("a start frame of " + std::to_string(start));
    r.report = in.Str("the report");
    if (in.Ok() && !in.AtEnd()) in.Fail("unexpected bytes after the report");
    if (in.Ok() && r.frameTimes.empty()) in.Fail("no frames");
    if (in.Ok() && r.startFrame > 0 && r.startFrame >= r.FrameCount()) in.Fail("the round starts after the last frame");
    if (!in.Ok()) {
        error = "damaged: " + in.Error();
        return std::nullopt;
    }
    // Worded apart from damage: the bytes are intact here, but the values lie outside this game's
    // clock ranges.
    if (std::string problem = ClockProblem(r.clock); !problem.empty()) {
        error = "its clock is not one this game runs: " + problem;
        return std::nullopt;
    }
    return r;
}

std::optional<Replay> Replay::Load(const std::filesystem::path& file, std::string& error) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    if (ec) {
        error = "replay " + file.string() + " cannot be read: " + ec.message();
        return std::nullopt;
    }
    // The size is asked before opening, so an oversized file is refused without being read into
    // memory.
    if (size > MAX_FILE_BYTES) {
        error = "replay " + file.string() + " is refused: " + std::to_string(size) + " bytes is too large for a replay";
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The buffer iterators do not set the stream's own flags, so this catches a file that failed
    // to open; one that ends early fails Decode's size check.
    if (!in && !in.eof()) {
        error = "replay " + file.string() + " cannot be read";
        return std::nullopt;
    }
    std::string why;
    auto replay = Decode(bytes, why);
    if (!replay) error = "replay " + file.string() + " is refused: " + why;
    return replay;
}

bool Replay::Save(const std::filesystem::path& file, std::string& error) const {
    const std::string bytes = Encode();
    // Written beside, then renamed: a crash mid-write never leaves half a replay under the name.
    std::filesystem::path partial = file;
    // += extends the file name itself, "a.replay" becoming "a.replay.part", so the rename stays
    // within one directory.
    partial += ".part";
    std::error_code ec;
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.close(); // the last bytes reach the disk here, or fail to (a full disk)
        // Stream errors stick, so this one test covers opening, writing and closing.
        if (!out) {
            // Read at once, because building the message or removing the file may change errno.
            const int cause = errno;
            error = "cannot write the replay " + partial.string() + (cause ? ": " + std::generic_category().message(cause) : "");
            std::filesystem::remove(partial, ec); // half a replay is no replay
            return false;
        }
    }
    std::filesystem::rename(partial, file, ec);
    if (ec) {
        // The message is built before the removal, which overwrites ec.
        error = "cannot write the replay " + file.string() + ": " + ec.message();
        std::filesystem::remove(partial, ec);
        return false;
    }
    return true;
}

// The whole strings must be equal, so the same version built with another id is refused as well.
std::string Replay::Check() const {
    if (build != ThisBuild())
        return "it was recorded by " + build + " and this is " + ThisBuild() + "; a replay plays only in the build that recorded it";
    return "";
}

} // namespace Crashmoor
