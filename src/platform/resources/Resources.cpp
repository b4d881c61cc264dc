/*
 * Turns resource paths such as "Folder/Name" into shared data assets and templates read from JSON
 * files under one content root, and checks that whole folder for mistakes. The public loaders and
 * the field loaders at the end all go through LoadEntry, which parses a file once and keeps the
 * result, even a failed one, in the cache. Compiling a file's fields can call the field loaders,
 * so loads nest; the set of paths being loaded stops cycles and overlong chains. Root, cache,
 * registered file kinds and requirements live in one process-wide state without a lock, so calls
 * must not overlap between threads. Set the root before loading, and register file kinds and
 * requirements before the checks that use them.
 */
#include "platform/resources/Resources.h"

#include "platform/core/Log.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/ContentJson.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace Crashmoor {
namespace fs = std::filesystem;

namespace {

// The outcome of loading one file. At most one of the two pointers is set, depending on whether
// the JSON has a "type" key; when both are null the load went wrong and `failed` is true.
struct CacheEntry {
    std::shared_ptr<DataAsset> asset;
    std::shared_ptr<const Template> tpl;
    bool failed = false;
};

struct State {
    fs::path root;
    // Keyed by resource path without extension. The transparent comparison lets a string_view be
    // looked up without building a string.
    std::map<std::string, CacheEntry, std::less<>> cache;
    std::set<std::string, std::less<>> loading; // paths being loaded, to catch cycles
    std::map<std::string, Resources::FileChecker> kinds;
    ContentErrors* sink = nullptr; // collects instead of logging (CheckAll)
    struct Required {
        std::string path;
        std::type_index asset; // typeid(void): a template
        std::string purpose;
    };
    std::vector<Required> required;
    struct RequiredFile {
        std::string path;
        std::vector<std::string> extensions;
        std::string purpose;
        bool folder = false;
    };
    std::vector<RequiredFile> requiredFiles;
};

// Files that load one another while loading (a template nesting a template that names an
// asset...) recurse; far more than any real chain, far less than the stack can take.
constexpr size_t MAX_LOAD_CHAIN = 16;

// The largest file the game ships (the menu scene) is under a megabyte; a file far beyond
// that is damaged or hostile, and parsing it would cost gigabytes.
constexpr uintmax_t MAX_JSON_FILE_BYTES = 16u << 20;

// The state is built on first call, so code that registers kinds or requirements during static
// initialization finds it ready whatever the order of the source files.
State& S() {
    static State state;
    return state;
}

void Report(const ContentErrors& errors) {
    State& s = S();
    for (const auto& e : errors) {
        if (s.sink) {
            s.sink->push_back(e);
        } else {
            Log::Error("content: " + e.Text());
        }
    }
}

// Reads and parses a JSON file; every problem is reported, nothing throws.
std::optional<Json> ReadJson(const fs::path& file, const std::string& display, ContentErrors& errors) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        errors.push_back({display, "", "cannot be read"});
        return std::nullopt;
    }
    std::error_code ec;
    // The size is tested before the buffer is filled, so an oversized file is never held in
    // memory. The limit is 16 * 1048576 = 16777216 bytes, and a file of exactly that size still
    // passes. If the size cannot be found out, reading goes on.
    if (const uintmax_t size = fs::file_size(file, ec); !ec && size > MAX_JSON_FILE_BYTES) {
        errors.push_back({display, "", "is " + std::to_string(size) + " bytes; a content file may be at most " +
                                           std::to_string(MAX_JSON_FILE_BYTES) + " bytes"});
        return std::nullopt;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    return ContentJson::Parse(buffer.str(), display, errors);
}

std::string DisplayName(std::string_view path) { return std::string(path) + ".json"; }

