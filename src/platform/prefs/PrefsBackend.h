#pragma once
// PrefsBackend: where the preference store keeps its values between launches.
//
// PlayerPrefs owns exactly one backend and holds the working copy of every value in memory;
// the backend is read once, when it is installed (LoadAll), and written once per frame that
// changed something (Commit). A backend never sees a read. Each backend lives in one file of
// its own that opens with what it depends on and what it cannot do, so another platform's
// storage is a new file, not a change to the facade.
//
// Values are an int32, a 32-bit float or a string of arbitrary bytes (UTF-8 by convention,
// kept byte for byte, embedded '\0' included). The numbers of PrefKind are written to disk:
// never renumber them.
// Main thread only.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Crashmoor {

enum class PrefKind : int { Int = 1, Float = 2, String = 3 };

// The alternatives are in PrefKind order: index() + 1 is the kind.
using PrefValue = std::variant<int32_t, float, std::string>;

inline PrefKind KindOf(const PrefValue& value) { return static_cast<PrefKind>(value.index() + 1); }

struct PrefEntry {
    std::string key;
    PrefValue value;
};

// One key's change in a commit: its new value, or null when the key is deleted. The views
// stay valid for the duration of the Commit call only.
struct PrefChange {
    std::string_view key;
    const PrefValue* value = nullptr;
};

class PrefsBackend {
public:
    virtual ~PrefsBackend() = default;

    // Everything the store held when it was opened. Called once, right after opening.
    virtual std::vector<PrefEntry> LoadAll() = 0;

    // Applies one frame's changes as a single transaction: all of them or none. With
    // `deleteAllFirst` every stored key is removed before `changes` are applied. On failure
    // returns false with a one-line reason in `error`, and the stored values are as before.
    virtual bool Commit(bool deleteAllFirst, std::span<const PrefChange> changes, std::string& error) = 0;

    // Where the values go, for log lines ("memory", or the file's path).
    virtual std::string Describe() const = 0;

    // Whether the last failed Commit met something that passes by itself (another program's
    // lock): the store then retries on later frames before it reports the failure.
    virtual bool LastFailurePasses() const { return false; }
};

// Keeps nothing: every launch starts empty (or with `values`, as a read-only store that
// could be read but not written hands them over). MemoryPrefsBackend.cpp.
std::unique_ptr<PrefsBackend> MakeMemoryPrefsBackend(std::vector<PrefEntry> values = {});

// Opens the SQLite store at `file`, creating it and its folders when missing. A damaged file
// is moved aside (logged) and a fresh one started. A file that can be read but not written
// gives an in-memory backend holding its values (logged). Returns null, after logging why,
// when no usable file can be had here (the caller then keeps the session in memory).
// SqlitePrefsBackend.cpp.
std::unique_ptr<PrefsBackend> OpenSqlitePrefsBackend(const std::filesystem::path& file);

} // namespace Crashmoor
