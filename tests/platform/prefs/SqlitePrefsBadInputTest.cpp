// The preference file meets what a player's machine can throw at it: rows this game never
// writes, a read-only file, another program's lock, a full disk. Each case says what the
// game logs and what it reads back afterwards.
#include "platform/core/Log.h"
#include "PrefsTestSupport.h"

#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <chrono>
#include <thread>

using namespace Crashmoor;
using namespace Crashmoor::Testing;
namespace fs = std::filesystem;

namespace {

using PrefsBadInput = PrefsFolderTest;

// Works on a connection of its own, beside the game's store. A failed ASSERT leaves only this
// helper, not the test that called it.
void RunSql(const fs::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// The int under `key` as the file holds it, read with SQLite itself; nullopt when absent.
std::optional<long long> StoredInt(const fs::path& file, const char* key) {
    sqlite3* db = nullptr;
    // Read-only mode also keeps SQLite from creating a missing file. A file that cannot be opened,
    // or has no prefs table, gives nullopt just like an absent key, so a comparison with the
    // expected number fails.
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) return std::nullopt;
    sqlite3_stmt* row = nullptr;
    std::optional<long long> out;
    if (sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &row, nullptr) == SQLITE_OK) {
        // SQLITE_STATIC means SQLite keeps the pointer and makes no copy, so `key` must stay valid
        // until the statement is finalized. The length -1 reads up to the first NUL.
        sqlite3_bind_text(row, 1, key, -1, SQLITE_STATIC);
        if (sqlite3_step(row) == SQLITE_ROW) out = sqlite3_column_int64(row, 0);
    }
    // The statement has to go before the connection, because sqlite3_close refuses to close while
    // one is open. Finalizing a null statement, as after a failed prepare, does nothing.
    sqlite3_finalize(row);
    sqlite3_close(db);
    return out;
}

// A store holding PlayerMoney = 500, closed.
void MakeStoreWithCoins(const fs::path& file) {
    ASSERT_TRUE(PlayerPrefs::OpenFile(file));
    PlayerPrefs::SetInt("PlayerMoney", 500);
    // Close saves the pending write, as no Commit came before it, and lets go of the file, so the
    // caller may lock it, copy it, change its permissions or fork.
    PlayerPrefs::Close();
}

struct RowCase {
    // Also becomes the end of the test's name, where GoogleTest takes only letters, digits and
    // underscores.
    const char* name;
    const char* sql;      // puts the row in the store
    // A C string cannot carry the NUL of the NulInAKey case, so that case reads the empty key
    // instead. Its warning therefore has to come from opening the store, not from the read.
    const char* key;
    const char* read;     // "int", "float" or "string": how the game reads the key
    const char* message;  // a fragment of the one warning
    // The getters are called without a default, so a refused value reads as 0. 5000000000, for
    // example, is above the int32_t maximum of 2147483647 and must give 0, not a truncated number.
    const char* readBack; // the value the game reads, as text
    // GoogleTest finds this by argument lookup and prints the case's name in its output; otherwise
    // it would dump the bytes of the struct.
    friend void PrintTo(const RowCase& c, std::ostream* out) { *out << c.name; }
};

// Rows another build, a tool or a damaged sector could leave, read the way the game reads them.
const RowCase ROW_CASES[] = {
    {"Int64InAnIntRow", "INSERT INTO prefs VALUES('PlayerMoney', 1, 5000000000)", "PlayerMoney", "int",
     "is kept as a whole number (int) but holds the whole number 5000000000", "0"},
    {"TextInAnIntRow", "INSERT INTO prefs VALUES('PlayerLeague', 1, 'two')", "PlayerLeague", "int",
     "is kept as a whole number (int) but holds the text \"two\"", "0"},
    {"UnknownKind", "INSERT INTO prefs VALUES('Tutorial', 7, 1)", "Tutorial", "int",
     "has kind 7, which this game does not know", "0"},
    {"FloatWhereCoinsBelong", "INSERT INTO prefs VALUES('PlayerMoney', 2, 3.5)", "PlayerMoney", "int",
     "preference \"PlayerMoney\" holds a float (3.5) where the game reads a whole number; using 0", "0"},
    {"TextWhereAFloatBelongs", "INSERT INTO prefs VALUES('CameraAngle', 3, X'4869')", "CameraAngle", "float",
     "preference \"CameraAngle\" holds a text (\"Hi\") where the game reads a float; using 0", "0"},
    {"NulInAKey", "INSERT INTO prefs VALUES(CAST(X'506C6179657200' AS TEXT) || 'Money', 1, 'x')", "", "int",
     "preference \"Player\\x00Money\"", "0"},
};

