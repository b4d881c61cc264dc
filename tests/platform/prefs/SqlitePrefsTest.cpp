// The SQLite preference file: what reaches the disk, across processes and kills, damaged files,
// an unwritable folder and a full disk.
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/prefs/PreferenceStoreSystem.h"
#include "PrefsTestSupport.h"

#include <sqlite3.h>
#include <sys/resource.h>

#include <csignal>
#include <optional>
#include <cstdio>
#include <regex>

using namespace Crashmoor;
using namespace Crashmoor::Testing;
namespace fs = std::filesystem;

namespace {

// The damage tests build a broken file, open the preference store on it and compare what was moved
// aside with the bytes taken beforehand. The other tests write through PlayerPrefs, then read back
// after a reopen, in another process or through SQLite directly. PlayerPrefs is one set of static
// calls, so a helper that opens a store closes it before the file's bytes are changed or compared.
// Where the writer must end without closing, it runs in a child process, whose exit code or signal
// tells the parent how far it got.
constexpr double PREFS_FRAME = 1.0 / 60.0;

// A store holding `count` string values under key.00000, key.00001, ..., closed (checkpointed).
void MakeStore(const fs::path& file, int count) {
    // A failed ASSERT here leaves only this helper, not the test that called it, so the damage
    // test asks HasFatalFailure before going on.
    ASSERT_TRUE(PlayerPrefs::OpenFile(file));
    char key[32];
    for (int n = 0; n < count; ++n) {
        std::snprintf(key, sizeof key, "key.%05d", n);
        PlayerPrefs::SetString(key, "a value long enough to spread the keys over many pages of the file");
    }
    // Closing puts every value into the main file, which the damage cases then cut or overwrite.
    // Left in a -wal file, the values would escape the damage.
    PlayerPrefs::Close();
}

// Works on the file with a plain SQLite connection, past all checks of PlayerPrefs. The file is
// created if absent, which the cases that do not call MakeStore first rely on.
void RunSql(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// The fragments must all occur in one line, in any order; found in two different lines they do not
// count.
bool SomeLineHasAll(const LogCapture& log, std::initializer_list<std::string> fragments) {
    for (const std::string& line : log.Lines()) {
        bool all = true;
        for (const std::string& f : fragments) all = all && line.find(f) != std::string::npos;
        if (all) return true;
    }
    return false;
}

// A plain function pointer, so the lambdas in the table cannot capture; everything they need comes
// from the path. PrintTo makes GoogleTest show the case name instead of raw bytes.
struct DamageCase {
    const char* name;
    void (*make)(const fs::path& file);
    friend void PrintTo(const DamageCase& c, std::ostream* out) { *out << c.name; }
};

const DamageCase DAMAGE_CASES[] = {
    {"GarbageBytes",
     [](const fs::path& file) {
         // An SQLite database starts with a fixed header text. These 13,800 bytes do not, so they
         // cannot pass for one at any page.
         std::string bytes;
         for (int n = 0; n < 300; ++n) bytes += "not a database, the remains of a broken save; ";
         WriteBytes(file, bytes);
     }},
    {"TruncatedDatabase",
     [](const fs::path& file) {
         MakeStore(file, 2000);
         // The header at the start survives, but half of the pages that it and the tree refer to
         // are gone.
         fs::resize_file(file, fs::file_size(file) / 2);
     }},
    {"DamagedMiddlePage",
     [](const fs::path& file) {
         MakeStore(file, 2000);
         std::string bytes = ReadBytes(file);
         // With more than eight pages, the fifth is certain to exist and to lie inside the file.
         ASSERT_GT(bytes.size(), 8u * 4096u);
         // SQLite counts pages from 1, so bytes 16384 to 20479 are page 5. Page 1, with the header
         // and the schema, stays whole, so the file still looks like a database at first glance.
         std::fill(bytes.begin() + 4 * 4096, bytes.begin() + 5 * 4096, '\xA5');
         WriteBytes(file, bytes);
     }},
    {"DamagedFreeList", // no read touches it: only the check at open finds it
     [](const fs::path& file) {
         MakeStore(file, 2000);
         ASSERT_TRUE(PlayerPrefs::OpenFile(file));
         PlayerPrefs::DeleteAll(); // the pages go to the free list
         PlayerPrefs::SetInt("coins", 1);
         PlayerPrefs::Close();
         std::string bytes = ReadBytes(file);
         // The step through unsigned char matters: a byte of 0x80 or more in a signed char would
         // widen to a number with its high bits set and spoil the sum below.
         const auto at = [&](size_t i) { return static_cast<uint32_t>(static_cast<unsigned char>(bytes[i])); };
         // The header stores this page number in four bytes, highest first: 0, 0, 1, 2 would be
         // page 258.
         const uint32_t trunk = at(32) << 24 | at(33) << 16 | at(34) << 8 | at(35); // first free-list page
         // Zero would mean an empty free list, leaving nothing to damage and making trunk - 1 wrap
         // around; page 1 holds the header.
         ASSERT_GT(trunk, 1u);
         // Page n starts at byte (n - 1) * 4096, so a trunk of 3 overwrites bytes 8192 to 12287.
         std::fill(bytes.begin() + (trunk - 1) * 4096, bytes.begin() + trunk * 4096, '\xA5');
         WriteBytes(file, bytes);
     }},
    {"SomeoneElsesDatabase", [](const fs::path& file) { RunSql(file, "CREATE TABLE scores(name TEXT, points INTEGER)"); }},
    {"PlantedTrigger", // would pay coins behind the game's back at its next save
     [](const fs::path& file) {
         MakeStore(file, 10);
         // MakeStore writes no PlayerMoney row, so the trigger has nothing to change yet. Its
         // presence in the schema alone must be enough to turn the file down.
         RunSql(file, "CREATE TRIGGER pay AFTER UPDATE ON prefs BEGIN "
                      "UPDATE prefs SET value = 2147483647 WHERE key = 'PlayerMoney'; END");
     }},
    {"ViewBesideTheTable",
     [](const fs::path& file) {
         MakeStore(file, 10);
         // The prefs table and its rows are intact in this case and the next two; only the
         // additional schema entry sets the file apart from a good one.
         RunSql(file, "CREATE VIEW money AS SELECT value FROM prefs WHERE key = 'PlayerMoney'");
     }},
    {"TableBesideTheTable",
     [](const fs::path& file) {
         MakeStore(file, 10);
         RunSql(file, "CREATE TABLE scores(name TEXT, points INTEGER)");
     }},
    {"IndexOnTheTable",
     [](const fs::path& file) {
         MakeStore(file, 10);
         RunSql(file, "CREATE INDEX by_value ON prefs(value)");
     }},
    {"PrefsTableOfAnotherShape",
     [](const fs::path& file) {
         // The table has the right name and even a key.00001 row, but no kind column. The row
         // would show up in the test's HasKey check if the file were accepted.
         RunSql(file, "CREATE TABLE prefs(key TEXT PRIMARY KEY, value TEXT); INSERT INTO prefs VALUES('key.00001', 'x')");
     }},
};

class PrefsDamage : public PrefsFolderTest, public ::testing::WithParamInterface<DamageCase> {};

// Lowers the largest file this process may write, as a full disk would; SIGXFSZ is ignored so
// the write fails instead of ending the process.
class FileSizeLimit {
public:
    // Only the soft limit is lowered. The hard one stays, since a process without privileges could
    // not raise it again in the destructor.
    explicit FileSizeLimit(rlim_t bytes) {
        _oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &_old);
        rlimit limit = _old;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    // The limit goes first and the handler second; the other way round, a write in between could
    // end the process with SIGXFSZ.
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &_old);
        std::signal(SIGXFSZ, _oldHandler);
    }

private:
    rlimit _old{};
    void (*_oldHandler)(int) = nullptr;
};

