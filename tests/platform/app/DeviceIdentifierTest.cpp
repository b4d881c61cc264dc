/*
 * Checks how a device gets a stable id of 40 lowercase hex digits. The id is a salted hash of the
 * first usable machine-id file in the list passed in; when none is usable, a random id is kept in
 * a device-id file in the save folder and read back on later calls. The tests pass in paths under
 * a temporary folder, so the ids of the computer running them play no part.
 */
#include "platform/app/DeviceIdentifier.h"
#include "platform/core/Log.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>

namespace Crashmoor {
namespace {

bool IsLowerHex40(const std::string& id) {
    return id.size() == 40 && id.find_first_not_of("0123456789abcdef") == std::string::npos;
}

TEST(AppDeviceIdentifierTest, HashesTheMachineIdWithTheSalt) {
    const std::string machineId = "0123456789abcdef0123456789abcdef";
    // SHA-256 of the salt and the id, computed outside the game, first 20 bytes.
    EXPECT_EQ(DeviceIdFromMachineId(machineId), "479f540a3e14ec7e1dd8b4de5b361e126223245b");

    Testing::TempDir temp;
    const auto file = temp.Write("etc/machine-id", machineId + "\n");
    // The missing first path is passed over, and the newline ending the second file is trimmed
    // before hashing, or the result would differ from the hash above.
    const std::string id = ComputeDeviceIdentifier({temp.Path() / "missing", file}, temp.Path() / "saves");
    EXPECT_EQ(id, "479f540a3e14ec7e1dd8b4de5b361e126223245b");
    EXPECT_EQ(id.find(machineId), std::string::npos);
    // An id that comes from the machine can be worked out again, so nothing is written to the save
    // folder.
    EXPECT_FALSE(std::filesystem::exists(temp.Path() / "saves" / "device-id"));
}

TEST(AppDeviceIdentifierTest, UnusableMachineIdsAreSkipped) {
    Testing::TempDir temp;
    // The first file is empty once trimmed and the second holds a placeholder word. The third
    // counts despite the spaces around its id.
    const auto empty = temp.Write("a/machine-id", "\n");
    const auto fresh = temp.Write("b/machine-id", "uninitialized\n");
    const auto dbus = temp.Write("c/machine-id", "  fedcba9876543210fedcba9876543210 \n");
    EXPECT_EQ(ComputeDeviceIdentifier({empty, fresh, dbus}, temp.Path()),
              DeviceIdFromMachineId("fedcba9876543210fedcba9876543210"));
}

TEST(AppDeviceIdentifierTest, WithoutAMachineIdARandomIdIsKept) {
    Testing::TempDir temp;
    const auto saves = temp.Path() / "saves";
    const std::string first = ComputeDeviceIdentifier({temp.Path() / "none"}, saves);
    EXPECT_TRUE(IsLowerHex40(first)) << first;
    EXPECT_EQ(ComputeDeviceIdentifier({temp.Path() / "none"}, saves), first);

    // Another device (another save folder) gets another id.
    EXPECT_NE(ComputeDeviceIdentifier({temp.Path() / "none"}, temp.Path() / "elsewhere"), first);

    // A damaged file is replaced by a new, valid id that is kept from then on.
    std::ofstream(saves / "device-id", std::ios::trunc) << "not an id";
    const std::string replaced = ComputeDeviceIdentifier({}, saves);
    EXPECT_TRUE(IsLowerHex40(replaced));
    EXPECT_EQ(ComputeDeviceIdentifier({}, saves), replaced);
}

TEST(AppDeviceIdentifierTest, AnUnwritableFolderStillGivesAnIdAndAWarning) {
    Testing::TempDir temp;
    // A plain file stands where the parent folder should be, so creating the folder fails whatever
    // rights the user running the tests has.
    const auto blocker = temp.Write("file", "a file where the save folder should be");
    LogCapture log;
    EXPECT_TRUE(IsLowerHex40(ComputeDeviceIdentifier({}, blocker / "saves")));
    EXPECT_TRUE(log.Contains("cannot keep the device id"));
}

} // namespace
} // namespace Crashmoor
