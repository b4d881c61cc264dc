#pragma once
// Runs the game's own executable, as a player would from a shell, and keeps what it printed
// and its exit code. Optionally as another user (the tests run as root in CI).

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace Crashmoor::Testing {

struct GameRun {
    int exitCode = -1; // -1: it did not exit (killed by a signal)
    int signal = 0;
    std::string out;
    std::string err;
};

// `scratch` is a folder for the captured output. With `asUser`, the game runs with that
// user and group id (the caller must be root). `inChild` runs in the game's process just
// before it starts (environment variables, limits).
inline GameRun RunGame(const std::vector<std::string>& args, const std::filesystem::path& scratch,
                       std::optional<uid_t> asUser = std::nullopt, const std::function<void()>& inChild = {}) {
    const std::filesystem::path outFile = scratch / "game.out";
    const std::filesystem::path errFile = scratch / "game.err";
    std::vector<std::string> argv{CRASHMOOR_BINARY};
    argv.insert(argv.end(), args.begin(), args.end());
    const pid_t pid = ::fork();
    if (pid == 0) {
        std::FILE* out = std::freopen(outFile.c_str(), "w", stdout);
        std::FILE* err = std::freopen(errFile.c_str(), "w", stderr);
        if (!out || !err) ::_exit(121);
        if (inChild) inChild();
        if (asUser && (::setresgid(*asUser, *asUser, *asUser) != 0 || ::setresuid(*asUser, *asUser, *asUser) != 0)) ::_exit(122);
        std::vector<char*> raw;
        for (auto& a : argv) raw.push_back(a.data());
        raw.push_back(nullptr);
        ::execv(raw[0], raw.data());
        ::_exit(123);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    GameRun run;
    if (WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) run.signal = WTERMSIG(status);
    auto slurp = [](const std::filesystem::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    run.out = slurp(outFile);
    run.err = slurp(errFile);
    return run;
}

} // namespace Crashmoor::Testing
