// UI images showing pictures: a region of a sprite sheet, a whole texture, kept proportions,
// a picture from a PNG in the content folder, and the UI drawn in one run per texture.
#include "platform/render/NullGraphicsDevice.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextureLibrary.h"
#include "platform/resources/Resources.h"
#include "platform/ui/UiFixture.h"
#include "support/TempDir.h"

#include <stb_image_write.h>

#include <fstream>

using namespace Crashmoor;
using namespace Crashmoor::Testing;

namespace {

// The member initialisers at the bottom run after the base constructor, so MakeCanvas already has
// a world to build in. The world owns the canvas; the sheet's 256 × 128 size is what the expected
// uvs and proportions are worked out from.
class UiImageTest : public UiFixture {
protected:
    // Images become children of the one canvas in the order they are made, which the draw-run test
    // relies on. Tests that call Build pass their own rectangle, so this size does not decide
    // their result.
    Image* MakeImage(const Vector2& size) {
        return MakeElement(canvas, "Image", Vector2(0.0f), Vector2(200.0f, 200.0f), size)->AddComponent<Image>();
    }
    // The one quad an image adds, as its corner positions and uvs.
    struct Quad {
        Vector2 min, max, uvMin, uvMax;
        // Borrowed, not owned; null means the quad is drawn from the atlas.
        const Texture2D* texture;
    };
    // Calls the image directly with a chosen rectangle, without a layout pass, and reduces the six
    // vertices of two triangles to their extremes. The checks are EXPECTs because an ASSERT cannot
    // be used in a function that returns a value.
    Quad Build(Image& image, const UiRect& rect) {
        UiMesh mesh;
        image.Build(mesh, rect, 1.0f);
        EXPECT_EQ(mesh.Vertices().size(), 6u);
        EXPECT_EQ(mesh.Batches().size(), 1u);
        // The bounds start inside out, so the first vertex replaces both the minimum and the
        // maximum.
        Quad q{Vector2(1e9f), Vector2(-1e9f), Vector2(1e9f), Vector2(-1e9f), nullptr};
        for (const ColorVertex& v : mesh.Vertices()) {
            q.min = glm::min(q.min, Vector2(v.position));
            q.max = glm::max(q.max, Vector2(v.position));
            q.uvMin = glm::min(q.uvMin, v.uv);
            q.uvMax = glm::max(q.uvMax, v.uv);
        }
        // A failed EXPECT above does not stop the function, so the empty case still has to be kept
        // from being indexed.
        if (!mesh.Batches().empty()) q.texture = mesh.Batches()[0].texture;
        return q;
    }
    GameObject* canvas = MakeCanvas();
    std::shared_ptr<Texture2D> sheet = std::make_shared<Texture2D>(256, 128);
};

} // namespace

TEST_F(UiImageTest, RegionPicksTheSpriteOutOfItsSheet) {
    Image* image = MakeImage(Vector2(64.0f));
    image->SetTexture(sheet);
    // The region is x, y, width and height in pixels. Across, 64/256 to 128/256 gives 0.25 to 0.5;
    // upwards, 0 to 64/128 gives 0 to 0.5.
    image->SetRegion(Vector4(64.0f, 0.0f, 64.0f, 64.0f));
    const Quad q = Build(*image, UiRect{Vector2(10.0f), Vector2(74.0f)});
    EXPECT_EQ(q.texture, sheet.get());
    EXPECT_FLOAT_EQ(q.uvMin.x, 0.25f);
    EXPECT_FLOAT_EQ(q.uvMin.y, 0.0f);
    EXPECT_FLOAT_EQ(q.uvMax.x, 0.5f);
    EXPECT_FLOAT_EQ(q.uvMax.y, 0.5f);
}

TEST_F(UiImageTest, NoRegionShowsTheWholeTexture) {
    Image* image = MakeImage(Vector2(64.0f));
    image->SetTexture(sheet);
    const Quad q = Build(*image, UiRect{Vector2(0.0f), Vector2(100.0f, 50.0f)});
    EXPECT_EQ(q.uvMin, Vector2(0.0f));
    EXPECT_EQ(q.uvMax, Vector2(1.0f));
    EXPECT_EQ(q.max, Vector2(100.0f, 50.0f)) << "without kept proportions the picture fills the rectangle";
}

TEST_F(UiImageTest, KeptProportionsFitTheSpriteCentred) {
    Image* image = MakeImage(Vector2(64.0f));
    image->SetTexture(sheet); // 2:1
    image->SetPreserveAspect(true);
    // The height decides: 100 high makes the picture 200 wide, and the 100 pixels left over are
    // split into 50 on each side.
    const Quad wide = Build(*image, UiRect{Vector2(0.0f), Vector2(300.0f, 100.0f)});
    EXPECT_EQ(wide.min, Vector2(50.0f, 0.0f));
    EXPECT_EQ(wide.max, Vector2(250.0f, 100.0f));
    // Now the width decides: 100 wide makes it 50 high, with 125 left free below and above.
    const Quad tall = Build(*image, UiRect{Vector2(0.0f), Vector2(100.0f, 300.0f)});
    EXPECT_EQ(tall.min, Vector2(0.0f, 125.0f));
    EXPECT_EQ(tall.max, Vector2(100.0f, 175.0f));
}