// Loads (once) the JSON file at a resource path as an asset or a template.
CacheEntry* LoadEntry(std::string_view path, ContentErrors& errors) {
    // Errors are appended only by the call that does the work: a file that failed earlier comes
    // back from the cache with `failed` set and nothing new in `errors`. Null means that no entry
    // was made: a bad path, a missing file, a cycle or too long a chain. Those results are not
    // cached, so a file added later is found by the next call.
    State& s = S();
    if (auto it = s.cache.find(path); it != s.cache.end()) return &it->second;
    if (!Resources::IsValidPath(path)) {
        errors.push_back({std::string(path), "", "is not a valid resource path (expected Folder/Name inside the content folder)"});
        return nullptr;
    }
    const auto file = Resources::FileFor(path, ".json");
    // Callers decide whether absence matters: LoadEntryForField turns it into an error, while the
    // public loaders just return null.
    if (!file) return nullptr; // missing: quiet
    // If A names B and B names A, the set holds both when A is asked for again. That third call
    // returns null, the field in B fails, and so B and then A are cached as failed instead of
    // recursing without end.
    if (s.loading.count(path)) {
        errors.push_back({DisplayName(path), "", "refers back to itself through its assets or templates"});
        return nullptr;
    }
    // The set holds the files still open above this one, so 16 may be nested in one another and
    // the seventeenth is refused.
    if (s.loading.size() >= MAX_LOAD_CHAIN) {
        errors.push_back({DisplayName(path), "", "is reached through more than " + std::to_string(MAX_LOAD_CHAIN) +
                                                     " assets and templates that refer to one another"});
        return nullptr;
    }
    const std::string key(path);
    // Between this insert and the erase below there must be no early return: a path left in the
    // set would make each later load of it look like a cycle.
    s.loading.insert(key);
    CacheEntry entry;
    // Kept apart from `errors`, which may already hold other files' problems, so that the test for
    // an empty list below judges this file alone. Errors from assets it refers to do land here,
    // through the field's context.
    ContentErrors own;
    if (auto json = ReadJson(*file, DisplayName(path), own)) {
        if (json->is_object() && json->contains("type")) {
            // A data asset.
            ReadContext ctx(DisplayName(path), own);
            const Json& typeValue = (*json)["type"];
            // A "type" that is not a string gives null as well, and so is reported like an unknown
            // name.
            const AssetType* type = typeValue.is_string() ? AssetRegistry::Find(typeValue.get<std::string>()) : nullptr;
            for (auto it = json->begin(); it != json->end(); ++it) {
                if (it.key() != "type" && it.key() != "fields") {
                    ReadContext::Scope scope(ctx, it.key());
                    ctx.Error("unknown key (a data asset has \"type\" and \"fields\")");
                }
            }
            if (!type) {
                ReadContext::Scope scope(ctx, "type");
                ctx.Error("unknown data asset type " + DescribeJson(typeValue));
            } else {
                ReadContext::Scope scope(ctx, "fields");
                // Without "fields" the compiler gets null, for which CompileObject returns a
                // setter that does nothing; the asset then keeps the values it was created with.
                const Json fields = json->contains("fields") ? (*json)["fields"] : Json(nullptr);
                auto setter = type->compileFields(fields, ctx);
                // A usable setter is not enough: an unknown key beside "fields" leaves the setter
                // intact but still has to fail the file.
                if (setter && own.empty()) {
                    entry.asset = type->create();
                    entry.asset->SetAssetPath(key);
                    (*setter)(*entry.asset, ApplyContext{});
                }
            }
        } else {
            // Whatever lacks a top-level "type" is taken for a template, even JSON that is not an
            // object.
            entry.tpl = Template::Compile(*json, DisplayName(path), own, key);
        }
    }
    s.loading.erase(key);
    entry.failed = !entry.asset && !entry.tpl;
    errors.insert(errors.end(), own.begin(), own.end());
    // A map does not move its elements when others are added, so the pointer holds through nested
    // loads. It ends when the entry is erased, by CheckAll or ClearCache, so callers copy the
    // shared_ptr out and do not keep the pointer.
    return &s.cache.emplace(key, std::move(entry)).first->second;
}

} // namespace

