/*
 * Counts what is asked of it; buffers and textures draw their ids from one counter starting at 1.
 */
#include "platform/render/NullGraphicsDevice.h"

namespace Crashmoor {

BufferHandle NullGraphicsDevice::CreateBuffer(BufferKind, size_t bytes, const void*, bool) {
    ++_liveBuffers;
    _bytesUploaded += bytes;
    return BufferHandle{++_next};
}

TextureHandle NullGraphicsDevice::CreateTexture(const TextureDesc&, const void*) {
    ++_liveTextures;
    ++_textureUploads;
    return TextureHandle{++_next};
}

void NullGraphicsDevice::Draw(const DrawCall& call) {
    ++_drawCalls;
    // A call without an instance buffer still draws one copy.
    _instances += call.instances ? call.instanceCount : 1;
}

} // namespace Crashmoor
