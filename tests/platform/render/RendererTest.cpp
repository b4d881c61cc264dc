// The renderer on the null device: one draw list, runs of one mesh and material drawn as
// one instanced draw, GPU objects made once and refreshed only when their source changes.
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/DynamicMesh.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/NullGraphicsDevice.h"
#include "platform/render/RenderSystem.h"

#include <gtest/gtest.h>

#include <map>

using namespace Crashmoor;

namespace {

// Runs whole world frames against a NullGraphicsDevice and checks the counters they leave. The
// constructor attaches the render system and adds a camera and a light; a test then adds parts,
// calls RunFrame and reads the results. The renderer's Stats describe the latest frame, while the
// device's upload counters keep growing, so tests compare those before and after.
class RendererTest : public ::testing::Test {
protected:
    RendererTest() {
        render = &world.GetOrCreateSystem<RenderSystem>();
        render->Attach(device);
        GameObject* cam = world.CreateObject("Camera");
        cam->GetTransform().SetPosition(Vector3(0.0f, 10.0f, -20.0f));
        cam->AddComponent<Camera>();
        world.CreateObject("Sun")->AddComponent<Light>();
    }
    // Members are destroyed in reverse order, the device before the world, so the render system
    // has to let go of the device here, while both still exist.
    ~RendererTest() override { render->Detach(); }

    // A car of five parts: body, cabin and two wheel pairs, sharing `material`.
    void AddCar(float x, const std::shared_ptr<Material>& material) {
        GameObject* car = world.CreateObject("Car");
        car->GetTransform().SetPosition(Vector3(x, 0.0f, 0.0f));
        // Makes one child of the car; `at` is relative to the car, so moving the car moves its
        // parts.
        auto part = [&](MeshKind kind, Vector3 size, Vector3 at) {
            GameObject* o = world.CreateObject("Part", car);
            o->GetTransform().SetLocalPosition(at);
            auto* r = o->AddComponent<MeshRenderer>();
            r->SetShape(MeshShape{kind, size});
            r->SetSharedMaterial(material);
        };
        part(MeshKind::BevelBox, Vector3(1.8f, 0.6f, 4.0f), Vector3(0.0f, 0.5f, 0.0f));
        part(MeshKind::BevelBox, Vector3(1.4f, 0.5f, 2.0f), Vector3(0.0f, 1.0f, -0.3f));
        // Two z values and two sides give four cylinders of one size. With body and cabin that is
        // six renderers a car, but just three different meshes.
        for (float z : {-1.3f, 1.3f})
            for (float side : {-1.0f, 1.0f}) part(MeshKind::Cylinder, Vector3(0.3f, 0.7f, 0.7f), Vector3(side * 0.9f, 0.35f, z));
    }
    // Leaves out the shadow map's draws, which are part of drawCalls.
    int MainPassDraws() { return render->GetRenderer()->Stats().sceneDraws; }

    World world;
    NullGraphicsDevice device;
    RenderSystem* render = nullptr;
};

} // namespace

TEST_F(RendererTest, EightCarsOfOneMaterialCostOneDrawPerPart) {
    auto paint = std::make_shared<Material>();
    for (int i = 0; i < 8; ++i) AddCar(static_cast<float>(i) * 4.0f, paint);
    world.RunFrame(1.0 / 60.0);
    EXPECT_EQ(render->GetRenderer()->Stats().renderers, 8 * 6);
    // The 48 renderers fall into runs of 8 bodies, 8 cabins and 32 wheels.
    EXPECT_EQ(MainPassDraws(), 3) << "body, cabin, wheel: one instanced draw each";
}

TEST_F(RendererTest, EachMaterialCopyIsItsOwnRun) {
    auto paint = std::make_shared<Material>();
    for (int i = 0; i < 8; ++i) AddCar(static_cast<float>(i) * 4.0f, paint->Copy());
    world.RunFrame(1.0 / 60.0);
    // Runs are split by material object: eight copies times three meshes gives 24 draws, although
    // the meshes are shared.
    EXPECT_EQ(MainPassDraws(), 8 * 3);
}

TEST_F(RendererTest, MeshesAndTexturesAreMadeOnceAndUploadedOnlyWhenChanged) {
    auto paint = std::make_shared<Material>();
    auto texture = std::make_shared<Texture2D>(8, 8, Color(1.0f, 0.0f, 0.0f, 1.0f));
    paint->SetTexture("_MainTex", texture);
    AddCar(0.0f, paint);
    AddCar(4.0f, paint);
    world.RunFrame(1.0 / 60.0);
    const int buffers = device.LiveBuffers();
    const int uploads = device.TextureUploads();
    // Twelve renderers in two cars share the three meshes.
    EXPECT_EQ(render->GetRenderer()->Stats().meshes, 3);
    world.RunFrame(1.0 / 60.0);
    EXPECT_EQ(device.LiveBuffers(), buffers) << "no mesh is built twice";
    EXPECT_EQ(device.TextureUploads(), uploads) << "an unchanged texture is not uploaded again";
    texture->SetPixel(0, 0, Color(0.0f, 1.0f, 0.0f, 1.0f));
    world.RunFrame(1.0 / 60.0);
    EXPECT_EQ(device.TextureUploads(), uploads) << "pixel writes wait for Apply";
    texture->Apply();
    world.RunFrame(1.0 / 60.0);
    EXPECT_EQ(device.TextureUploads(), uploads + 1);
}