void Resources::SetRoot(fs::path root) {
    S().root = std::move(root);
    // Cache keys are relative to the root, so entries from the old folder would answer for files
    // of the new one.
    ClearCache();
}

const fs::path& Resources::Root() { return S().root; }

// A non-empty environment variable wins, without a check that the folder exists. Otherwise the
// executable's folder and up to three above it are searched: for /a/b/c/d/game these are /a/b/c/d,
// /a/b/c, /a/b and /a, each tried with "content" appended. The path fixed at build time comes
// last.
fs::path Resources::FindDefaultRoot(const fs::path& executable) {
    if (const char* env = std::getenv("CRASHMOOR_CONTENT"); env && *env) return env;
    std::error_code ec;
    fs::path dir = fs::weakly_canonical(executable, ec).parent_path();
    // The count is what ends the search at the top of the disk, because the parent of a root
    // directory is that root again and not an empty path.
    for (int up = 0; up < 4 && !dir.empty(); ++up) {
        if (fs::is_directory(dir / "content", ec)) return dir / "content";
        dir = dir.parent_path();
    }
    return CRASHMOOR_SOURCE_CONTENT;
}

// Keeps a path textually below the content root and spelled one way on each platform: no leading
// slash, no backslash, no colon (as in a drive letter), no null character. Segments are compared
// whole, so "Cars/../x" and "Cars//x" are refused while "Cars/v1..2" passes.
bool Resources::IsValidPath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos ||
        path.find('\0') != std::string_view::npos || path.find(':') != std::string_view::npos)
        return false;
    size_t start = 0;
    while (start <= path.size()) {
        const size_t slash = path.find('/', start);
        const std::string_view segment = path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        if (segment == "." || segment == "..") return false;
        if (segment.empty() && slash != std::string_view::npos) return false;
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return true;
}

std::optional<fs::path> Resources::FileFor(std::string_view path, std::string_view extension) {
    if (!IsValidPath(path)) return std::nullopt;
    // The extension is appended as text, since replacing it would cut a name with a dot:
    // "Cars/van.v2" has to become "Cars/van.v2.json", not "Cars/van.json".
    fs::path file = Root() / fs::path(std::string(path) + std::string(extension));
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) return std::nullopt;
    return file;
}

// Returns resource paths relative to the root, not to `folder`, so each can be passed straight to
// a loader. An empty folder name means the whole root; an invalid or missing folder gives an empty
// list without a message. The extension includes its dot and is compared with the last suffix
// only.
std::vector<std::string> Resources::List(std::string_view folder, std::string_view extension) {
    std::vector<std::string> out;
    std::string prefix(folder);
    while (!prefix.empty() && prefix.back() == '/') prefix.pop_back();
    if (!prefix.empty() && !IsValidPath(prefix)) return out;
    const fs::path dir = prefix.empty() ? Root() : Root() / prefix;
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return out;
    fs::recursive_directory_iterator it(dir, ec), end;
    for (; it != end && !ec; it.increment(ec)) {
        // A separate code, because an error in `ec` ends the walk, while one file that cannot be
        // queried should only be skipped.
        std::error_code kind;
        if (!it->is_regular_file(kind) || it->path().extension() != extension) continue;
        std::error_code relative;
        std::string p = fs::relative(it->path(), Root(), relative).generic_string();
        // "Cars/van.json" with ".json" loses its last 5 characters and becomes "Cars/van".
        p.resize(p.size() - extension.size());
        out.push_back(std::move(p));
    }
    // The files listed up to here are used; the content check names the folder.
    if (ec) Log::Warning("content: " + prefix + "/ is listed only in part (" + ec.message() + ")");
    // Directory order is up to the file system; sorting gives the same order on each machine.
    std::sort(out.begin(), out.end());
    return out;
}

