/*
 * Guards and fills the lab's output folder. Prepare makes the folder and refuses it if either
 * output name is taken by something foreign, MakeWorkFolder then adds a private folder inside it,
 * and Publish writes there and renames the result into place. MayReplace is the shared test: it
 * recognises the lab's own files by their content. Problems are returned as text, with an empty
 * string meaning success.
 */
#include "lab/LabFolder.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace Crashmoor {
namespace {

namespace fs = std::filesystem;

// The lab's JSON holds figures, not fights: far below this even for a million fights.
constexpr uintmax_t MAX_OWN_FILE_BYTES = 16u << 20;
// The page names itself in its head; the lab's own page always starts with this.
constexpr std::string_view PAGE_MARK = "<title>Crashmoor balance lab</title>";

// Reads the whole file into memory, so the caller must have checked its size first, as MayReplace
// does.
std::string ReadSmall(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool IsLabJson(const fs::path& file) {
    // With exceptions switched off, broken JSON gives a discarded value, which is not an object
    // and so fails the test below.
    const auto j = nlohmann::json::parse(ReadSmall(file), nullptr, false);
    return j.is_object() && j.contains("run") && j["run"].is_object() && j["run"].contains("build") && j["run"].contains("first_seed") &&
           j.contains("car_names");
}

// Looks at the first 256 bytes only, so the page must keep its whole title within them. A shorter
// file is cut to the bytes really read, and one that cannot be opened leaves an empty head and is
// refused.
bool IsLabPage(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::string head(256, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    head.resize(static_cast<size_t>(in.gcount()));
    return head.starts_with("<!DOCTYPE html>") && head.find(PAGE_MARK) != std::string::npos;
}

} // namespace

bool LabFolder::MayReplace(const fs::path& file) {
    std::error_code ec;
    // Does not follow links, so a link is seen as a link and refused below, even if it points to a
    // lab file or to nothing.
    const fs::file_status status = fs::symlink_status(file, ec);
    if (ec && ec != std::errc::no_such_file_or_directory) return false;
    if (!fs::exists(status)) return true;
    if (!fs::is_regular_file(status)) return false; // a folder, a link, a device: not ours
    const uintmax_t size = fs::file_size(file, ec);
    if (ec || size > MAX_OWN_FILE_BYTES) return false;
    // Any name other than the JSON one is tested as a page.
    return file.filename() == JSON_NAME ? IsLabJson(file) : IsLabPage(file);
}

std::string LabFolder::Prepare(const fs::path& out) {
    std::error_code ec;
    fs::create_directories(out, ec);
    if (ec || !fs::is_directory(out, ec)) return "cannot make the lab's folder " + out.string() + (ec ? " (" + ec.message() + ")" : "");
    for (const char* name : {JSON_NAME, HTML_NAME})
        if (!MayReplace(out / name))
            return (out / name).string() + " is not a file the balance lab wrote; it is left as it is (choose another --out)";
    return "";
}

std::optional<fs::path> LabFolder::MakeWorkFolder(const fs::path& out, std::string& problem) {
    // mkdtemp writes the unique name over the six X characters, so the string must be modifiable
    // and holds the real path afterwards.
    std::string pattern = (out / "balance-work-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
        problem = "cannot make a working folder in " + out.string();
        return std::nullopt;
    }
    return fs::path(pattern);
}

std::string LabFolder::Publish(const fs::path& work, const fs::path& out, const std::string& name, const std::string& text) {
    const fs::path target = out / name;
    // Asked again although Prepare asked before, since the file may have appeared while the fights
    // were played.
    if (!MayReplace(target)) return target.string() + " is not a file the balance lab wrote; it is left as it is";
    const fs::path part = work / (name + ".part");
    {
        std::ofstream file(part, std::ios::binary | std::ios::trunc);
        file << text;
        // Flushing before the test brings out errors of buffered writes, such as a full disk. The
        // scope then closes the file before it is renamed.
        file.flush();
        if (!file) return "cannot write " + part.string();
    }
    std::error_code ec;
    // The working folder lies inside the output folder, so this is a rename within one file
    // system, which replaces the target in one step.
    fs::rename(part, target, ec);
    if (ec) return "cannot write " + target.string() + " (" + ec.message() + ")";
    return "";
}

} // namespace Crashmoor
