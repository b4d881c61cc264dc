/*
 * Turns a world into one frame of device calls. DrawWorld gathers the live mesh renderers into a
 * sorted list, merges neighbours into instanced runs, and draws shadow map, sky, opaque meshes,
 * transparent meshes and particles in that order. The result is resolved into a plain texture and
 * sent through the full-screen passes to the window; DrawScreen then lays its batches on top.
 * Textures and meshes are uploaded when first drawn and kept, with ids and versions telling when a
 * copy is stale. BeginFrame goes before both draws, because they add to the statistics it clears.
 */
#include "platform/render/Renderer.h"

#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/LiveList.h"
#include "platform/render/Material.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Shaders.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>

namespace Crashmoor {
namespace {

// Picks the bucket in _meshLookup and no more: MeshFor still compares whole shapes, so a collision
// costs one comparison and never gives the wrong mesh.
size_t HashShape(const MeshShape& s) {
    auto mix = [](size_t h, float v) {
        // Works on the float's bits, taken with memcpy because reading them through a cast pointer
        // would break the aliasing rules.
        uint32_t bits = 0;
        std::memcpy(&bits, &v, sizeof bits);
        return h * 1099511628211ULL ^ bits;
    };
    size_t h = 1469598103934665603ULL ^ static_cast<size_t>(s.kind);
    for (int i = 0; i < 3; ++i) h = mix(mix(h, s.size[i]), s.center[i]);
    h = mix(h, s.bevel);
    return h * 31 + static_cast<size_t>(s.segments) * 7 + static_cast<size_t>(s.axis);
}

// The pass fills the top two bits of a draw key, so sorting by key puts casters first, other
// opaque meshes next and transparent ones last. Values must stay within 0 to 3.
constexpr uint64_t PASS_CASTER = 0, PASS_OPAQUE = 1, PASS_TRANSPARENT = 2;

// Adds the milliseconds between its construction and the end of its scope to the total, so a
// function that returns early is counted too. DrawWorld and DrawScreen add to the same total.
class CpuTimer {
public:
    explicit CpuTimer(double& total) : _total(total), _start(std::chrono::steady_clock::now()) {}
    ~CpuTimer() {
        _total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - _start).count();
    }

private:
    double& _total;
    std::chrono::steady_clock::time_point _start;
};

// A white dot whose alpha falls smoothly from the centre to the rim. The curve flattens at both
// ends and passes 0.5 halfway out; the corners lie beyond distance 1 and get alpha 0, so the
// square quad never shows.
std::shared_ptr<Texture2D> MakeParticleDot() {
    constexpr int N = 32;
    auto t = std::make_shared<Texture2D>(N, N, Color(1.0f, 1.0f, 1.0f, 0.0f));
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x) {
            // Pixel centres are mapped to -1 .. 1, which keeps the dot symmetric: column 0 lands
            // on -0.96875 and column 31 on 0.96875.
            const float dx = (static_cast<float>(x) + 0.5f) / N * 2.0f - 1.0f;
            const float dy = (static_cast<float>(y) + 0.5f) / N * 2.0f - 1.0f;
            const float d = std::sqrt(dx * dx + dy * dy);
            const float a = std::clamp(1.0f - d, 0.0f, 1.0f);
            t->SetPixel(x, y, Color(1.0f, 1.0f, 1.0f, a * a * (3.0f - 2.0f * a)));
        }
    return t;
}

} // namespace

Renderer::Renderer(GraphicsDevice& device) : _device(device) {
    // The fallbacks of BindMaterial: white leaves the main colour as it is, and the clear one
    // serves for absent detail and damage maps.
    _white = std::make_shared<Texture2D>(1, 1, Color(1.0f));
    _clear = std::make_shared<Texture2D>(1, 1, Color(0.0f));
    _particleDot = MakeParticleDot();
    CreatePrograms();
    _instanceBuffer = _device.CreateBuffer(BufferKind::Instance, sizeof(InstanceData) * 256, nullptr, true);
    // Quads are sent as two separate triangles without indices, so this holds 512 quads of six
    // vertices.
    _particleBuffer = _device.CreateBuffer(BufferKind::Vertex, sizeof(ColorVertex) * 6 * 512, nullptr, true);
    _screenBuffer = _device.CreateBuffer(BufferKind::Vertex, sizeof(ColorVertex) * 6 * 512, nullptr, true);
    TargetDesc shadow;
    shadow.width = shadow.height = SHADOW_SIZE;
    // Depth is all the shadow pass produces, and DrawRuns samples it as a texture.
    shadow.color = false;
    shadow.depthTexture = true;
    _shadowTarget = _device.CreateTarget(shadow);
    _items.reserve(512);
    _instances.reserve(512);
    _runs.reserve(256);
}

