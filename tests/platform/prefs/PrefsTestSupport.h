#pragma once
// Helpers for the preference store tests: a fresh folder per test, file bytes, and a child
// process that ends itself (normally with _exit, or killed).

#include "platform/prefs/PlayerPrefs.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace Crashmoor::Testing {

// A test with its own empty save folder, removed afterwards; the store is in memory at both ends.
class PrefsFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        static int serial = 0;
        _dir = std::filesystem::temp_directory_path() /
               ("crashmoor-prefs-" + std::to_string(::getpid()) + "-" + std::to_string(++serial));
        std::filesystem::remove_all(_dir);
        std::filesystem::create_directories(_dir);
        PlayerPrefs::UseMemory();
    }
    void TearDown() override {
        PlayerPrefs::UseMemory();
        std::error_code ec;
        std::filesystem::remove_all(_dir, ec);
    }

    const std::filesystem::path& Dir() const { return _dir; }
    std::filesystem::path File() const { return PlayerPrefs::FileIn(_dir); }

    // Commits, closes and opens the file again: what a later launch would read.
    void Reopen() {
        PlayerPrefs::Close();
        ASSERT_TRUE(PlayerPrefs::OpenFile(File()));
    }

    // Every file in the folder whose name starts with `prefix`.
    std::vector<std::filesystem::path> FilesStartingWith(const std::string& prefix) const {
        std::vector<std::filesystem::path> out;
        for (const auto& e : std::filesystem::directory_iterator(_dir))
            if (e.path().filename().string().rfind(prefix, 0) == 0) out.push_back(e.path());
        return out;
    }

    // The damaged stores moved aside, without their -wal and -shm companions.
    std::vector<std::filesystem::path> MovedStores() const {
        std::vector<std::filesystem::path> out;
        for (const auto& p : FilesStartingWith(File().filename().string() + ".corrupt-")) {
            const std::string name = p.filename().string();
            if (!name.ends_with("-wal") && !name.ends_with("-shm")) out.push_back(p);
        }
        return out;
    }

private:
    std::filesystem::path _dir;
};

inline std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Runs `body` in a forked child and returns its wait status. The body must end the child
// itself (_exit, or a signal), never return into the test runner; the parent must not hold
// the store's file open across the fork.
template <class Body>
int RunInChild(Body body) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        body();
        ::_exit(120); // the body forgot to end the child
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return status;
}

// The UTF-8 encoding of the code points first..last.
inline std::string Utf8Run(char32_t first, char32_t last) {
    std::string out;
    for (char32_t c = first; c <= last; ++c) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

} // namespace Crashmoor::Testing
