#pragma once
// The debug log: one line per message, to stderr and to a log file next to the saves.
//
// Messages are plain text; the game writes its own wording ("no car settings found!").
// Listeners see every line as it is written, which lets tests assert on what was logged.
// Everything here runs on the main thread.

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Crashmoor {

enum class LogLevel { Info, Warning, Error };

class Log {
public:
    using Listener = std::function<void(LogLevel, std::string_view)>;

    static void Info(std::string_view message) { Write(LogLevel::Info, message); }
    static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
    static void Error(std::string_view message) { Write(LogLevel::Error, message); }
    static void Write(LogLevel level, std::string_view message);

    // Appends to this file from now on (creating its folder); an empty path closes it.
    static void SetFile(const std::filesystem::path& path);
    // Whether lines go to stderr (on by default).
    static void SetEcho(bool toStderr);
    // Lowest level echoed to stderr (the file and listeners see every level).
    static void SetEchoLevel(LogLevel level);

    // A text as it can be shown inside one line: line breaks, other control characters, NUL
    // and bytes that are not UTF-8 written as escapes (\n, \x00, \xff); a backslash doubled.
    static std::string Printable(std::string_view text);

    static int AddListener(Listener listener);
    static void RemoveListener(int id);
};

// Collects the lines logged while it lives and keeps them off stderr (tests).
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& Lines() const { return _lines; }
    bool Contains(std::string_view fragment) const;
    size_t Count(std::string_view fragment) const;
    void Clear() { _lines.clear(); }

private:
    std::vector<std::string> _lines;
    int _listener;
};

} // namespace Crashmoor