// Calls the device, so the device has to outlive the renderer. The handle checks matter: freed
// dynamic slots stay in _meshes with empty handles, and the size-dependent targets do not exist
// before the first DrawWorld.
Renderer::~Renderer() {
    for (Mesh& m : _meshes) {
        if (m.vertices) _device.DestroyBuffer(m.vertices);
        if (m.indices) _device.DestroyBuffer(m.indices);
    }
    for (auto& [id, t] : _textures) _device.DestroyTexture(t.handle);
    _device.DestroyBuffer(_instanceBuffer);
    _device.DestroyBuffer(_particleBuffer);
    _device.DestroyBuffer(_screenBuffer);
    for (TargetHandle t : {_sceneTarget, _resolveTarget, _pingTarget, _shadowTarget})
        if (t) _device.DestroyTarget(t);
}

void Renderer::CreatePrograms() {
    _meshProgram = _device.CreateProgram(Shaders::MESH_VERTEX, Shaders::MESH_FRAGMENT);
    _shadowProgram = _device.CreateProgram(Shaders::SHADOW_VERTEX, Shaders::SHADOW_FRAGMENT);
    _skyProgram = _device.CreateProgram(Shaders::SKY_VERTEX, Shaders::SKY_FRAGMENT);
    _colorProgram = _device.CreateProgram(Shaders::COLOR_VERTEX, Shaders::COLOR_FRAGMENT);
    _copyProgram = _device.CreateProgram(Shaders::FULL_SCREEN_VERTEX, Shaders::COPY_FRAGMENT);
    // Locations are looked up once here, so drawing a frame needs no lookup by name for the
    // built-in programs.
    auto u = [&](ProgramHandle p, const char* name) { return _device.UniformLocation(p, name); };
    const ProgramHandle m = _meshProgram;
    // Filled by position: the names have to follow the order of the struct's members, or values
    // would go to the wrong uniforms.
    _mu = MeshUniforms{u(m, "uViewProj"),      u(m, "uLightViewProj"),  u(m, "uMainMap"),       u(m, "uDetailMap"),
                       u(m, "uDamageMap"),     u(m, "uShadowMap"),      u(m, "uMainColor"),     u(m, "uDetailColor"),
                       u(m, "uSunDirection"),  u(m, "uSunColor"),       u(m, "uAmbientSky"),    u(m, "uAmbientGround"),
                       u(m, "uCameraPosition"), u(m, "uFogColor"),      u(m, "uFog"),           u(m, "uGlossiness"),
                       u(m, "uEmission"),      u(m, "uShadowStrength"), u(m, "uLit"),           u(m, "uShadowTexel")};
    _shadowViewProj = u(_shadowProgram, "uLightViewProj");
    const ProgramHandle s = _skyProgram;
    _su = SkyUniforms{u(s, "uInverseViewProj"), u(s, "uCameraPosition"), u(s, "uZenith"),      u(s, "uHorizon"),
                      u(s, "uGround"),          u(s, "uSunDirection"),   u(s, "uSunColor")};
    _colorViewProj = u(_colorProgram, "uViewProj");
    _colorTexture = u(_colorProgram, "uTexture");
    _copySource = u(_copyProgram, "uSource");
}

void Renderer::BeginFrame() {
    _device.ResetDrawCalls();
    // Meshes outlive the frame, so their count is carried over the reset and stays right even if
    // no world is drawn.
    const int meshes = static_cast<int>(_meshes.size());
    _stats = RenderStats{};
    _stats.meshes = meshes;
}

void Renderer::RemovePass(const std::shared_ptr<FullScreenPass>& pass) {
    _passes.erase(std::remove(_passes.begin(), _passes.end(), pass), _passes.end());
    // Programs are found by the pass's address. An entry left behind could be picked up by a new
    // pass that happens to be allocated at the same address.
    std::erase_if(_passPrograms, [&](const PassProgram& pp) { return pp.pass == pass.get(); });
}

// Returns the device's copy of a texture. A first lookup makes an entry with an empty handle,
// which leads to creation; later calls upload again only when the version differs, so an unchanged
// texture costs one map lookup.
TextureHandle Renderer::TextureFor(const Texture2D& texture) {
    GpuTexture& g = _textures[texture.Id()];
    if (!g.handle) {
        TextureDesc desc;
        desc.width = texture.Width();
        desc.height = texture.Height();
        desc.linearFilter = texture.Linear();
        // Tiny textures such as the 1x1 fallbacks do without mipmaps.
        desc.mipmaps = texture.Linear() && texture.Width() > 4;
        g.handle = _device.CreateTexture(desc, texture.Rgba().data());
        g.version = texture.Version();
        g.width = texture.Width();
        g.height = texture.Height();
    } else if (g.version != texture.Version()) {
        _device.UpdateTexture(g.handle, texture.Width(), texture.Height(), texture.Rgba().data());
        g.version = texture.Version();
    }
    return g.handle;
}