using PrefsFile = PrefsFolderTest;
using PrefsProcess = PrefsFolderTest;

} // namespace

TEST_P(PrefsDamage, FileIsMovedAsideAndTheGameStartsFromDefaults) {
    GetParam().make(File());
    if (HasFatalFailure()) return;
    // Taken before the open, which moves the file away and puts a fresh one under the same name.
    const std::string damaged = ReadBytes(File());

    LogCapture log;
    ASSERT_TRUE(PlayerPrefs::OpenFile(File())) << "a fresh file replaces the damaged one";
    EXPECT_FALSE(PlayerPrefs::HasKey("key.00001"));
    // The DamagedFreeList store held coins = 1, so getting the default back shows that nothing was
    // carried over from it.
    EXPECT_EQ(PlayerPrefs::GetInt("coins", -1), -1);

    const auto moved = MovedStores();
    // An ASSERT, because the lines below index moved[0].
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_TRUE(std::regex_match(moved[0].filename().string(), std::regex(R"(prefs\.sqlite\.corrupt-\d{8}-\d{6})")))
        << moved[0];
    // Compared inside EXPECT_TRUE so that a failure does not print the whole binary file.
    EXPECT_TRUE(ReadBytes(moved[0]) == damaged) << "the player's file is kept byte for byte";
    EXPECT_TRUE(SomeLineHasAll(log, {"damaged", File().string(), "moved it to " + moved[0].string()}))
        << ::testing::PrintToString(log.Lines());

    PlayerPrefs::SetInt("coins", 5);
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 5);
    EXPECT_EQ(MovedStores().size(), 1u) << "the fresh file is sound";
}

