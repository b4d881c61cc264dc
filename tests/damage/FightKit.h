#pragma once
// A small fight for the damage and scoreboard tests: a game manager, a level manager whose
// arena is a bare floor (no spawn points, so wrecked cars stay wrecked), and tiny cars built
// in code — a 2 x 1 x 4 m body on four wheels, default car settings, 300 kg and 500 health
// points at full mass fraction — each with a driver that never drives by itself. Hit reports
// are made from contacts written by hand, so that force, point and partner are exact.

#include "common/GameConstants.h"
#include "damage/CarCollision.h"
#include "damage/HPModule.h"
#include "damage/ModelController.h"
#include "drivers/PlayerController.h"
#include "platform/core/Layers.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "scoring/HitsTable.h"
#include "session/LevelManager.h"
#include "session/SessionTestKit.h"
#include "vehicle/CarBehaviourScript.h"
#include "vehicle/CarController.h"
#include "vehicle/CharacterParameters.h"

#include <array>
#include <string>
#include <vector>

namespace Crashmoor::Testing {

// An arena that is only a floor (its top at height 0).
class FloorLevelLoader : public Component, public ILevelLoader {
public:
    GameObject* InstantiateLevel(Transform& host) override {
        GameObject* level = GetWorld().CreateObject("FloorLevel", &host.GetGameObject());
        GameObject* floor = GetWorld().CreateObject("Floor", level);
        floor->SetLayer(Layers::NameToLayer(GameConstants::TERRAIN_LAYER_NAME));
        floor->GetTransform().SetPosition({0.0f, -0.5f, 0.0f});
        floor->AddComponent<BoxCollider>()->SetSize({300.0f, 1.0f, 300.0f});
        return level;
    }
};

// A driver that holds a person and a tiny car and does nothing else.
class StillDriver : public CarBehaviourScript {
public:
    void Setup(const Person& person, const std::shared_ptr<const Template>& model) {
        SetDriver(person);
        GetGameObject().AddComponent<SimpleCharacterParameters>()->TEST_SetValues(0.0f, 0.0f, 1.0f);
        _parametersComponent = GetComponent<SimpleCharacterParameters>();
        Instantiate(GetWorld(), *model, &GetGameObject())->GetComponent<ModelController>()->SetActiveState(true);
        auto* car = GetGameObject().AddComponent<Crashmoor::CarController>();
        _killed = car->OnCarKilled.Subscribe([this] { OnKilled(); });
        PrepareCarController();
    }

    // The same driver on a real car model from the content.
    void SetupModel(const Person& person, CarType type) {
        SetDriver(person);
        _type = type;
        GetGameObject().AddComponent<SimpleCharacterParameters>();
        _parametersComponent = GetComponent<SimpleCharacterParameters>();
        PrepareCarController();
    }

protected:
    CarType DefineCarType() const override { return _type; }
    float RespawnTime() const override { return 0.5f; }

private:
    Subscription _killed;
    CarType _type = CarType::Kafer;
};

inline const char* TINY_CAR = R"({ "name": "Model", "tag": "Car", "layer": "Car",
  "components": [
    { "type": "ModelController", "fields": {
        "_mainCollider": { "ref": "Body#BoxCollider" }, "_fwdFenderLength": 1, "_backFenderLength": 1,
        "_axles": [ { "leftWheel": { "ref": "FL#WheelCollider" }, "rightWheel": { "ref": "FR#WheelCollider" }, "steering": true },
                    { "leftWheel": { "ref": "RL#WheelCollider" }, "rightWheel": { "ref": "RR#WheelCollider" }, "motor": true } ] } },
    { "type": "DamageController" } ],
  "children": [
    { "name": "Body", "tag": "Car", "layer": "Car", "transform": { "position": [0, 0.5, 0] },
      "components": [ { "type": "BoxCollider", "fields": { "_size": [2, 1, 4] } } ] },
    { "name": "Hood", "tag": "CarPart", "layer": "Car", "transform": { "position": [0, 0.9, 1.6] },
      "components": [ { "type": "BoxCollider", "fields": { "_size": [1.8, 0.2, 0.8] } },
                      { "type": "DamageablePart", "fields": { "_maxHp": 50, "_mass": 2, "_detachOnExplosion": true } } ] },
    { "name": "FL", "layer": "Car", "transform": { "position": [-0.9, 0.3, 1.4] }, "components": [ { "type": "WheelCollider", "fields": { "_radius": 0.4 } } ] },
    { "name": "FR", "layer": "Car", "transform": { "position": [0.9, 0.3, 1.4] }, "components": [ { "type": "WheelCollider", "fields": { "_radius": 0.4 } } ] },
    { "name": "RL", "layer": "Car", "transform": { "position": [-0.9, 0.3, -1.4] }, "components": [ { "type": "WheelCollider", "fields": { "_radius": 0.4 } } ] },
    { "name": "RR", "layer": "Car", "transform": { "position": [0.9, 0.3, -1.4] }, "components": [ { "type": "WheelCollider", "fields": { "_radius": 0.4 } } ] } ] })";

class FightTest : public SessionTest {
protected:
    // The body's centre sits this high above the car's origin (for hit points).
    static constexpr float BODY_HEIGHT = 0.5f;

