/*
 * Stores each program binary as a file of one fixed header followed by the raw bytes. Key reduces
 * the three strings to a number and FileFor turns that into a path, which Load and Store share.
 * Load checks size, magic, length and checksum in that order and writes its outputs only after all
 * of them pass. Store prepares the file under a second name and puts it in place as its last step.
 */
#include "platform/render/ProgramCache.h"

#include "platform/core/Log.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>

namespace Crashmoor {
namespace {

// Eight characters without a closing zero, so it is compared with memcmp and not as a string.
constexpr char MAGIC[8] = {'C', 'M', 'P', 'R', 'O', 'G', '0', '1'};

// Copied to and from disk as raw memory in the machine's byte order. A change of layout needs a
// new MAGIC, or files already on disk would be read with the wrong fields.
struct Header {
    char magic[8];
    uint32_t format;
    uint32_t length;
    uint64_t checksum;
};

// Passing an earlier result as `h` continues that hash, which is how Key chains its parts.
uint64_t Fnv1a(const void* data, size_t bytes, uint64_t h = 1469598103934665603ULL) {
    const auto* p = static_cast<const uint8_t*>(data);
    for (size_t i = 0; i < bytes; ++i) h = (h ^ p[i]) * 1099511628211ULL;
    return h;
}

} // namespace

std::filesystem::path ProgramCache::DefaultFolder(const EnvLookup& env) {
    if (auto xdg = env("XDG_CACHE_HOME")) {
        // An empty value is not absolute either, so it falls through to HOME.
        const std::filesystem::path base(*xdg);
        if (base.is_absolute()) return base / "crashmoor";
    }
    if (auto home = env("HOME"); home && !home->empty()) return std::filesystem::path(*home) / ".cache" / "crashmoor";
    return {};
}

uint64_t ProgramCache::Key(std::string_view driver, std::string_view vertexSource, std::string_view fragmentSource) {
    // Each part with its length, so no two different triples hash the same bytes.
    uint64_t h = 1469598103934665603ULL;
    for (std::string_view part : {driver, vertexSource, fragmentSource}) {
        const uint64_t length = part.size();
        // Without the lengths, "ab" with "c" and "a" with "bc" would give one key.
        h = Fnv1a(&length, sizeof length, h);
        h = Fnv1a(part.data(), part.size(), h);
    }
    return h;
}

std::filesystem::path ProgramCache::FileFor(uint64_t key) const {
    char name[32];
    std::snprintf(name, sizeof name, "%016llx.bin", static_cast<unsigned long long>(key));
    return _folder / "programs" / name;
}

bool ProgramCache::Load(uint64_t key, uint32_t& format, std::vector<uint8_t>& binary) const {
    if (!Enabled()) return false;
    std::ifstream in(FileFor(key), std::ios::binary);
    if (!in) return false;
    // The extra parentheses keep this from being parsed as a function declaration.
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Header h{};
    // Must come before the subtraction below, which is unsigned and would wrap on a shorter file.
    if (bytes.size() < sizeof h) return false;
    std::memcpy(&h, bytes.data(), sizeof h);
    if (std::memcmp(h.magic, MAGIC, sizeof MAGIC) != 0 || bytes.size() - sizeof h != h.length) return false;
    if (Fnv1a(bytes.data() + sizeof h, h.length) != h.checksum) return false;
    format = h.format;
    binary.assign(bytes.begin() + sizeof h, bytes.end());
    return true;
}

bool ProgramCache::Store(uint64_t key, uint32_t format, const std::vector<uint8_t>& binary) const {
    if (!Enabled()) return false;
    const std::filesystem::path file = FileFor(key);
    std::error_code ec;
    // The error is not looked at here: without the folder the stream fails to open, and the flush
    // below reports it.
    std::filesystem::create_directories(file.parent_path(), ec);
    Header h{};
    std::memcpy(h.magic, MAGIC, sizeof MAGIC);
    h.format = format;
    h.length = static_cast<uint32_t>(binary.size());
    h.checksum = Fnv1a(binary.data(), binary.size());
    std::filesystem::path temporary = file;
    temporary += ".tmp";
    {
        // The enclosing braces close the stream before the rename.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(&h), sizeof h);
        out.write(reinterpret_cast<const char*>(binary.data()), static_cast<std::streamsize>(binary.size()));
        // Flushing brings out a full disk now, while the file under the final name is still
        // untouched.
        if (!out.flush()) {
            out.close();
            std::filesystem::remove(temporary, ec);
            Log::Info("shader program cache cannot be written in " + file.parent_path().string());
            return false;
        }
    }
    std::filesystem::rename(temporary, file, ec);
    if (ec) {
        std::filesystem::remove(temporary, ec);
        Log::Info("shader program cache cannot be written in " + file.parent_path().string());
        return false;
    }
    return true;
}

} // namespace Crashmoor