// Null covers a missing file, a broken one and a template. Only the missing file stays silent on
// first load; a broken file's errors are logged once, by the load that read it.
std::shared_ptr<DataAsset> Resources::LoadAsset(std::string_view path) {
    ContentErrors errors;
    CacheEntry* e = LoadEntry(path, errors);
    Report(errors);
    if (e && e->tpl) Log::Error("content: " + DisplayName(path) + ": expected a data asset, found a template");
    return e ? e->asset : nullptr;
}

// Differs from LoadAsset only in that a template at this path gives null without an error.
std::shared_ptr<DataAsset> Resources::LoadAssetIfAny(std::string_view path) {
    ContentErrors errors;
    CacheEntry* e = LoadEntry(path, errors);
    Report(errors);
    return e ? e->asset : nullptr;
}

std::shared_ptr<const Template> Resources::LoadTemplate(std::string_view path) {
    ContentErrors errors;
    CacheEntry* e = LoadEntry(path, errors);
    Report(errors);
    if (e && e->asset) Log::Error("content: " + DisplayName(path) + ": expected a template, found a data asset");
    return e ? e->tpl : nullptr;
}

// Data assets in the folder are passed over silently, and broken files are reported and left out,
// so the result can be shorter than the listing.
std::vector<std::shared_ptr<const Template>> Resources::LoadAllTemplates(std::string_view folder) {
    std::vector<std::shared_ptr<const Template>> out;
    for (const auto& path : List(folder, ".json")) {
        ContentErrors errors;
        CacheEntry* e = LoadEntry(path, errors);
        Report(errors);
        if (e && e->tpl) out.push_back(e->tpl);
    }
    return out;
}

void Resources::LogWrongType(std::string_view path, std::string_view actual, std::string_view expected) {
    Log::Error("content: " + DisplayName(path) + ": expected a " + std::string(expected) + " asset, found a " + std::string(actual));
}

// The extension is given with its dot, as CheckAll looks it up that way. A second checker for the
// same extension replaces the first, and one for ".json" is not consulted, because CheckAll
// handles that extension itself.
void Resources::RegisterFileKind(std::string extension, FileChecker checker) { S().kinds[std::move(extension)] = std::move(checker); }

