/*
 * Limits how long debris stays in the arena and how long it costs physics work. Activate must come
 * before Start, which begins the wait with the life time held at that moment. Update can end the
 * object early or strip its physics while the wait goes on.
 */
#include "damage/DestructionTimer.h"

#include "common/GameConstants.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/resources/FieldReader.h"

namespace Crashmoor {

void DestructionTimer::Describe(Fields<DestructionTimer>& f) {
    CM_FIELD(f, _rigidbodyFound);
    CM_FIELD(f, _lifeTime);
}

void DestructionTimer::Activate(float x) {
    _activated = true;
    _lifeTime = x;
    _rigidBody = GetComponent<Rigidbody>();
    _rigidbodyFound = static_cast<bool>(_rigidBody);
}

void DestructionTimer::Start() {
    // A timer placed in content rather than by a breaking part finds its body here.
    if (!_activated && _rigidbodyFound) {
        _rigidBody = GetComponent<Rigidbody>();
        _rigidbodyFound = static_cast<bool>(_rigidBody);
    }
    _routine = StartRoutine(DestroyLater(_lifeTime), "debris life time");
}

Routine DestructionTimer::DestroyLater(float seconds) {
    co_await WaitForSeconds(seconds);
    GetWorld().Destroy(&GetGameObject());
}

// The fall check comes first so that it also covers debris without a body.
void DestructionTimer::Update() {
    const float height = GetTransform().Position().y;
    if (height < GameConstants::HEIGHT_LOW_BOUND) {
        GetWorld().Destroy(&GetGameObject());
        return;
    }
    if (!_rigidbodyFound) return;
    Rigidbody* body = _rigidBody.Get();
    // The body may have been removed elsewhere; clearing the flag skips the rest check from then
    // on.
    if (!body) {
        _rigidbodyFound = false;
        return;
    }
    const Vector3 velocity = body->Velocity();
    // The height limit keeps debris that is slow at the top of its flight from freezing in
    // mid-air.
    if (glm::dot(velocity, velocity) < REST_SQR_SPEED && height < REST_HEIGHT) {
        GetWorld().Destroy(body);
        if (Collider* collider = GetComponent<Collider>()) GetWorld().Destroy(collider);
        _rigidBody.Reset();
        _rigidbodyFound = false;
    }
}

void DestructionTimer::Stop() {
    StopRoutine(_routine);
    _routine = {};
    GetWorld().Destroy(this);
}

} // namespace Crashmoor
