/*
 * Sends each message to up to three outputs: stderr, an optional file and the registered
 * listeners. All of them share one LogState, and only stderr is subject to the echo switch, the
 * level threshold and muting. LogCapture is built on the same parts: it registers a listener and
 * raises the mute count for its lifetime.
 */
#include "platform/core/Log.h"

#include <cstdio>
#include <fstream>
#include <utility>

namespace Crashmoor {
namespace {

struct LogState {
    std::ofstream file;
    bool echo = true;
    // A count rather than a flag, so nested captures keep stderr quiet until the last one ends,
    // and the SetEcho setting is left untouched.
    int muted = 0; // captures in force
    LogLevel echoLevel = LogLevel::Info;
    int nextListener = 1;
    std::vector<std::pair<int, Log::Listener>> listeners;
};

LogState& Logger() {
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
    LogState& s = Logger();
    if (s.echo && s.muted == 0 && level >= s.echoLevel) {
        // Written by length: a NUL inside a message must not cut it short.
        std::string line = Prefix(level);
        line.append(message);
        line += '\n';
        std::fwrite(line.data(), 1, line.size(), stderr);
    }
    if (s.file.is_open()) {
        s.file << Prefix(level) << message << '\n';
        // Flushed per line, so lines already logged are not left in the stream's buffer if the
        // program dies.
        s.file.flush();
    }
    // Listeners may add or remove listeners; iterate over a snapshot of the count.
    for (size_t i = 0; i < s.listeners.size(); ++i) {
        // Called through a copy, since a listener that adds or removes entries can move or destroy
        // the stored function while it runs.
        auto listener = s.listeners[i].second;
        listener(level, message);
    }
}

std::string Log::Printable(std::string_view text) {
    static constexpr char HEX[] = "0123456789abcdef";
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '\n') {
            out += "\\n";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\\') {
            out += "\\\\";
        } else if (c < 0x20 || c == 0x7f) {
            // Two hex digits, high half first: byte 0x1b becomes \x1b.
            out += "\\x";
            out += HEX[c >> 4];
            out += HEX[c & 15];
        } else if (c < 0x80) {
            out += static_cast<char>(c);
        } else {
            // Keep a whole, valid UTF-8 sequence; escape every other byte.
            size_t extra = (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : 0;
            // The lead byte tells how many bytes follow: 0xC3 needs one. A sequence cut off by the
            // end of the text fails here, before the loop reads past it.
            bool valid = extra > 0 && i + extra < text.size();
            for (size_t k = 1; valid && k <= extra; ++k) valid = (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80;
            if (valid) {
                out.append(text.substr(i, extra + 1));
                // Skips the bytes just copied; the loop's own increment covers the lead byte.
                i += extra;
            } else {
                out += "\\x";
                out += HEX[c >> 4];
                out += HEX[c & 15];
            }
        }
    }
    return out;
}

void Log::SetFile(const std::filesystem::path& path) {
    LogState& s = Logger();
    if (s.file.is_open()) s.file.close();
    if (path.empty()) return;
    // With an error code, a failure to create the folder does not throw; it shows up as the failed
    // open below.
    std::error_code ec;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    s.file.open(path, std::ios::app);
    if (!s.file.is_open()) {
        // The file is closed at this point, so the warning reaches only stderr and the listeners.
        Write(LogLevel::Warning, "cannot open the log file " + path.string());
    }
}

void Log::SetEcho(bool toStderr) { Logger().echo = toStderr; }
void Log::SetEchoLevel(LogLevel level) { Logger().echoLevel = level; }

int Log::AddListener(Listener listener) {
    LogState& s = Logger();
    // Ids come from a counter and are not reused after removal, so an old id cannot remove a newer
    // listener.
    int id = s.nextListener++;
    s.listeners.emplace_back(id, std::move(listener));
    return id;
}

void Log::RemoveListener(int id) {
    auto& listeners = Logger().listeners;
    std::erase_if(listeners, [id](const auto& entry) { return entry.first == id; });
}

LogCapture::LogCapture() {
    ++Logger().muted;
    // The lambda holds this, so the object must stay in place and the destructor must unregister
    // it.
    _listener = Log::AddListener([this](LogLevel, std::string_view line) { _lines.emplace_back(line); });
}

LogCapture::~LogCapture() {
    Log::RemoveListener(_listener);
    --Logger().muted;
}

bool LogCapture::Contains(std::string_view fragment) const { return Count(fragment) > 0; }

// Counts matching lines, not occurrences: a line holding the fragment twice adds one.
size_t LogCapture::Count(std::string_view fragment) const {
    size_t n = 0;
    for (const auto& line : _lines)
        if (line.find(fragment) != std::string::npos) ++n;
    return n;
}

} // namespace Crashmoor
