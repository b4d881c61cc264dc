#pragma once
// Probes that record into a shared journal what they see of the frame: a component that
// records every hook, a quiet one that records only its creation and destruction, and a
// world system that records its four calls.

#include "platform/core/Engine.h"

#include <string>
#include <vector>

namespace Crashmoor::Testing {

struct Journal {
    std::vector<std::string> entries;
    void Add(const std::string& who, const char* hook) { entries.push_back(who + "." + hook); }
    std::vector<std::string> Take() { return std::exchange(entries, {}); }
};

class HookProbe : public Component {
public:
    HookProbe() = default;
    HookProbe(Journal* journal, std::string label) : journal(journal), label(std::move(label)) {}
    Journal* journal = nullptr;
    std::string label;

    void Awake() override { Add("Awake"); }
    void OnEnable() override { Add("OnEnable"); }
    void Start() override { Add("Start"); }
    void FixedUpdate() override { Add("FixedUpdate"); }
    void Update() override { Add("Update"); }
    void LateUpdate() override { Add("LateUpdate"); }
    void OnDisable() override { Add("OnDisable"); }
    void OnDestroy() override { Add("OnDestroy"); }

private:
    void Add(const char* hook) {
        if (journal) journal->Add(label, hook);
    }
};

// Records only creation hooks (no per-frame hooks overridden).
class QuietProbe : public Component {
public:
    QuietProbe(Journal* journal, std::string label) : journal(journal), label(std::move(label)) {}
    Journal* journal;
    std::string label;
    void Awake() override {
        if (journal) journal->Add(label, "Awake");
    }
    void OnDestroy() override {
        if (journal) journal->Add(label, "OnDestroy");
    }
};

// An engine system that records its calls: BeginFrame, FixedStep, Render, EndFrame.
class ProbeSystem : public WorldSystem {
public:
    explicit ProbeSystem(World&) {}
    Journal* journal = nullptr;

    void BeginFrame() override { Add("BeginFrame"); }
    void FixedStep(float) override { Add("FixedStep"); }
    void Render() override { Add("Render"); }
    void EndFrame() override { Add("EndFrame"); }

private:
    void Add(const char* call) {
        if (journal) journal->Add("system", call);
    }
};

} // namespace Crashmoor::Testing