// Equal shapes share one mesh, which is what lets their renderers merge into one instanced draw.
// Meshes made here stay until the renderer is destroyed. An index is returned and not a pointer,
// because _meshes may move its contents when it grows.
uint32_t Renderer::MeshFor(const MeshShape& shape) {
    std::vector<uint32_t>& bucket = _meshLookup[HashShape(shape)];
    for (uint32_t i : bucket)
        if (_meshes[i].shape == shape) return i;
    const MeshData data = MeshBuilder::Build(shape);
    Mesh m;
    m.shape = shape;
    m.vertices = _device.CreateBuffer(BufferKind::Vertex, data.vertices.size() * sizeof(MeshVertex), data.vertices.data(), false);
    m.indices = _device.CreateBuffer(BufferKind::Index, data.indices.size() * sizeof(uint16_t), data.indices.data(), false);
    m.indexCount = static_cast<int>(data.indices.size());
    // The bounding sphere around the box, used to fit the shadow map: a box of 2 x 2 x 1 has a
    // diagonal of 3, so a radius of 1.5.
    m.center = (data.min + data.max) * 0.5f;
    m.radius = glm::length(data.max - data.min) * 0.5f;
    _meshes.push_back(m);
    bucket.push_back(static_cast<uint32_t>(_meshes.size() - 1));
    return static_cast<uint32_t>(_meshes.size() - 1);
}

// Finds the mesh's slot by id and brings its vertices up to date, or makes a slot for a mesh not
// seen before. Indices, centre and radius are taken at that first upload and are not refreshed
// later.
uint32_t Renderer::MeshFor(const std::shared_ptr<DynamicMesh>& mesh) {
    DynamicMesh& dm = *mesh;
    for (DynamicSlot& slot : _dynamicSlots) {
        if (slot.id != dm.Id()) continue;
        if (slot.uploaded != dm.Version()) {
            const Mesh& m = _meshes[slot.index];
            // The changed ranges are enough only if the device's copy is at the version they start
            // from. With a base of 5, a copy at 5 takes the ranges, while a copy at 4 lacks
            // earlier changes and takes the whole buffer.
            if (!dm.AllChanged() && slot.uploaded == dm.ChangesBase()) {
                for (const DynamicMesh::Range& r : dm.ChangedRanges())
                    _device.UpdateBufferRange(m.vertices, static_cast<size_t>(r.first) * sizeof(MeshVertex),
                                              static_cast<size_t>(r.count) * sizeof(MeshVertex), dm.Vertices().data() + r.first);
            } else {
                _device.UpdateBuffer(m.vertices, dm.Vertices().size() * sizeof(MeshVertex), dm.Vertices().data());
            }
            dm.ClearChanges();
            slot.uploaded = dm.Version();
        }
        return slot.index;
    }
    Mesh m;
    m.vertices = _device.CreateBuffer(BufferKind::Vertex, dm.Vertices().size() * sizeof(MeshVertex), dm.Vertices().data(), true);
    m.indices = _device.CreateBuffer(BufferKind::Index, dm.Indices().size() * sizeof(uint16_t), dm.Indices().data(), false);
    m.indexCount = static_cast<int>(dm.Indices().size());
    m.center = (dm.BoundsMin() + dm.BoundsMax()) * 0.5f;
    m.radius = glm::length(dm.BoundsMax() - dm.BoundsMin()) * 0.5f;
    uint32_t index;
    // Reusing a freed slot keeps _meshes from growing as dynamic meshes come and go, and leaves
    // the other indices valid.
    if (!_freeMeshes.empty()) {
        index = _freeMeshes.back();
        _freeMeshes.pop_back();
        _meshes[index] = m;
    } else {
        _meshes.push_back(m);
        index = static_cast<uint32_t>(_meshes.size() - 1);
    }
    dm.ClearChanges();
    // The slot refers to the mesh weakly, so the renderer does not keep it alive;
    // DropDeadDynamicMeshes notices when it is gone.
    _dynamicSlots.push_back(DynamicSlot{mesh, dm.Id(), index, dm.Version()});
    return index;
}

// Runs before the frame's draw list is built, so no item can hold an index that is freed here.
void Renderer::DropDeadDynamicMeshes() {
    for (size_t i = 0; i < _dynamicSlots.size();) {
        if (!_dynamicSlots[i].mesh.expired()) {
            ++i;
            continue;
        }
        Mesh& m = _meshes[_dynamicSlots[i].index];
        if (m.vertices) _device.DestroyBuffer(m.vertices);
        if (m.indices) _device.DestroyBuffer(m.indices);
        // Empties the handles, so the destructor does not destroy the buffers a second time.
        m = Mesh{};
        _freeMeshes.push_back(_dynamicSlots[i].index);
        // The last slot fills the gap and `i` stays put, because the moved slot has not been
        // looked at yet.
        _dynamicSlots[i] = _dynamicSlots.back();
        _dynamicSlots.pop_back();
    }
}

// Leaves existing targets alone while the size stays the same, so a steady window allocates
// nothing here.
void Renderer::EnsureTargets(int width, int height) {
    _samples = std::clamp(_wantedSamples, 1, _device.MaxSamples());
    if (width == _targetWidth && height == _targetHeight && _sceneTarget) return;
    for (TargetHandle* t : {&_sceneTarget, &_resolveTarget, &_pingTarget})
        if (*t) {
            _device.DestroyTarget(*t);
            *t = TargetHandle{};
        }
    TargetDesc scene;
    scene.width = width;
    scene.height = height;
    scene.samples = _samples;
    _sceneTarget = _device.CreateTarget(scene);
    TargetDesc plain;
    plain.width = width;
    plain.height = height;
    // No depth is needed: the scene is blitted into one of them, and the full-screen passes draw
    // with depth off.
    plain.depth = false;
    _resolveTarget = _device.CreateTarget(plain);
    _pingTarget = _device.CreateTarget(plain);
    _targetWidth = width;
    _targetHeight = height;
}