ContentErrors Resources::CheckAll(size_t* filesChecked) {
    ContentErrors all;
    size_t count = 0;
    std::error_code ec;
    const fs::path root = Root();
    if (!fs::is_directory(root, ec)) {
        all.push_back({root.string(), "", "the content folder does not exist"});
        if (filesChecked) *filesChecked = 0;
        return all;
    }
    // Folder by folder, so that one that cannot be read is a problem of its own and the walk
    // goes on with the others (a recursive iterator stops at its first error).
    std::vector<fs::path> files;
    std::vector<fs::path> folders{root};
    while (!folders.empty()) {
        const fs::path folder = std::move(folders.back());
        folders.pop_back();
        auto unreadable = [&](const std::error_code& why) {
            std::string rel = folder == root ? std::string(".") : fs::relative(folder, root, ec).generic_string();
            all.push_back({rel + "/", "", "this folder cannot be read (" + why.message() + "): its files were not checked"});
        };
        std::error_code listing;
        fs::directory_iterator it(folder, listing), end;
        for (; !listing && it != end; it.increment(listing)) {
            // Hidden files (".gitkeep", editor droppings) are not content.
            if (it->path().filename().string().starts_with('.')) continue;
            std::error_code kind;
            // The status is that of the link itself, so a linked folder is not entered and a link
            // to a parent cannot make the walk endless. Links to regular files are still checked,
            // by the last branch.
            const fs::file_status status = it->symlink_status(kind);
            if (fs::is_directory(status)) folders.push_back(it->path());
            else if (fs::is_regular_file(status)) files.push_back(it->path());
            else if (fs::is_symlink(status) && fs::is_regular_file(it->path(), kind)) files.push_back(it->path());
        }
        if (listing) unreadable(listing);
    }
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        std::string rel = fs::relative(file, root, ec).generic_string();
        const std::string ext = file.extension().string();
        ++count;
        if (ext == ".json") {
            const std::string path = rel.substr(0, rel.size() - ext.size());
            // Errors of files loaded on the way (assets a template refers to) are reported by
            // those files' own turn; only this file's load is collected here.
            ContentErrors errors;
            // A cached failure would come back without its errors, so the file is loaded afresh.
            // Say A refers to a broken B: A's turn loads B and reports it as a bad reference, then
            // B's turn drops that entry and lists B's errors under its own name.
            S().cache.erase(path);
            LoadEntry(path, errors);
            for (auto& e : errors) all.push_back(std::move(e));
        } else if (auto it = S().kinds.find(ext); it != S().kinds.end()) {
            it->second(file, rel.substr(0, rel.size() - ext.size()), all);
        } else {
            all.push_back({rel, "", "unknown kind of content file (" + (ext.empty() ? std::string("no extension") : ext) + ")"});
        }
    }
    // Problems met while loading referenced files can be listed twice; keep each once.
    std::vector<std::string> seen;
    ContentErrors unique;
    // The first of several equal messages stays in place, so the report keeps the sorted order of
    // the files.
    for (auto& e : all) {
        std::string t = e.Text();
        if (std::find(seen.begin(), seen.end(), t) != seen.end()) continue;
        seen.push_back(std::move(t));
        unique.push_back(std::move(e));
    }
    if (filesChecked) *filesChecked = count;
    return unique;
}

void Resources::RequireTemplate(std::string path, std::string purpose) {
    Require(std::move(path), typeid(void), std::move(purpose));
}

// The first requirement for a path stands; a later one is dropped even if it names another type or
// purpose.
void Resources::Require(std::string path, std::type_index asset, std::string purpose) {
    auto& required = S().required;
    for (const auto& r : required)
        if (r.path == path) return;
    required.push_back({std::move(path), asset, std::move(purpose)});
}

// At least one extension is needed, since CheckRequired names the missing file with the first. Any
// one of them satisfies the requirement. A file and a folder of the same name count as separate
// requirements.
void Resources::RequireFile(std::string path, std::vector<std::string> extensions, std::string purpose) {
    for (const auto& r : S().requiredFiles)
        if (r.path == path && !r.folder) return;
    S().requiredFiles.push_back({std::move(path), std::move(extensions), std::move(purpose), false});
}

void Resources::RequireFolder(std::string folder, std::vector<std::string> extensions, std::string purpose) {
    while (!folder.empty() && folder.back() == '/') folder.pop_back();
    for (const auto& r : S().requiredFiles)
        if (r.path == folder && r.folder) return;
    S().requiredFiles.push_back({std::move(folder), std::move(extensions), std::move(purpose), true});
}

