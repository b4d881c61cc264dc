#pragma once
// PhysicsDynamicsWorld: Bullet's discrete dynamics world with continuous collision for our
// bodies. Internal to the physics layer.
//
// Bullet only sweeps bodies whose whole shape is convex, and ours are compounds. Before the
// contacts of each step are solved, every dynamic body with continuous collision that would
// move farther than its threshold in the step sweeps each child shape along its motion
// (relative to the other side when that moves too) against what it may touch. The first hit
// with each other object becomes a speculative contact point: the solver then stops the body
// at the surface within this step instead of letting it pass through. The points sit in
// Bullet's manifolds like any other contact (with the child indices of both sides), so the
// hit is reported with its impulse in the same step.

#include <btBulletDynamicsCommon.h>

#include <vector>

namespace Crashmoor {

class PhysicsDynamicsWorld : public btDiscreteDynamicsWorld {
public:
    PhysicsDynamicsWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
                         btCollisionConfiguration* configuration);

protected:
    void createPredictiveContacts(btScalar timeStep) override;

private:
    void SweepBody(btRigidBody& body);
    std::vector<btCollisionObject*> _candidates;
};

} // namespace Crashmoor