// Fills everything the draw steps read: _items sorted by key, _runs and _shadowRuns pointing into
// one shared _instances array, and the box around the shadow casters with _haveShadows telling
// whether there is one.
void Renderer::BuildDrawList(World& world, const Vector3& cameraPos, const Vector3& cameraForward) {
    _items.clear();
    ++_frame;
    uint32_t materialsSeen = 0;
    _haveShadows = false;
    DropDeadDynamicMeshes();
    for (MeshRenderer* r : LiveList<MeshRenderer>::Items()) {
        // The live list spans all worlds, so renderers of other worlds are left out.
        if (&r->GetWorld() != &world) continue;
        // The draw list keeps this raw pointer, so a material has to stay alive until the frame is
        // drawn.
        const Material* material = r->SharedMaterial() ? r->SharedMaterial().get() : MeshRenderer::DefaultMaterial().get();
        const uint32_t mesh = r->GetDynamicMesh() ? MeshFor(r->GetDynamicMesh()) : MeshFor(r->Shape());
        // Materials are numbered in the order this frame first meets them.
        MaterialSlot& slot = _materialSlots[material->Id()];
        if (slot.frame != _frame) slot = MaterialSlot{materialsSeen++, _frame};
        const Matrix4& model = r->GetTransform().LocalToWorldMatrix();
        const Vector3 position(model[3]);
        const bool transparent = material->Transparent() || r->GetColor().a < 0.999f;
        uint64_t key;
        if (transparent) {
            const float depth = std::clamp(glm::dot(position - cameraPos, cameraForward), 0.0f, 1000.0f);
            // Reversed so that the farthest sorts first and transparent surfaces blend back to
            // front: depth 0 gives 65535, 500 gives 32768 and 1000 or more gives 0.
            const uint64_t far = 0xFFFFu - static_cast<uint64_t>(depth / 1000.0f * 65535.0f);
            // From the top: pass in bits 62 and 63, depth in 38 to 53, material number in 16 to
            // 37, mesh index from bit 0. Depth outranks material because blending depends on
            // order.
            key = PASS_TRANSPARENT << 62 | far << 38 | (static_cast<uint64_t>(slot.number) & 0x3FFFFF) << 16 | mesh;
        } else {
            const uint64_t pass = r->CastShadows() ? PASS_CASTER : PASS_OPAQUE;
            const uint64_t lit = material->Slots().lit ? 0 : 1;
            // Opaque meshes carry no depth. Lit ones come first within their pass, then equal
            // materials and equal meshes lie together, which makes runs long and material changes
            // few.
            key = pass << 62 | lit << 61 | (static_cast<uint64_t>(slot.number) & 0x3FFFFF) << 16 | mesh;
        }
        _items.push_back(DrawItem{key, mesh, material, InstanceData{model, r->GetColor()}});
        if (r->CastShadows() && !transparent) {
            const Mesh& m = _meshes[mesh];
            // The largest axis scale keeps the sphere around an unevenly scaled mesh: scale (1, 2,
            // 1) turns a radius of 1.5 into 3.
            const float scale = std::max({glm::length(Vector3(model[0])), glm::length(Vector3(model[1])), glm::length(Vector3(model[2]))});
            const Vector3 c = Vector3(model * Vector4(m.center, 1.0f));
            const Vector3 ext(m.radius * scale);
            // The first caster starts the box afresh; growing last frame's box would never let it
            // shrink.
            if (!_haveShadows) {
                _casterMin = c - ext;
                _casterMax = c + ext;
                _haveShadows = true;
            } else {
                _casterMin = glm::min(_casterMin, c - ext);
                _casterMax = glm::max(_casterMax, c + ext);
            }
        }
    }
    // The numbers stay between frames, so a frame makes no new entries; those of materials
    // gone for a while are dropped once they outnumber the living.
    if (_materialSlots.size() > 2 * static_cast<size_t>(materialsSeen) + 64)
        std::erase_if(_materialSlots, [this](const auto& entry) { return entry.second.frame != _frame; });
    std::sort(_items.begin(), _items.end(), [](const DrawItem& a, const DrawItem& b) { return a.key < b.key; });
    _instances.clear();
    _runs.clear();
    for (size_t i = 0; i < _items.size(); ++i) {
        const DrawItem& item = _items[i];
        _instances.push_back(item.instance);
        const uint8_t pass = static_cast<uint8_t>(item.key >> 62);
        if (!_runs.empty()) {
            Run& last = _runs.back();
            // Compares mesh and material themselves and not the keys, since transparent keys
            // differ by depth even when neighbours could share a draw. Items A A B A become runs
            // of 2, 1 and 1, so the sorted order is kept.
            if (last.mesh == item.mesh && last.material == item.material && last.pass == pass) {
                ++last.count;
                continue;
            }
        }
        _runs.push_back(Run{item.mesh, item.material, static_cast<int>(i), 1, pass});
    }
    _casterOrder.clear();
    _shadowRuns.clear();
    for (uint32_t i = 0; i < _items.size(); ++i)
        if ((_items[i].key >> 62) == PASS_CASTER) _casterOrder.push_back(i);
    // By mesh, then by place in the draw list, so the order is the same every frame.
    std::sort(_casterOrder.begin(), _casterOrder.end(), [this](uint32_t a, uint32_t b) {
        // The shadow pass ignores materials, so grouping by mesh alone gives fewer draws: one mesh
        // in three materials may take three scene runs but a single shadow run.
        return _items[a].mesh != _items[b].mesh ? _items[a].mesh < _items[b].mesh : a < b;
    });
    for (uint32_t i : _casterOrder) {
        const DrawItem& item = _items[i];
        // Caster copies follow the scene's instances in the same array. With 10 items and 4
        // casters they sit at 10 to 13, and one upload serves both passes.
        const int at = static_cast<int>(_instances.size());
        _instances.push_back(item.instance);
        if (!_shadowRuns.empty() && _shadowRuns.back().mesh == item.mesh) ++_shadowRuns.back().count;
        else _shadowRuns.push_back(Run{item.mesh, nullptr, at, 1, static_cast<uint8_t>(PASS_CASTER)});
    }
    if (!_instances.empty()) _device.UpdateBuffer(_instanceBuffer, _instances.size() * sizeof(InstanceData), _instances.data());
    _stats.renderers = static_cast<int>(_items.size());
}

