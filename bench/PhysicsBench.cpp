// Eight cars ramming one another in a walled arena for one 80 s round (4,000 steps of 0.02 s):
// our physics layer (Rigidbody, BoxCollider, WheelCollider, contacts, triggers, write-back)
// against the same scene driven by Bullet's own btRaycastVehicle, in the same run.
//
// Our scene also has two trigger zones the cars drive through; Bullet's has none.
// Counters: ours_us and bullet_us are microseconds per physics step (wall time of the 4,000
// steps, setup excluded), ratio is ours / bullet, allocs_per_step counts heap allocations per
// step of our layer after the first 200 steps (spawning done, contacts coming and going).
#include "common/GameLayers.h"
#include "platform/core/Engine.h"
#include "platform/core/Layers.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "support/AllocationCounter.h"

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <array>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

using namespace Crashmoor;

namespace {

// Both arenas read these numbers, so a change here alters the two scenes alike.
constexpr int CARS = 8;
constexpr int STEPS = 4000;
// Steps run before the clock starts: 200 * 0.02 s = 4 s of game time, which leaves 3,800 measured
// steps (76 s).
constexpr int WARM_UP = 200;
constexpr float DT = 0.02f;
constexpr float ARENA = 30.0f;          // half-size of the walled square
constexpr float WHEEL_RADIUS = 0.4f;
constexpr float DRIVE_FORCE = 225.0f;   // N at each tyre (four-wheel drive, within the lightest car's grip)
constexpr float MAX_STEER = 30.0f;      // degrees
const Vector3 HALF_BODY{1.0f, 0.5f, 2.0f};
// Front wheels come first: both scenes steer indices 0 and 1, so the order matters.
const std::array<Vector3, 4> MOUNTS{Vector3{-0.9f, -0.2f, 1.4f}, Vector3{0.9f, -0.2f, 1.4f},
                                    Vector3{-0.9f, -0.2f, -1.4f}, Vector3{0.9f, -0.2f, -1.4f}};

// Spreads the masses evenly from 120 for car 0 to 300 for car 7; dividing by CARS - 1 needs at
// least two cars.
float CarMass(int i) { return 120.0f + 180.0f * float(i) / float(CARS - 1); }
// Spaces the cars 45 degrees apart on a circle of radius 20, inside the walls at 30: car 0 starts
// at (0, 0.9, 20), car 2 at (20, 0.9, 0).
Vector3 StartPosition(int i) {
    const float a = float(i) * 360.0f / CARS * DEG_TO_RAD;
    return {std::sin(a) * 20.0f, 0.9f, std::cos(a) * 20.0f};
}
float StartYaw(int i) { return float(i) * 360.0f / CARS + 180.0f; } // facing the centre
// Each car rams a target for 3 s, backs off for 1 s, then picks the next target.
constexpr int CYCLE = 200;
constexpr int RAM_STEPS = 150;
// The offset of 37 steps per car keeps them from all reversing together: car 0 first backs off at
// step 150, car 1 starts at phase 37 and does so at step 113.
int Phase(int car, int step) { return (step + car * 37) % CYCLE; }
bool Ramming(int car, int step) { return Phase(car, step) < RAM_STEPS; }
// The target moves on by one car per cycle and skips the car itself. Car 0 aims at car 1 in cycle
// 0; in cycle 7 the sum 1 + 7 wraps to 0, its own index, so it gets car 1 instead.
int TargetOf(int car, int step) {
    const int t = (car + 1 + (step + car * 37) / CYCLE) % CARS;
    return t == car ? (t + 1) % CARS : t;
}

// Steering towards a target seen in the car's frame (x right, z forward), in degrees.
float SteerTowards(const Vector3& local) {
    // Height is ignored. A target at x 1, z 10 gives about 5.7 degrees; one straight to the right
    // gives 90, cut to 30.
    return std::clamp(std::atan2(local.x, local.z) * RAD_TO_DEG, -MAX_STEER, MAX_STEER);
}

// ---- Our layer --------------------------------------------------------------------------

struct CarDriver : Component {
    std::array<WheelCollider*, 4> wheels{};
    // Points at the arena's own vector, so cars added after this driver are seen too.
    const std::vector<Ref<GameObject>>* cars = nullptr;
    int index = 0;
    int step = 0;
    int hits = 0;
    void FixedUpdate() override {
        const bool ramming = Ramming(index, step);
        GameObject* t = (*cars)[TargetOf(index, step)].Get();
        // Counted before the early return, so the schedule keeps pace with the simulation even
        // when the target is gone.
        ++step;
        if (!t) return;
        const float steer = ramming ? SteerTowards(GetTransform().InverseTransformPoint(t->GetTransform().Position())) : 0.0f;
        // Torque is force times radius, 225 * 0.4 = 90, to match the force that the Bullet scene
        // applies at the wheel directly.
        const float torque = (ramming ? 1.0f : -1.0f) * DRIVE_FORCE * WHEEL_RADIUS;
        wheels[0]->SetSteerAngle(steer);
        wheels[1]->SetSteerAngle(steer);
        for (WheelCollider* w : wheels) w->SetMotorTorque(torque);
    }
    // Counts each new collision without looking at what was touched, so hits are not limited to
    // other cars.
    void OnCollisionEnter(const Collision&) override { ++hits; }
    void OnTriggerEnter(Collider&) override { ++zones; }
    int zones = 0;
};

// The drivers hold the address of the cars member, so an arena must stay where it was built.
struct OurArena {
    World world;
    std::vector<CarDriver*> drivers;
    std::vector<Ref<GameObject>> cars;

