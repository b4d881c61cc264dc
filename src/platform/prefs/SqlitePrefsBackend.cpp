// The SQLite preference backend: one database file in the save folder.
// Depends on: SQLite 3.24 or later (upserts; 3.16 for opening without a checkpoint), a folder
// where the file and its -wal and -shm companions can be created, and rename() within it.
// Cannot:
//  - survive a power cut with the last frames intact: WAL with synchronous=NORMAL hands a
//    commit to the operating system without waiting for the disk, so a killed game keeps
//    every committed frame but a machine that loses power may lose the latest ones;
//  - share the file with a second running copy of the game (whichever commits last wins
//    per key, and a commit that meets the other's lock fails and is retried next frame);
//  - repair a damaged file: it is moved aside, untouched, and a fresh store started;
//  - keep a NaN's payload: SQLite stores NaN as NULL, which reads back as a quiet NaN.
//
// Layout: table prefs(key TEXT PRIMARY KEY, kind INTEGER, value BLOB) WITHOUT ROWID, kind
// being PrefKind. Ints are stored as INTEGER, floats as REAL, strings as BLOB so every byte
// comes back exactly. The file holds that table and nothing else: a trigger, view, index or
// other table makes it someone else's file, moved aside as damaged. Rows whose kind or storage this build does not know are skipped at
// load and left in the file, each named in a warning with what it holds (the key then reads
// as its default). Keys and values are always bound as parameters.
//
// Commits never run SQLite's checkpoint (copying the -wal back into the file, with a sync of
// both): SqliteCheckpointer does it on a thread of its own (SqliteCheckpointer.h).
//
// Opening proves the file can be written by writing to it (a row added and rolled back), so
// a read-only file or folder is known at start, not at the first save: a read-only store is
// read and the session plays on in memory, with one message. Opening waits up to
// OPEN_BUSY_TIMEOUT_MS for another program's lock; a frame's commit waits only
// COMMIT_BUSY_TIMEOUT_MS and reports a lock as passing, so the store retries it on later
// frames. A store that could not be created (a full disk) leaves no empty file behind.

#include "platform/core/Log.h"
#include "platform/prefs/PrefsBackend.h"
#include "platform/prefs/SqliteCheckpointer.h"

#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <ctime>
#include <limits>
#include <system_error>

