#pragma once
// GlesGraphicsDevice: the graphics device on OpenGL ES 3.0 (desktop Mesa, phones, the web).
//
// Depends on a current OpenGL ES 3.0 context (SdlGameWindow.h makes one) and libGLESv2, and
// on being the only code that changes the context's state: it remembers what it last set
// (program, vertex array, buffer, framebuffers, viewport, textures per unit, blending,
// culling, depth and polygon offset) and sends only what a call changes. Each vertex buffer
// has its own vertex array, made at its first draw with the buffer's attributes and index
// buffer, so a draw of a mesh binds one object; instanced meshes read their instance rows at
// an offset (ES 3.0 has no base instance), so only the instance attributes' pointers are set
// again, and only when the rows or their offset differ from the array's last draw. Index
// buffers are filled with the spare vertex array bound, so no mesh's array is changed by it.
// Linked programs are kept in a ProgramCache when the driver offers program binaries, and
// loaded from it instead of compiled on later launches.
// Multisampled targets are renderbuffers resolved with a blit. What it cannot do: compute,
// geometry shaders, float render targets, more than 7 texture units for drawing (the eighth
// is for uploads).

#include "platform/render/GraphicsDevice.h"
#include "platform/render/ProgramCache.h"

#include <string>
#include <vector>

namespace Crashmoor {

class GlesGraphicsDevice final : public GraphicsDevice {
public:
    explicit GlesGraphicsDevice(ProgramCache programCache = ProgramCache());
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
    // How many program binary formats the driver offers (0: programs are always compiled).
    int ProgramBinaryFormats() const { return _programBinaryFormats; }
    // Programs made so far from the program cache and from their sources.
    int ProgramsLoaded() const { return _programsLoaded; }
    int ProgramsCompiled() const { return _programsCompiled; }

private:
    // Every OpenGL ES call of the device goes through here, so GlCalls() counts them all.
    template <auto Function, class... Args>
    auto Gl(Args... args) {
        ++_glCalls;
        return Function(args...);
    }
    unsigned CompileShader(unsigned stage, const char* source);
    unsigned LoadProgram(uint64_t key);
    void KeepProgram(uint64_t key, unsigned program);
    ProgramHandle AddProgram(unsigned program);

    struct Buffer {
        unsigned gl = 0;
        unsigned target = 0;
        size_t size = 0;
        bool dynamic = false;
        // A vertex buffer's vertex array, what it was made for and the instance rows its
        // instance attributes point at.
        unsigned vertexArray = 0;
        VertexLayout arrayLayout = VertexLayout::Mesh;
        uint32_t arrayIndices = 0;
        uint32_t arrayInstances = 0;
        size_t arrayInstanceOffset = 0;
    };
    // What the context holds, as last set by the device. UNKNOWN makes the next set go through.
    static constexpr unsigned UNKNOWN = ~0u;
    static constexpr int TEXTURE_UNITS = 8;
    struct State {
        unsigned program = UNKNOWN;
        unsigned vertexArray = UNKNOWN;
        unsigned arrayBuffer = UNKNOWN;
        unsigned drawFramebuffer = UNKNOWN;
        unsigned readFramebuffer = UNKNOWN;
        unsigned activeUnit = UNKNOWN;
        unsigned textures[TEXTURE_UNITS] = {UNKNOWN, UNKNOWN, UNKNOWN, UNKNOWN, UNKNOWN, UNKNOWN, UNKNOWN, UNKNOWN};
        int viewport[4] = {-1, -1, -1, -1};
        Color clearColor{-1.0f};
        int blend = -1, cullFace = -1, depthTest = -1, polygonOffset = -1, depthMask = -1; // -1 unknown, 0 off, 1 on
        int blendFunction = -1; // the BlendMode whose factors are set
        int culledFace = -1;    // the CullMode whose face is set
        float polygonOffsetValue = -1.0f;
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
    void UseProgram(unsigned program);
    void BindVertexArray(unsigned vertexArray);
    void BindArrayBuffer(unsigned buffer);
    void BindFramebuffers(unsigned draw, unsigned read);
    void BindTextureUnit(unsigned unit, unsigned texture);
    void Switch(unsigned capability, int& known, bool on);
    void SetDepthMask(bool on);
    void BindBufferForUpload(const Buffer& buffer);
    void MakeVertexArray(Buffer& vertices, const DrawCall& call);
    void PointInstances(Buffer& vertices, const DrawCall& call);
    void Forget(unsigned& known, unsigned deleted);
    unsigned Framebuffer(TargetHandle h) const;
    uint32_t AddTexture(unsigned gl, const TextureDesc& desc);

    std::vector<Buffer> _buffers{1};
    std::vector<Texture> _textures{1};
    std::vector<Target> _targets{1};
    std::vector<unsigned> _programs{0};
    VertexLayout _layout = VertexLayout::Mesh;
    int _maxSamples = 1;
    unsigned _emptyVertexArray = 0; // full-screen draws and index uploads
    State _state;
    ProgramCache _programCache;
    std::string _driver; // vendor, renderer and version: what a program binary is valid for
    int _programBinaryFormats = 0;
    int _programsLoaded = 0;
    int _programsCompiled = 0;
};

} // namespace Crashmoor
