#pragma once
// The table behind the component and asset registries: entries by type name, each also
// found by its C++ type. Registering a name again replaces its entry in place, so the
// address stays valid for compiled templates that point at it.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace Crashmoor {

template <class Entry> // has `std::string name` and `std::type_index type`
class TypeTable {
public:
    const Entry& Add(Entry entry) {
        auto it = _entries.find(entry.name);
        if (it != _entries.end()) {
            *it->second = std::move(entry);
            return *it->second;
        }
        auto owned = std::make_unique<Entry>(std::move(entry));
        const Entry& ref = *owned;
        _entries.emplace(ref.name, std::move(owned));
        return ref;
    }

    const Entry* Find(std::string_view name) const {
        auto it = _entries.find(name);
        return it == _entries.end() ? nullptr : it->second.get();
    }

    const Entry* Find(std::type_index type) const {
        for (const auto& [name, entry] : _entries)
            if (entry->type == type) return entry.get();
        return nullptr;
    }

    // Sorted by name.
    std::vector<const Entry*> All() const {
        std::vector<const Entry*> out;
        out.reserve(_entries.size());
        for (const auto& [name, entry] : _entries) out.push_back(entry.get());
        return out;
    }

private:
    std::map<std::string, std::unique_ptr<Entry>, std::less<>> _entries;
};

} // namespace Crashmoor