    OurArena() {
        RegisterGameLayers();
        // Equal to the frame length passed in Step, so that a frame carries one physics step, as
        // one stepSimulation call does in the Bullet scene.
        world.GetClock().fixedDeltaTime = DT;
        GameObject* ground = world.CreateObject("Ground");
        ground->SetLayer(Layers::NameToLayer("Terrain"));
        // A slab 1 thick centred at -0.5 puts the driving surface at y = 0.
        ground->GetTransform().SetPosition({0, -0.5f, 0});
        ground->AddComponent<BoxCollider>()->SetSize({2 * ARENA + 10, 1, 2 * ARENA + 10});
        for (int i = 0; i < 4; ++i) {
            GameObject* wall = world.CreateObject("Wall");
            wall->SetLayer(Layers::NameToLayer("Terrain"));
            const float a = float(i) * 90.0f * DEG_TO_RAD;
            wall->GetTransform().SetPosition({std::sin(a) * ARENA, 1.5f, std::cos(a) * ARENA});
            // Walls 0 and 2 stand at z = 30 and -30 and run along x; the odd ones stand at x = 30
            // and -30 and run along z.
            wall->AddComponent<BoxCollider>()->SetSize(i % 2 ? Vector3(1, 3, 2 * ARENA) : Vector3(2 * ARENA, 3, 1));
        }
        // Two zones the cars drive through (our layer only: Bullet's vehicle has no triggers).
        for (int i = 0; i < 2; ++i) {
            GameObject* zone = world.CreateObject("Zone");
            zone->GetTransform().SetPosition({i ? 12.0f : -12.0f, 1.0f, 0.0f});
            auto* box = zone->AddComponent<BoxCollider>();
            box->SetSize({6, 2, 6});
            box->SetIsTrigger(true);
        }
        for (int i = 0; i < CARS; ++i) {
            GameObject* car = world.CreateObject("Car");
            car->SetLayer(Layers::NameToLayer("Car"));
            car->GetTransform().SetPositionAndRotation(StartPosition(i), AngleAxis(StartYaw(i), Vec3::Up));
            car->AddComponent<Rigidbody>()->SetMass(CarMass(i));
            car->AddComponent<BoxCollider>()->SetSize(HALF_BODY * 2.0f);
            auto* driver = car->AddComponent<CarDriver>();
            for (int w = 0; w < 4; ++w) {
                // The wheel is a child of the car, so its mount is given in the car's frame and
                // moves with it.
                GameObject* wheel = world.CreateObject("Wheel", car);
                wheel->SetLayer(car->Layer());
                wheel->GetTransform().SetLocalPosition(MOUNTS[w]);
                driver->wheels[w] = wheel->AddComponent<WheelCollider>();
                driver->wheels[w]->SetRadius(WHEEL_RADIUS);
            }
            driver->cars = &cars;
            driver->index = i;
            drivers.push_back(driver);
            cars.emplace_back(car);
        }
    }

