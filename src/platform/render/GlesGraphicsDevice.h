#pragma once
// GlesGraphicsDevice: the graphics device on OpenGL ES 3.0 (desktop Mesa, phones, the web).
//
// Depends on a current OpenGL ES 3.0 context (SdlGameWindow.h makes one) and libGLESv2.
// Attributes are bound per draw on the default vertex array, so a draw needs no cached
// state; instanced meshes read their instance rows at an offset (ES 3.0 has no base
// instance). Multisampled targets are renderbuffers resolved with a blit. What it cannot do:
// compute, geometry shaders, float render targets, more than 7 texture units for drawing (the eighth is for uploads).

#include "platform/render/GraphicsDevice.h"

#include <string>
#include <vector>

namespace Crashmoor {

class GlesGraphicsDevice final : public GraphicsDevice {
public:
    GlesGraphicsDevice();
    ~GlesGraphicsDevice() override;

    BufferHandle CreateBuffer(BufferKind kind, size_t bytes, const void* data, bool dynamic) override;
    void UpdateBuffer(BufferHandle buffer, size_t bytes, const void* data) override;
    void UpdateBufferRange(BufferHandle buffer, size_t offset, size_t bytes, const void* data) override;
    void DestroyBuffer(BufferHandle buffer) override;
    TextureHandle CreateTexture(const TextureDesc& desc, const void* rgba) override;
    void UpdateTexture(TextureHandle texture, int width, int height, const void* rgba) override;
    void DestroyTexture(TextureHandle texture) override;
    TargetHandle CreateTarget(const TargetDesc& desc) override;
    void DestroyTarget(TargetHandle target) override;
    TextureHandle TargetTexture(TargetHandle target) override;
    ProgramHandle CreateProgram(const char* vertexSource, const char* fragmentSource) override;
    int UniformLocation(ProgramHandle program, const char* name) override;
    void BeginPass(TargetHandle target, int width, int height, const Color* clearColor, bool clearDepth) override;
    void ApplyPipeline(const PipelineState& state) override;
    void SetUniform(int location, float value) override;
    void SetUniform(int location, const Vector2& value) override;
    void SetUniform(int location, const Vector3& value) override;
    void SetUniform(int location, const Vector4& value) override;
    void SetUniform(int location, const Matrix4& value) override;
    void SetUniformInt(int location, int value) override;
    void BindTexture(int unit, TextureHandle texture) override;
    void Draw(const DrawCall& call) override;
    void Blit(TargetHandle from, TargetHandle to, int width, int height) override;
    bool ReadPixels(int width, int height, std::vector<uint8_t>& rgba) override;
    int MaxSamples() const override { return _maxSamples; }

    // "OpenGL ES 3.2 Mesa 22.3.6" and the like.
    static std::string VersionString();

private:
    // Every OpenGL ES call of the device goes through here, so GlCalls() counts them all.
    template <auto Function, class... Args>
    auto Gl(Args... args) {
        ++_glCalls;
        return Function(args...);
    }
    unsigned CompileShader(unsigned stage, const char* source);

    struct Buffer {
        unsigned gl = 0;
        unsigned target = 0;
        size_t size = 0;
        bool dynamic = false;
    };
    struct Texture {
        unsigned gl = 0;
        TextureDesc desc;
    };
    struct Target {
        unsigned framebuffer = 0;
        unsigned colorBuffer = 0; // renderbuffer (multisampled) or 0
        unsigned depthBuffer = 0; // renderbuffer or 0
        uint32_t colorTexture = 0; // our texture ids
        uint32_t depthTexture = 0;
        TargetDesc desc;
    };

    unsigned GlBuffer(BufferHandle h) const;
    unsigned Framebuffer(TargetHandle h) const;
    uint32_t AddTexture(unsigned gl, const TextureDesc& desc);

    std::vector<Buffer> _buffers{1};
    std::vector<Texture> _textures{1};
    std::vector<Target> _targets{1};
    std::vector<unsigned> _programs{0};
    VertexLayout _layout = VertexLayout::Mesh;
    int _maxSamples = 1;
    unsigned _emptyVertexArray = 0;
};

} // namespace Crashmoor
