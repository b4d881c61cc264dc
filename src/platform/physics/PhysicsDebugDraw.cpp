/*
 * Turns the current state of the physics world into coloured line segments. Draw prepares the
 * world, lends Bullet an Adapter as its debug drawer and walks the collision objects, setting the
 * adapter's colour before each one so that the lines Bullet sends back come out in it. Contact
 * crosses and wheel lines follow and go straight to the caller's PhysicsDebugLines.
 */
#include "platform/physics/PhysicsDebugDraw.h"

#include "platform/physics/BulletMath.h"
#include "platform/physics/CollisionFilter.h"
#include "platform/physics/ContactTracker.h"
#include "platform/physics/PhysicsOwner.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/WheelCollider.h"

#include <LinearMath/btIDebugDraw.h>

namespace Crashmoor {
namespace {

const Color STATIC_COLOR{0.6f, 0.6f, 0.6f, 1.0f};
const Color BODY_COLOR{0.2f, 0.9f, 0.3f, 1.0f};
const Color TRIGGER_COLOR{1.0f, 0.9f, 0.1f, 1.0f};
const Color CONTACT_COLOR{1.0f, 0.2f, 0.2f, 1.0f};
const Color SUSPENSION_COLOR{0.3f, 0.5f, 1.0f, 1.0f};
const Color NORMAL_COLOR{1.0f, 1.0f, 1.0f, 1.0f};

// Bullet draws shapes through this; the colour comes from the object being drawn.
class Adapter : public btIDebugDraw {
public:
    explicit Adapter(PhysicsDebugLines& lines) : _lines(lines) {}
    // Bullet's own colour argument is dropped, so `color` has to be set before each object is
    // drawn.
    void drawLine(const btVector3& from, const btVector3& to, const btVector3&) override {
        _lines.DrawLine(ToVector3(from), ToVector3(to), color);
    }
    void drawContactPoint(const btVector3&, const btVector3&, btScalar, int, const btVector3&) override {}
    void reportErrorWarning(const char*) override {}
    void draw3dText(const btVector3&, const char*) override {}
    void setDebugMode(int mode) override { _mode = mode; }
    int getDebugMode() const override { return _mode; }
    Color color = STATIC_COLOR;

private:
    PhysicsDebugLines& _lines;
    int _mode = DBG_DrawWireframe;
};

// Each of the three lines is 2 * s long: s = 0.1 gives arms spanning 0.2.
void Cross(PhysicsDebugLines& lines, const Vector3& p, float s, const Color& color) {
    lines.DrawLine(p - Vector3(s, 0, 0), p + Vector3(s, 0, 0), color);
    lines.DrawLine(p - Vector3(0, s, 0), p + Vector3(0, s, 0), color);
    lines.DrawLine(p - Vector3(0, 0, s), p + Vector3(0, 0, s), color);
}

} // namespace

void PhysicsDebugDraw::Draw(PhysicsWorld& world, PhysicsDebugLines& lines) {
    world.Prepare();
    btDiscreteDynamicsWorld& bullet = world.Bullet();
    Adapter adapter(lines);
    bullet.setDebugDrawer(&adapter);
    const btCollisionObjectArray& objects = bullet.getCollisionObjectArray();
    for (int i = 0; i < objects.size(); ++i) {
        const btCollisionObject* o = objects[i];
        const PhysicsOwner* owner = CollisionFilter::OwnerOf(o);
        // Trigger is tested first, so a trigger riding on a body is yellow whatever its `dynamic`
        // flag says. Kinematic bodies are not `dynamic` and come out grey, as do objects without
        // an owner.
        adapter.color = owner && owner->trigger ? TRIGGER_COLOR : (owner && owner->dynamic ? BODY_COLOR : STATIC_COLOR);
        bullet.debugDrawObject(o->getWorldTransform(), o->getCollisionShape(), btVector3(1, 1, 1));
    }
    // The adapter is a local, so Bullet must let go of it before Draw returns or it would hold a
    // dangling pointer.
    bullet.setDebugDrawer(nullptr);

    for (const Vector3& p : world._contacts->LastPoints()) Cross(lines, p, CONTACT_MARK, CONTACT_COLOR);

    for (const WheelCollider* wheel : world._wheels) {
        const Transform& t = wheel->GetTransform();
        const Vector3 top = t.TransformPoint(wheel->Center());
        Vector3 centre;
        Quaternion rotation;
        wheel->GetWorldPose(centre, rotation);
        lines.DrawLine(top, centre, SUSPENSION_COLOR);
        WheelHit hit;
        // Without a ground hit there is no normal to show; with one, the line is a wheel radius
        // long.
        if (wheel->GetGroundHit(hit)) lines.DrawLine(hit.point, hit.point + hit.normal * wheel->Radius(), NORMAL_COLOR);
    }
}

} // namespace Crashmoor
