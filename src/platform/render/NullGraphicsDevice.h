#pragma once
// NullGraphicsDevice: a graphics device that draws nothing (headless runs and tests).
//
// Depends on nothing. It hands out handles, remembers the size of buffers and textures and
// counts draw calls and instances, so a test can see how a frame would be drawn: how many
// draws, how many instances, which pipelines. It cannot read pixels.

#include "platform/render/GraphicsDevice.h"

namespace Crashmoor {

class NullGraphicsDevice final : public GraphicsDevice {
public:
    BufferHandle CreateBuffer(BufferKind, size_t bytes, const void*, bool) override;
    void UpdateBuffer(BufferHandle, size_t bytes, const void*) override { _bytesUploaded += bytes; }
    void UpdateBufferRange(BufferHandle, size_t, size_t bytes, const void*) override { _bytesUploaded += bytes; }
    void DestroyBuffer(BufferHandle) override { --_liveBuffers; }
    TextureHandle CreateTexture(const TextureDesc&, const void*) override;
    void UpdateTexture(TextureHandle, int, int, const void*) override { ++_textureUploads; }
    void DestroyTexture(TextureHandle) override { --_liveTextures; }
    TargetHandle CreateTarget(const TargetDesc&) override { return TargetHandle{++_next}; }
    void DestroyTarget(TargetHandle) override {}
    TextureHandle TargetTexture(TargetHandle target) override { return TextureHandle{target.id}; }
    ProgramHandle CreateProgram(const char*, const char*) override { return ProgramHandle{++_next}; }
    int UniformLocation(ProgramHandle, const char*) override { return 0; }
    void BeginPass(TargetHandle, int, int, const Color*, bool) override { ++_passes; }
    void ApplyPipeline(const PipelineState&) override { ++_pipelineChanges; }
    void SetUniform(int, float) override {}
    void SetUniform(int, const Vector2&) override {}
    void SetUniform(int, const Vector3&) override {}
    void SetUniform(int, const Vector4&) override {}
    void SetUniform(int, const Matrix4&) override {}
    void SetUniformInt(int, int) override {}
    void BindTexture(int, TextureHandle) override {}
    void Draw(const DrawCall& call) override;
    void Blit(TargetHandle, TargetHandle, int, int) override {}
    bool ReadPixels(int, int, std::vector<uint8_t>&) override { return false; }
    int MaxSamples() const override { return 4; }

    // What has been asked of it so far.
    int Instances() const { return _instances; }
    int Passes() const { return _passes; }
    int LiveBuffers() const { return _liveBuffers; }
    int LiveTextures() const { return _liveTextures; }
    int TextureUploads() const { return _textureUploads; }
    // Bytes sent to buffers (made or updated) so far.
    size_t BytesUploaded() const { return _bytesUploaded; }
    void ResetCounters() { _instances = _passes = _pipelineChanges = 0; ResetDrawCalls(); }

private:
    uint32_t _next = 0;
    int _instances = 0;
    int _passes = 0;
    int _pipelineChanges = 0;
    int _liveBuffers = 0;
    int _liveTextures = 0;
    int _textureUploads = 0;
    size_t _bytesUploaded = 0;
};

} // namespace Crashmoor