TEST_F(RendererTest, DisabledAndDestroyedRenderersAreNotDrawn) {
    auto paint = std::make_shared<Material>();
    AddCar(0.0f, paint);
    world.RunFrame(1.0 / 60.0);
    auto renderers = world.FindObjectsOfType<MeshRenderer>();
    renderers[0]->SetEnabled(false);
    world.Destroy(&renderers[1]->GetGameObject());
    world.RunFrame(1.0 / 60.0); // the destruction happens at the end of this frame
    world.RunFrame(1.0 / 60.0);
    // Six parts less one disabled and one destroyed. Which two they are does not matter to the
    // count.
    EXPECT_EQ(render->GetRenderer()->Stats().renderers, 4);
}

TEST_F(RendererTest, RenderersOfAnotherWorldAreNotDrawn) {
    World other;
    other.CreateObject("Stray")->AddComponent<MeshRenderer>();
    // Makes the fixture's world current, whichever one the construction of `other` left so.
    world.MakeCurrent();
    world.RunFrame(1.0 / 60.0);
    // This world holds just a camera and a light, so a count above 0 would come from `other`,
    // which is still alive.
    EXPECT_EQ(render->GetRenderer()->Stats().renderers, 0);
}

TEST_F(RendererTest, TheShadowMapDrawsEachPartOnceWhateverThePaint) {
    auto paint = std::make_shared<Material>();
    for (int i = 0; i < 8; ++i) AddCar(static_cast<float>(i) * 4.0f, paint);
    world.RunFrame(1.0 / 60.0);
    ASSERT_EQ(MainPassDraws(), 3);
    // Counts both passes, so the later difference can show whether the shadow pass grew.
    const int oneCoat = render->GetRenderer()->Stats().drawCalls;
    // Each car gets its own paint: the main pass needs a draw per paint and part (21
    // more), the shadow map still one per part.
    std::map<const GameObject*, std::shared_ptr<Material>> coats;
    for (MeshRenderer* r : world.FindObjectsOfType<MeshRenderer>()) {
        // Parts are grouped by their car. The lookup inserts an empty pointer for a new car, and
        // its first part fills it in for the others.
        auto& coat = coats[r->GetGameObject().Parent()];
        if (!coat) coat = std::make_shared<Material>();
        r->SetSharedMaterial(coat);
    }
    world.RunFrame(1.0 / 60.0);
    ASSERT_EQ(MainPassDraws(), 8 * 3);
    // The main pass grows from 3 draws to 24. If the total grows by the same 21, the shadow map
    // has added none.
    EXPECT_EQ(render->GetRenderer()->Stats().drawCalls - oneCoat, 8 * 3 - 3);
}

TEST_F(RendererTest, ADynamicMeshSendsOnlyTheVerticesThatChangedAndFreesItsBuffersWhenGone) {
    const int buffers = device.LiveBuffers();
    constexpr int VERTICES = 20000;
    // Rounds down to whole triangles: 20000 / 3 * 3 = 19998. VERTICES must stay within 65536 for
    // the indices to fit 16 bits.
    std::vector<uint16_t> indices(VERTICES / 3 * 3);
    for (size_t i = 0; i < indices.size(); ++i) indices[i] = static_cast<uint16_t>(i);
    auto mesh = std::make_shared<DynamicMesh>(std::vector<MeshVertex>(VERTICES), indices);
    GameObject* o = world.CreateObject("Grass");
    o->AddComponent<MeshRenderer>()->SetDynamicMesh(mesh);
    world.RunFrame(1.0 / 60.0);
    EXPECT_EQ(device.LiveBuffers(), buffers + 2) << "its vertices and its triangles";
    EXPECT_EQ(MainPassDraws(), 1);
    // Gives the number of vertices an edit causes to be sent. The first frame flushes earlier
    // edits and measures what a frame uploads anyway; that amount is taken off the second frame's
    // bytes before dividing by the vertex size.
    auto sent = [&](auto&& edit) {
        const size_t before = device.BytesUploaded();
        world.RunFrame(1.0 / 60.0);
        const size_t quiet = device.BytesUploaded() - before; // the frame's instances
        edit();
        const size_t from = device.BytesUploaded();
        world.RunFrame(1.0 / 60.0);
        return (device.BytesUploaded() - from - quiet) / sizeof(MeshVertex);
    };
    EXPECT_EQ(sent([&] { mesh->Edit(10, 5); }), 5u);
    // Edit takes a start and a count, so these cover 10 to 14 and 12 to 21. Joined they are 10 to
    // 21, 12 vertices; sent apart they would be 15.
    EXPECT_EQ(sent([&] {
        mesh->Edit(10, 5);
        mesh->Edit(12, 10);
    }), 12u) << "overlapping edits are sent once";
    EXPECT_EQ(sent([] {}), 0u);
    // 19998 + 5 is 20003, beyond the 20000 vertices. The edit is refused as a whole, not cut
    // short.
    EXPECT_EQ(mesh->Edit(VERTICES - 2, 5), nullptr) << "past the end";
    // One range more than the limit, 300 apart and 3 long so that none touch. The last has to fit
    // in the mesh too, which holds for a MAX_RANGES of up to 66: 66 * 300 + 3 = 19803.
    EXPECT_EQ(sent([&] {
        for (int r = 0; r <= DynamicMesh::MAX_RANGES; ++r) mesh->Edit(r * 300, 3);
    }), static_cast<size_t>(VERTICES)) << "too many ranges: the whole mesh goes";

    world.Destroy(o);
    // The renderer and this pointer both hold the mesh, so both must let go. The object is
    // destroyed at the end of the next frame, hence two frames before counting.
    mesh.reset();
    world.RunFrame(1.0 / 60.0);
    world.RunFrame(1.0 / 60.0);
    EXPECT_EQ(device.LiveBuffers(), buffers) << "a mesh that is gone leaves no GPU buffers behind";
}
