#pragma once
// The device identifier: 40 lowercase hex characters that stay the same for this device
// across launches and reinstalls of the game, and never reveal the machine's own id (ad and
// analytics services receive it).
//
// From the first readable machine id (/etc/machine-id, then /var/lib/dbus/machine-id: 32 hex
// characters, whitespace trimmed; empty or "uninitialized" counts as missing): the first 20
// bytes of SHA-256(MACHINE_ID_SALT + machine id). Without any machine id: 20 random bytes
// made once and kept in "device-id" in the save directory (a damaged file is replaced). If
// that file cannot be written, the id lasts for this launch only and a warning says so.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace Crashmoor {

inline constexpr std::string_view MACHINE_ID_SALT = "crashmoor.device-id.v1:";

// The identifier for one machine id (already trimmed).
std::string DeviceIdFromMachineId(std::string_view machineId);

std::string ComputeDeviceIdentifier(const std::vector<std::filesystem::path>& machineIdFiles,
                                    const std::filesystem::path& saveDirectory);

} // namespace Crashmoor
