#pragma once
// SessionMaterialsHost: the cache of car body materials shared by every car of the run.
//
// The material pickers (damage/MaterialPicker.h) build one MaterialsContainer per paint and
// car model and keep it here under its key; darkened wreck copies are kept under "d" + the
// key. The host lives on an object ("SessionMaterialsHost") under the GameSessionContainer,
// so the cache outlives each fight: the second fight's cars find their materials ready.
// Instance() makes the host on first use (and again after it was destroyed). The cache only
// grows by distinct paints, never by cars or fights. Main thread only.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <memory>
#include <string>
#include <unordered_map>

namespace Crashmoor {

class MaterialsContainer;

class SessionMaterialsHost : public Component {
public:
    static constexpr const char* OBJECT_NAME = "SessionMaterialsHost";

    static Ref<SessionMaterialsHost> Instance();
    static Ref<SessionMaterialsHost> Current() { return s_current; }

    std::unordered_map<std::string, std::shared_ptr<MaterialsContainer>> MaterialsContainers;

    void Awake() override;
    void OnDestroy() override;

private:
    static inline Ref<SessionMaterialsHost> s_current;
};

} // namespace Crashmoor
