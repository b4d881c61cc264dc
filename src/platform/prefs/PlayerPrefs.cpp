#include "platform/prefs/PlayerPrefs.h"

#include "platform/core/Log.h"
#include "platform/prefs/PrefsBackend.h"

#include <cmath>
#include <cstring>
#include <map>
#include <set>
#include <sstream>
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
    int passingFailures = 0; // commits in a row that met a lock, not yet logged
    std::set<std::string, std::less<>> mismatchWarned; // keys read as another kind, already logged
    std::unique_ptr<PrefsBackend> backend = MakeMemoryPrefsBackend();
};

Store& TheStore() {
    static Store store;
    return store;
}

// Commits that meet another program's lock are retried quietly for this many frames
// (about five seconds) before the failure is reported.
constexpr int QUIET_LOCK_RETRIES = 300;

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

const char* KindName(const PrefValue& v) {
    switch (KindOf(v)) {
    case PrefKind::Int: return "a whole number";
    case PrefKind::Float: return "a float";
    case PrefKind::String: return "a text";
    }
    return "a value";
}

std::string Describe(const PrefValue& v) {
    if (const auto* i = std::get_if<int32_t>(&v)) return std::to_string(*i);
    if (const auto* f = std::get_if<float>(&v)) {
        std::ostringstream out;
        out << *f;
        return out.str();
    }
    const auto& text = std::get<std::string>(v);
    return '"' + Log::Printable(std::string_view(text).substr(0, 40)) + (text.size() > 40 ? "..." : "") + "\"";
}

// A key read as another kind than it holds: the default is used, and that is said once.
template <class T>
void WarnMismatch(std::string_view key, const PrefValue& held, const char* wanted, const T& used) {
    Store& s = TheStore();
    if (s.mismatchWarned.find(key) != s.mismatchWarned.end()) return;
    s.mismatchWarned.emplace(key);
    Log::Warning("preference \"" + Log::Printable(key) + "\" holds " + KindName(held) + " (" + Describe(held) +
                 ") where the game reads " + wanted + "; using " + Describe(PrefValue(used)));
}

void Install(std::unique_ptr<PrefsBackend> backend) {
    Store& s = TheStore();
    s.entries.clear();
    s.dirty.clear();
    s.deleteAllPending = false;
    s.failing = false;
    s.passingFailures = 0;
    s.mismatchWarned.clear();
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
    if (v && !i) WarnMismatch(key, *v, "a whole number", int32_t{defaultValue});
    return i ? *i : defaultValue;
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    const PrefValue* v = Find(key);
    const auto* f = v ? std::get_if<float>(v) : nullptr;
    if (v && !f) WarnMismatch(key, *v, "a float", defaultValue);
    return f ? *f : defaultValue;
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    const PrefValue* v = Find(key);
    const auto* s = v ? std::get_if<std::string>(v) : nullptr;
    if (v && !s) WarnMismatch(key, *v, "a text", std::string(defaultValue));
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
        // A lock held by another program for a moment: kept pending and tried again next frame.
        if (s.backend->LastFailurePasses() && !s.failing && ++s.passingFailures <= QUIET_LOCK_RETRIES) return;
        if (!s.failing)
            Log::Error("could not save preferences to " + s.backend->Describe() + " (" + error + "); keeping " +
                       std::to_string(s.changes.size()) + " changes and trying again at the next save");
        s.failing = true;
        return;
    }
    if (s.failing) Log::Info("preferences are saved to " + s.backend->Describe() + " again");
    s.failing = false;
    s.passingFailures = 0;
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
    // A read-only store comes back as memory holding its values: that is a fallback too.
    const bool opened = backend != nullptr && backend->Describe() != MakeMemoryPrefsBackend()->Describe();
    Install(backend ? std::move(backend) : MakeMemoryPrefsBackend());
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

std::vector<PrefEntry> PlayerPrefs::Entries() {
    std::vector<PrefEntry> out;
    for (const auto& [key, entry] : TheStore().entries)
        if (entry.present) out.push_back(PrefEntry{key, entry.value});
    return out;
}

std::string PlayerPrefs::Location() { return TheStore().backend->Describe(); }

} // namespace Crashmoor