    void Step() { world.RunFrame(DT); }
};

// ---- Bullet's own vehicle ---------------------------------------------------------------

// Bullet's default raycaster, but blind to the car's own chassis, as our wheels are.
class ChassisBlindRaycaster : public btVehicleRaycaster {
public:
    ChassisBlindRaycaster(btDynamicsWorld& world, const btCollisionObject& chassis) : _world(world), _chassis(chassis) {}
    // Returns the body under the wheel, or null, which the vehicle takes as a wheel off the
    // ground.
    void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override {
        struct NotChassis : btCollisionWorld::ClosestRayResultCallback {
            NotChassis(const btVector3& a, const btVector3& b, const btCollisionObject& c) : ClosestRayResultCallback(a, b), chassis(c) {}
            // The mounts lie inside the chassis box, so each suspension ray starts within its own
            // car. The chassis is dropped here, before the ray is tested against its shape; the
            // base check still applies the collision groups and masks.
            bool needsCollision(btBroadphaseProxy* proxy) const override {
                return proxy->m_clientObject != &chassis && ClosestRayResultCallback::needsCollision(proxy);
            }
            const btCollisionObject& chassis;
        } callback(from, to, _chassis);
        _world.rayTest(from, to, callback);
        if (!callback.hasHit()) return nullptr;
        const btRigidBody* body = btRigidBody::upcast(callback.m_collisionObject);
        // Only the closest hit is known, so when that object cannot carry a wheel the result is no
        // ground, even if something solid lies behind it.
        if (!body || !body->hasContactResponse()) return nullptr;
        result.m_hitPointInWorld = callback.m_hitPointWorld;
        result.m_hitNormalInWorld = callback.m_hitNormalWorld.normalized();
        // Runs from 0 at the mount to 1 at the ray's end; the vehicle works out the suspension
        // length from it.
        result.m_distFraction = callback.m_closestHitFraction;
        return const_cast<btRigidBody*>(body);
    }

private:
    btDynamicsWorld& _world;
    const btCollisionObject& _chassis;
};

// Member order matters: the world uses the four objects declared before it, and the vectors after
// it are destroyed first, vehicles before the raycasters, bodies and shapes they point to.
struct BulletArena {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    std::vector<std::unique_ptr<ChassisBlindRaycaster>> raycasters;
    std::vector<std::unique_ptr<btRaycastVehicle>> vehicles;
    btRaycastVehicle::btVehicleTuning tuning;
    int step = 0;

    // Adds a body to the world and keeps ownership of it and its shape here, since Bullet stores
    // only raw pointers. Mass 0 makes a static body with zero inertia, as for the ground and
    // walls.
    btRigidBody* AddBody(std::unique_ptr<btCollisionShape> shape, float mass, const btTransform& pose) {
        btVector3 inertia(0, 0, 0);
        if (mass > 0) shape->calculateLocalInertia(mass, inertia);
        auto body = std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(mass, nullptr, shape.get(), inertia));
        // There is no motion state to supply a pose, so it is set by hand, before the world takes
        // the body's bounding box from it.
        body->setWorldTransform(pose);
        world.addRigidBody(body.get());
        shapes.push_back(std::move(shape));
        bodies.push_back(std::move(body));
        return bodies.back().get();
    }