    FightTest() {
        ComponentRegistry::Register<FloorLevelLoader>("FloorLevelLoader");
        ComponentRegistry::Register<StillDriver>("StillDriver");
        manager = SpawnManager(false);
        Spawn(R"({ "name": "Arena", "components": [ { "type": "FloorLevelLoader" },
                   { "type": "LevelManager", "fields": { "_levelLoader": { "ref": "#FloorLevelLoader" } } } ] })");
        ContentErrors errors;
        _model = Template::Compile(Json::parse(TINY_CAR), "tiny car", errors);
        for (const auto& e : errors) ADD_FAILURE() << e.Text();
    }

    static Person Bot(int id) {
        Person p;
        p.Name = "Bot" + std::to_string(id);
        p.LeagueListID = id;
        return p;
    }

    // A car standing at `position` facing `yaw` degrees (0 = +z); the player's carries "Player".
    CarController* AddCar(const Person& person, const Vector3& position, float yaw = 0.0f) {
        GameObject* o = world->CreateObject(person.Name);
        o->SetTag(std::string(person.IsPlayer ? GameConstants::PLAYER_TAG : GameConstants::CAR_TAG));
        o->SetLayer(Layers::NameToLayer(GameConstants::CAR_LAYER_NAME));
        o->GetTransform().SetPositionAndRotation(position, AngleAxis(yaw, Vec3::Up));
        o->AddComponent<Rigidbody>();
        auto* driver = o->AddComponent<StillDriver>();
        driver->Setup(person, _model);
        cars.push_back(driver->CarController().Get());
        return cars.back();
    }
    // A still driver on a real car model.
    CarController* AddModelCar(const Person& person, CarType type, const Vector3& position, float yaw = 0.0f) {
        GameObject* o = world->CreateObject(person.Name);
        o->SetTag(std::string(person.IsPlayer ? GameConstants::PLAYER_TAG : GameConstants::CAR_TAG));
        o->SetLayer(Layers::NameToLayer(GameConstants::CAR_LAYER_NAME));
        o->GetTransform().SetPositionAndRotation(position, AngleAxis(yaw, Vec3::Up));
        auto* body = o->AddComponent<Rigidbody>();
        body->SetDrag(0.15f);
        body->SetAngularDrag(0.8f);
        auto* driver = o->AddComponent<StillDriver>();
        driver->SetupModel(person, type);
        cars.push_back(driver->CarController().Get());
        return cars.back();
    }

    // The game's own player driver on a tiny car (its fractions come from the saves: 0).
    CarController* AddPlayerDriver(const Vector3& position, float yaw = 0.0f) {
        GameObject* o = world->CreateObject("PLAYER");
        o->SetTag(std::string(GameConstants::PLAYER_TAG));
        o->SetLayer(Layers::NameToLayer(GameConstants::CAR_LAYER_NAME));
        o->GetTransform().SetPositionAndRotation(position, AngleAxis(yaw, Vec3::Up));
        o->AddComponent<Rigidbody>();
        Instantiate(*world, *_model, o)->GetComponent<ModelController>()->SetActiveState(true);
        o->AddComponent<CarController>();
        o->AddComponent<PlayerController>();
        cars.push_back(o->GetComponent<CarController>());
        return cars.back();
    }
    // Eight cars in a row 10 m apart: the player first, then bots 0 .. 6.
    void AddEightCars() {
        AddCar(Person::CreatePlayerPerson(), {0.0f, 0.0f, 0.0f});
        for (int i = 0; i < 7; ++i) AddCar(Bot(i), {10.0f * static_cast<float>(i + 1), 0.0f, 0.0f});
    }

    void StartFight() {
        Table();   // as the fight's HUD does when it starts
        Frames(2); // the scoreboard lists the cars once the arena is there
        manager->ChangeGameState(GameState::Game);
    }

    // A contact on `receiver` at `point` with impulse `force` along -normal, against `other`'s
    // body (a car or any body) or against a static collider.
    struct Contact {
        std::array<ContactPoint, 1> points;
        Collision collision;
    };
    static Contact Touch(CarController& receiver, const Vector3& point, float force, Collider* otherCollider,
                         Rigidbody* otherBody, const Vector3& normal = {0.0f, 0.0f, -1.0f}) {
        Contact c;
        c.points[0].point = point;
        c.points[0].normal = normal;
        ModelController* model = ModelController::Of(receiver);
        c.points[0].thisCollider = model ? static_cast<Collider*>(model->MainCollider()) : nullptr;
        c.points[0].otherCollider = otherCollider;
        c.collision = Collision(otherCollider, otherBody, normal * force, Vec3::Zero, std::span<const ContactPoint>(c.points));
        return c;
    }
    static Contact CarTouch(CarController& receiver, CarController& other, const Vector3& point, float force) {
        ModelController* model = ModelController::Of(other);
        return Touch(receiver, point, force, model ? model->MainCollider() : nullptr, other.Rigidbody());
    }
    // Raises the report the receiver's contact hook would raise.
    static void Report(CarController& receiver, const Collision& contact) {
        CarCollision report(receiver, contact);
        receiver.OnHitEvent.Invoke(report);
    }
    // The world point of a car's body centre plus an offset in the car's frame.
    static Vector3 BodyPoint(const CarController& car, const Vector3& local) {
        const Transform& t = car.GetTransform();
        return t.TransformPoint(Vector3{0.0f, BODY_HEIGHT, 0.0f} + local);
    }

    // Puts the striker next to the receiver (offset in the receiver's frame, heading relative).
    static void Place(CarController& striker, const CarController& receiver, const Vector3& offset, float yaw) {
        const Transform& r = receiver.GetTransform();
        striker.GetTransform().SetPositionAndRotation(r.TransformPoint(offset), r.Rotation() * AngleAxis(yaw, Vec3::Up));
    }

    Ref<HitsTable> Table() { return HitsTable::Instance(); }

    GameManager* manager = nullptr;
    std::vector<CarController*> cars;

private:
    std::shared_ptr<const Template> _model;
};

} // namespace Crashmoor::Testing
