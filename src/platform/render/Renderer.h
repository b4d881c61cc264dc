#pragma once
// Renderer: draws a world through a GraphicsDevice, once a frame, after the late updates.
//
// The scene holds data components only (MeshRenderer, ParticleSystem, Camera, Light); the
// renderer owns every GPU object behind the device's handles and builds them on demand:
// a mesh the first time its shape is seen, a texture when its version changes.
// A frame, in order:
//   1. one draw list of every enabled MeshRenderer of the world, each item with a 64-bit
//      sort key (pass, shader, material, mesh, depth), sorted once; runs of the same mesh
//      and material become one instanced draw, so eight cars of one model cost one draw
//      per part, not eight; a renderer's DynamicMesh has its own GPU mesh, whose changed
//      vertex ranges are sent before it is drawn (and which goes when the mesh does);
//   2. the shadow map (one, from the sun, fitted around every shadow caster), in runs of
//      one mesh whatever the material (eight differently painted cars: one draw per part);
//   3. the scene into a multisampled target: the sky, the opaque runs, transparent runs
//      back to front, then every particle of the world in one dynamic vertex buffer (one
//      draw for glowing particles, one for smoke);
//   4. the resolved picture through the chain of full-screen passes to the window;
//   5. screen-space triangles on top (the UI, DrawScreen), in one batch per texture.
// With no camera the frame is the sky colour only. Statistics of the last frame say what
// it cost. Main thread only.

#include "platform/render/DynamicMesh.h"
#include "platform/render/FullScreenPass.h"
#include "platform/render/GraphicsDevice.h"
#include "platform/render/MeshShape.h"
#include "platform/render/Texture2D.h"

#include <memory>
#include <unordered_map>
#include <vector>

namespace Crashmoor {

class World;
class Material;
class Camera;

// A run of screen vertices drawn with one texture (the UI draws one run per texture change).
struct ScreenBatch {
    const Texture2D* texture;
    int first;
    int count;
};

struct RenderStats {
    int drawCalls = 0;      // device draws of the last frame (scene, passes and screen)
    int glCalls = 0;        // calls into the graphics library in the last frame, draws included
    int sceneDraws = 0;     // of which instanced mesh draws in the main pass
    int renderers = 0;      // mesh renderers drawn
    int particles = 0;      // live particles drawn
    int meshes = 0;         // distinct meshes built so far
    double cpuMilliseconds = 0.0; // time spent in DrawWorld and DrawScreen, this frame
};

class Renderer {
public:
    explicit Renderer(GraphicsDevice& device);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Draws the world as its main camera sees it into the window's back buffer, `width` ×
    // `height` pixels; `deltaTime` (game seconds) advances the particles.
    void DrawWorld(World& world, int width, int height, float deltaTime);
    // Draws screen-space triangles (pixels, origin bottom left) textured by `texture` over
    // what is in the window. Called after DrawWorld, any number of times.
    void DrawScreen(const std::vector<ColorVertex>& vertices, const Texture2D& texture, int width, int height);
    // The same in runs, each with its own texture, from one vertex upload.
    void DrawScreen(const std::vector<ColorVertex>& vertices, const std::vector<ScreenBatch>& batches, int width, int height);

    void AddPass(std::shared_ptr<FullScreenPass> pass) { _passes.push_back(std::move(pass)); }
    void RemovePass(const std::shared_ptr<FullScreenPass>& pass);

    // Multisample count of the scene (1 turns anti-aliasing off); clamped to the device's.
    void SetSamples(int samples) { _wantedSamples = samples; }
    int Samples() const { return _samples; }

    // Call at the start of every frame; resets the frame's counters.
    void BeginFrame();
    const RenderStats& Stats() const { return _stats; }
    GraphicsDevice& Device() { return _device; }

