#pragma once
// SqliteCheckpointer: copies the preference file's write-ahead log back into the file on a
// thread of its own, so that no frame's commit waits for it.
//
// SQLite in WAL mode appends each commit to the -wal file and, left to itself, copies the
// log into the database inside whichever commit finds the log past its limit, with a sync
// of both files: a few milliseconds, once in about a thousand commits, in the middle of a
// frame. The SQLite backend turns that off and hands the work to this thread instead: after
// each commit it reports the log's size (WalGrew), and once the log holds PAGES_BEFORE_CHECKPOINT
// pages the thread runs a passive checkpoint on a connection of its own, which never blocks
// the game's commits and is never blocked by them. Durability is as before: a commit is in
// the log when Commit returns, and the log is replayed after a crash; the last copy is made
// by SQLite when the game's connection closes at quit.
//
// The thread starts on the first checkpoint needed and ends with this object. A failure to
// checkpoint loses nothing (the log just grows); it is handed once to the owner
// (TakeFailure) to log from the main thread.

#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>

namespace Crashmoor {

class SqliteCheckpointer {
public:
    // SQLite's own limit for its automatic checkpoint (about 4 MB of log).
    static constexpr int PAGES_BEFORE_CHECKPOINT = 1000;

    explicit SqliteCheckpointer(std::filesystem::path file) : _file(std::move(file)) {}
    ~SqliteCheckpointer();
    SqliteCheckpointer(const SqliteCheckpointer&) = delete;
    SqliteCheckpointer& operator=(const SqliteCheckpointer&) = delete;

    // The log holds `pages` pages after a commit (the game's thread, from SQLite's WAL hook).
    void WalGrew(int pages);
    // Why the last checkpoint failed, once; "" when none did since the last call.
    std::string TakeFailure();

private:
    void Run();

    std::filesystem::path _file;
    std::mutex _mutex;
    std::condition_variable _wake;
    bool _requested = false;
    bool _stop = false;
    std::string _failure;
    std::thread _thread;
};

} // namespace Crashmoor