// The case names become part of the test names, so they must be unique and made of letters and
// digits only.
INSTANTIATE_TEST_SUITE_P(PrefsFiles, PrefsDamage, ::testing::ValuesIn(DAMAGE_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrefsFile, DamagedFileTakesItsWalAlongAndNeverReplacesAnEarlierCopy) {
    const std::string first(5000, 'x'), second(5000, 'y'), firstLog = "the log of a broken save";
    const fs::path wal = File().string() + "-wal";
    WriteBytes(File(), first);
    WriteBytes(wal, firstLog);
    LogCapture log;
    ASSERT_TRUE(PlayerPrefs::OpenFile(File()));
    PlayerPrefs::SetInt("second.life", 1);
    PlayerPrefs::Close();
    EXPECT_TRUE(ReadBytes(wal) != firstLog) << "the fresh store does not replay the old log";

    // The two copies would get the same time stamp in their names, so without a further
    // distinction the second would overwrite the first.
    WriteBytes(File(), second); // damaged again within the same second
    ASSERT_TRUE(PlayerPrefs::OpenFile(File()));
    EXPECT_FALSE(PlayerPrefs::HasKey("second.life"));
    EXPECT_EQ(log.Count("is damaged"), 2u);

    std::vector<fs::path> moved = MovedStores();
    ASSERT_EQ(moved.size(), 2u) << "the second copy gets a name of its own";
    // The order of the moved files is not relied on. Sorting by content puts the copy full of x
    // before the one full of y.
    std::sort(moved.begin(), moved.end(), [](const fs::path& a, const fs::path& b) { return ReadBytes(a) < ReadBytes(b); });
    EXPECT_TRUE(ReadBytes(moved[0]) == first) << moved[0];
    EXPECT_TRUE(ReadBytes(moved[1]) == second) << moved[1];
    // SQLite looks for a log under the database's full name plus -wal, so the moved log has to
    // follow its database's new name.
    EXPECT_EQ(ReadBytes(moved[0].string() + "-wal"), firstLog) << "the log sits next to its database";
}

// SQLite takes an empty file for a new database, so this must count neither as damage nor as
// something to log.
TEST_F(PrefsFile, ZeroByteFileIsAnEmptyStore) {
    WriteBytes(File(), "");
    LogCapture log;
    ASSERT_TRUE(PlayerPrefs::OpenFile(File()));
    EXPECT_TRUE(log.Lines().empty()) << ::testing::PrintToString(log.Lines());
    EXPECT_TRUE(MovedStores().empty());
    PlayerPrefs::SetString("name", "Driver");
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetString("name"), "Driver");
}

