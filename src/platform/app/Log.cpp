/*
 * Sends each message to up to three places: stderr, an open log file and the registered listeners.
 * The echo switch, the echo level and active captures silence only stderr; the file and the
 * listeners still get every message. LogCapture is built on this: while it lives it mutes the echo
 * and collects lines through a listener of its own.
 */
#include "platform/app/Log.h"

#include <cstdio>
#include <fstream>
#include <utility>

namespace Crashmoor {
namespace {

struct LogState {
    std::ofstream file;
    bool echo = true;
    // A counter and not a flag, so with two nested captures the echo returns only when both are
    // gone.
    int muted = 0; // captures in force
    LogLevel echoLevel = LogLevel::Info;
    int nextListener = 1;
    std::vector<std::pair<int, Log::Listener>> listeners;
};

LogState& State() {
    static LogState state;
    return state;
}

const char* Prefix(LogLevel level) {
    switch (level) {
    case LogLevel::Warning: return "[warning] ";
    case LogLevel::Error: return "[error] ";
    default: return "";
    }
}

} // namespace

void Log::Write(LogLevel level, std::string_view message) {
    LogState& s = State();
    if (s.echo && s.muted == 0 && level >= s.echoLevel) {
        // The length is passed because a string_view need not end in a null character.
        std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(message.size()), message.data());
    }
    if (s.file.is_open()) {
        s.file << Prefix(level) << message << '\n';
        // Flushed per message, so the lines before a crash reach the file.
        s.file.flush();
    }
    // Listeners may add or remove listeners; iterate over a snapshot of the count.
    for (size_t i = 0; i < s.listeners.size(); ++i) {
        // Called through a copy, since a listener that adds or removes entries may reallocate the
        // vector or erase itself while it runs.
        auto listener = s.listeners[i].second;
        listener(level, message);
    }
}

void Log::SetFile(const std::filesystem::path& path) {
    LogState& s = State();
    if (s.file.is_open()) s.file.close();
    if (path.empty()) return;
    std::error_code ec;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    s.file.open(path, std::ios::app);
    if (!s.file.is_open()) {
        // The file is closed at this point, so the warning reaches only stderr and the listeners.
        Write(LogLevel::Warning, "cannot open the log file " + path.string());
    }
}

void Log::SetEcho(bool toStderr) { State().echo = toStderr; }
void Log::SetEchoLevel(LogLevel level) { State().echoLevel = level; }

int Log::AddListener(Listener listener) {
    LogState& s = State();
    int id = s.nextListener++;
    s.listeners.emplace_back(id, std::move(listener));
    return id;
}

void Log::RemoveListener(int id) {
    auto& listeners = State().listeners;
    std::erase_if(listeners, [id](const auto& entry) { return entry.first == id; });
}

LogCapture::LogCapture() {
    ++State().muted;
    _listener = Log::AddListener([this](LogLevel, std::string_view line) { _lines.emplace_back(line); });
}

// The listener holds a pointer to this object, so it has to be removed before the lines are
// destroyed.
LogCapture::~LogCapture() {
    Log::RemoveListener(_listener);
    --State().muted;
}

bool LogCapture::Contains(std::string_view fragment) const { return Count(fragment) > 0; }

size_t LogCapture::Count(std::string_view fragment) const {
    size_t n = 0;
    for (const auto& line : _lines)
        if (line.find(fragment) != std::string::npos) ++n;
    return n;
}

} // namespace Crashmoor