    BulletArena() {
        world.setGravity(btVector3(0, -9.81f, 0));
        btTransform pose = btTransform::getIdentity();
        pose.setOrigin(btVector3(0, -0.5f, 0));
        // Bullet boxes take half sizes: 35 by 0.5 by 35 is the 70 by 1 by 70 ground of our scene.
        AddBody(std::make_unique<btBoxShape>(btVector3(ARENA + 5, 0.5f, ARENA + 5)), 0, pose);
        for (int i = 0; i < 4; ++i) {
            const float a = float(i) * 90.0f * DEG_TO_RAD;
            pose.setOrigin(btVector3(std::sin(a) * ARENA, 1.5f, std::cos(a) * ARENA));
            AddBody(std::make_unique<btBoxShape>(i % 2 ? btVector3(0.5f, 1.5f, ARENA) : btVector3(ARENA, 1.5f, 0.5f)), 0, pose);
        }
        tuning.m_suspensionStiffness = 20.0f;
        tuning.m_suspensionCompression = 4.4f;
        tuning.m_suspensionDamping = 2.3f;
        // Limits a tyre's grip to 1.0 times its suspension load. addWheel copies the tuning, so it
        // must be set before the cars are built.
        tuning.m_frictionSlip = 1.0f;
        for (int i = 0; i < CARS; ++i) {
            auto compound = std::make_unique<btCompoundShape>(false);
            // A compound does not own its children, so the box is stored separately and must
            // outlive the chassis.
            shapes.push_back(std::make_unique<btBoxShape>(btVector3(HALF_BODY.x, HALF_BODY.y, HALF_BODY.z)));
            compound->addChildShape(btTransform::getIdentity(), shapes.back().get());
            const Vector3 p = StartPosition(i);
            const Quaternion q = AngleAxis(StartYaw(i), Vec3::Up);
            btRigidBody* chassis = AddBody(std::move(compound), CarMass(i),
                                           btTransform(btQuaternion(q.x, q.y, q.z, q.w), btVector3(p.x, p.y, p.z)));
            // A sleeping body is not simulated, so a chassis that came to rest could otherwise
            // ignore its engine force.
            chassis->setActivationState(DISABLE_DEACTIVATION);
            raycasters.push_back(std::make_unique<ChassisBlindRaycaster>(world, *chassis));
            auto vehicle = std::make_unique<btRaycastVehicle>(tuning, chassis, raycasters.back().get());
            // Right, up and forward are x, y and z, the frame that MOUNTS and SteerTowards use.
            vehicle->setCoordinateSystem(0, 1, 2);
            for (int w = 0; w < 4; ++w) {
                // The ray is rest length plus radius, 0.3 + 0.4 = 0.7 long. A car starting at 0.9
                // has its mounts 0.2 lower, at 0.7, so the rays just reach the ground.
                btWheelInfo& wheel = vehicle->addWheel(btVector3(MOUNTS[w].x, MOUNTS[w].y, MOUNTS[w].z), btVector3(0, -1, 0),
                                                       btVector3(-1, 0, 0), 0.3f, WHEEL_RADIUS, tuning, w < 2);
                wheel.m_rollInfluence = 0.1f;
            }
            world.addVehicle(vehicle.get());
            vehicles.push_back(std::move(vehicle));
        }
    }

    ~BulletArena() {
        // The world still holds raw pointers to these and is destroyed after the vectors, so they
        // are taken out first, vehicles before the chassis they drive.
        for (auto& v : vehicles) world.removeVehicle(v.get());
        for (auto& b : bodies) world.removeRigidBody(b.get());
    }