TEST_F(PrefsFile, LayoutOnDisk) {
    ASSERT_TRUE(PlayerPrefs::OpenFile(File()));
    PlayerPrefs::SetInt("i", 12);
    PlayerPrefs::SetFloat("f", 0.5f);
    // The explicit length of 3 keeps the zero byte in the middle; built from the bare literal, the
    // string would end after \x01. It comes back below as X'010062'.
    PlayerPrefs::SetString("s", std::string("\x01\0b", 3));
    PlayerPrefs::Close();

    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(File().c_str(), &db), SQLITE_OK);
    sqlite3_stmt* rows = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT key, kind, typeof(value), quote(value) FROM prefs ORDER BY key", -1, &rows,
                                 nullptr),
              SQLITE_OK);
    std::vector<std::string> seen;
    while (sqlite3_step(rows) == SQLITE_ROW) {
        std::string row;
        // The text SQLite returns lives only until the next step or finalize, so it is copied into
        // the row at once.
        for (int c = 0; c < 4; ++c) row += std::string(c ? " " : "") + reinterpret_cast<const char*>(sqlite3_column_text(rows, c));
        seen.push_back(row);
    }
    sqlite3_finalize(rows);
    // WAL mode is recorded in the database file, so this new connection reports what the store
    // set.
    sqlite3_stmt* mode = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &mode, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(mode), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(mode, 0)), "wal");
    // Statements are finalized before the close, because sqlite3_close refuses a connection that
    // still has some.
    sqlite3_finalize(mode);
    sqlite3_close(db);
    // The second column is the stored kind: 1 for an int, 2 for a float, 3 for a string, which is
    // kept as a blob so that any bytes survive.
    EXPECT_EQ(seen, (std::vector<std::string>{"f 2 real 0.5", "i 1 integer 12", "s 3 blob X'010062'"}));
}

TEST_F(PrefsFile, UnwritableFolderFallsBackToMemory) {
    // A regular file in the place of a parent folder stops even root from creating the path, which
    // permission bits would not.
    WriteBytes(Dir() / "blocker", "a file where the save folder should be");
    const fs::path file = PlayerPrefs::FileIn(Dir() / "blocker" / "saves");
    LogCapture log;
    EXPECT_FALSE(PlayerPrefs::OpenFile(file));
    EXPECT_EQ(log.Count("cannot use the preference file " + file.string()), 1u) << ::testing::PrintToString(log.Lines());
    EXPECT_EQ(PlayerPrefs::Location(), "memory");

    PlayerPrefs::SetInt("coins", 40); // the game runs on
    PlayerPrefs::Commit();
    // In memory there is nothing to write out, yet a commit still has to clear the pending state.
    EXPECT_FALSE(PlayerPrefs::HasPendingWrites());
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 40);
    EXPECT_EQ(ReadBytes(Dir() / "blocker"), "a file where the save folder should be");
}

TEST_F(PrefsFile, CommitOnAFullDiskStaysPendingAndIsRetried) {
    ASSERT_TRUE(PlayerPrefs::OpenFile(File()));
    // Committed while there is still room, so the store's file and table exist and the limit below
    // hits a later commit, not the setup.
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::Commit();

    LogCapture log;
    {
        // 1024 bytes is less than one 4096-byte page, so no page can be written whole until this
        // object leaves the block.
        FileSizeLimit full(1024);
        PlayerPrefs::SetInt("a", 2);
        PlayerPrefs::SetString("b", std::string(3000, 'b'));
        PlayerPrefs::Commit();
        EXPECT_TRUE(PlayerPrefs::HasPendingWrites());
        PlayerPrefs::SetInt("c", 3);
        PlayerPrefs::Commit();
        EXPECT_TRUE(PlayerPrefs::HasPendingWrites());
    }
    // Two commits failed above, but the trouble is logged once and not again for each retry.
    EXPECT_EQ(log.Count("could not save preferences to " + File().string()), 1u) << ::testing::PrintToString(log.Lines());
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 2) << "the game keeps reading its own writes";

    // Nothing is set between the failures and this call, so it must carry the writes of both
    // failed commits, c included.
    PlayerPrefs::Commit();
    EXPECT_FALSE(PlayerPrefs::HasPendingWrites());
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 2);
    EXPECT_EQ(PlayerPrefs::GetString("b"), std::string(3000, 'b'));
    EXPECT_EQ(PlayerPrefs::GetInt("c"), 3);
}

TEST_F(PrefsProcess, CommittedWritesReachTheNextLaunch) {
    // None of these three folders exists, so opening the store has to create them.
    const fs::path file = PlayerPrefs::FileIn(Dir() / "not" / "yet" / "made");
    const std::string paint = Utf8Run(0xF4, 0x100);
    const int status = RunInChild([&] {
        // _exit skips the exit handlers and static destructors that the child inherited from the
        // test process. Code 2 means the open failed, 3 that the commit left writes pending.
        if (!PlayerPrefs::OpenFile(file)) ::_exit(2);
        PlayerPrefs::SetInt("coins", 1250);
        PlayerPrefs::SetFloat("volume", 0.75f);
        PlayerPrefs::SetString("paint", paint);
        PlayerPrefs::Commit();
        ::_exit(PlayerPrefs::HasPendingWrites() ? 3 : 0);
    });
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;

    ASSERT_TRUE(PlayerPrefs::OpenFile(file));
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 1250);
    EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.75f);
    EXPECT_EQ(PlayerPrefs::GetString("paint"), paint);
}

