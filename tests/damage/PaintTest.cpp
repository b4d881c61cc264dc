// A car model wearing a paint: the paint picks the pack's material and textures, cars of the
// same paint share one container from the session's cache, parts show their damage stages
// on it, wrecks get the darkened copy made once, and the pipes follow the paint.
#include "support/SessionFixture.h"

#include "common/GameConstants.h"
#include "damage/DamageablePart.h"
#include "damage/DamageController.h"
#include "damage/MaterialPicker.h"
#include "damage/ModelController.h"
#include "garage/CarPainter.h"
#include "paint/CarMaterialsPack.h"
#include "paint/CarVisualSettings.h"
#include "paint/MaterialsContainer.h"
#include "paint/PaintTextures.h"
#include "platform/render/MeshRenderer.h"
#include "session/SessionMaterialsHost.h"
#include "vehicle/CarController.h"
#include "vehicle/ResourcesManager.h"

#include <algorithm>

#include <gtest/gtest.h>

namespace Crashmoor::Testing {
namespace {

// Paints car models and follows the result from the choice of material to the renderers.
// MaterialPicker and the model's pack turn a paint into materials, the model holds them in a
// container, the session's cache hands the same container to further cars of that paint, and a
// damageable part takes the material of its stage from it. FightPaintTest below builds on this
// fixture and follows the same path through a live fight to a wreck. Containers and materials are
// compared by identity where sharing matters, and by colour where the look does.
class PaintTest : public SessionFixture {
public:
    ModelController* Model(CarType type = CarType::Kafer) {
        // Each call loads another show model without a parent. Null is passed on when the load
        // fails, so a test can assert on the result.
        GameObject* model = ResourcesManager::LoadCar(type, nullptr, false);
        return model ? model->GetComponent<ModelController>() : nullptr;
    }
    // Only the flags and indices vary between cases. The two colours are fixed and differ in red,
    // green and blue, so mixing up main and detail would show. It is static because the parameter
    // cases are built before any fixture object exists.
    static CarVisualSettingsContainer Paint(bool main, bool detail, int mainIndex, int detailIndex) {
        CarVisualSettingsContainer p;
        p.UseMainTexture = main;
        p.UseDetailTexture = detail;
        p.MainTextureIndex = mainIndex;
        p.DetailTextureIndex = detailIndex;
        p.MainTextureColor = Color{0.2f, 0.4f, 0.8f, 1.0f};
        p.DetailTextureColor = Color{1.0f, 0.8f, 0.0f, 1.0f};
        return p;
    }
    static std::vector<MeshRenderer*> BodyRenderers(GameObject& model) {
        std::vector<MeshRenderer*> out;
        // Body parts are recognised by their shader and not by name, inactive objects included.
        // Renderers without a material are skipped before the shader is read.
        for (MeshRenderer* r : model.GetComponentsInChildren<MeshRenderer>(true))
            if (r->SharedMaterial() && r->SharedMaterial()->ShaderName() == CarMaterialsPack::BODY_SHADER) out.push_back(r);
        return out;
    }
};

TEST_F(PaintTest, EveryModelHasAPackWithAtLeastThreeDamageStages) {
    for (CarType type : {CarType::Kafer, CarType::FordMustang1965, CarType::ChevroletCamaro, CarType::CrownVictoria,
                         CarType::DodgeChallenger, CarType::VWMinibus}) {
        ModelController* model = Model(type);
        ASSERT_NE(model, nullptr);
        auto pack = model->GetCarMaterialsPack();
        ASSERT_TRUE(pack) << EnumName(type);
        // Three is the least that PaintTest's part check can work with, as it expects stages 0 to
        // 2.
        EXPECT_GE(pack->DamageMapPack().Length(), 3) << EnumName(type);
        for (const auto& m : {pack->BasicMaterial(), pack->TexturedMaterial(), pack->DetailedMaterial()})
            EXPECT_EQ(m->ShaderName(), CarMaterialsPack::BODY_SHADER) << EnumName(type);
    }
}

struct PickCase {
    const char* name;
    CarVisualSettingsContainer paint;
    const char* material; // which of the pack's materials was copied
    bool baseMap;         // a base texture is set
    bool emptyDetail;     // the detail texture is the empty map
};
void PrintTo(const PickCase& c, std::ostream* os) { *os << c.name; }

class PaintPickTest : public PaintTest, public ::testing::WithParamInterface<PickCase> {};

TEST_P(PaintPickTest, PaintPicksMaterialTexturesAndColours) {
    const PickCase& k = GetParam();
    ModelController* model = Model();
    ASSERT_NE(model, nullptr);
    auto pack = model->GetCarMaterialsPack();
    const auto material = MaterialPicker::PaintMaterial(k.paint, *pack);
    const std::string kind = k.material;
    // Any word other than "detailed" or "textured" falls through to the basic material, so a
    // misspelt case would be compared with that one.
    const auto& origin = kind == "detailed" ? pack->DetailedMaterial()
                         : kind == "textured" ? pack->TexturedMaterial()
                                              : pack->BasicMaterial();
    EXPECT_NE(material, origin) << "a copy, never the pack's own";
    // The copy is a new object, so its origin is judged by a value that the paint does not carry.
    EXPECT_EQ(material->GetFloat("_Glossiness"), origin->GetFloat("_Glossiness"));
    EXPECT_EQ(material->GetColor(GameConstants::DAMAGEABLE_MAIN_COLOR_NAME), k.paint.MainTextureColor);
    const auto base = material->GetTexture(GameConstants::DAMAGEABLE_MAIN_MAP_NAME);
    // An index of -1 with the main flag set still picks the textured material, but leaves its base
    // map null. The detail map behaves differently: there -1 gives the shared empty texture, so a
    // detailed material always has one in these cases.
    EXPECT_EQ(base != nullptr, k.baseMap);
    if (k.baseMap) {
        EXPECT_EQ(base, PaintTextures::GetBaseMap(k.paint.MainTextureIndex));
    }
    const auto detail = material->GetTexture(GameConstants::DAMAGEABLE_DETAIL_MAP_NAME);
    if (kind == "detailed") {
        ASSERT_NE(detail, nullptr);
        EXPECT_EQ(detail == PaintTextures::GetEmptyTexture(), k.emptyDetail);
        EXPECT_EQ(material->GetColor(GameConstants::DAMAGEABLE_DETAIL_COLOR_NAME), k.paint.DetailTextureColor);
    } else {
        EXPECT_EQ(detail, nullptr);
    }
}

// The flags decide and the indices only select: the plain colour passes index 2 for both maps with
// both flags off, and must still get the basic material and no textures.
INSTANTIATE_TEST_SUITE_P(
    Cases, PaintPickTest,
    ::testing::Values(PickCase{"PlainColour", PaintTest::Paint(false, false, 2, 2), "basic", false, false},
                      PickCase{"BaseMap", PaintTest::Paint(true, false, 2, -1), "textured", true, false},
                      PickCase{"BaseMapIndexNoneGivesNoTexture", PaintTest::Paint(true, false, -1, -1), "textured", false, false},
                      PickCase{"BaseAndDetail", PaintTest::Paint(true, true, 1, 2), "detailed", true, false},
                      PickCase{"DetailIndexNoneGivesTheEmptyMap", PaintTest::Paint(true, true, 0, -1), "detailed", true, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PaintTest, SamePaintAndPackGiveTheSameContainerFromTheCache) {
    const auto paint = CarVisualSettingsContainer::DefaultPlayerView();
    ModelController* a = Model();
    ModelController* b = Model();
    ModelController* other = Model(CarType::VWMinibus);
    a->ApplyMaterialContainer(paint);
    b->ApplyMaterialContainer(paint);
    other->ApplyMaterialContainer(paint);
    ASSERT_TRUE(a->Materials());
    EXPECT_EQ(a->Materials(), b->Materials()) << "two cars of one paint share their materials";
    EXPECT_NE(a->Materials(), other->Materials()) << "another model has its own pack";
    auto different = paint;
    different.MainTextureColor = Color{0.0f, 1.0f, 0.0f, 1.0f};
    Model()->ApplyMaterialContainer(different);
    // Four models have been painted by now but only three containers exist: the Kafer in the
    // default paint, shared by two cars, the minibus in the same paint, and the Kafer in green.
    EXPECT_EQ(SessionMaterialsHost::Instance()->MaterialsContainers.size(), 3u);
    Model()->ApplyMaterialContainer(paint);
    EXPECT_EQ(SessionMaterialsHost::Instance()->MaterialsContainers.size(), 3u) << "a paint seen before adds nothing";
    // The host hangs below the session container and not below anything of the fight, so ending a
    // fight does not take the cache with it.
    EXPECT_EQ(SessionMaterialsHost::Instance()->GetGameObject().Parent(), &GameSessionContainer::Instance()->GetGameObject())
        << "the cache outlives the fight";
}

TEST_F(PaintTest, TheWholeBodyWearsThePaint) {
    ModelController* model = Model();
    model->ApplyMaterialContainer(CarVisualSettingsContainer::DefaultPlayerView());
    const auto bodies = BodyRenderers(model->GetGameObject());
    ASSERT_GT(bodies.size(), 6u) << "main body, parts and body-coloured trims";
    // Pointer equality shows that the renderers share the container's own material and that none
    // of them got a private copy.
    for (MeshRenderer* r : bodies) EXPECT_EQ(r->SharedMaterial(), model->Materials()->BasicMaterial()) << r->GetGameObject().Name();
}

TEST_F(PaintTest, ADarkenedCopyIsMadeOnceAndTheOriginalKeepsItsColour) {
    ModelController* model = Model();
    model->ApplyMaterialContainer(CarVisualSettingsContainer::DefaultPlayerView());
    const auto paint = model->Materials();
    const auto dark = MaterialPicker::GetDarkenedContainer(paint);
    // The second call must return the very same object, so cars wrecked in one paint share one
    // dark container.
    EXPECT_EQ(MaterialPicker::GetDarkenedContainer(paint), dark);
    // The "d" in front keeps the dark container's key apart from that of the paint it was made
    // from.
    EXPECT_EQ(dark->HashString(), "d" + paint->HashString());
    EXPECT_EQ(dark->StagesCount(), paint->StagesCount());
    // Read after the darkening, so a change made to the original instead of a copy would show
    // here. Darkening halves the colour and leaves alpha alone: red 1.0 becomes 0.5, alpha stays
    // 1.0.
    EXPECT_EQ(paint->BasicMaterial()->MainColor(), Color(1.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(dark->BasicMaterial()->MainColor(), Color(0.5f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(MaterialPicker::GetDarkenedContainer(nullptr), nullptr);
}

TEST_F(PaintTest, APartShowsTheStageOfItsHealthOnTheSharedMaterials) {
    ModelController* model = Model();
    model->ApplyMaterialContainer(CarVisualSettingsContainer::DefaultPlayerView());
    DamageablePart* part = model->GetGameObject().Find("Body/Hood")->GetComponent<DamageablePart>();
    ASSERT_NE(part, nullptr);
    MeshRenderer* renderer = part->GetComponent<MeshRenderer>();
    // This reference does not own the container. It holds as long as the model keeps this paint,
    // so the model must not be repainted further down.
    const auto& materials = *model->Materials();
    // The final check for stage 2 rests on this count, because stages are numbered from 0.
    ASSERT_EQ(materials.StagesCount(), 3);
    EXPECT_EQ(renderer->SharedMaterial(), materials.BasicMaterial());
    // Hits of a known share of the part's health (force / (mass x toughness)).
    const float perPoint = part->Mass() * 3.0f; // toughness of the Kafer's hood
    int lastStage = -1;
    // A hit is only dealt above 15 points and takes 10, so the part ends with more than 5 and is
    // never brought to zero.
    while (part->Hp() > 15.0f) {
        part->ApplyDamage(10.0f * perPoint);
        const int stage = part->CurrentDamageStage();
        EXPECT_GE(stage, lastStage) << "stages only rise";
        lastStage = stage;
        // The stage is also the index into the container, so the part must show the shared
        // material itself and not a copy tinted for it.
        EXPECT_EQ(renderer->SharedMaterial(), materials.GetMaterial(stage)) << "hp " << part->Hp();
    }
    EXPECT_EQ(lastStage, 2) << "the last stage shows the heaviest damage";
}

struct PipesCase {
    int index;
    bool kept; // one variant stays on the model
};

TEST_F(PaintTest, PipesFollowThePaintAndAnUnknownSchemeLeavesNone) {
    // Indices 0 and 2 name existing variants. 3 lies just past the last one and -1 means none, and
    // both must leave the model without pipes.
    for (const PipesCase k : {PipesCase{0, true}, PipesCase{2, true}, PipesCase{3, false}, PipesCase{-1, false}}) {
        ModelController* model = Model();
        auto paint = CarVisualSettingsContainer::DefaultPlayerView();
        paint.PipesSchemeIndex = k.index;
        model->ApplyMaterialContainer(paint);
        // The frame gives removed objects time to leave the hierarchy before Find looks for them.
        Frames(1);
        GameObject& root = model->GetGameObject();
        // The holder goes in every case, even when a variant is kept, so the variant is looked up
        // on the model's root afterwards.
        EXPECT_EQ(root.Find("Pipes"), nullptr) << k.index;
        const bool any = root.Find("Single") || root.Find("Twin") || root.Find("Centre");
        EXPECT_EQ(any, k.kept) << k.index;
        // The default paint may name another scheme, but the choice was settled by the first
        // paint: a kept variant stays, and a model left without pipes does not get them back.
        model->ApplyMaterialContainer(CarVisualSettingsContainer::DefaultPlayerView()); // a repaint keeps the pipes
        Frames(1);
        EXPECT_EQ(root.Find("Single") || root.Find("Twin") || root.Find("Centre"), k.kept) << k.index;
    }
}

} // namespace
} // namespace Crashmoor::Testing

namespace Crashmoor::Testing {
namespace {

// A fight from the real content: the drivers' own paints on their cars, and the wreck.
class FightPaintTest : public PaintTest {
protected:
    // The order matters: the session is started first, two frames let it come up before the tap,
    // and thirty more pass before a test looks at the cars.
    void StartFight() {
        GameSessionContainer::Instance()->StartGameSession();
        Frames(2);
        Tap();
        Frames(30);
    }
    // Needs a model that already has its materials, which the fight test asserts for each model
    // before it asks for the colour.
    static Color BodyColour(const ModelController& model) { return model.Materials()->BasicMaterial()->MainColor(); }
};

TEST_F(FightPaintTest, EveryCarWearsItsDriversPaintAndAWreckIsDarkened) {
    StartFight();
    const auto models = world->FindObjectsOfType<ModelController>();
    ASSERT_GE(models.size(), 4u);
    ModelController* player = nullptr;
    std::vector<Color> colours;
    for (ModelController* m : models) {
        ASSERT_TRUE(m->Materials()) << m->GetGameObject().Name();
        // A model may have no car controller, so that is checked before the tag is read from the
        // controller's object.
        if (m->CarController() && m->CarController()->GetGameObject().CompareTag("Player")) player = m;
        const Color c = BodyColour(*m);
        // Keeps each colour once, so the size below counts different paints and not cars.
        if (std::find(colours.begin(), colours.end(), c) == colours.end()) colours.push_back(c);
    }
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(BodyColour(*player), CarVisualSettingsContainer::DefaultPlayerView().MainTextureColor)
        << "nothing saved: the default red";
    EXPECT_GE(colours.size(), 3u) << "the opponents wear their own paints";

    // The handle is taken before the kill, because the model changes to another container when it
    // is wrecked and the old one is needed for comparison.
    const auto paint = player->Materials();
    player->CarController()->Kill();
    Frames(30);
    ASSERT_NE(player->Materials(), paint);
    // GetDarkenedContainer makes the dark copy once per paint, so asking again here returns the
    // one the wreck should already be wearing.
    EXPECT_EQ(player->Materials(), MaterialPicker::GetDarkenedContainer(paint));
    EXPECT_EQ(BodyColour(*player), Color(0.5f, 0.0f, 0.0f, 1.0f));
    // The container alone does not prove what is drawn, so the renderers are checked as well: one
    // that was missed in the change would still hold the live material.
    for (MeshRenderer* r : BodyRenderers(player->GetGameObject()))
        EXPECT_NE(r->SharedMaterial(), paint->BasicMaterial()) << r->GetGameObject().Name() << " still shows the live paint";
}

} // namespace
} // namespace Crashmoor::Testing

namespace Crashmoor::Testing {
namespace {

TEST_F(PaintTest, AShowModelIsPaintedFromAPaintAsset) {
    auto asset = Resources::Load<CarVisualSettings>("Scriptables/Paints/NightFlames");
    ASSERT_TRUE(asset);
    ModelController* model = Model(CarType::DodgeChallenger);
    // The asset goes through the same containers as a driver's paint, so the result is read from
    // the model's Materials.
    ASSERT_TRUE(PaintCarModel(model->GetGameObject(), *asset));
    const Material& body = *model->Materials()->BasicMaterial();
    EXPECT_EQ(body.MainColor(), asset->SettingsContainer().MainTextureColor);
    EXPECT_EQ(body.GetTexture(GameConstants::DAMAGEABLE_DETAIL_MAP_NAME), PaintTextures::GetDetailMap(2));
    GameObject* notACar = world->CreateObject("Crate");
    // An object without a car model is refused with false, so a caller can tell that nothing was
    // painted.
    EXPECT_FALSE(PaintCarModel(*notACar, *asset));
}

} // namespace
} // namespace Crashmoor::Testing