// Fits an orthographic view along the sun around the casters' box. Needs _haveShadows, as the box
// is stale or unset without it.
void Renderer::DrawShadowMap(const Vector3& sunDirection) {
    const Vector3 center = (_casterMin + _casterMax) * 0.5f;
    // At least 1, so a tiny caster cannot collapse the projection.
    const float radius = std::max(glm::length(_casterMax - _casterMin) * 0.5f, 1.0f);
    const Vector3 dir = SafeNormalize(sunDirection);
    // With a nearly vertical sun, Up would be almost parallel to the view direction and leave
    // lookAt without a usable sideways axis.
    const Vector3 up = std::fabs(dir.y) > 0.99f ? Vec3::Forward : Vec3::Up;
    const Matrix4 view = glm::lookAtLH(center - dir * radius * 2.0f, center, up);
    // The eye stands two radii back, so the casters lie between one and three radii away; the
    // planes add half a radius on either side. For radius 10 the casters span 10 to 30 and the
    // planes are at 5 and 35.
    const Matrix4 proj = glm::orthoLH_NO(-radius, radius, -radius, radius, radius * 0.5f, radius * 3.5f);
    _lightViewProj = proj * view;
    _device.BeginPass(_shadowTarget, SHADOW_SIZE, SHADOW_SIZE, nullptr, true);
    PipelineState ps;
    ps.program = _shadowProgram;
    ps.layout = VertexLayout::Mesh;
    ps.cull = CullMode::None;
    // Pushes the stored depth back a little, against surfaces shadowing themselves.
    ps.depthBias = 1.5f;
    _device.ApplyPipeline(ps);
    _device.SetUniform(_shadowViewProj, _lightViewProj);
    for (const Run& run : _shadowRuns) {
        const Mesh& m = _meshes[run.mesh];
        _device.Draw(DrawCall{m.vertices, m.indices, m.indexCount, 0, _instanceBuffer, run.first, run.count});
    }
}

// Sets what differs between materials; what the whole pass shares is set by DrawRuns. Texture
// units 0 to 2 must match the sampler numbers given there.
void Renderer::BindMaterial(const Material& material) {
    const ShaderSlots& s = material.Slots();
    auto tex = [&](const std::string& name, const std::shared_ptr<Texture2D>& fallback) {
        const std::shared_ptr<Texture2D> t = material.GetTexture(name);
        return TextureFor(t ? *t : *fallback);
    };
    _device.BindTexture(0, tex(s.mainMap, _white));
    _device.BindTexture(1, tex(s.detailMap, _clear));
    _device.BindTexture(2, tex(s.damageMap, _clear));
    _device.SetUniform(_mu.mainColor, material.GetColor(s.mainColor));
    // Without a detail map the detail colour is sent as zero, whatever the material holds.
    const bool hasDetail = material.GetTexture(s.detailMap) != nullptr;
    _device.SetUniform(_mu.detailColor, hasDetail ? material.GetColor(s.detailColor) : Color(0.0f));
    _device.SetUniform(_mu.glossiness, std::clamp(material.GetFloat(s.glossiness), 0.0f, 1.0f));
    _device.SetUniform(_mu.emission, material.GetFloat(s.emission));
    _device.SetUniform(_mu.lit, s.lit ? 1.0f : 0.0f);
}

