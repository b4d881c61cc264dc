#include "platform/prefs/PlayerPrefs.h"

#include "platform/app/Log.h"
#include "platform/prefs/PrefsBackend.h"

#include <cstring>
#include <map>
#include <vector>

namespace Crashmoor {
namespace {

constexpr const char* FILE_NAME = "prefs.sqlite";

struct Entry {
    PrefValue value;
    bool present = true; // false: deleted, kept until the delete is committed
    bool dirty = false;
};

// std::less<> lets a string_view find a std::string key without building one.
using EntryMap = std::map<std::string, Entry, std::less<>>;

struct Store {
    EntryMap entries;
    std::vector<EntryMap::iterator> dirty; // each dirty entry once, in the order first touched
    std::vector<PrefChange> changes;       // reused by every commit
    bool deleteAllPending = false;
    bool failing = false; // the last commit failed and was logged
    std::unique_ptr<PrefsBackend> backend = MakeMemoryPrefsBackend();
};

Store& TheStore() {
    static Store store;
    return store;
}

const PrefValue* Find(std::string_view key) {
    const Store& s = TheStore();
    auto it = s.entries.find(key);
    return it != s.entries.end() && it->second.present ? &it->second.value : nullptr;
}

// The entry for `key`, created when missing, marked dirty.
Entry& Touch(std::string_view key) {
    Store& s = TheStore();
    auto it = s.entries.find(key);
    if (it == s.entries.end()) it = s.entries.emplace(std::string(key), Entry{}).first;
    if (!it->second.dirty) {
        it->second.dirty = true;
        s.dirty.push_back(it);
    }
    it->second.present = true;
    return it->second;
}

void Install(std::unique_ptr<PrefsBackend> backend) {
    Store& s = TheStore();
    s.entries.clear();
    s.dirty.clear();
    s.deleteAllPending = false;
    s.failing = false;
    for (PrefEntry& e : backend->LoadAll()) s.entries.insert_or_assign(std::move(e.key), Entry{std::move(e.value)});
    s.backend = std::move(backend);
}

// Commits what is pending and drops the backend; what could not be saved is reported.
void Release() {
    PlayerPrefs::Commit();
    Store& s = TheStore();
    if (PlayerPrefs::HasPendingWrites())
        Log::Error(std::to_string(s.dirty.size() + (s.deleteAllPending ? 1 : 0)) +
                   " preference changes could not be saved to " +
                   s.backend->Describe() + " and are lost");
    s.backend.reset();
}

} // namespace

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
    const PrefValue* v = Find(key);
    const auto* i = v ? std::get_if<int32_t>(v) : nullptr;
    return i ? *i : defaultValue;
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    const PrefValue* v = Find(key);
    const auto* f = v ? std::get_if<float>(v) : nullptr;
    return f ? *f : defaultValue;
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    const PrefValue* v = Find(key);
    const auto* s = v ? std::get_if<std::string>(v) : nullptr;
    return s ? *s : std::string(defaultValue);
}

bool PlayerPrefs::HasKey(std::string_view key) { return Find(key) != nullptr; }

void PlayerPrefs::SetInt(std::string_view key, int value) {
    const PrefValue* old = Find(key);
    const auto* i = old ? std::get_if<int32_t>(old) : nullptr;
    if (i && *i == value) return;
    Touch(key).value = static_cast<int32_t>(value);
}

void PlayerPrefs::SetFloat(std::string_view key, float value) {
    const PrefValue* old = Find(key);
    const auto* f = old ? std::get_if<float>(old) : nullptr;
    // Bit for bit: 0 and -0 differ, and a NaN equals itself.
    if (f && std::memcmp(f, &value, sizeof value) == 0) return;
    Touch(key).value = value;
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    const PrefValue* old = Find(key);
    const auto* s = old ? std::get_if<std::string>(old) : nullptr;
    if (s && *s == value) return;
    PrefValue& slot = Touch(key).value;
    if (auto* held = std::get_if<std::string>(&slot))
        held->assign(value.data(), value.size()); // reuses the string's buffer
    else
        slot.emplace<std::string>(value);
}

void PlayerPrefs::DeleteKey(std::string_view key) {
    if (!Find(key)) return;
    Touch(key).present = false;
}

void PlayerPrefs::DeleteAll() {
    Store& s = TheStore();
    // One "delete everything" in the next commit replaces the per-key changes made so far.
    s.entries.clear();
    s.dirty.clear();
    s.deleteAllPending = true;
}

bool PlayerPrefs::HasPendingWrites() {
    const Store& s = TheStore();
    return s.deleteAllPending || !s.dirty.empty();
}

void PlayerPrefs::Save() { Commit(); }

void PlayerPrefs::Commit() {
    Store& s = TheStore();
    if (!HasPendingWrites()) return;
    s.changes.clear();
    for (EntryMap::iterator it : s.dirty)
        s.changes.push_back(PrefChange{it->first, it->second.present ? &it->second.value : nullptr});

    std::string error;
    if (!s.backend->Commit(s.deleteAllPending, s.changes, error)) {
        if (!s.failing)
            Log::Error("could not save preferences to " + s.backend->Describe() + " (" + error + "); keeping " +
                       std::to_string(s.changes.size()) + " changes and trying again at the next save");
        s.failing = true;
        return;
    }
    if (s.failing) Log::Info("preferences are saved to " + s.backend->Describe() + " again");
    s.failing = false;
    s.deleteAllPending = false;
    for (EntryMap::iterator it : s.dirty) {
        if (it->second.present)
            it->second.dirty = false;
        else
            s.entries.erase(it);
    }
    s.dirty.clear();
}

std::filesystem::path PlayerPrefs::FileIn(const std::filesystem::path& saveDir) { return saveDir / FILE_NAME; }

bool PlayerPrefs::OpenFile(const std::filesystem::path& file) {
    Release();
    std::unique_ptr<PrefsBackend> backend = OpenSqlitePrefsBackend(file);
    const bool opened = backend != nullptr;
    Install(opened ? std::move(backend) : MakeMemoryPrefsBackend());
    return opened;
}

void PlayerPrefs::UseMemory() {
    Release();
    Install(MakeMemoryPrefsBackend());
}

void PlayerPrefs::UseBackend(std::unique_ptr<PrefsBackend> backend) {
    Release();
    Install(backend ? std::move(backend) : MakeMemoryPrefsBackend());
}

void PlayerPrefs::Close() { UseMemory(); }

std::string PlayerPrefs::Location() { return TheStore().backend->Describe(); }

} // namespace Crashmoor