    void Step() {
        for (int i = 0; i < CARS; ++i) {
            btRaycastVehicle& v = *vehicles[i];
            const bool ramming = Ramming(i, step);
            const btVector3 target = vehicles[TargetOf(i, step)]->getChassisWorldTransform().getOrigin();
            const btVector3 local = v.getChassisWorldTransform().invXform(target);
            // SteerTowards answers in degrees, which our wheels take; Bullet wants radians, so 30
            // becomes about 0.52.
            const float steer = ramming ? SteerTowards({local.x(), local.y(), local.z()}) * DEG_TO_RAD : 0.0f;
            const float force = ramming ? DRIVE_FORCE : -DRIVE_FORCE;
            v.setSteeringValue(steer, 0);
            v.setSteeringValue(steer, 1);
            for (int w = 0; w < 4; ++w) v.applyEngineForce(force, w);
        }
        // Advanced after the loop, so that all the cars decide on the same step number.
        ++step;
        // At most one substep, as long as the time passed in, so each call advances the scene by
        // one step of 0.02 s.
        world.stepSimulation(DT, 1, DT);
    }
};

// Builds an arena, runs the warm-up and returns the seconds taken by the remaining 3,800 steps.
// Building and teardown fall outside the two clock readings. An Arena needs a default constructor
// and Step().
template <class Arena>
double TimeRound(uint64_t* steadyAllocations) {
    auto arena = std::make_unique<Arena>();
    for (int s = 0; s < WARM_UP; ++s) arena->Step();
    // Opened after the warm-up, so the count covers the same steps as the clock.
    Testing::AllocationScope allocations;
    const auto start = std::chrono::steady_clock::now();
    for (int s = WARM_UP; s < STEPS; ++s) arena->Step();
    const auto end = std::chrono::steady_clock::now();
    if (steadyAllocations) *steadyAllocations = allocations.Count();
    benchmark::DoNotOptimize(arena.get());
    return std::chrono::duration<double>(end - start).count();
}

} // namespace

// One round of each scene per iteration. Warm-up steps are left out of the times.
static void BM_EightCarRound(benchmark::State& state) {
    double ours = 0, bullet = 0;
    uint64_t allocations = 0, worstAllocations = 0;
    for (auto _ : state) {
        const double o = TimeRound<OurArena>(&allocations);
        // Run straight after our round, so that both scenes meet similar machine conditions and
        // the ratio stays meaningful.
        const double b = TimeRound<BulletArena>(nullptr);
        ours += o;
        bullet += b;
        worstAllocations = std::max(worstAllocations, allocations);
        // With manual time the reported time is our scene's alone; Bullet's shows up only in the
        // counters.
        state.SetIterationTime(o);
    }
    // Five iterations give 5 * 3,800 = 19,000 steps; a total of 0.95 s over them would be 50
    // microseconds per step.
    const double steps = double(state.iterations()) * (STEPS - WARM_UP);
    state.counters["ours_us"] = ours / steps * 1e6;
    state.counters["bullet_us"] = bullet / steps * 1e6;
    state.counters["ratio"] = ours / bullet;
    // Uses the round with the most allocations rather than the average, so a single bad round
    // stays visible: 38 in it would give 0.01.
    state.counters["allocs_per_step"] = double(worstAllocations) / (STEPS - WARM_UP);
}
BENCHMARK(BM_EightCarRound)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// How often the cars hit something and drive into a zone in a round: what the timing covers.
static void BM_EightCarRoundHits(benchmark::State& state) {
    int hits = 0, zones = 0;
    for (auto _ : state) {
        OurArena arena;
        for (int s = 0; s < STEPS; ++s) arena.Step();
        // Reset in each iteration, so the counters describe the last round and not a sum. Unlike
        // the timed rounds, this one includes the warm-up steps.
        hits = zones = 0;
        for (CarDriver* d : arena.drivers) {
            hits += d->hits;
            zones += d->zones;
        }
    }
    state.counters["car_hits"] = hits;
    state.counters["zone_entries"] = zones;
}
BENCHMARK(BM_EightCarRoundHits)->Unit(benchmark::kMillisecond)->Iterations(1);