    // The device texture for a CPU texture, uploaded when it changed.
    TextureHandle TextureFor(const Texture2D& texture);

private:
    struct Mesh {
        MeshShape shape;
        BufferHandle vertices;
        BufferHandle indices;
        int indexCount = 0;
        float radius = 0.0f;
        Vector3 center{0.0f};
    };
    struct DrawItem {
        uint64_t key;
        uint32_t mesh;
        const Material* material;
        InstanceData instance;
    };
    struct Run {
        uint32_t mesh;
        const Material* material;
        int first;
        int count;
        uint8_t pass;
    };
    struct GpuTexture {
        TextureHandle handle;
        uint64_t version = 0;
        int width = 0, height = 0;
    };

    void CreatePrograms();
    uint32_t MeshFor(const MeshShape& shape);
    uint32_t MeshFor(const std::shared_ptr<DynamicMesh>& mesh);
    void DropDeadDynamicMeshes();
    void EnsureTargets(int width, int height);
    void BuildDrawList(World& world, const Vector3& cameraPos, const Vector3& cameraForward);
    void DrawShadowMap(const Vector3& sunDirection);
    void DrawRuns(bool transparent, const Camera& camera, const Matrix4& viewProj);
    void BindMaterial(const Material& material);
    void DrawParticles(World& world, const Camera& camera, const Matrix4& viewProj, float deltaTime);
    void RunPasses(int width, int height);

    GraphicsDevice& _device;
    ProgramHandle _meshProgram, _shadowProgram, _skyProgram, _colorProgram, _copyProgram;
    struct MeshUniforms {
        int viewProj, lightViewProj, mainMap, detailMap, damageMap, shadowMap, mainColor, detailColor, sunDirection, sunColor,
            ambientSky, ambientGround, cameraPosition, fogColor, fog, glossiness, emission, shadowStrength, lit, shadowTexel;
    } _mu{};
    int _shadowViewProj = -1;
    struct SkyUniforms {
        int inverseViewProj, cameraPosition, zenith, horizon, ground, sunDirection, sunColor;
    } _su{};
    int _colorViewProj = -1, _colorTexture = -1, _copySource = -1;

    std::vector<Mesh> _meshes;
    std::unordered_map<size_t, std::vector<uint32_t>> _meshLookup;
    // The GPU meshes of dynamic meshes: which version each holds; freed slots are reused.
    struct DynamicSlot {
        std::weak_ptr<DynamicMesh> mesh;
        uint64_t id;
        uint32_t index;
        uint64_t uploaded;
    };
    std::vector<DynamicSlot> _dynamicSlots;
    std::vector<uint32_t> _freeMeshes;
    std::unordered_map<uint64_t, GpuTexture> _textures;
    // A material's number in the sort keys, given afresh each frame (`frame`: the frame it was given in).
    struct MaterialSlot {
        uint32_t number = 0;
        uint64_t frame = 0;
    };
    std::unordered_map<uint64_t, MaterialSlot> _materialSlots;
    uint64_t _frame = 0; // frames whose draw list was built
    std::vector<DrawItem> _items;
    std::vector<InstanceData> _instances;
    std::vector<Run> _runs;
    // The shadow map needs only shapes: its casters are drawn in runs of one mesh whatever
    // their materials, from instances placed after the main pass's in the same buffer.
    std::vector<Run> _shadowRuns;
    std::vector<uint32_t> _casterOrder;
    std::vector<ColorVertex> _particleVertices;
    BufferHandle _instanceBuffer, _particleBuffer, _screenBuffer;
    size_t _instanceCapacity = 0;

    std::shared_ptr<Texture2D> _white, _clear, _particleDot;
    TargetHandle _sceneTarget, _resolveTarget, _pingTarget, _shadowTarget;
    int _targetWidth = 0, _targetHeight = 0;
    int _wantedSamples = 4, _samples = 1;
    static constexpr int SHADOW_SIZE = 2048;
    Matrix4 _lightViewProj{1.0f};
    bool _haveShadows = false;
    Vector3 _casterMin{0.0f}, _casterMax{0.0f};

    std::vector<std::shared_ptr<FullScreenPass>> _passes;
    struct PassProgram {
        const FullScreenPass* pass;
        ProgramHandle program;
        int source;
        bool failed;
    };
    std::vector<PassProgram> _passPrograms;

    RenderStats _stats;
};

} // namespace Crashmoor