// Draws either the opaque or the transparent runs, whose instances BuildDrawList has already
// uploaded. Each call sets the pipeline and the shared uniforms anew, since they belong to the
// program in use.
void Renderer::DrawRuns(bool transparent, const Camera& camera, const Matrix4& viewProj) {
    PipelineState ps;
    ps.program = _meshProgram;
    ps.layout = VertexLayout::Mesh;
    ps.blend = transparent ? BlendMode::Alpha : BlendMode::Opaque;
    // Transparent surfaces write no depth, so one does not cut out another drawn after it.
    ps.depthWrite = !transparent;
    _device.ApplyPipeline(ps);
    const Light* sun = Light::Sun();
    // The direction used without a sun is the same as in DrawWorld, so that sky and meshes agree;
    // change both together.
    const Vector3 sunDir = sun ? SafeNormalize(sun->Direction()) : SafeNormalize(Vector3(0.4f, -0.8f, 0.45f));
    const Color sunColor = sun ? sun->GetColor() * sun->Intensity() : Color(1.0f);
    _device.SetUniform(_mu.viewProj, viewProj);
    _device.SetUniform(_mu.lightViewProj, _lightViewProj);
    _device.SetUniformInt(_mu.mainMap, 0);
    _device.SetUniformInt(_mu.detailMap, 1);
    _device.SetUniformInt(_mu.damageMap, 2);
    _device.SetUniformInt(_mu.shadowMap, 3);
    // Stays bound through the loop, because BindMaterial touches only units 0 to 2.
    _device.BindTexture(3, _device.TargetTexture(_shadowTarget));
    _device.SetUniform(_mu.sunDirection, sunDir);
    _device.SetUniform(_mu.sunColor, Vector3(sunColor));
    _device.SetUniform(_mu.ambientSky, sun ? Vector3(sun->AmbientSky()) : Vector3(0.45f, 0.5f, 0.6f));
    _device.SetUniform(_mu.ambientGround, sun ? Vector3(sun->AmbientGround()) : Vector3(0.3f, 0.28f, 0.25f));
    _device.SetUniform(_mu.cameraPosition, camera.GetTransform().Position());
    _device.SetUniform(_mu.fogColor, Vector3(camera.HorizonColor()));
    _device.SetUniform(_mu.fog, Vector2(camera.FogStart(), camera.FogEnd()));
    // Zero when no shadow map was drawn this frame, so an old map's contents have no effect.
    _device.SetUniform(_mu.shadowStrength, _haveShadows && sun ? sun->ShadowStrength() : 0.0f);
    _device.SetUniform(_mu.shadowTexel, Vector2(1.0f / SHADOW_SIZE));
    const Material* bound = nullptr;
    for (const Run& run : _runs) {
        if ((run.pass == PASS_TRANSPARENT) != transparent) continue;
        // The sort puts equal materials side by side, so most state is set once for several runs.
        if (run.material != bound) {
            BindMaterial(*run.material);
            bound = run.material;
        }
        const Mesh& m = _meshes[run.mesh];
        _device.Draw(DrawCall{m.vertices, m.indices, m.indexCount, 0, _instanceBuffer, run.first, run.count});
        ++_stats.sceneDraws;
    }
}

// Simulates each emitter of the world and turns its particles into camera-facing quads. Both kinds
// go into one vertex buffer: glowing ones first, covering ones after them, split at glowVertices.
void Renderer::DrawParticles(World& world, const Camera& camera, const Matrix4& viewProj, float deltaTime) {
    _particleVertices.clear();
    const Transform& ct = camera.GetTransform();
    const Vector3 right = ct.Right(), up = ct.Up(), forward = ct.Forward();
    // `ax` and `ay` are half extents, so the quad is twice as long and wide as they are.
    auto quad = [&](const Vector3& c, const Vector3& ax, const Vector3& ay, uint32_t rgba) {
        const ColorVertex v[4] = {{c - ax - ay, {0, 0}, rgba}, {c + ax - ay, {1, 0}, rgba}, {c + ax + ay, {1, 1}, rgba}, {c - ax + ay, {0, 1}, rgba}};
        for (int i : {0, 1, 2, 0, 2, 3}) _particleVertices.push_back(v[i]);
    };
    size_t glowVertices = 0;
    for (int additive = 1; additive >= 0; --additive) {
        for (ParticleSystem* ps : LiveList<ParticleSystem>::Items()) {
            if (&ps->GetWorld() != &world) continue;
            const ParticleLook look = ps->Look();
            // An emitter matches just one of the two sweeps, so it is simulated once a frame.
            if (look.additive != (additive == 1)) continue;
            ps->Simulate(deltaTime);
            for (const ParticleSystem::Particle& p : ps->Particles()) {
                const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
                const Color color = glm::mix(ps->StartColor(), look.endColor, t);
                // Halved to a half extent: the default look at half its life is 0.1 m wide, so
                // 0.05 before the particle's own scale.
                const float size = glm::mix(look.size, look.endSize, t) * p.sizeScale * 0.5f;
                Vector3 ax = right * size, ay = up * size;
                if (look.stretch) {
                    // The part of the velocity across the view. A spark flying straight at the
                    // camera has almost none and stays a round dot, which also avoids dividing by
                    // zero below.
                    const Vector3 v = p.velocity - forward * glm::dot(p.velocity, forward);
                    const float speed = glm::length(v);
                    if (speed > 0.01f) {
                        // The half length grows by 0.03 s of travel: at 8 m/s that is 0.24 m on
                        // top of the size, while the half width is cut to half.
                        ay = v / speed * (size + speed * 0.03f);
                        ax = glm::normalize(glm::cross(forward, ay)) * size * 0.5f;
                    }
                }
                quad(p.position, ax, ay, PackColor(color));
                ++_stats.particles;
            }
        }
        if (additive == 1) glowVertices = _particleVertices.size();
    }
    if (_particleVertices.empty()) return;
    _device.UpdateBuffer(_particleBuffer, _particleVertices.size() * sizeof(ColorVertex), _particleVertices.data());
    PipelineState ps;
    ps.program = _colorProgram;
    ps.layout = VertexLayout::Color;
    ps.cull = CullMode::None;
    ps.depthWrite = false;
    const TextureHandle dot = TextureFor(*_particleDot);
    for (int glow = 1; glow >= 0; --glow) {
        // Three glowing and two covering particles give 18 vertices from 0, then 12 from 18.
        const int first = glow ? 0 : static_cast<int>(glowVertices);
        const int count = glow ? static_cast<int>(glowVertices) : static_cast<int>(_particleVertices.size() - glowVertices);
        if (count == 0) continue;
        ps.blend = glow ? BlendMode::Additive : BlendMode::Alpha;
        _device.ApplyPipeline(ps);
        _device.SetUniform(_colorViewProj, viewProj);
        _device.SetUniformInt(_colorTexture, 0);
        _device.BindTexture(0, dot);
        _device.Draw(DrawCall{.vertices = _particleBuffer, .count = count, .first = first});
    }
}

