#pragma once
// GraphicsDevice: the small, explicit graphics interface under the renderer.
//
// Buffers, textures, render targets, programs, pipeline states, passes and draws: nothing is
// hidden and nothing is drawn behind the caller's back. The renderer (Renderer.h) decides
// what to draw and in which order; a device only carries it out. Two devices exist: the
// OpenGL ES 3 one (GlesGraphicsDevice.h, needs a current GL context) and the null one
// (NullGraphicsDevice.h), which hands out handles and counts draws so that the renderer's
// batching is tested headless.
//
// Handles are small ids; 0 means "none" (for targets: the window's own framebuffer). A handle
// stays valid until destroyed; the device owns every GPU object. Main thread only.
// Vertex formats are fixed per layout (below), so a pipeline names its layout, not a list
// of attributes.

#include "platform/core/Math.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Crashmoor {

struct BufferHandle {
    uint32_t id = 0;
    explicit operator bool() const { return id != 0; }
};
struct TextureHandle {
    uint32_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const TextureHandle&) const = default;
};
struct ProgramHandle {
    uint32_t id = 0;
    explicit operator bool() const { return id != 0; }
};
struct TargetHandle {
    uint32_t id = 0;
    explicit operator bool() const { return id != 0; }
};

// A vertex of a lit mesh: position and normal in the mesh's frame (metres), texture uv.
struct MeshVertex {
    Vector3 position;
    Vector3 normal;
    Vector2 uv;
};
// Per-instance data of an instanced mesh draw: the object's world matrix and a tint.
struct InstanceData {
    Matrix4 model;
    Color tint;
};
// A vertex of a particle billboard or of the UI: position, uv, colour as 0xAABBGGRR.
struct ColorVertex {
    Vector3 position;
    Vector2 uv;
    uint32_t rgba;
};

enum class VertexLayout : uint8_t {
    Mesh,        // MeshVertex + InstanceData per instance
    Color,       // ColorVertex
    FullScreen,  // no buffers: one triangle made from the vertex index
};
enum class BufferKind : uint8_t { Vertex, Index, Instance };
enum class BlendMode : uint8_t { Opaque, Alpha, Additive, Premultiplied };
enum class CullMode : uint8_t { None, Back, Front };
enum class TextureFormat : uint8_t { Rgba8, Depth };

struct TextureDesc {
    int width = 1;
    int height = 1;
    TextureFormat format = TextureFormat::Rgba8;
    bool linearFilter = true;
    bool repeat = true;
    bool mipmaps = false;
};

// An offscreen framebuffer: a colour texture (sampled later) or, with samples > 1, a
// multisampled colour buffer that is resolved into another target; a depth buffer or a
// depth texture (shadow maps).
struct TargetDesc {
    int width = 1;
    int height = 1;
    bool color = true;
    bool depth = true;
    bool depthTexture = false; // the depth is a texture a later pass samples (shadow map)
    int samples = 1;
};

struct PipelineState {
    ProgramHandle program;
    VertexLayout layout = VertexLayout::Mesh;
    BlendMode blend = BlendMode::Opaque;
    CullMode cull = CullMode::Back;
    bool depthTest = true;
    bool depthWrite = true;
    float depthBias = 0.0f; // polygon offset (shadow maps)
};

// Every member has a default, so a call names only what it uses: DrawCall{.count = 3}.
struct DrawCall {
    BufferHandle vertices{};
    BufferHandle indices{};     // 16-bit indices; none: vertices are drawn in order
    int count = 0;              // indices (or vertices) to draw
    int first = 0;              // first index (or vertex)
    BufferHandle instances{};   // Mesh layout only
    int firstInstance = 0;
    int instanceCount = 1;
};

class GraphicsDevice {
public:
    virtual ~GraphicsDevice() = default;

    virtual BufferHandle CreateBuffer(BufferKind kind, size_t bytes, const void* data, bool dynamic) = 0;
    // Replaces the buffer's contents; grows it when `bytes` exceeds its size.
    virtual void UpdateBuffer(BufferHandle buffer, size_t bytes, const void* data) = 0;
    // Replaces `bytes` bytes of the buffer from `offset` on, leaving the rest as it is; a range
    // past the buffer's end is ignored.
    virtual void UpdateBufferRange(BufferHandle buffer, size_t offset, size_t bytes, const void* data) = 0;
    virtual void DestroyBuffer(BufferHandle buffer) = 0;

    // `rgba`: width × height × 4 bytes, rows from the bottom up; may be null.
    virtual TextureHandle CreateTexture(const TextureDesc& desc, const void* rgba) = 0;
    virtual void UpdateTexture(TextureHandle texture, int width, int height, const void* rgba) = 0;
    virtual void DestroyTexture(TextureHandle texture) = 0;

    virtual TargetHandle CreateTarget(const TargetDesc& desc) = 0;
    virtual void DestroyTarget(TargetHandle target) = 0;
    // The colour (or depth, for a depth-texture target) texture of a single-sampled target.
    virtual TextureHandle TargetTexture(TargetHandle target) = 0;

    // GLSL ES 3.00 sources; a failed compile logs the error and returns a null handle.
    virtual ProgramHandle CreateProgram(const char* vertexSource, const char* fragmentSource) = 0;
    // -1 when the program has no such uniform.
    virtual int UniformLocation(ProgramHandle program, const char* name) = 0;

    // Starts drawing into a target (none: the window), clearing what is asked.
    virtual void BeginPass(TargetHandle target, int width, int height, const Color* clearColor, bool clearDepth) = 0;
    virtual void ApplyPipeline(const PipelineState& state) = 0;
    virtual void SetUniform(int location, float value) = 0;
    virtual void SetUniform(int location, const Vector2& value) = 0;
    virtual void SetUniform(int location, const Vector3& value) = 0;
    virtual void SetUniform(int location, const Vector4& value) = 0;
    virtual void SetUniform(int location, const Matrix4& value) = 0;
    virtual void SetUniformInt(int location, int value) = 0;
    virtual void BindTexture(int unit, TextureHandle texture) = 0;
    virtual void Draw(const DrawCall& call) = 0;
    // Copies (and resolves) one target's colour into another (none: the window).
    virtual void Blit(TargetHandle from, TargetHandle to, int width, int height) = 0;
    // Reads the window's framebuffer: rgba rows from the bottom up. False when it cannot.
    virtual bool ReadPixels(int width, int height, std::vector<uint8_t>& rgba) = 0;

    // The most samples a multisampled target may have (1: no anti-aliasing).
    virtual int MaxSamples() const = 0;
    // Draw calls issued since the counters were last reset.
    int DrawCalls() const { return _drawCalls; }
    // Calls made into the graphics library since then, draws, state and uploads alike (the
    // null device makes none).
    int GlCalls() const { return _glCalls; }
    void ResetDrawCalls() {
        _drawCalls = 0;
        _glCalls = 0;
    }

protected:
    int _drawCalls = 0;
    int _glCalls = 0;
};

} // namespace Crashmoor
