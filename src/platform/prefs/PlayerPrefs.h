#pragma once
// PlayerPrefs: the player's saved settings and progress, as int, float and string values by key.
//
// What it is: a static store with a working copy of every value in memory, loaded once when a
// backend is opened, and one backend that keeps the values between launches (PrefsBackend.h:
// an SQLite file, or memory). Before anything is opened it behaves as the in-memory backend.
//
// Reads never reach the backend: Get*, HasKey look a string_view key up in the working copy
// without allocating (GetString allocates only to copy a value longer than the small-string
// buffer into its result). A Get of a missing key returns the default; so does a Get of a
// key that holds another kind, which is also logged once per key (what it holds, and the
// default used). Setting a key replaces its value and its kind.
//
// Writes change the working copy at once and mark the key dirty; setting the value a key
// already holds marks nothing. Commit writes every dirty key (upserts and deletes, and a
// pending DeleteAll) to the backend in ONE transaction. The engine commits at the end of each
// frame that wrote something (PreferenceStoreSystem) and at quit, so a killed game loses at
// most the frame it was in. A commit that fails (disk full, read-only) keeps the writes
// pending, logs one line until a commit succeeds again, and is retried at the next commit;
// a commit that met another program's lock is retried quietly for a few seconds of frames
// before that line is logged.
//
// Opening a file (OpenFile) creates its folders, checks the file, moves a damaged one aside
// with a logged message, and falls back to memory, logged, when the folder cannot be written:
// the game always runs. A store that can be read but not written is read, and the session
// plays on in memory from its values (logged once at open). Opening or switching backends first commits and closes the current
// one, and the working copy becomes what the new backend holds.
//
// Values: int is 32-bit, float is 32-bit (bit for bit, NaN aside), a string is any bytes kept
// exactly (UTF-8 by convention, '\0' and control characters included). Keys are any bytes.
// Main thread only. A frame that writes nothing costs one test and allocates nothing.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Crashmoor {

class PrefsBackend;
struct PrefEntry;

class PlayerPrefs {
public:
    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetInt(std::string_view key, int value);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static void SetFloat(std::string_view key, float value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static void SetString(std::string_view key, std::string_view value);

    // Whether the key holds a value of any kind.
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    // Writes the pending changes now (the same as Commit).
    static void Save();
    static bool HasPendingWrites();
    static void Commit();

    // The store's file inside a save folder (the application layer picks the folder).
    static std::filesystem::path FileIn(const std::filesystem::path& saveDir);
    // Uses the SQLite file (creating it and its folders). False when it had to fall back to
    // memory (logged; a read-only file's values are kept in memory); true also when a
    // damaged file was moved aside and a fresh one started.
    static bool OpenFile(const std::filesystem::path& file);
    // An empty store that keeps nothing (tests, and the state before anything is opened).
    static void UseMemory();
    // Any other backend (another platform's storage); its values become the working copy.
    static void UseBackend(std::unique_ptr<PrefsBackend> backend);
    // Commits, closes the backend, and returns to an empty in-memory store.
    static void Close();
    // Every value the store holds now (pending writes included), in key order: a picture
    // of the save, e.g. the one a replay starts from.
    static std::vector<PrefEntry> Entries();
    // Where values go, for messages: the file's path, or "memory".
    static std::string Location();
};

} // namespace Crashmoor
