#pragma once
// Resources: authored content by resource path, from the content folder.
//
// A resource path names a file under the content folder without its extension, with '/'
// between folders: "Scriptables/Leagues/League_0" is content/Scriptables/Leagues/League_0.json.
// JSON files are data assets (they have a "type") or templates (they do not). Everything is
// loaded once and cached for the whole run; a cached asset or template never changes.
//
// A missing resource reads as null, quietly: the game decides whether that matters. A
// malformed one also reads as null, and every problem is logged with the file, the place in
// it and what was expected; nothing here throws or crashes on bad content (ContentJson.h
// reads hostile text without throwing or recursing, and files that load one another stop
// at a fixed chain length). The files the game cannot run without are declared by the
// subsystems (RequireTemplate, RequireAsset) and checked by CheckRequired. Paths that try
// to leave the content folder ("..", absolute paths) are refused the same way.
// "Everything in a folder" (LoadAll) includes subfolders and is sorted by path, so it is the
// same list on every launch. Other kinds of files (textures, sounds) register a checker for
// their extension so that CheckAll covers them. Main thread only.

#include "platform/resources/ContentError.h"
#include "platform/resources/DataAsset.h"
#include "platform/resources/Template.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace Crashmoor {

class Resources {
public:
    static void SetRoot(std::filesystem::path root);
    static const std::filesystem::path& Root();
    // The content folder to use when none is given: $CRASHMOOR_CONTENT, a "content" folder
    // next to the executable or one or two levels up, or the source tree's.
    static std::filesystem::path FindDefaultRoot(const std::filesystem::path& executable);

    template <class T>
    static std::shared_ptr<T> Load(std::string_view path) {
        static_assert(std::is_base_of_v<DataAsset, T>);
        auto asset = LoadAsset(path);
        if (!asset) return nullptr;
        auto typed = std::dynamic_pointer_cast<T>(asset);
        if (!typed) LogWrongType(path, AssetTypeNameOf(*asset), AssetTypeName(typeid(T)));
        return typed;
    }
    static std::shared_ptr<DataAsset> LoadAsset(std::string_view path);
    static std::shared_ptr<const Template> LoadTemplate(std::string_view path);

    // Every asset of type T under a folder (subfolders included), sorted by path; files of
    // other types are skipped.
    template <class T>
    static std::vector<std::shared_ptr<T>> LoadAll(std::string_view folder) {
        std::vector<std::shared_ptr<T>> out;
        for (const auto& path : List(folder, ".json"))
            if (auto a = std::dynamic_pointer_cast<T>(LoadAssetIfAny(path))) out.push_back(std::move(a));
        return out;
    }
    static std::vector<std::shared_ptr<const Template>> LoadAllTemplates(std::string_view folder);

    // Resource paths of the files with this extension under a folder, sorted.
    static std::vector<std::string> List(std::string_view folder, std::string_view extension);
    // The file behind a resource path with this extension, if it exists and the path is valid.
    static std::optional<std::filesystem::path> FileFor(std::string_view path, std::string_view extension);
    static bool IsValidPath(std::string_view path);

    using FileChecker = std::function<void(const std::filesystem::path& file, const std::string& resourcePath, ContentErrors&)>;
    static void RegisterFileKind(std::string extension, FileChecker checker);

    // Loads every file under the content folder and returns every problem found.
    static ContentErrors CheckAll(size_t* filesChecked = nullptr);

    // Resource paths the game cannot run without, declared by each subsystem's registration
    // with what they are for (a missing one is otherwise only a null at the moment of use).
    static void RequireTemplate(std::string path, std::string purpose);
    template <class T>
    static void RequireAsset(std::string path, std::string purpose) {
        static_assert(std::is_base_of_v<DataAsset, T>);
        Require(std::move(path), typeid(T), std::move(purpose));
    }
    // Other files the game loads by a path its code builds (a sound, a picture): one of the
    // `extensions` (in the order the loader tries them) must exist.
    static void RequireFile(std::string path, std::vector<std::string> extensions, std::string purpose);
    // A folder the game lists (the variants of a sound, the paint maps): it must hold at
    // least one file of the `extensions`.
    static void RequireFolder(std::string folder, std::vector<std::string> extensions, std::string purpose);
    // One problem for each required path that is missing or of the wrong kind.
    static ContentErrors CheckRequired();

    // Forgets every cached resource (tests; a running game never needs it).
    static void ClearCache();

private:
    // The asset at a path, or null when it is missing or a template (bad files are logged).
    static std::shared_ptr<DataAsset> LoadAssetIfAny(std::string_view path);
    static void LogWrongType(std::string_view path, std::string_view actual, std::string_view expected);
    // `asset` is the data asset type wanted, or void for a template.
    static void Require(std::string path, std::type_index asset, std::string purpose);
};

} // namespace Crashmoor