// Sends the resolved scene through the passes, each reading what the one before wrote; the last
// one draws to the window, which is the empty target handle.
void Renderer::RunPasses(int width, int height) {
    // The enabled passes whose programs work, in the order they were added.
    struct Step {
        FullScreenPass* pass;
        ProgramHandle program;
        int source;
    };
    Step chain[16];
    int steps = 0;
    for (const auto& p : _passes) {
        // The chain has room for 16 passes; enabled ones after that are left out of the frame.
        if (!p->Enabled() || steps == 16) continue;
        auto it = std::find_if(_passPrograms.begin(), _passPrograms.end(), [&](const PassProgram& pp) { return pp.pass == p.get(); });
        // Compiled when first needed. A failure is stored as well, so it is logged once and not
        // tried again each frame.
        if (it == _passPrograms.end()) {
            const ProgramHandle program = _device.CreateProgram(Shaders::FULL_SCREEN_VERTEX, p->FragmentSource().c_str());
            if (!program) Log::Error("full-screen pass \"" + p->Name() + "\" does not compile and is skipped");
            _passPrograms.push_back(PassProgram{p.get(), program, _device.UniformLocation(program, "uSource"), !program});
            it = _passPrograms.end() - 1;
        }
        if (!it->failed) chain[steps++] = Step{p.get(), it->program, it->source};
    }
    // With no pass to run, a plain copy still has to bring the scene to the window.
    if (steps == 0) chain[steps++] = Step{nullptr, _copyProgram, _copySource};

    PipelineState ps;
    ps.layout = VertexLayout::FullScreen;
    ps.cull = CullMode::None;
    ps.depthTest = false;
    ps.depthWrite = false;
    TargetHandle source = _resolveTarget;
    TargetHandle spare = _pingTarget;
    for (int i = 0; i < steps; ++i) {
        const Step& step = chain[i];
        // The two targets swap roles after each step, so no pass reads the texture it draws into.
        // Three passes go resolve to ping, ping to resolve, resolve to window.
        const TargetHandle destination = i + 1 == steps ? TargetHandle{} : spare;
        _device.BeginPass(destination, width, height, nullptr, false);
        ps.program = step.program;
        _device.ApplyPipeline(ps);
        _device.SetUniformInt(step.source, 0);
        _device.BindTexture(0, _device.TargetTexture(source));
        if (step.pass)
            for (FullScreenPass::Parameter& p : step.pass->Parameters()) {
                // -2 means not looked up yet. GL answers -1 for a name the program lacks, so such
                // a name is asked for once and not every frame.
                if (p.location == -2) p.location = _device.UniformLocation(step.program, p.uniform.c_str());
                if (p.components == 1) _device.SetUniform(p.location, p.value.x);
                else _device.SetUniform(p.location, p.value);
            }
        // Three vertices and no buffer: a single triangle covers the screen, its corners made in
        // the vertex shader.
        _device.Draw(DrawCall{.count = 3});
        std::swap(source, spare);
    }
}

