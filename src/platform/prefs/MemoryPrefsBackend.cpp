// The in-memory preference backend: the store before a file is opened, in tests, and the
// fallback when no file can be written.
// Depends on: nothing.
// Cannot: keep anything past the process. The working copy in PlayerPrefs already holds every
// value, so there is nothing to store here: a commit always succeeds.

#include "platform/prefs/PrefsBackend.h"

namespace Crashmoor {
namespace {

class MemoryPrefsBackend final : public PrefsBackend {
public:
    explicit MemoryPrefsBackend(std::vector<PrefEntry> values) : _values(std::move(values)) {}
    std::vector<PrefEntry> LoadAll() override { return std::move(_values); }
    bool Commit(bool, std::span<const PrefChange>, std::string&) override { return true; }
    std::string Describe() const override { return "memory"; }

private:
    std::vector<PrefEntry> _values; // handed over once, at LoadAll
};

} // namespace

std::unique_ptr<PrefsBackend> MakeMemoryPrefsBackend(std::vector<PrefEntry> values) {
    return std::make_unique<MemoryPrefsBackend>(std::move(values));
}

} // namespace Crashmoor
