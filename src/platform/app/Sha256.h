#pragma once
// Sha256: the SHA-256 digest (FIPS 180-4), for the device identifier, which must be stable
// for a device without ever revealing the machine's own id.
//
// Feed bytes with Update in any number of pieces, then Finish once; Finish returns the 32-byte
// digest and leaves the object spent (make a new one for the next message). No allocation.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace Crashmoor {

class Sha256 {
public:
    using Digest = std::array<uint8_t, 32>;

    Sha256();
    void Update(const void* data, size_t size);
    void Update(std::string_view text) { Update(text.data(), text.size()); }
    Digest Finish();

    // The digest of `text` in one go.
    static Digest Of(std::string_view text);
    // Lowercase hex of the first `bytes` bytes of a digest (all 32 by default).
    static std::string ToHex(const Digest& digest, size_t bytes = 32);

private:
    void Compress(const uint8_t* block);

    std::array<uint32_t, 8> _h;
    std::array<uint8_t, 64> _block{};
    size_t _blockUsed = 0;
    uint64_t _totalBytes = 0;
};

} // namespace Crashmoor
