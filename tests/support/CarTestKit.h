#pragma once
// A small fight for the car, arena and driver tests, independent of the game's own content:
// the fixture's world with a content folder of its own (game settings, one league with as
// many opponents as a test asks for, a test car model under every car name, the two driver
// templates), a flat ground box on layer "Terrain" tagged "Wall", and cars built either by
// code (a driver object with a Rigidbody, the test model under it, a CarController added) or
// by the drivers themselves from the templates.
//
// The test car: a 2 x 1 x 4 body box on layer "Car" and one axle of two WheelColliders per
// entry of CarSpec::axles (front first, radius 0.4, mounted 0.2 below the body's origin), so
// a car standing on the ground has its origin REST_HEIGHT above it. Without a settings asset
// the model's car settings are a new asset's values. Physics steps are 0.02 s; Steps(n) runs
// n frames of exactly one step each.

#include "platform/core/Layers.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/resources/Template.h"
#include "session/GameManager.h"
#include "session/LevelManager.h"
#include "support/SessionFixture.h"
#include "support/TempDir.h"
#include "vehicle/CarController.h"

#include <string>
#include <vector>

namespace Crashmoor::Testing {

struct AxleSpec {
    bool motor = false;
    bool steering = false;
};

struct CarSpec {
    std::vector<AxleSpec> axles = {{false, true}, {true, false}}; // front steers, rear driven
    std::string settingsAsset;                                    // "" = the model has none
};

class CarTestKit : public SessionFixture {
protected:
    static constexpr float STEP = 0.02f;
    static constexpr float REST_HEIGHT = 0.75f;
    static constexpr const char* CAR_NAMES[] = {"FordMustang1965", "ChevroletCamaro", "Kafer",
                                                "CrownVictoria",   "DodgeChallenger", "VWMinibus"};