class PrefsRows : public PrefsFolderTest, public ::testing::WithParamInterface<RowCase> {};

} // namespace

TEST_P(PrefsRows, NameTheKeyAndWhatItHoldsOnceAndReadAsTheDefault) {
    const RowCase& c = GetParam();
    // The first open creates the prefs table that the INSERT needs. The store is closed again
    // before the row goes in, so the game only meets the row at the next open.
    ASSERT_TRUE(PlayerPrefs::OpenFile(File()));
    PlayerPrefs::Close();
    RunSql(File(), c.sql);

    // Starts after the row is in place, so it holds just what the second open and the reads say.
    LogCapture log;
    ASSERT_TRUE(PlayerPrefs::OpenFile(File()));
    std::string value;
    // Three reads must still give one warning, whether it is logged while loading the row or at
    // the first read of the wrong kind.
    for (int read = 0; read < 3; ++read) {
        if (std::string(c.read) == "int") value = std::to_string(PlayerPrefs::GetInt(c.key));
        // Cast to int so that the text is "0" as in the table; std::to_string of the float would
        // give "0.000000".
        if (std::string(c.read) == "float") value = std::to_string(static_cast<int>(PlayerPrefs::GetFloat(c.key)));
        if (std::string(c.read) == "string") value = PlayerPrefs::GetString(c.key);
    }
    EXPECT_EQ(value, c.readBack);
    EXPECT_EQ(log.Count(c.message), 1u) << ::testing::PrintToString(log.Lines());
    for (const auto& line : log.Lines()) EXPECT_EQ(line.find('\0'), std::string::npos) << "escaped, not cut";

    PlayerPrefs::SetInt("other", 1); // the file is still the player's store
    PlayerPrefs::Close();
    // Read with SQLite from the closed file, so the bad row did not turn the store into one that
    // only lives in memory.
    EXPECT_EQ(StoredInt(File(), "other"), 1);
}

