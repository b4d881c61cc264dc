#pragma once
// LabFolder: where the balance lab writes, and the promise that it touches nothing else.
//
// The lab writes two files into its --out folder, balance.json and balance.html, and keeps
// its workers' reports, logs and saves in a working folder of its own inside it, made with a
// unique name (balance-work-XXXXXX, mkdtemp) so that it never is a folder that was there
// before. Only that folder is ever deleted, and only by the run that made it. An --out that
// already holds a balance.json or balance.html the lab did not write (another program's
// file, a folder, a link) is refused before any fight is played: a user's file is never
// overwritten. The two files are written in the working folder first and renamed into
// place, so a half-written page never replaces a whole one.

#include <filesystem>
#include <optional>
#include <string>

namespace Crashmoor {

struct LabFolder {
    static constexpr const char* JSON_NAME = "balance.json";
    static constexpr const char* HTML_NAME = "balance.html";

    // Why the lab must not write into `out` (empty: it may). Makes `out` when it is missing.
    static std::string Prepare(const std::filesystem::path& out);
    // Whether `file` is absent or is a lab output (a regular file this lab wrote).
    static bool MayReplace(const std::filesystem::path& file);
    // A new, uniquely named working folder inside `out`, or nothing with the reason.
    static std::optional<std::filesystem::path> MakeWorkFolder(const std::filesystem::path& out, std::string& problem);
    // Writes `text` as `out/name` through the working folder; the reason when it failed.
    static std::string Publish(const std::filesystem::path& work, const std::filesystem::path& out, const std::string& name,
                               const std::string& text);
};

} // namespace Crashmoor