    // The league's arena (Stadium): a circle arena with its centre at (0, 0.5, 0), the
    // player's marker 12 units behind it (so the player starts at (0, 0.5, 12)), a 100 x 100
    // floor with its top at 0, and an active-objects host "Gadgets".
    static constexpr const char* CIRCLE_ARENA = R"({ "name": "Arena",
    "components": [ { "type": "LevelSettings", "fields": { "_levelPositionScript": { "ref": "Positions#CircleLevelPosition" },
                                                           "_activeObjectsHost": { "ref": "Gadgets" } } } ],
    "children": [ { "name": "Centre", "transform": { "position": [0, 0.5, 0] } },
                  { "name": "Marker", "transform": { "position": [0, 0.5, -12] } },
                  { "name": "Positions", "components": [ { "type": "CircleLevelPosition", "fields": {
                      "_arenaCenter": { "ref": "Centre" }, "_playerSpawn": { "ref": "Marker" } } } ] },
                  { "name": "Floor", "tag": "Wall", "layer": "Terrain", "transform": { "position": [0, -0.5, 0] },
                    "components": [ { "type": "BoxCollider", "fields": { "_size": [100, 1, 100] } } ] },
                  { "name": "Gadgets" } ] })";

    CarTestKit() {
        Resources::SetRoot(content.Path());
        world->GetClock().fixedDeltaTime = STEP;
        WriteContent("Scriptables/Settings/GameSettings.json",
                     R"({ "type": "GameSettings", "fields": { "_enemiesRespawnTime": 5, "_playerRespawnTime": 2 } })");
        WriteLeague(0);
        WriteContent("Levels/Map_Stadium.json", CIRCLE_ARENA);
        SetCarModel(CarSpec{});
        WriteContent("Main/PLAYER.json", R"({ "name": "PLAYER", "tag": "Player", "layer": "Car", "components": [
            { "type": "Rigidbody", "fields": { "_mass": 200 } }, { "type": "PlayerController" } ] })");
        WriteContent("Main/ENEMY.json", R"({ "name": "ENEMY", "tag": "Car", "layer": "Car", "components": [
            { "type": "Rigidbody", "fields": { "_mass": 200 } }, { "type": "BotController" } ] })");
    }

    // Writes a file of the test's content folder and forgets what was loaded before.
    void WriteContent(const std::string& path, const std::string& text) {
        content.Write(path, text);
        Resources::ClearCache();
        Saves::TEST_ResetCaches();
    }

    // League 0 in arena Stadium with `participants` opponents "Bot0" .. (a Kafer each), with
    // the given driver fractions (speed, controls, mass) for all of them.
    void WriteLeague(int participants, float speed = 0.0f, float controls = 0.0f, float mass = 0.0f) {
        std::string list;
        for (int i = 0; i < participants; ++i) {
            const std::string name = "Bot" + std::to_string(i);
            WriteContent("Scriptables/Participants/" + name + ".json",
                         R"({ "type": "PersonSettings", "fields": { "_name": ")" + name +
                             R"(", "_carType": "Kafer", "_characterSettings": { "_speedParameter": )" +
                             std::to_string(speed) + R"(, "_controlsParameter": )" + std::to_string(controls) +
                             R"(, "_massParameter": )" + std::to_string(mass) + " } } }");
            list += (i ? ", " : "") + std::string(R"({ "asset": "Scriptables/Participants/)") + name + "\" }";
        }
        WriteContent("Scriptables/Leagues/League_0.json",
                     R"({ "type": "LeagueSettings", "fields": { "_leagueName": "Test Cup", "_arenaType": "Stadium",
                          "_roundsCount": 3, "_participants": [ )" +
                         list + " ] } }");
    }

    // The test car model as a template.
    static std::string CarModelJson(const CarSpec& design) {
        const char* sides[2] = {"L", "R"};
        std::string axles, children = R"({ "name": "Body", "layer": "Car", "components": [
            { "type": "BoxCollider", "fields": { "_size": [2, 1, 4] } } ] })";
        const size_t n = design.axles.size();
        for (size_t a = 0; a < n; ++a) {
            const float z = n == 1 ? 0.0f : 1.4f - 2.8f * float(a) / float(n - 1);
            std::string refs;
            for (int s = 0; s < 2; ++s) {
                const std::string wheel = "Wheel" + std::to_string(a) + sides[s];
                children += R"(, { "name": ")" + wheel + R"(", "layer": "Car", "transform": { "position": [)" +
                            std::to_string(s ? 0.9f : -0.9f) + ", -0.2, " + std::to_string(z) +
                            R"(] }, "components": [ { "type": "WheelCollider", "fields": { "_radius": 0.4 } } ] })";
                children += R"(, { "name": ")" + wheel + R"(Model" })";
                const std::string side = s ? "right" : "left";
                refs += (s ? ", " : "") + ("\"" + side + "Wheel\": { \"ref\": \"" + wheel + "#WheelCollider\" }, ") +
                        ("\"_" + side + "WheelModel\": { \"ref\": \"" + wheel + "Model\" }");
            }
            axles += (a ? ", " : "") + ("{ " + refs + ", \"motor\": " + (design.axles[a].motor ? "true" : "false") +
                                        ", \"steering\": " + (design.axles[a].steering ? "true" : "false") + " }");
        }
        std::string fields = R"("_axles": [ )" + axles + R"( ], "_mainCollider": { "ref": "Body#BoxCollider" })";
        if (!design.settingsAsset.empty()) fields += R"(, "_carSettings": { "asset": ")" + design.settingsAsset + "\" }";
        return R"({ "name": "Model", "layer": "Car", "components": [ { "type": "ModelController", "fields": { )" +
               fields + " } } ], \"children\": [ " + children + " ] }";
    }

    // Every car name loads this model from now on.
    void SetCarModel(const CarSpec& design) {
        for (const char* name : CAR_NAMES) WriteContent(std::string("Cars/") + name + ".json", CarModelJson(design));
    }

    // A car settings asset at "Scriptables/CarSettings/<name>" with these fields (JSON members).
    std::string WriteCarSettings(const std::string& name, const std::string& fields) {
        WriteContent("Scriptables/CarSettings/" + name + ".json",
                     R"({ "type": "CarSettings", "fields": { )" + fields + " } }");
        return "Scriptables/CarSettings/" + name;
    }

    std::shared_ptr<const Template> Compile(const std::string& json) {
        ContentErrors errors;
        auto tpl = Template::Compile(Json::parse(json), "inline", errors);
        for (const auto& e : errors) ADD_FAILURE() << e.Text();
        if (tpl) _templates.push_back(tpl);
        return tpl;
    }
    GameObject* Spawn(const std::string& json, GameObject* parent = nullptr) {
        auto tpl = Compile(json);
        return tpl ? Instantiate(*world, *tpl, parent) : nullptr;
    }

    // A static slab on layer "Terrain", tagged "Wall", with its top face at `top`.
    GameObject* Ground(float top = 0.0f, const Vector3& size = {200.0f, 1.0f, 200.0f}) {
        GameObject* g = world->CreateObject("Ground");
        g->SetLayer(Layers::NameToLayer("Terrain"));
        g->SetTag("Wall");
        g->GetTransform().SetPosition({0.0f, top - size.y * 0.5f, 0.0f});
        g->AddComponent<BoxCollider>()->SetSize(size);
        return g;
    }

    // A fight's game manager; the session starts with StartSession.
    GameManager* Manager() {
        if (!_manager) {
            GameObject* session = Spawn(R"({ "name": "Session", "components": [ { "type": "GameManager", "fields": {
                "_waitForStartClick": true, "_gameSettings": { "asset": "Scriptables/Settings/GameSettings" } } } ] })");
            _manager = session ? session->GetComponent<GameManager>() : nullptr;
        }
        return _manager.Get();
    }
    // A fight's session object: its game manager, then the level manager with the resource
    // loader and the league's drivers' spawner, which build the arena and the drivers at once
    // (the player's unless one exists).
    LevelManager* Arena(bool dontSpawnEnemies = false) {
        GameObject* session = Spawn(R"({ "name": "Session", "components": [
            { "type": "GameManager", "fields": { "_waitForStartClick": true,
                "_gameSettings": { "asset": "Scriptables/Settings/GameSettings" } } },
            { "type": "LevelManager", "fields": { "_levelLoader": { "ref": "#ResourceLevelLoader" },
                "_driversSpawner": { "ref": "#LeagueDriversSpawner" },
                "TEST_dontSpawnEnemies": )" + std::string(dontSpawnEnemies ? "true" : "false") +
                                    R"( } },
            { "type": "ResourceLevelLoader" }, { "type": "LeagueDriversSpawner" } ] })");
        if (!session) return nullptr;
        _manager = session->GetComponent<GameManager>();
        return session->GetComponent<LevelManager>();
    }
    void StartSession() { Manager()->ChangeGameState(GameState::Game); }

    // A car built by code: a driver object with a Rigidbody, the test model under it, and a
    // CarController added last (its creation step finds the model). The game manager comes
    // first, as in a fight, so that the car subscribes to the session.
    CarController* BuildCar(const CarSpec& design = {}, const Vector3& position = {0.0f, REST_HEIGHT, 0.0f},
                            float yawDegrees = 0.0f, const std::string& name = "Driver") {
        Manager();
        GameObject* driver = world->CreateObject(name);
        driver->SetLayer(Layers::NameToLayer("Car"));
        driver->SetTag("Car");
        driver->GetTransform().SetPositionAndRotation(position, AngleAxis(yawDegrees, Vec3::Up));
        driver->AddComponent<Rigidbody>()->SetMass(200.0f);
        auto tpl = Compile(CarModelJson(design));
        if (!tpl || !Instantiate(*world, *tpl, driver)) return nullptr;
        return driver->AddComponent<CarController>();
    }

    static std::vector<WheelCollider*> Wheels(const CarController& car) {
        std::vector<WheelCollider*> out;
        for (const AxleInfo& axle : car.Axles()) {
            out.push_back(axle.leftWheel.Get());
            out.push_back(axle.rightWheel.Get());
        }
        return out;
    }

    // Frames of exactly one physics step each.
    void Steps(int count) { Frames(count, STEP); }
    // Frames of one step each until `seconds` of game time have passed.
    void Seconds(double seconds) { Steps(int(std::lround(seconds / STEP))); }

    TempDir content;

private:
    Ref<GameManager> _manager;
    std::vector<std::shared_ptr<const Template>> _templates;
};

} // namespace Crashmoor::Testing