INSTANTIATE_TEST_SUITE_P(PrefsFiles, PrefsRows, ::testing::ValuesIn(ROW_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrefsBadInput, ReadOnlyFileIsKnownAtOpenAndThePlayerKeepsTheirProgressOnScreen) {
    // Root is needed to change user, and the change is needed because root may write a file
    // whatever its permission bits say.
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to run the game's side as another user (nobody)";
    MakeStoreWithCoins(File());
    fs::permissions(File(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    fs::permissions(Dir(), fs::perms::all); // the -shm companion can still be made
    // The child writes this as the other user, which the folder's open permissions allow.
    const fs::path report = Dir() / "child-report";

    // The game, as a player who may read the file but not write it.
    const int status = RunInChild([&] {
        // The group goes first, since a process that has given up root can no longer change it.
        // Real, effective and saved ids are all set, so the child cannot return to root.
        if (::setresgid(65534, 65534, 65534) != 0 || ::setresuid(65534, 65534, 65534) != 0) ::_exit(50);
        // One bit per failed check, because a failed EXPECT in the child would not reach the
        // parent's test result. An exit code of 12, for example, is 4 + 8: writes still pending
        // and the new value not read back.
        int code = 0;
        {
            LogCapture log;
            if (PlayerPrefs::OpenFile(File())) code |= 1;          // a fallback, not a store
            if (PlayerPrefs::GetInt("PlayerMoney") != 500) code |= 2; // the stored progress is shown
            PlayerPrefs::SetInt("PlayerMoney", 650);
            PlayerPrefs::Commit();
            if (PlayerPrefs::HasPendingWrites()) code |= 4; // plays on in memory
            if (PlayerPrefs::GetInt("PlayerMoney") != 650) code |= 8;
            PlayerPrefs::Close();
            // Counted after Close, so a second warning while closing would be caught as well.
            if (log.Count("cannot be written (") != 1) code |= 16;
            if (log.Lines().size() != 1) code |= 32; // one message, nothing at the first save
            WriteBytes(report, log.Lines().empty() ? "" : log.Lines().front());
        }
        ::_exit(code);
    });
    // A child that died from a signal has no exit code to look at, so it fails here.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the child's log: " << ReadBytes(report);
    // 500 and not 650: the child's later write stayed in its memory.
    EXPECT_EQ(StoredInt(File(), "PlayerMoney"), 500) << "the read-only file is left as it was";
}

TEST_F(PrefsBadInput, LockHeldForAMomentAtOpenIsWaitedFor) {
    MakeStoreWithCoins(File());
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(File().c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    // OpenFile below blocks the test's own thread while it waits, so another thread has to end the
    // transaction.
    std::thread release([other] {
        std::this_thread::sleep_for(std::chrono::milliseconds(600));
        sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    });
    LogCapture log;
    // The result is kept and checked only after the join. An ASSERT here could leave the function
    // while the thread is still joinable, and its destructor would then end the whole program.
    const bool opened = PlayerPrefs::OpenFile(File());
    // The thread still uses `other`, so the connection may be closed only after this.
    release.join();
    sqlite3_close(other);
    EXPECT_TRUE(opened) << ::testing::PrintToString(log.Lines());
    EXPECT_EQ(PlayerPrefs::GetInt("PlayerMoney"), 500);
    EXPECT_TRUE(log.Lines().empty()) << ::testing::PrintToString(log.Lines());
}

TEST_F(PrefsBadInput, CommitThatMeetsALockIsRetriedOnLaterFramesWithoutAWord) {
    MakeStoreWithCoins(File());
    ASSERT_TRUE(PlayerPrefs::OpenFile(File()));
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(File().c_str(), &other), SQLITE_OK);
    // Takes SQLite's write lock without writing anything. The store is already open, so it is the
    // commit that meets the lock, not the open.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    LogCapture log;
    PlayerPrefs::SetInt("PlayerMoney", 510);
    // Each call stands for one frame's commit. All 30 must return with the write still pending and
    // nothing logged.
    for (int frame = 0; frame < 30; ++frame) PlayerPrefs::Commit();
    EXPECT_TRUE(PlayerPrefs::HasPendingWrites()) << "the coins wait for the lock";
    EXPECT_TRUE(log.Lines().empty()) << ::testing::PrintToString(log.Lines());

    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    // One commit after the lock is gone is enough; no reopening is needed.
    PlayerPrefs::Commit();
    EXPECT_FALSE(PlayerPrefs::HasPendingWrites());
    PlayerPrefs::Close();
    EXPECT_EQ(StoredInt(File(), "PlayerMoney"), 510);
    EXPECT_TRUE(log.Lines().empty()) << ::testing::PrintToString(log.Lines());
}

TEST_F(PrefsBadInput, LockThatStaysIsReportedOnceAfterTheQuietRetries) {
    ASSERT_TRUE(PlayerPrefs::OpenFile(File()));
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(File().c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    LogCapture log;
    PlayerPrefs::SetInt("PlayerMoney", 1);
    // Long enough to use up the quiet retries, which the 30 commits of the test before must not
    // do. The commits that go on failing after the report must not repeat it.
    for (int frame = 0; frame < 400; ++frame) PlayerPrefs::Commit();
    EXPECT_EQ(log.Count("could not save preferences to " + File().string()), 1u) << ::testing::PrintToString(log.Lines());
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    // The lock is released just before, and closing is the only thing left that can save the
    // write.
    PlayerPrefs::Close();
    EXPECT_EQ(StoredInt(File(), "PlayerMoney"), 1) << "kept pending, and saved once the lock went";
}

TEST_F(PrefsBadInput, FullDiskWhenTheStoreIsCreatedSaysSoAndLeavesNoEmptyFile) {
    const fs::path disk = Dir() / "disk";
    fs::create_directories(disk);
    if (::mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=64k") != 0)
        GTEST_SKIP() << "needs root and a tmpfs mount to make a full disk (" << std::strerror(errno) << ")";
    // Unmounts on each way out of the test, and before the fixture's TearDown deletes the folder.
    // MNT_DETACH takes the mount out of the tree even if a file on it is still open.
    struct Unmount {
        fs::path at;
        ~Unmount() { ::umount2(at.c_str(), MNT_DETACH); }
    } unmount{disk};
    {
        std::ofstream filler(disk / "filler", std::ios::binary);
        const std::string block(4096, 'x');
        // Offers 64 * 4096 bytes = 256 KiB to a 64 KiB disk, so the stream fails on the way and
        // ends the loop.
        for (int i = 0; i < 64 && filler; ++i) filler.write(block.data(), static_cast<std::streamsize>(block.size()));
    }
    const fs::path file = PlayerPrefs::FileIn(disk);
    LogCapture log;
    EXPECT_FALSE(PlayerPrefs::OpenFile(file));
    EXPECT_EQ(log.Count("no space left on the device"), 1u) << ::testing::PrintToString(log.Lines());
    // The empty suffix is the store file itself. Together with the other three it covers what
    // SQLite may create beside a database.
    for (const char* suffix : {"", "-wal", "-shm", "-journal"})
        EXPECT_FALSE(fs::exists(file.string() + suffix)) << file.string() + suffix << " is left behind";
    PlayerPrefs::SetInt("PlayerMoney", 20); // the game plays on in memory
    EXPECT_EQ(PlayerPrefs::GetInt("PlayerMoney"), 20);
}

namespace {

// Fills the file system of `folder` until `leftBytes` (or less) are free.
void FillUntilFree(const fs::path& folder, uint64_t leftBytes) {
    struct statvfs fsInfo {};
    ASSERT_EQ(::statvfs(folder.c_str(), &fsInfo), 0);
    // f_bavail counts blocks of f_frsize bytes, so the product is the free space in bytes.
    const uint64_t free = static_cast<uint64_t>(fsInfo.f_bavail) * fsInfo.f_frsize;
    std::ofstream filler(folder / "filler", std::ios::binary);
    const std::string block(1024, 'x');
    // With 200 KiB free and 12 KiB to leave, this writes 188 blocks of 1 KiB. With 0 to leave it
    // goes on until the free space is used or a write fails.
    for (uint64_t written = 0; written + leftBytes < free && filler; written += block.size())
        filler.write(block.data(), static_cast<std::streamsize>(block.size()));
}

struct UnwritableCase {
    const char* name;
    const char* cause; // what the one message says
    bool asNobody;     // the game runs as a player who does not own the folder
    // Puts the good store `good` where the game will find it, in `saves`; false: skipped.
    bool (*place)(const fs::path& good, const fs::path& saves);
    friend void PrintTo(const UnwritableCase& c, std::ostream* out) { *out << c.name; }
};

// The 256 KiB leave room for a copy of the store and are still quick to fill. False, when the
// mount is refused, makes the test skip.
bool MountTmpfs(const fs::path& at) {
    fs::create_directories(at);
    return ::mount("tmpfs", at.c_str(), "tmpfs", 0, "size=256k") == 0;
}

const UnwritableCase UNWRITABLE_CASES[] = {
    {"ReadOnlyMount", "the file or its folder is read-only", false,
     [](const fs::path& good, const fs::path& saves) {
         fs::create_directories(saves);
         // It takes two calls because Linux ignores MS_RDONLY when the bind mount is made; only
         // the remount applies it. The folder stays writable under its own path, `good`.
         return ::mount(good.c_str(), saves.c_str(), nullptr, MS_BIND, nullptr) == 0 &&
                ::mount(nullptr, saves.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0;
     }},
    {"FolderWithoutWriteAccess", "the file or its folder is read-only", true,
     [](const fs::path& good, const fs::path& saves) {
         fs::copy(good, saves, fs::copy_options::recursive);
         fs::permissions(saves, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                    fs::perms::others_read | fs::perms::others_exec); // 0755, the player is not its owner
         // The parent is the test's own folder, where the child, as another user, has to write its
         // report.
         fs::permissions(saves.parent_path(), fs::perms::all);
         return true;
     }},
    {"DiskWithTwelveKilobytesFree", "no space left on the device", false,
     [](const fs::path& good, const fs::path& saves) {
         if (!MountTmpfs(saves)) return false;
         // Only the store file is copied, and before the filling, since afterwards there might be
         // no room for it.
         fs::copy(PlayerPrefs::FileIn(good), PlayerPrefs::FileIn(saves));
         FillUntilFree(saves, 12 * 1024);
         return true;
     }},
    {"FullDisk", "no space left on the device", false,
     [](const fs::path& good, const fs::path& saves) {
         if (!MountTmpfs(saves)) return false;
         fs::copy(PlayerPrefs::FileIn(good), PlayerPrefs::FileIn(saves));
         // Here not a single block is meant to stay free, and the message must be the same as with
         // 12 KiB left.
         FillUntilFree(saves, 0);
         return true;
     }},
};

class UnwritableStore : public PrefsFolderTest, public ::testing::WithParamInterface<UnwritableCase> {};

} // namespace

// A good store after a clean quit, where it can be read but not written: the game opens it
// read-only, plays on from what it holds and says why in one line.
TEST_P(UnwritableStore, IsReadAndPlayedOnWithTheCauseSaidOnce) {
    const UnwritableCase& c = GetParam();
    if (::geteuid() != 0) GTEST_SKIP() << "needs root for mounts and to run as another user";
    const fs::path good = Dir() / "good";
    const fs::path saves = Dir() / "saves";
    MakeStoreWithCoins(PlayerPrefs::FileIn(good));
    // Set up before `place`, so a bind mount whose remount then fails is undone too. Where nothing
    // was mounted, umount2 just returns an error, which is ignored.
    struct Unmount {
        fs::path at;
        ~Unmount() { ::umount2(at.c_str(), MNT_DETACH); }
    } unmount{saves};
    // Placed before the fork, so the child finds the mount or the copied folder ready.
    if (!c.place(good, saves)) GTEST_SKIP() << "cannot mount here (" << std::strerror(errno) << ")";
    const fs::path file = PlayerPrefs::FileIn(saves);
    // Lies beside `saves` and not in it, because nothing may be writable there.
    const fs::path report = Dir() / "child-report";

    const int status = RunInChild([&] {
        // Only the folder case has to give up root. A read-only mount and a full disk stop root as
        // well.
        if (c.asNobody && (::setresgid(65534, 65534, 65534) != 0 || ::setresuid(65534, 65534, 65534) != 0)) ::_exit(50);
        int code = 0;
        {
            LogCapture log;
            if (PlayerPrefs::OpenFile(file)) code |= 1;                // a fallback, not a store
            if (PlayerPrefs::GetInt("PlayerMoney") != 500) code |= 2; // what the file holds, not defaults
            PlayerPrefs::SetInt("PlayerMoney", 650);
            PlayerPrefs::Commit();
            if (PlayerPrefs::GetInt("PlayerMoney") != 650) code |= 4; // plays on in memory
            PlayerPrefs::Close();
            // The closing bracket is part of the search, so the cause must stand there exactly as
            // in the table with nothing added.
            if (log.Count(std::string("cannot be written (") + c.cause + ")") != 1) code |= 8;
            if (log.Lines().size() != 1) code |= 16;
            std::string lines;
            for (const auto& line : log.Lines()) lines += line + "\n";
            // Written whatever the checks gave, so the parent can show the log next to a failing
            // exit code.
            WriteBytes(report, lines);
        }
        ::_exit(code);
    });
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the game's log: " << ReadBytes(report);
    for (const char* suffix : {"-wal", "-shm"})
        EXPECT_FALSE(fs::exists(file.string() + suffix)) << file.string() + suffix << " is left behind";
    // Read as an unchanging file, so that reading makes no -shm beside it either.
    sqlite3* db = nullptr;
    const std::string uri = "file:" + file.string() + "?immutable=1";
    // SQLITE_OPEN_URI makes SQLite read the name as a URI, so that the immutable parameter is
    // obeyed and not taken as part of a file name.
    ASSERT_EQ(sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr), SQLITE_OK);
    sqlite3_stmt* row = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = 'PlayerMoney'", -1, &row, nullptr), SQLITE_OK);
    EXPECT_EQ(sqlite3_step(row), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(row, 0), 500) << "the file is left as it was";
    sqlite3_finalize(row);
    sqlite3_close(db);
}

INSTANTIATE_TEST_SUITE_P(PrefsFiles, UnwritableStore, ::testing::ValuesIn(UNWRITABLE_CASES),
                         [](const auto& info) { return std::string(info.param.name); });