TEST_F(PrefsProcess, KilledAfterAFrameKeepsThatFrameAndLosesWhatCameLater) {
    const int status = RunInChild([&] {
        if (!PlayerPrefs::OpenFile(File())) ::_exit(2);
        World world;
        // The test never calls Commit itself; this system is what saves at the end of the frame.
        world.GetOrCreateSystem<PreferenceStoreSystem>();
        PlayerPrefs::SetInt("league", 3);
        PlayerPrefs::SetString("car", "Rustbucket");
        world.RunFrame(PREFS_FRAME); // commits at its end
        // One overwrite, one new key and one delete, so each kind of change is shown to be lost
        // without a commit.
        PlayerPrefs::SetInt("league", 4);
        PlayerPrefs::SetInt("uncommitted", 1);
        PlayerPrefs::DeleteKey("car");
        // SIGKILL cannot be caught, so no destructor or exit handler gets a chance to save.
        std::raise(SIGKILL);
    });
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;

    ASSERT_TRUE(PlayerPrefs::OpenFile(File()));
    EXPECT_EQ(PlayerPrefs::GetInt("league"), 3);
    EXPECT_EQ(PlayerPrefs::GetString("car"), "Rustbucket");
    EXPECT_FALSE(PlayerPrefs::HasKey("uncommitted"));
}

namespace {

// The int under `key` in the database file alone, as if its -wal did not exist: what the
// checkpoints have copied into it so far. None while it cannot be read (a copy under way).
std::optional<int> IntInTheFileAlone(const fs::path& file, const char* key) {
    sqlite3* db = nullptr;
    // immutable=1 makes SQLite read the file without locks and without looking for a log. It takes
    // effect only because SQLITE_OPEN_URI is passed below.
    const std::string uri = "file:" + file.string() + "?immutable=1";
    std::optional<int> out;
    if (sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK) {
        sqlite3_stmt* row = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &row, nullptr) == SQLITE_OK) {
            // SQLITE_STATIC means the key is not copied; it stays valid until the statement is
            // finalized.
            sqlite3_bind_text(row, 1, key, -1, SQLITE_STATIC);
            if (sqlite3_step(row) == SQLITE_ROW) out = sqlite3_column_int(row, 0);
        }
        sqlite3_finalize(row);
    }
    sqlite3_close(db);
    return out;
}

} // namespace

// No commit copies the log back into the file any more; the store's own thread does, and a
// kill at any moment still keeps every committed frame.
TEST_F(PrefsProcess, TheLogIsCopiedIntoTheFileBesideTheFramesAndAKillKeepsEveryCommit) {
    const int status = RunInChild([&] {
        if (!PlayerPrefs::OpenFile(File())) ::_exit(2);
        // Single-value frames until the file alone holds one of them past the log's limit.
        constexpr int MOST_FRAMES = 200'000;
        int frame = 1;
        for (; frame <= MOST_FRAMES; ++frame) {
            PlayerPrefs::SetInt("coins", frame);
            PlayerPrefs::Commit();
            // Each look opens a connection of its own, so it is done only every hundredth frame.
            // An unreadable file counts as 0 and is tried again later.
            if (frame % 100 == 0 && IntInTheFileAlone(File(), "coins").value_or(0) > 1000) break;
        }
        // Running out of frames leaves the counter at 200,001, which tells it from a break on the
        // very last frame.
        if (frame > MOST_FRAMES || PlayerPrefs::HasPendingWrites()) ::_exit(3);
        // The loop writes only positive numbers, so -1 after the kill can come from this last
        // commit alone.
        PlayerPrefs::SetInt("coins", -1);
        PlayerPrefs::Commit();
        std::raise(SIGKILL); // the checkpointing thread may be anywhere in its work
    });
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "exit " << WEXITSTATUS(status);
    ASSERT_TRUE(PlayerPrefs::OpenFile(File()));
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), -1);
}
