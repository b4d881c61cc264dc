/*
 * Manages a numbered series of replay files. The number in the file name is the only record of
 * age: listing sorts by it, a new replay takes the next one, and the surplus is deleted from the
 * low end.
 */
#include "replay/ReplayFolder.h"

#include "platform/core/Log.h"
#include "replay/Replay.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <string>

namespace Crashmoor {
namespace {

constexpr std::string_view PREFIX = "fight-";

// The number of a replay's file name, or -1 for any other file.
long long NumberOf(const std::filesystem::path& file) {
    const std::string name = file.filename().string();
    const std::string_view ext = ReplayFolder::EXTENSION;
    // At least one character must stand between prefix and extension, so first stays below last.
    if (name.size() <= PREFIX.size() + ext.size() || name.compare(0, PREFIX.size(), PREFIX) != 0 ||
        name.compare(name.size() - ext.size(), ext.size(), ext) != 0)
        return -1;
    const char* first = name.data() + PREFIX.size();
    const char* last = name.data() + name.size() - ext.size();
    long long n = -1;
    auto [ptr, ec] = std::from_chars(first, last, n);
    // The digits must fill the whole gap: "fight-12a.cmreplay" gives -1, and so does a number too
    // large for long long.
    return ec == std::errc() && ptr == last ? n : -1;
}

} // namespace

std::vector<std::filesystem::path> ReplayFolder::List() const {
    std::vector<std::pair<long long, std::filesystem::path>> found;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(_folder, ec), end; !ec && it != end; it.increment(ec)) {
        const long long n = NumberOf(it->path());
        if (n >= 0 && it->is_regular_file(ec)) found.emplace_back(n, it->path());
    }
    // Sorting by number rather than text keeps 1000000 after 999999 once names outgrow six digits.
    std::sort(found.begin(), found.end());
    std::vector<std::filesystem::path> out;
    for (auto& [n, path] : found) out.push_back(std::move(path));
    return out;
}

std::filesystem::path ReplayFolder::Keep(const Replay& replay) const {
    std::error_code ec;
    std::filesystem::create_directories(_folder, ec);
    if (ec) {
        Log::Warning("replays: cannot make " + _folder.string() + " (" + ec.message() + "); this fight's replay is not kept");
        return {};
    }
    for (std::filesystem::directory_iterator it(_folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().extension() == ".part") std::filesystem::remove(it->path(), ec);
    std::vector<std::filesystem::path> kept = List();
    // With 7, 8 and 12 present the next is 13; gaps are not refilled, so number order stays age
    // order.
    const long long next = kept.empty() ? 1 : NumberOf(kept.back()) + 1;
    char name[64];
    std::snprintf(name, sizeof name, "fight-%06lld%s", next, EXTENSION);
    const std::filesystem::path file = _folder / name;
    std::string error;
    if (!replay.Save(file, error)) {
        Log::Warning("replays: " + error);
        return {};
    }
    kept.push_back(file);
    // Reached only after a successful save, so a failed one costs no older replay. With 11 files
    // only i = 0 passes (0 + 10 < 11); adding KEEP avoids an unsigned wrap when there are fewer.
    for (size_t i = 0; i + KEEP < kept.size(); ++i) std::filesystem::remove(kept[i], ec);
    return file;
}

} // namespace Crashmoor