ContentErrors Resources::CheckRequired() {
    ContentErrors out;
    for (const auto& r : S().requiredFiles) {
        std::string kinds;
        bool found = false;
        for (const std::string& ext : r.extensions) {
            kinds += (kinds.empty() ? "" : " or ") + ext;
            // The loop runs on after a match only to complete the text, such as ".png or .ogg";
            // the disk is no longer searched once `found` is true.
            found = found || (r.folder ? !List(r.path, ext).empty() : FileFor(r.path, ext).has_value());
        }
        if (found) continue;
        if (r.folder) out.push_back({r.path + "/", "", "holds no " + kinds + " file: the game needs at least one (" + r.purpose + ")"});
        else out.push_back({r.path + r.extensions.front(), "", "is missing: the game needs it as " + kinds + " (" + r.purpose + ")"});
    }
    for (const auto& r : S().required) {
        const std::string display = DisplayName(r.path);
        const bool wantsTemplate = r.asset == typeid(void);
        const std::string kind = wantsTemplate ? "a template" : "a " + std::string(AssetTypeName(r.asset)) + " asset";
        if (!FileFor(r.path, ".json")) {
            out.push_back({display, "", "is missing: the game needs it as " + kind + " (" + r.purpose + ")"});
            continue;
        }
        ContentErrors ignored; // the file's own problems are listed by CheckAll
        CacheEntry* e = LoadEntry(r.path, ignored);
        // A file that exists but is broken is left out here, so this result is complete only
        // together with that of CheckAll.
        if (!e || e->failed) continue;
        // The asset's class must be exactly the required one. A derived class does not count here,
        // though a field reader's dynamic cast would accept it.
        const bool right = wantsTemplate ? e->tpl != nullptr : e->asset && std::type_index(typeid(*e->asset)) == r.asset;
        if (!right) out.push_back({display, "", "is not " + kind + ", which the game needs here (" + r.purpose + ")"});
    }
    return out;
}

// Assets and templates already handed out live on through their shared_ptr, but the next load of
// the same path makes a new object. Do not call this during a load: the guard against cycles would
// forget the files still open.
void Resources::ClearCache() {
    S().cache.clear();
    S().loading.clear();
}

// ---- Field loaders --------------------------------------------------------------------

namespace {
// The cache entry a field's path names, or null with the reason in `ctx`. The field wants
// one `kind` of entry ("asset", "template"); `wanted` and `other` name that kind and the
// other one in the error.
struct FieldTarget {
    const char* kind;
    const char* wanted;
    const char* other;
    // A plain function pointer, which a lambda without captures converts to, so the targets below
    // can be constexpr.
    bool (*isWanted)(const CacheEntry&);
};

// Each failure is written to `ctx`, and so appears at the JSON pointer of the field that holds the
// reference.
CacheEntry* LoadEntryForField(std::string_view path, ReadContext& ctx, const FieldTarget& target) {
    const std::string kind = target.kind;
    const std::string quoted = '"' + std::string(path) + '"';
    ContentErrors nested;
    CacheEntry* e = LoadEntry(path, nested);
    for (const auto& n : nested) ctx.Error(kind + " " + quoted + " is broken: " + n.Text());
    // Tested before `e`, because a null entry with errors (a bad path, a cycle) has been explained
    // already, while a null entry without any means the file is missing.
    if (!nested.empty()) return nullptr;
    if (!e) {
        ctx.Error("no " + kind + " " + quoted + " in the content folder");
        return nullptr;
    }
    // The file failed in an earlier load, which received the details; this field only points to
    // them.
    if (e->failed) {
        ctx.Error(kind + " " + quoted + " is broken (see its own errors)");
        return nullptr;
    }
    if (!target.isWanted(*e)) {
        ctx.Error(quoted + " is " + target.other + ", expected " + target.wanted);
        return nullptr;
    }
    return e;
}
} // namespace

// Settles only that the file is a data asset; whether its class suits the field is tested by the
// reader that called. The returned copy shares ownership, so the asset outlives a cleared cache.
std::shared_ptr<DataAsset> LoadAssetForField(std::string_view path, ReadContext& ctx) {
    static constexpr FieldTarget ASSET{"asset", "a data asset", "a template", [](const CacheEntry& c) { return bool(c.asset); }};
    CacheEntry* e = LoadEntryForField(path, ctx, ASSET);
    return e ? e->asset : nullptr;
}

std::shared_ptr<const Template> LoadTemplateForField(std::string_view path, ReadContext& ctx) {
    static constexpr FieldTarget TEMPLATE{"template", "a template", "a data asset", [](const CacheEntry& c) { return bool(c.tpl); }};
    CacheEntry* e = LoadEntryForField(path, ctx, TEMPLATE);
    return e ? e->tpl : nullptr;
}

} // namespace Crashmoor
