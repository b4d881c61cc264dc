/*
 * Keeps the table of asset types and answers lookups by name or C++ type. The name helpers go
 * through the same table.
 */
#include "platform/resources/DataAsset.h"

#include "platform/resources/TypeTable.h"

namespace Crashmoor {
namespace {
TypeTable<AssetType>& Types() {
    // Built on first use, so registration works even during static initialisation.
    static TypeTable<AssetType> types;
    return types;
}
} // namespace

std::string DataAsset::Name() const {
    const size_t slash = _assetPath.rfind('/');
    // "Cars/Hatch" gives "Hatch"; a path without a slash is returned whole.
    return slash == std::string::npos ? _assetPath : _assetPath.substr(slash + 1);
}

const AssetType& AssetRegistry::Add(AssetType type) { return Types().Add(std::move(type)); }
const AssetType* AssetRegistry::Find(std::string_view name) { return Types().Find(name); }
const AssetType* AssetRegistry::Find(std::type_index type) { return Types().Find(type); }

std::string_view AssetTypeName(std::type_index type) {
    const AssetType* t = AssetRegistry::Find(type);
    // Unregistered types get the generic word "data".
    return t ? std::string_view(t->name) : std::string_view("data");
}

std::string AssetTypeNameOf(const DataAsset& asset) { return std::string(AssetTypeName(typeid(asset))); }

} // namespace Crashmoor
