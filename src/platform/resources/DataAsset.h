#pragma once
// DataAsset: a typed struct of authored values, loaded from a JSON file by resource path
// ("Scriptables/TuningTable/Heavy" is content/Scriptables/TuningTable/Heavy.json):
//
//   { "type": "TuningTable", "fields": { "_topSpeed": 42 } }
//
// Assets are shared (std::shared_ptr), loaded once and cached for the whole run; code may
// also make its own instances (`std::make_shared<T>()`). Types register like components,
// one call with the type name, and list their fields in a static Describe with CM_FIELD:
//
//   void TuningTable::Describe(Fields<TuningTable>& f) {   // in TuningTable.cpp
//       CM_FIELD(f, _topSpeed);                            // JSON key "_topSpeed"
//       CM_FIELD(f, _gears);
//   }
//   AssetRegistry::Register<TuningTable>("TuningTable");
//
// (see ComponentRegistry.h for the whole form; an asset has no execution order).

#include "platform/resources/FieldReader.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

namespace Crashmoor {

class DataAsset {
public:
    virtual ~DataAsset() = default;
    // The resource path it was loaded from ("" when made in code).
    const std::string& AssetPath() const { return _assetPath; }
    // The last segment of the path, like an asset's name in the editor.
    std::string Name() const;

    // Set by the loader.
    void SetAssetPath(std::string path) { _assetPath = std::move(path); }

private:
    std::string _assetPath;
};

struct AssetType {
    std::string name;
    std::type_index type = typeid(void);
    std::function<std::shared_ptr<DataAsset>()> create;
    std::function<std::optional<Setter<DataAsset>>(const Json&, ReadContext&)> compileFields;
};

class AssetRegistry {
public:
    template <class T>
    static const AssetType& Register(std::string name) {
        static_assert(std::is_base_of_v<DataAsset, T>);
        AssetType t;
        t.name = name;
        t.type = typeid(T);
        t.create = [] { return std::make_shared<T>(); };
        t.compileFields = FieldCompilerFor<DataAsset, T>(std::move(name));
        return Add(std::move(t));
    }

    static const AssetType* Find(std::string_view name);
    static const AssetType* Find(std::type_index type);

private:
    static const AssetType& Add(AssetType type);
};

} // namespace Crashmoor
