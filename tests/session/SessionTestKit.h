#pragma once
// Helpers for the fight's tests: session templates written inline, and a session object
// that records what it is told.

#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/Template.h"
#include "session/GameManager.h"
#include "support/SessionFixture.h"

#include <string>
#include <vector>

namespace Crashmoor::Testing {

// A session object that subscribes when it first runs, as the game's session objects do.
class SessionProbe : public Component, public ISessionObject {
public:
    void Awake() override { managerAtAwake = GameManager::Current(); }
    void Start() override {
        if (Ref<GameManager> manager = GameManager::Current()) {
            startedAtSubscription = manager->SessionStarted();
            sessionStarted = startedAtSubscription;
            subscription = manager->Subscribe(*this);
        }
    }
    void OnSessionStart() override {
        sessionStarted = true;
        calls.push_back("start");
    }
    void OnSessionEnd() override {
        sessionStarted = false;
        calls.push_back("end");
    }

    Ref<GameManager> managerAtAwake;
    bool startedAtSubscription = false;
    bool sessionStarted = false;
    std::vector<std::string> calls;
    SessionSubscription subscription;
};

class SessionTest : public SessionFixture {
protected:
    SessionTest() { ComponentRegistry::Register<SessionProbe>("SessionProbe"); }

    // Instantiates a template written inline (a session object) under `parent`.
    GameObject* Spawn(const std::string& json, GameObject* parent = nullptr) {
        ContentErrors errors;
        auto tpl = Template::Compile(Json::parse(json), "inline", errors);
        for (const auto& e : errors) ADD_FAILURE() << e.Text();
        if (!tpl) return nullptr;
        _templates.push_back(tpl);
        return Instantiate(*world, *tpl, parent);
    }
    // A bare fight: a manager (with or without waiting for the first press) and a probe.
    // `countdown`: seconds from the go to the round's start.
    GameManager* SpawnManager(bool waitForStartClick, GameObject* parent = nullptr, double countdown = 0.0) {
        const std::string json = R"({ "name": "Session", "components": [
            { "type": "GameManager", "fields": { "_waitForStartClick": )" +
                                 std::string(waitForStartClick ? "true" : "false") +
                                 R"(, "_startCountdown": )" + std::to_string(countdown) +
                                 R"(, "_gameSettings": { "asset": "Scriptables/Settings/GameSettings" } } },
            { "type": "SessionProbe" } ] })";
        GameObject* session = Spawn(json, parent);
        return session ? session->GetComponent<GameManager>() : nullptr;
    }
    SessionProbe* ProbeOf(GameManager* manager) { return manager->GetGameObject().GetComponent<SessionProbe>(); }

private:
    std::vector<std::shared_ptr<const Template>> _templates;
};

} // namespace Crashmoor::Testing
