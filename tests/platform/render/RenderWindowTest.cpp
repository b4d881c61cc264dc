// Drawing for real: shapes, colours, shadows and particles reach the picture.
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderWindowFixture.h"

using namespace Crashmoor;
using namespace Crashmoor::Testing;

namespace {
// Draws two scenes in a real window and judges the saved pictures by a few pixels and counts,
// without a reference picture. One scene is built from meshes in code, the other is instantiated
// from a level template in the source content; both then go through DrawAndCapture and Load.
class RenderWindow : public RenderWindowFixture {};
} // namespace

TEST_F(RenderWindow, ShapesAreLitColouredAndCastShadows) {
    AddCameraAndSun(Vector3(0.0f, 7.0f, -12.0f), Vector3(0.0f, 0.5f, 0.0f));
    AddMesh("Ground", MeshKind::Box, Vector3(78.0f, 2.0f, 78.0f), Vector3(0.0f, -1.0f, 0.0f), Color(0.45f, 0.7f, 0.35f, 1.0f));
    AddMesh("Red box", MeshKind::BevelBox, Vector3(1.8f, 1.0f, 3.6f), Vector3(-3.0f, 0.5f, 0.0f), Color(0.9f, 0.2f, 0.15f, 1.0f));
    AddMesh("Drum", MeshKind::Cylinder, Vector3(1.4f, 2.0f, 1.4f), Vector3(0.0f, 1.0f, 1.0f), Color(0.95f, 0.8f, 0.1f, 1.0f));
    AddMesh("Wedge", MeshKind::Wedge, Vector3(2.0f, 1.0f, 2.0f), Vector3(3.0f, 0.5f, 0.0f), Color(0.2f, 0.4f, 0.95f, 1.0f));
    AddMesh("Ramp", MeshKind::Ramp, Vector3(3.0f, 1.0f, 4.0f), Vector3(0.0f, 0.5f, -4.0f), Color(0.8f, 0.8f, 0.85f, 1.0f));
    GameObject* sparks = world->CreateObject("Sparks");
    sparks->GetTransform().SetPosition(Vector3(-1.5f, 1.2f, -1.0f));
    sparks->AddComponent<ParticleSystem>()->Play();
    world->RunFrame(1.0 / 60.0); // the sparks fly out
    const Picture p = Load(DrawAndCapture("render-shapes"));
    ASSERT_EQ(p.width, window->DrawableWidth());
    EXPECT_GT(p.DistinctColours(), 200u);
    // Sky at the top, above the horizon: blue over red.
    const Vector3 sky = p.At(p.width / 2, 2);
    EXPECT_GT(sky.z, sky.x);
    EXPECT_GE(render->GetRenderer()->Stats().renderers, 5);
}

#include "launcher/GameTypes.h"
#include "platform/resources/Resources.h"
#include "platform/resources/Template.h"

TEST_F(RenderWindow, AnArenaFromContentIsDrawnInItsColours) {
    RegisterGameTypes();
    Resources::SetRoot(CRASHMOOR_SOURCE_CONTENT);
    auto level = Resources::LoadTemplate("Levels/Map_Stadium");
    ASSERT_TRUE(level);
    Instantiate(*world, *level, nullptr);
    AddCameraAndSun(Vector3(0.0f, 25.0f, -45.0f), Vector3(0.0f, 0.0f, 0.0f));
    const Picture p = Load(DrawAndCapture("render-arena"));
    // The middle of the picture is the dirt floor: brown, neither black nor grey.
    const Vector3 floor = p.At(p.width / 2, p.height * 3 / 4);
    EXPECT_GT(floor.x, 60.0f);
    EXPECT_GT(floor.x, floor.z + 20.0f);
}

#include "platform/render/Shaders.h"

// The device keeps what it last bound and skips binding it again: a texture made after the
// bound one was deleted (drivers may hand it the freed name) is the one drawn.
TEST_F(RenderWindow, ATextureMadeAfterTheBoundOneWasDeletedIsDrawn) {
    GraphicsDevice& device = window->Device();
    const int w = window->DrawableWidth(), h = window->DrawableHeight();
    const ProgramHandle copy = device.CreateProgram(Shaders::FULL_SCREEN_VERTEX, Shaders::COPY_FRAGMENT);
    ASSERT_TRUE(copy);
    PipelineState ps;
    ps.program = copy;
    ps.layout = VertexLayout::FullScreen;
    ps.cull = CullMode::None;
    ps.depthTest = false;
    ps.depthWrite = false;
    auto centre = [&] {
        std::vector<uint8_t> rgba;
        EXPECT_TRUE(device.ReadPixels(w, h, rgba));
        const size_t at = (static_cast<size_t>(h / 2) * w + w / 2) * 4;
        return rgba.size() > at + 2 ? Vector3(rgba[at], rgba[at + 1], rgba[at + 2]) : Vector3(-1.0f);
    };
    auto drawTexture = [&](const uint8_t (&rgba)[4]) {
        const TextureHandle t = device.CreateTexture(TextureDesc{.linearFilter = false}, rgba);
        device.BeginPass(TargetHandle{}, w, h, nullptr, false);
        device.ApplyPipeline(ps);
        device.SetUniformInt(device.UniformLocation(copy, "uSource"), 0);
        device.BindTexture(0, t);
        device.Draw(DrawCall{.count = 3});
        const Vector3 seen = centre();
        device.DestroyTexture(t);
        return seen;
    };
    const uint8_t red[4] = {255, 0, 0, 255}, green[4] = {0, 255, 0, 255};
    EXPECT_EQ(drawTexture(red), Vector3(255, 0, 0));
    EXPECT_EQ(drawTexture(green), Vector3(0, 255, 0));
}