TEST_F(UiImageTest, FillAmountCutsTheRegionNotTheWholeSheet) {
    Image* image = MakeImage(Vector2(64.0f));
    image->SetTexture(sheet);
    image->SetRegion(Vector4(128.0f, 64.0f, 64.0f, 64.0f));
    image->SetFillMethod(FillMethod::Horizontal);
    image->SetFillAmount(0.5f);
    // The region spans u from 128/256 to 192/256, 0.5 to 0.75, and half of that ends at 0.625. The
    // quad is cut to 32 pixels as well, so the picture is cropped, not squeezed.
    const Quad q = Build(*image, UiRect{Vector2(0.0f), Vector2(64.0f)});
    EXPECT_FLOAT_EQ(q.uvMin.x, 0.5f);
    EXPECT_FLOAT_EQ(q.uvMax.x, 0.625f);
    EXPECT_FLOAT_EQ(q.max.x, 32.0f);
}

TEST_F(UiImageTest, PictureFromTheContentFolderIsReadBottomRowFirst) {
    TempDir dir;
    std::filesystem::create_directories(dir.Path() / "Textures");
    // 2 × 2: top row red, bottom row blue, as a PNG stores it (top row first).
    const unsigned char pixels[16] = {255, 0, 0, 255, 255, 0, 0, 255, 0, 0, 255, 255, 0, 0, 255, 255};
    // The last argument is the row stride: two pixels of four bytes.
    ASSERT_TRUE(stbi_write_png((dir.Path() / "Textures/Stripes.png").string().c_str(), 2, 2, 4, pixels, 8));
    std::filesystem::create_directories(dir.Path() / "Textures/Broken");
    { std::ofstream((dir.Path() / "Textures/Broken/Flag.png").string()) << "not a picture"; }
    // The content root is shared by the whole process, so the last line of the test points it back
    // at the real content; the temporary folder goes away with dir.
    Resources::SetRoot(dir.Path());

    Image* image = MakeImage(Vector2(64.0f));
    image->SetTexturePath("Textures/Stripes");
    const std::shared_ptr<Texture2D>& texture = image->GetTexture();
    ASSERT_NE(texture, nullptr);
    // Pixel (0, 0) is the bottom left and comes out blue, although the file stores the red row
    // first: loading turns the rows over.
    EXPECT_EQ(texture->GetPixel(0, 0), Color(0.0f, 0.0f, 1.0f, 1.0f));
    EXPECT_EQ(texture->GetPixel(1, 1), Color(1.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(TextureLibrary::Load("Textures/Stripes"), texture) << "loaded once and shared";

    // Missing and broken pictures draw the plain atlas sprite.
    for (const char* path : {"Textures/Missing", "Textures/Broken/Flag"}) {
        image->SetTexturePath(path);
        EXPECT_EQ(image->GetTexture(), nullptr) << path;
        EXPECT_EQ(Build(*image, UiRect{Vector2(0.0f), Vector2(10.0f)}).texture, nullptr) << path;
    }
    TextureLibrary::RegisterFileKind(); // the content check opens PNG files from here on
    ContentErrors errors = Resources::CheckAll();
    // Only Flag.png is reported: Stripes.png decodes, and Textures/Missing has no file for the
    // check to open.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].file, "Textures/Broken/Flag.png");

    Resources::SetRoot(CRASHMOOR_SOURCE_CONTENT);
}

TEST_F(UiImageTest, TheUiIsOneDrawPerTextureRun) {
    auto other = std::make_shared<Texture2D>(32, 32);
    // atlas, sheet, sheet, other, atlas: four runs, the two sheet images in one.
    MakeImage(Vector2(10.0f));
    MakeImage(Vector2(10.0f))->SetTexture(sheet);
    MakeImage(Vector2(10.0f))->SetTexture(sheet);
    MakeImage(Vector2(10.0f))->SetTexture(other);
    // A sprite without a texture comes from the atlas. It cannot join the first image's run,
    // because the images between them have to be drawn first to keep the painting order.
    MakeImage(Vector2(10.0f))->SetSprite("circle");
    NullGraphicsDevice device;
    Renderer renderer(device);
    renderer.BeginFrame();
    // Reset after BeginFrame, so the count holds just what drawing the UI issues.
    device.ResetCounters();
    ui->Draw(renderer, 1280, 720);
    EXPECT_EQ(device.DrawCalls(), 4);
}