void Renderer::DrawWorld(World& world, int width, int height, float deltaTime) {
    CpuTimer timer(_stats.cpuMilliseconds);
    // A window shrunk to nothing would otherwise ask for targets of size zero.
    width = std::max(width, 1);
    height = std::max(height, 1);
    Camera::SetScreenSize(width, height);
    EnsureTargets(width, height);
    Camera* camera = Camera::Main();
    // Without a main camera in this world the window is just cleared to a sky colour. The draw
    // list is not built and particles do not advance.
    if (camera == nullptr || &camera->GetWorld() != &world) {
        const Color sky(0.36f, 0.58f, 0.92f, 1.0f);
        _device.BeginPass(TargetHandle{}, width, height, &sky, true);
        _stats.drawCalls = _device.DrawCalls();
        _stats.glCalls = _device.GlCalls();
        return;
    }
    const Transform& ct = camera->GetTransform();
    const Matrix4 viewProj = camera->ViewProjection();
    BuildDrawList(world, ct.Position(), ct.Forward());
    const Light* sun = Light::Sun();
    const Vector3 sunDir = sun ? SafeNormalize(sun->Direction()) : SafeNormalize(Vector3(0.4f, -0.8f, 0.45f));
    // Clearing the flag when the map is not drawn makes DrawRuns send a shadow strength of zero.
    if (_haveShadows && sun && sun->ShadowStrength() > 0.0f) DrawShadowMap(sunDir);
    else _haveShadows = false;

    const Color horizon = camera->HorizonColor();
    _device.BeginPass(_sceneTarget, width, height, &horizon, true);
    PipelineState sky;
    sky.program = _skyProgram;
    sky.layout = VertexLayout::FullScreen;
    sky.cull = CullMode::None;
    // The sky neither tests nor writes depth, so everything drawn after it lands in front.
    sky.depthTest = false;
    sky.depthWrite = false;
    _device.ApplyPipeline(sky);
    _device.SetUniform(_su.inverseViewProj, glm::inverse(viewProj));
    _device.SetUniform(_su.cameraPosition, ct.Position());
    _device.SetUniform(_su.zenith, Vector3(camera->ZenithColor()));
    _device.SetUniform(_su.horizon, Vector3(camera->HorizonColor()));
    _device.SetUniform(_su.ground, Vector3(camera->GroundColor()));
    _device.SetUniform(_su.sunDirection, sunDir);
    _device.SetUniform(_su.sunColor, sun ? Vector3(sun->GetColor()) * sun->Intensity() : Vector3(1.0f));
    _device.Draw(DrawCall{.count = 3});

    // Opaque meshes fill the depth buffer first; transparent ones and particles are then blended
    // over the finished colours behind them.
    DrawRuns(false, *camera, viewProj);
    DrawRuns(true, *camera, viewProj);
    DrawParticles(world, *camera, viewProj, deltaTime);
    // The scene target may hold several samples a pixel; the blit makes the plain texture that the
    // passes sample.
    _device.Blit(_sceneTarget, _resolveTarget, width, height);
    RunPasses(width, height);
    _stats.drawCalls = _device.DrawCalls();
    _stats.glCalls = _device.GlCalls();
    _stats.meshes = static_cast<int>(_meshes.size());
}

void Renderer::DrawScreen(const std::vector<ColorVertex>& vertices, const Texture2D& texture, int width, int height) {
    DrawScreen(vertices, {ScreenBatch{&texture, 0, static_cast<int>(vertices.size())}}, width, height);
}

// Draws straight to the window without clearing it, so it has to follow DrawWorld, whose last pass
// would cover it. The full-screen passes therefore leave these layers untouched.
void Renderer::DrawScreen(const std::vector<ColorVertex>& vertices, const std::vector<ScreenBatch>& batches, int width,
                          int height) {
    if (vertices.empty() || batches.empty()) return;
    CpuTimer timer(_stats.cpuMilliseconds);
    _device.UpdateBuffer(_screenBuffer, vertices.size() * sizeof(ColorVertex), vertices.data());
    _device.BeginPass(TargetHandle{}, width, height, nullptr, false);
    PipelineState ps;
    ps.program = _colorProgram;
    ps.layout = VertexLayout::Color;
    ps.blend = BlendMode::Alpha;
    ps.cull = CullMode::None;
    ps.depthTest = false;
    ps.depthWrite = false;
    _device.ApplyPipeline(ps);
    // Vertices are in pixels with the origin at the bottom left and y upwards: in a window of 1280
    // x 720, (640, 360) is the centre.
    _device.SetUniform(_colorViewProj, glm::orthoLH_NO(0.0f, static_cast<float>(width), 0.0f, static_cast<float>(height), -1.0f, 1.0f));
    _device.SetUniformInt(_colorTexture, 0);
    // With depth off the order of the batches decides: later ones lie over earlier ones.
    for (const ScreenBatch& b : batches) {
        if (b.count <= 0 || !b.texture) continue;
        _device.BindTexture(0, TextureFor(*b.texture));
        _device.Draw(DrawCall{.vertices = _screenBuffer, .count = b.count, .first = b.first});
    }
    // Assigned and not added, because the device's draw count runs on from BeginFrame's reset and
    // already includes the world's draws.
    _stats.drawCalls = _device.DrawCalls();
    _stats.glCalls = _device.GlCalls();
}

} // namespace Crashmoor
