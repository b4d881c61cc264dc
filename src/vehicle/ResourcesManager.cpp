/*
 * Loads templates by path and places copies of them in a world, under a host or at the root. The
 * car and driver loaders pass through one helper and then prepare the copy before handing it back;
 * any of them can return null, which callers must check. The three effects share a second helper
 * that keeps one emitter each in file-wide references, so a new use moves the emitter the last one
 * used.
 */
#include "vehicle/ResourcesManager.h"

#include "paint/ColorPalette.h"
#include "platform/core/EnumNames.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/physics/WheelCollider.h"
#include "platform/render/ParticleSystem.h"
#include "platform/resources/Resources.h"
#include "platform/resources/Template.h"
#include "progress/PersonSettings.h"
#include "session/GameManager.h"
#include "session/GameSettings.h"
#include "vehicle/CarModel.h"
#include "vehicle/ILeagueDriver.h"

#include <string>

namespace Crashmoor {
namespace {

// The copy goes into the parent's world, or into the current world when there is no parent. A
// missing template is logged, but a missing world returns null silently.
GameObject* InstantiatePath(std::string_view path, GameObject* parent) {
    World* world = parent ? &parent->GetWorld() : World::Current();
    const auto tpl = Resources::LoadTemplate(path);
    if (!tpl || !world) {
        if (!tpl) Log::Warning("no template at " + std::string(path));
        return nullptr;
    }
    return Instantiate(*world, *tpl, parent);
}

// One shared emitter per effect, made on first use and kept at the scene's root.
void PlayEffect(Ref<ParticleSystem>& cache, std::string_view path, const Vector3& pos, const Vector3* dir) {
    // An empty reference means the effect is not made yet; a failed attempt leaves it empty, so
    // the next use tries again.
    if (!cache) {
        GameObject* made = InstantiatePath(path, nullptr);
        if (!made) return;
        cache = made->GetComponentInChildren<ParticleSystem>();
        if (!cache) {
            made->GetWorld().Destroy(made); // nothing to play: keep no copy of it
            return;
        }
    }
    Transform& t = cache->GetGameObject().GetTransform();
    t.SetPosition(pos);
    // A zero vector has no direction to face, so the emitter then keeps the rotation it had.
    if (dir && glm::length(*dir) > 0.0f) t.SetForward(*dir);
    cache->Play();
}

Ref<ParticleSystem> s_crushEffect;
Ref<ParticleSystem> s_explosionEffect;
Ref<ParticleSystem> s_spawnEffect;

} // namespace

GameObject* ResourcesManager::LoadCar(CarType carType, Transform* host, bool forGame) {
    GameObject* model =
        InstantiatePath(CarModelPath(carType), host ? &host->GetGameObject() : nullptr);
    if (!model) return nullptr;
    if (auto* controller = model->GetComponent<CarModel>()) controller->SetActiveState(forGame);
    // A display model is not driven. Its wheel colliders are destroyed immediately, not queued, so
    // the caller receives the model already without them.
    if (!forGame)
        for (WheelCollider* w : model->GetComponentsInChildren<WheelCollider>(true)) model->GetWorld().DestroyImmediate(w);
    return model;
}

GameObject* ResourcesManager::LoadPlayerController(Transform& host) { return InstantiatePath(PLAYER_PATH, &host.GetGameObject()); }

GameObject* ResourcesManager::LoadEnemyController(const PersonSettings& person, int id, Transform& host) {
    GameObject* enemy = InstantiatePath(ENEMY_PATH, &host.GetGameObject());
    if (!enemy) return nullptr;
    // The person and number are set before the driver is returned; a template without an
    // ILeagueDriver is still returned, only without them.
    if (auto* driver = enemy->GetComponent<ILeagueDriver>()) driver->SetInitialValues(person, id);
    return enemy;
}

void ResourcesManager::PlayCrushEffect(const Vector3& pos, const Vector3& dir) {
    PlayEffect(s_crushEffect, CRUSH_EFFECT_PATH, pos, &dir);
}

void ResourcesManager::PlayCarExplosion(const Vector3& pos) { PlayEffect(s_explosionEffect, EXPLOSION_EFFECT_PATH, pos, nullptr); }

void ResourcesManager::PlayCarSpawnEffect(const Vector3& pos) { PlayEffect(s_spawnEffect, SPAWN_EFFECT_PATH, pos, nullptr); }

// Tries the running fight's settings first, then the authored palette, then plain white, so a
// caller gets a usable colour even with nothing loaded.
Color ResourcesManager::GetAllowedColor() {
    if (const Ref<GameManager> manager = GameManager::Current())
        if (const auto& settings = manager->GameSettings()) return settings->GetAllowedColor();
    // Outside a fight (the hangar, the menu's show car) the authored palette still paints.
    if (const auto palette = Resources::Load<ColorPalette>(DEFAULT_PALETTE_PATH)) return palette->GetColor();
    return Color{1.0f, 1.0f, 1.0f, 1.0f};
}

} // namespace Crashmoor
