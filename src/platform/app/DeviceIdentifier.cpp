/*
 * Derives the device id from a salted hash of the machine id, or else from a random id kept in the
 * save directory. ComputeDeviceIdentifier tries the machine id files in order and turns to
 * StoredRandomId only when none gives a usable value. Application::DeviceUniqueIdentifier runs
 * this once and keeps the result for the life of the process.
 */
#include "platform/app/DeviceIdentifier.h"

#include "platform/app/Application.h"
#include "platform/app/Sha256.h"
#include "platform/core/Log.h"

#include <fstream>
#include <optional>
#include <random>
#include <system_error>

namespace Crashmoor {
namespace {

// Each byte becomes two hex characters, so 20 bytes give the 40 that IsDeviceId demands. It must
// not exceed the 32 bytes of a SHA-256 digest.
constexpr size_t ID_BYTES = 20;
constexpr const char* DEVICE_ID_FILE = "device-id";

std::string Trim(std::string text) {
    const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && isSpace(text.back())) text.pop_back();
    size_t start = 0;
    while (start < text.size() && isSpace(text[start])) ++start;
    return text.substr(start);
}

std::optional<std::string> ReadMachineId(const std::filesystem::path& path) {
    std::ifstream in(path);
    if (!in) return std::nullopt;
    std::string line;
    std::getline(in, line);
    line = Trim(line);
    if (line.empty() || line == "uninitialized") return std::nullopt;
    return line;
}

// Uppercase hex or a wrong length fails, and StoredRandomId then replaces the stored id with a new
// one.
bool IsDeviceId(const std::string& text) {
    if (text.size() != ID_BYTES * 2) return false;
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

std::string RandomId() {
    std::random_device device;
    Sha256::Digest bytes{};
    for (size_t i = 0; i < ID_BYTES; ++i) bytes[i] = static_cast<uint8_t>(device());
    return Sha256::ToHex(bytes, ID_BYTES);
}

std::string StoredRandomId(const std::filesystem::path& saveDirectory) {
    const std::filesystem::path file = saveDirectory / DEVICE_ID_FILE;
    {
        std::ifstream in(file);
        std::string line;
        if (in && std::getline(in, line) && IsDeviceId(Trim(line))) return Trim(line);
    }
    const std::string id = RandomId();
    std::error_code ec;
    std::filesystem::create_directories(saveDirectory, ec);
    // Written aside and renamed, so a crash mid-write never leaves half an id behind.
    const std::filesystem::path temporary = saveDirectory / (std::string(DEVICE_ID_FILE) + ".tmp");
    bool written = false;
    {
        std::ofstream out(temporary, std::ios::trunc);
        out << id << '\n';
        // Flushed before the test, so that a full disk shows up here and not at close, where it
        // would go unnoticed. The scope then closes the file before the rename.
        written = static_cast<bool>(out.flush());
    }
    if (written) std::filesystem::rename(temporary, file, ec);
    // A successful rename clears `ec`, so an earlier error from creating the directory does not
    // count here.
    if (!written || ec) {
        std::filesystem::remove(temporary, ec);
        Log::Warning("cannot keep the device id in " + file.string() + "; it will change next launch");
    }
    return id;
}

} // namespace

// The salt goes in before the machine id; changing the salt, the order or the length gives every
// device a new id.
std::string DeviceIdFromMachineId(std::string_view machineId) {
    Sha256 sha;
    sha.Update(MACHINE_ID_SALT);
    sha.Update(machineId);
    return Sha256::ToHex(sha.Finish(), ID_BYTES);
}

std::string ComputeDeviceIdentifier(const std::vector<std::filesystem::path>& machineIdFiles,
                                    const std::filesystem::path& saveDirectory) {
    for (const auto& path : machineIdFiles)
        if (auto machineId = ReadMachineId(path)) return DeviceIdFromMachineId(*machineId);
    return StoredRandomId(saveDirectory);
}

const std::string& Application::DeviceUniqueIdentifier() {
    // SaveDirectory() is evaluated on the first call even when a machine id exists; setting
    // another save directory later does not change the id.
    static const std::string id =
        ComputeDeviceIdentifier({"/etc/machine-id", "/var/lib/dbus/machine-id"}, SaveDirectory());
    return id;
}

} // namespace Crashmoor
