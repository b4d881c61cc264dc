#include "platform/prefs/SqliteCheckpointer.h"

#include <sqlite3.h>

namespace Crashmoor {

SqliteCheckpointer::~SqliteCheckpointer() {
    {
        std::lock_guard lock(_mutex);
        _stop = true;
    }
    _wake.notify_one();
    if (_thread.joinable()) _thread.join();
}

void SqliteCheckpointer::WalGrew(int pages) {
    if (pages < PAGES_BEFORE_CHECKPOINT) return;
    {
        std::lock_guard lock(_mutex);
        _requested = true;
        if (!_thread.joinable()) _thread = std::thread([this] { Run(); });
    }
    _wake.notify_one();
}

std::string SqliteCheckpointer::TakeFailure() {
    std::lock_guard lock(_mutex);
    return std::exchange(_failure, std::string());
}

void SqliteCheckpointer::Run() {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(_file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        std::lock_guard lock(_mutex);
        _failure = std::string("cannot open it to checkpoint: ") + (db ? sqlite3_errmsg(db) : "out of memory");
        sqlite3_close_v2(db);
        return;
    }
    // This connection's close must not run a checkpoint of its own: the game's connection
    // makes the last one.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    // A connection learns that the file is in WAL mode by reading it; until then a
    // checkpoint does nothing.
    sqlite3_exec(db, "PRAGMA journal_mode", nullptr, nullptr, nullptr);
    std::unique_lock lock(_mutex);
    while (true) {
        _wake.wait(lock, [this] { return _requested || _stop; });
        if (_stop) break;
        _requested = false;
        lock.unlock();
        const int rc = sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        const std::string error = rc == SQLITE_OK || rc == SQLITE_BUSY ? "" : sqlite3_errmsg(db);
        lock.lock();
        if (!error.empty()) _failure = error;
    }
    lock.unlock();
    sqlite3_close_v2(db);
}

} // namespace Crashmoor