namespace Crashmoor {
namespace fs = std::filesystem;
namespace {

constexpr int OPEN_BUSY_TIMEOUT_MS = 3000;
constexpr int COMMIT_BUSY_TIMEOUT_MS = 10;
constexpr size_t MAX_ROW_WARNINGS = 5;
constexpr size_t MAX_REASON_CHARS = 200;

// What opening found.
enum class OpenResult {
    Ready,
    Damaged,  // not a database, corrupt, or not shaped like a preference store: move it aside
    Unusable, // cannot be opened or written here (permissions, I/O, locked): leave it alone
    ReadOnly, // readable but not writable here: its values are loaded, nothing is written
};

bool IsDamage(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

bool Exists(const fs::path& path) {
    std::error_code ec;
    return fs::symlink_status(path, ec).type() != fs::file_type::not_found;
}

fs::path WithSuffix(const fs::path& path, const char* suffix) {
    fs::path out = path;
    out += suffix;
    return out;
}

std::string LocalTimestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// Moves the damaged store and its -wal and -shm files to "<name>.corrupt-<time>[-n]", a name
// none of the three files has yet. Nothing is overwritten or deleted.
bool MoveAside(const fs::path& file, fs::path& movedTo, std::string& error) {
    const std::string base = file.filename().string() + ".corrupt-" + LocalTimestamp();
    for (int attempt = 1; attempt < 1000; ++attempt) {
        fs::path target = file.parent_path() / (attempt == 1 ? base : base + "-" + std::to_string(attempt));
        if (Exists(target) || Exists(WithSuffix(target, "-wal")) || Exists(WithSuffix(target, "-shm"))) continue;
        std::error_code ec;
        fs::rename(file, target, ec);
        if (ec) {
            error = ec.message();
            return false;
        }
        movedTo = target;
        // A stale -wal next to a fresh database would be replayed into it: if either
        // companion cannot follow, the fresh store must not be started here.
        for (const char* suffix : {"-wal", "-shm"}) {
            const fs::path companion = WithSuffix(file, suffix);
            if (!Exists(companion)) continue;
            fs::rename(companion, WithSuffix(target, suffix), ec);
            if (ec) {
                error = "cannot move " + companion.string() + ": " + ec.message();
                return false;
            }
        }
        return true;
    }
    error = "no free name left for it";
    return false;
}

struct StatementDeleter {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

class SqlitePrefsBackend final : public PrefsBackend {
public:
    explicit SqlitePrefsBackend(fs::path file) : _file(std::move(file)) {}
    ~SqlitePrefsBackend() override { CloseDatabase(); }

    // SQLite's WAL hook: the log holds `pages` pages after a commit.
    static int OnWalCommit(void* self, sqlite3*, const char*, int pages) {
        static_cast<SqlitePrefsBackend*>(self)->_checkpointer->WalGrew(pages);
        return SQLITE_OK;
    }

    // Opens, checks and prepares the store; on anything but Ready, `reason` says why.
    OpenResult Open(std::string& reason);
    // Opens the file for reading only and loads it (ReadOnly), touching nothing: with
    // `immutable`, SQLite is told no other program changes it, so it needs no -shm file.
    OpenResult OpenToRead(bool immutable, std::string& reason);
    // Why the last failure happened when it is one a player can act on: "no space left on
    // the device" or "the file or its folder is read-only"; otherwise "".
    const std::string& Cause() const { return _cause; }
    // Closes without the checkpoint SQLite runs on close, so a damaged file and its -wal
    // stay byte for byte as they were found.
    void CloseUntouched();

    std::vector<PrefEntry> LoadAll() override { return std::move(_loaded); }
    bool Commit(bool deleteAllFirst, std::span<const PrefChange> changes, std::string& error) override;
    bool LastFailurePasses() const override { return _lastFailureBusy; }
    std::string Describe() const override { return _file.string(); }

private:
    OpenResult Fail(int rc, std::string& reason, std::string_view step);
    OpenResult CheckIntegrity(std::string& reason);
    OpenResult CheckShape(std::string& reason, bool& needsTable);
    OpenResult Prepare(Statement& out, const char* sql, std::string& reason);
    OpenResult Load(std::string& reason);
    OpenResult Execute(const char* sql, std::string& reason);
    OpenResult ProveWritable(bool needsTable, std::string& reason);
    // Steps a statement once and resets it; on an error, fills `error` from the connection.
    int StepOnce(sqlite3_stmt* statement, std::string& error);
    bool Abandon(std::string& error);
    void CloseDatabase();

    fs::path _file;
    sqlite3* _db = nullptr;
    Statement _begin, _commit, _rollback, _upsert, _erase, _clear;
    std::vector<PrefEntry> _loaded;
    bool _lastFailureBusy = false;
    std::string _cause;
    std::unique_ptr<SqliteCheckpointer> _checkpointer; // in WAL mode, once the store is ready
};

// A plain-words cause of an SQLite failure a player can act on, or "".
std::string CauseOf(int rc, int systemErrno) {
    const int primary = rc & 0xff;
    if (primary == SQLITE_FULL || systemErrno == ENOSPC || systemErrno == EDQUOT) return "no space left on the device";
    if (systemErrno == EFBIG) return "the file would pass this system's file size limit";
    if (primary == SQLITE_READONLY || primary == SQLITE_PERM || systemErrno == EROFS || systemErrno == EACCES ||
        systemErrno == EPERM)
        return "the file or its folder is read-only";
    return "";
}

// The file as an SQLite URI ("file:" and the path, percent-encoded) with `query`.
std::string FileUri(const fs::path& file, const char* query) {
    static constexpr char HEX[] = "0123456789ABCDEF";
    std::string uri = "file:";
    for (unsigned char c : fs::absolute(file).string()) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '.' || c == '_' || c == '~') {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += HEX[c >> 4];
            uri += HEX[c & 15];
        }
    }
    return uri + "?" + query;
}

// What a row holds, for the warning about a row this build cannot use.
std::string DescribeStored(sqlite3_stmt* row, int column) {
    switch (sqlite3_column_type(row, column)) {
    case SQLITE_INTEGER: return "the whole number " + std::to_string(sqlite3_column_int64(row, column));
    case SQLITE_FLOAT: {
        const double v = sqlite3_column_double(row, column);
        return std::isfinite(v) ? "the number " + std::to_string(v) : std::string("a non-finite number");
    }
    case SQLITE_NULL: return "nothing (NULL)";
    case SQLITE_TEXT:
    case SQLITE_BLOB: {
        const auto* bytes = static_cast<const char*>(sqlite3_column_blob(row, column));
        const auto size = static_cast<size_t>(sqlite3_column_bytes(row, column));
        std::string text(bytes ? bytes : "", bytes ? std::min<size_t>(size, 40) : 0);
        return "the text \"" + Log::Printable(text) + (size > 40 ? "..." : "") + "\"";
    }
    default: return "an unknown value";
    }
}

const char* KindWord(int kind) {
    switch (static_cast<PrefKind>(kind)) {
    case PrefKind::Int: return "a whole number (int)";
    case PrefKind::Float: return "a number (float)";
    case PrefKind::String: return "a text (string)";
    }
    return nullptr;
}

OpenResult SqlitePrefsBackend::Fail(int rc, std::string& reason, std::string_view step) {
    _cause = CauseOf(_db ? sqlite3_extended_errcode(_db) : rc, _db ? sqlite3_system_errno(_db) : 0);
    const bool full = _cause == "no space left on the device" || _cause.find("size limit") != std::string::npos;
    reason = std::string(step) + ": " + (full ? _cause : _db ? sqlite3_errmsg(_db) : sqlite3_errstr(rc));
    return IsDamage(rc) ? OpenResult::Damaged : OpenResult::Unusable;
}

// Really writes (a row in, then rolled back; the table too when the store is new), because
// a read-only file can start a write transaction without a word.
OpenResult SqlitePrefsBackend::ProveWritable(bool needsTable, std::string& reason) {
    const std::string sql = std::string("BEGIN IMMEDIATE; ") +
                            (needsTable ? "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, kind INTEGER, "
                                          "value BLOB) WITHOUT ROWID; COMMIT; BEGIN IMMEDIATE; "
                                        : "") +
                            "INSERT OR REPLACE INTO prefs(key, kind, value) VALUES(x'00', 0, NULL); ROLLBACK";
    const int rc = sqlite3_exec(_db, sql.c_str(), nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) return OpenResult::Ready;
    OpenResult r = Fail(rc, reason, "writing to it");
    if (!sqlite3_get_autocommit(_db)) sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
    return r;
}

OpenResult SqlitePrefsBackend::Execute(const char* sql, std::string& reason) {
    const int rc = sqlite3_exec(_db, sql, nullptr, nullptr, nullptr);
    return rc == SQLITE_OK ? OpenResult::Ready : Fail(rc, reason, sql);
}

OpenResult SqlitePrefsBackend::Prepare(Statement& out, const char* sql, std::string& reason) {
    sqlite3_stmt* statement = nullptr;
    const int rc = sqlite3_prepare_v3(_db, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
    out.reset(statement);
    return rc == SQLITE_OK ? OpenResult::Ready : Fail(rc, reason, sql);
}

// Runs before anything writes to the file, so a damaged one is moved aside as it was found.
OpenResult SqlitePrefsBackend::CheckIntegrity(std::string& reason) {
    // The first statement on the file: a garbage or truncated file fails right here.
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(_db, "PRAGMA quick_check", -1, &raw, nullptr);
    Statement check(raw);
    if (rc == SQLITE_OK) rc = sqlite3_step(check.get());
    if (rc != SQLITE_ROW) {
        reason = sqlite3_errmsg(_db);
        _cause = CauseOf(sqlite3_extended_errcode(_db), sqlite3_system_errno(_db));
        return IsDamage(rc) ? OpenResult::Damaged : OpenResult::Unusable;
    }
    const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
    if (verdict && std::strcmp(verdict, "ok") == 0) return OpenResult::Ready;
    // The start of the check's findings, on the one line of the log message.
    reason = std::string("the integrity check found: ") + (verdict ? verdict : "no answer");
    std::replace(reason.begin(), reason.end(), '\n', ' ');
    if (reason.size() > MAX_REASON_CHARS) reason.replace(MAX_REASON_CHARS, std::string::npos, "...");
    return OpenResult::Damaged;
}

// A store is a database with our table, exactly as we create it, or an empty database. Any
// other database is someone else's file and is moved aside like a damaged one.
OpenResult SqlitePrefsBackend::CheckShape(std::string& reason, bool& needsTable) {
    struct Column {
        const char* name;
        const char* type;
        int primaryKey;
    };
    static constexpr Column EXPECTED[] = {{"key", "TEXT", 1}, {"kind", "INTEGER", 0}, {"value", "BLOB", 0}};

    Statement columns;
    if (OpenResult r = Prepare(columns, "SELECT name, type, pk FROM pragma_table_info('prefs') ORDER BY cid", reason);
        r != OpenResult::Ready)
        return r;
    size_t count = 0;
    bool matches = true;
    int rc;
    while ((rc = sqlite3_step(columns.get())) == SQLITE_ROW) {
        const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(columns.get(), 0));
        const auto* type = reinterpret_cast<const char*>(sqlite3_column_text(columns.get(), 1));
        const int primaryKey = sqlite3_column_int(columns.get(), 2);
        if (count >= std::size(EXPECTED) || !name || !type || sqlite3_stricmp(name, EXPECTED[count].name) != 0 ||
            sqlite3_stricmp(type, EXPECTED[count].type) != 0 || primaryKey != EXPECTED[count].primaryKey)
            matches = false;
        ++count;
    }
    if (rc != SQLITE_DONE) return Fail(rc, reason, "reading the table layout");
    if (count > 0) {
        if (!matches || count != std::size(EXPECTED)) {
            reason = "its prefs table has the wrong columns";
            return OpenResult::Damaged;
        }
        // Nothing but the table: a trigger or view someone planted would run its own SQL
        // inside the game's saves, another table is someone else's data.
        Statement others;
        if (OpenResult r = Prepare(others,
                                   "SELECT type, name FROM sqlite_schema WHERE NOT (type = 'table' AND name = 'prefs') "
                                   "ORDER BY type, name LIMIT 1",
                                   reason);
            r != OpenResult::Ready)
            return r;
        rc = sqlite3_step(others.get());
        if (rc == SQLITE_DONE) return OpenResult::Ready;
        if (rc != SQLITE_ROW) return Fail(rc, reason, "reading the schema");
        const auto* type = reinterpret_cast<const char*>(sqlite3_column_text(others.get(), 0));
        const auto* name = static_cast<const char*>(sqlite3_column_blob(others.get(), 1));
        const std::string shownName(name ? name : "", static_cast<size_t>(sqlite3_column_bytes(others.get(), 1)));
        reason = std::string("it holds a ") + (type ? type : "thing") + " \"" + Log::Printable(shownName.substr(0, 40)) +
                 "\" this game never makes";
        return OpenResult::Damaged;
    }

    Statement tables;
    if (OpenResult r = Prepare(tables, "SELECT count(*) FROM sqlite_schema", reason); r != OpenResult::Ready) return r;
    rc = sqlite3_step(tables.get());
    if (rc != SQLITE_ROW) return Fail(rc, reason, "reading the schema");
    if (sqlite3_column_int(tables.get(), 0) != 0) {
        reason = "it is a database without a prefs table";
        return OpenResult::Damaged;
    }
    needsTable = true;
    return OpenResult::Ready;
}

OpenResult SqlitePrefsBackend::Load(std::string& reason) {
    Statement rows;
    if (OpenResult r = Prepare(rows, "SELECT key, kind, value FROM prefs", reason); r != OpenResult::Ready) return r;
    size_t skipped = 0;
    int rc;
    while ((rc = sqlite3_step(rows.get())) == SQLITE_ROW) {
        sqlite3_stmt* row = rows.get();
        const auto* keyText = static_cast<const char*>(sqlite3_column_blob(row, 0));
        std::string key(keyText ? keyText : "", static_cast<size_t>(sqlite3_column_bytes(row, 0)));
        const int storage = sqlite3_column_type(row, 2);
        switch (static_cast<PrefKind>(sqlite3_column_int(row, 1))) {
        case PrefKind::Int: {
            const sqlite3_int64 v = sqlite3_column_int64(row, 2);
            if (storage == SQLITE_INTEGER && v >= std::numeric_limits<int32_t>::min() &&
                v <= std::numeric_limits<int32_t>::max()) {
                _loaded.push_back({std::move(key), PrefValue(static_cast<int32_t>(v))});
                continue;
            }
            break;
        }
        case PrefKind::Float:
            if (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER) {
                _loaded.push_back({std::move(key), PrefValue(static_cast<float>(sqlite3_column_double(row, 2)))});
                continue;
            }
            if (storage == SQLITE_NULL) { // how SQLite keeps a NaN
                _loaded.push_back({std::move(key), PrefValue(std::numeric_limits<float>::quiet_NaN())});
                continue;
            }
            break;
        case PrefKind::String:
            if (storage == SQLITE_BLOB || storage == SQLITE_TEXT || storage == SQLITE_NULL) {
                const auto* bytes = static_cast<const char*>(sqlite3_column_blob(row, 2));
                const auto size = static_cast<size_t>(sqlite3_column_bytes(row, 2));
                _loaded.push_back({std::move(key), PrefValue(std::string(bytes ? bytes : "", bytes ? size : 0))});
                continue;
            }
            break;
        }
        if (++skipped <= MAX_ROW_WARNINGS) {
            const int kind = sqlite3_column_int(row, 1);
            const char* word = KindWord(kind);
            const std::string what = word ? std::string("is kept as ") + word + " but holds " + DescribeStored(row, 2)
                                          : "has kind " + std::to_string(kind) + ", which this game does not know";
            Log::Warning("preference \"" + Log::Printable(key) + "\" in " + _file.string() + " " + what +
                         "; it is left in the file and the game uses its default");
        }
    }
    if (rc != SQLITE_DONE) return Fail(rc, reason, "reading the preferences");
    if (skipped > MAX_ROW_WARNINGS)
        Log::Warning(std::to_string(skipped - MAX_ROW_WARNINGS) + " more preferences of " + _file.string() +
                     " cannot be used either; they are left in the file and the game uses their defaults");
    return OpenResult::Ready;
}

OpenResult SqlitePrefsBackend::Open(std::string& reason) {
    std::error_code ec;
    if (_file.has_parent_path()) fs::create_directories(_file.parent_path(), ec);
    if (ec) {
        reason = "cannot create the folder " + _file.parent_path().string() + ": " + ec.message();
        return OpenResult::Unusable;
    }
    const int rc = sqlite3_open_v2(_file.c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) return Fail(rc, reason, "cannot open it");
    sqlite3_extended_result_codes(_db, 1);
    sqlite3_busy_timeout(_db, OPEN_BUSY_TIMEOUT_MS);

    bool needsTable = false;
    if (OpenResult r = CheckIntegrity(reason); r != OpenResult::Ready) return r;
    if (OpenResult r = CheckShape(reason, needsTable); r != OpenResult::Ready) return r;
    if (sqlite3_db_readonly(_db, "main") == 1) {
        reason = "the file is read-only";
        if (needsTable) return OpenResult::Unusable;
        if (OpenResult r = Load(reason); r != OpenResult::Ready) return r;
        reason = "the file is read-only";
        return OpenResult::ReadOnly;
    }

    // From here on the file is ours and may be written.
    bool walMode = false;
    {
        Statement journal;
        if (OpenResult r = Prepare(journal, "PRAGMA journal_mode=WAL", reason); r != OpenResult::Ready) return r;
        const int stepped = sqlite3_step(journal.get());
        if (stepped != SQLITE_ROW) return Fail(stepped, reason, "switching to WAL");
        const auto* mode = reinterpret_cast<const char*>(sqlite3_column_text(journal.get(), 0));
        walMode = mode && sqlite3_stricmp(mode, "wal") == 0;
        if (!walMode)
            Log::Warning("the preference file " + _file.string() + " stays in journal mode " + (mode ? mode : "?") +
                         "; saves are slower");
    }
    if (OpenResult r = Execute("PRAGMA synchronous=NORMAL", reason); r != OpenResult::Ready) return r;
    if (OpenResult r = ProveWritable(needsTable, reason); r != OpenResult::Ready) {
        // Readable but not writable here (a read-only file the system let us open for
        // writing, a folder where no journal can be made): play on what it holds.
        const int primary = sqlite3_extended_errcode(_db) & 0xff;
        if (!needsTable && (primary == SQLITE_READONLY || primary == SQLITE_CANTOPEN || primary == SQLITE_PERM)) {
            std::string loadReason;
            if (Load(loadReason) == OpenResult::Ready) return OpenResult::ReadOnly;
        }
        return r;
    }

    if (OpenResult r = Prepare(_begin, "BEGIN IMMEDIATE", reason); r != OpenResult::Ready) return r;
    if (OpenResult r = Prepare(_commit, "COMMIT", reason); r != OpenResult::Ready) return r;
    if (OpenResult r = Prepare(_rollback, "ROLLBACK", reason); r != OpenResult::Ready) return r;
    if (OpenResult r = Prepare(_upsert,
                               "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
                               "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
                               reason);
        r != OpenResult::Ready)
        return r;
    if (OpenResult r = Prepare(_erase, "DELETE FROM prefs WHERE key = ?1", reason); r != OpenResult::Ready) return r;
    if (OpenResult r = Prepare(_clear, "DELETE FROM prefs", reason); r != OpenResult::Ready) return r;
    if (OpenResult r = Load(reason); r != OpenResult::Ready) return r;
    // A frame must not stall on another program's lock: the commit is tried again later.
    sqlite3_busy_timeout(_db, COMMIT_BUSY_TIMEOUT_MS);
    // Nor on copying the log back into the file: that is the checkpointer's thread's work
    // (the hook replaces SQLite's automatic checkpoint inside a commit).
    if (walMode) {
        _checkpointer = std::make_unique<SqliteCheckpointer>(_file);
        sqlite3_wal_hook(_db, &SqlitePrefsBackend::OnWalCommit, this);
    }
    return OpenResult::Ready;
}

OpenResult SqlitePrefsBackend::OpenToRead(bool immutable, std::string& reason) {
    const std::string uri = FileUri(_file, immutable ? "mode=ro&immutable=1" : "mode=ro");
    const int rc = sqlite3_open_v2(uri.c_str(), &_db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    if (rc != SQLITE_OK) return Fail(rc, reason, "cannot open it to read");
    sqlite3_extended_result_codes(_db, 1);
    sqlite3_busy_timeout(_db, OPEN_BUSY_TIMEOUT_MS);
    bool needsTable = false;
    if (OpenResult r = CheckIntegrity(reason); r != OpenResult::Ready) return r;
    if (OpenResult r = CheckShape(reason, needsTable); r != OpenResult::Ready) return r;
    if (!needsTable)
        if (OpenResult r = Load(reason); r != OpenResult::Ready) return r;
    return OpenResult::ReadOnly;
}

int SqlitePrefsBackend::StepOnce(sqlite3_stmt* statement, std::string& error) {
    const int rc = sqlite3_step(statement);
    if (rc != SQLITE_DONE && rc != SQLITE_ROW) error = sqlite3_errmsg(_db);
    sqlite3_reset(statement);
    return rc;
}

bool SqlitePrefsBackend::Abandon(std::string& error) {
    const int primary = sqlite3_extended_errcode(_db) & 0xff;
    _lastFailureBusy = primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
    if (std::string cause = CauseOf(sqlite3_extended_errcode(_db), sqlite3_system_errno(_db));
        !cause.empty() && !_lastFailureBusy)
        error = std::move(cause);
    if (!sqlite3_get_autocommit(_db)) {
        std::string ignored;
        StepOnce(_rollback.get(), ignored);
    }
    if (error.empty()) error = "unknown error";
    return false;
}

bool SqlitePrefsBackend::Commit(bool deleteAllFirst, std::span<const PrefChange> changes, std::string& error) {
    _lastFailureBusy = false;
    if (StepOnce(_begin.get(), error) != SQLITE_DONE) return Abandon(error);
    if (deleteAllFirst && StepOnce(_clear.get(), error) != SQLITE_DONE) return Abandon(error);
    for (const PrefChange& change : changes) {
        sqlite3_stmt* statement = change.value ? _upsert.get() : _erase.get();
        sqlite3_bind_text(statement, 1, change.key.data(), static_cast<int>(change.key.size()), SQLITE_STATIC);
        if (change.value) {
            sqlite3_bind_int(statement, 2, static_cast<int>(KindOf(*change.value)));
            if (const auto* i = std::get_if<int32_t>(change.value)) {
                sqlite3_bind_int(statement, 3, *i);
            } else if (const auto* f = std::get_if<float>(change.value)) {
                sqlite3_bind_double(statement, 3, static_cast<double>(*f));
            } else {
                const auto& s = std::get<std::string>(*change.value);
                sqlite3_bind_blob(statement, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
            }
        }
        const int rc = StepOnce(statement, error);
        sqlite3_clear_bindings(statement); // the bound views die with this call
        if (rc != SQLITE_DONE) return Abandon(error);
    }
    if (StepOnce(_commit.get(), error) != SQLITE_DONE) return Abandon(error);
    if (_checkpointer)
        if (const std::string failure = _checkpointer->TakeFailure(); !failure.empty())
            Log::Warning("the preference file " + _file.string() + " could not be checkpointed (" + failure +
                         "); its -wal file keeps the saves and grows until it can");
    return true;
}

void SqlitePrefsBackend::CloseUntouched() {
    if (_db) sqlite3_db_config(_db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    CloseDatabase();
}

void SqlitePrefsBackend::CloseDatabase() {
    if (_db) sqlite3_wal_hook(_db, nullptr, nullptr);
    _checkpointer.reset(); // its thread ends first; closing the game's connection makes the last checkpoint
    _begin.reset();
    _commit.reset();
    _rollback.reset();
    _upsert.reset();
    _erase.reset();
    _clear.reset();
    if (_db) sqlite3_close_v2(_db);
    _db = nullptr;
}

} // namespace

// Removes what a failed first open created, so a store that could not be made leaves no
// empty or half-made file that a later launch would take for the player's store.
void RemoveCreated(const fs::path& file) {
    std::error_code ec;
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) fs::remove(WithSuffix(file, suffix), ec);
}

namespace {

// What a store that cannot be written holds, read without writing a byte: through SQLite's
// shared memory when it can have that, else as an unchanging file, which is sound only while
// no -wal holds commits not yet in the file (a clean quit leaves none). Companion files the
// failed open made (`companions`: which existed before it) are removed again.
std::optional<std::vector<PrefEntry>> ReadWhatItHolds(const fs::path& file, const std::array<bool, 2>& companions,
                                                      std::string& reason) {
    const fs::path wal = WithSuffix(file, "-wal");
    std::error_code ec;
    const bool walHoldsCommits = Exists(wal) && fs::file_size(wal, ec) > 0;
    std::optional<std::vector<PrefEntry>> values;
    for (const bool immutable : {false, true}) {
        if (immutable && walHoldsCommits) break;
        SqlitePrefsBackend reader(file);
        const OpenResult r = reader.OpenToRead(immutable, reason);
        if (r == OpenResult::ReadOnly) values = reader.LoadAll();
        reader.CloseUntouched();
        if (values || r == OpenResult::Damaged) break;
    }
    if (!walHoldsCommits) {
        const char* suffixes[] = {"-wal", "-shm"};
        for (size_t i = 0; i < 2; ++i)
            if (!companions[i]) fs::remove(WithSuffix(file, suffixes[i]), ec);
    }
    return values;
}

} // namespace

std::unique_ptr<PrefsBackend> OpenSqlitePrefsBackend(const fs::path& file) {
    const std::string where = file.string();
    const bool existed = Exists(file);
    const std::array<bool, 2> companions{Exists(WithSuffix(file, "-wal")), Exists(WithSuffix(file, "-shm"))};
    auto backend = std::make_unique<SqlitePrefsBackend>(file);
    std::string reason;
    switch (backend->Open(reason)) {
    case OpenResult::Ready:
        return backend;
    case OpenResult::ReadOnly: {
        Log::Error("the preference file " + where + " cannot be written (" + reason +
                   "); playing on with what it holds, but this session's changes will be lost at quit");
        std::vector<PrefEntry> values = backend->LoadAll();
        backend->CloseUntouched();
        return MakeMemoryPrefsBackend(std::move(values));
    }
    case OpenResult::Unusable: {
        std::string cause = backend->Cause();
        // SQLite says only "unable to open" when it cannot make its -shm file beside.
        const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
        if (cause.empty() && existed && (::access(folder.c_str(), W_OK) != 0 || ::access(file.c_str(), W_OK) != 0))
            cause = "the file or its folder is read-only";
        backend->CloseUntouched();
        backend.reset();
        if (existed) {
            // The player's store is there but cannot be written (a read-only mount or
            // folder, a full disk): play on from what it holds.
            std::string readReason;
            if (auto values = ReadWhatItHolds(file, companions, readReason)) {
                Log::Error("the preference file " + where + " cannot be written (" + (cause.empty() ? reason : cause) +
                           "); playing on with what it holds, but this session's changes will be lost at quit");
                return MakeMemoryPrefsBackend(std::move(*values));
            }
        }
        if (!existed) RemoveCreated(file);
        const bool causeSaid = cause.empty() || reason.find(cause) != std::string::npos;
        Log::Error("cannot use the preference file " + where + " (" + (causeSaid ? reason : cause + ": " + reason) +
                   "); preferences will live in memory and be lost at quit");
        return nullptr;
    }
    case OpenResult::Damaged:
        break;
    }

    backend->CloseUntouched();
    backend.reset();
    fs::path movedTo;
    std::string moveError;
    if (!MoveAside(file, movedTo, moveError)) {
        Log::Error("the preference file " + where + " is damaged (" + reason + ") and could not be moved aside (" +
                   moveError + "); it is left as it is and preferences will live in memory and be lost at quit");
        return nullptr;
    }
    Log::Error("the preference file " + where + " is damaged (" + reason + "); moved it to " + movedTo.string() +
               " and starting from default preferences");

    backend = std::make_unique<SqlitePrefsBackend>(file);
    reason.clear();
    if (backend->Open(reason) != OpenResult::Ready) {
        backend->CloseUntouched();
        backend.reset();
        RemoveCreated(file);
        Log::Error("cannot start a fresh preference file " + where + " (" + reason +
                   "); preferences will live in memory and be lost at quit");
        return nullptr;
    }
    return backend;
}

} // namespace Crashmoor
