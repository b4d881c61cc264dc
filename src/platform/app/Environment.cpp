/*
 * Builds lookups over getenv or over a fixed table; both turn an empty value into nullopt, so
 * callers see one rule.
 */
#include "platform/app/Environment.h"

#include <cstdlib>
#include <map>

namespace Crashmoor {

EnvLookup ProcessEnvironment() {
    return [](std::string_view name) -> std::optional<std::string> {
        // The string copy supplies the terminating NUL that getenv needs and a string_view may
        // lack.
        const char* value = std::getenv(std::string(name).c_str());
        if (value == nullptr || *value == '\0') return std::nullopt;
        return std::string(value);
    };
}

EnvLookup FakeEnvironment(std::initializer_list<std::pair<std::string, std::string>> variables) {
    // std::less<> lets find() take the string_view directly, without building a std::string for
    // each lookup.
    std::map<std::string, std::string, std::less<>> table(variables.begin(), variables.end());
    return [table = std::move(table)](std::string_view name) -> std::optional<std::string> {
        auto it = table.find(name);
        if (it == table.end() || it->second.empty()) return std::nullopt;
        return it->second;
    };
}

} // namespace Crashmoor
