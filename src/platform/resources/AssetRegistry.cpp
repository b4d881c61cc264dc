#include "platform/resources/DataAsset.h"

#include <map>

namespace Crashmoor {
namespace {
std::map<std::string, std::unique_ptr<AssetType>, std::less<>>& Types() {
    static std::map<std::string, std::unique_ptr<AssetType>, std::less<>> types;
    return types;
}
} // namespace

std::string DataAsset::Name() const {
    const size_t slash = _assetPath.rfind('/');
    return slash == std::string::npos ? _assetPath : _assetPath.substr(slash + 1);
}

const AssetType& AssetRegistry::Add(AssetType type) {
    auto& types = Types();
    auto it = types.find(type.name);
    if (it != types.end()) {
        *it->second = std::move(type);
        return *it->second;
    }
    auto owned = std::make_unique<AssetType>(std::move(type));
    const AssetType& ref = *owned;
    types.emplace(ref.name, std::move(owned));
    return ref;
}

const AssetType* AssetRegistry::Find(std::string_view name) {
    auto& types = Types();
    auto it = types.find(name);
    return it == types.end() ? nullptr : it->second.get();
}

const AssetType* AssetRegistry::Find(std::type_index type) {
    for (const auto& [name, t] : Types())
        if (t->type == type) return t.get();
    return nullptr;
}

std::string_view AssetTypeName(std::type_index type) {
    const AssetType* t = AssetRegistry::Find(type);
    return t ? std::string_view(t->name) : std::string_view("data");
}

std::string AssetTypeNameOf(const DataAsset& asset) { return std::string(AssetTypeName(typeid(asset))); }

} // namespace Crashmoor
