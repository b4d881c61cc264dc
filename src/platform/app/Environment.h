#pragma once
// Environment lookups behind a function, so that the rules that read environment variables
// (where the saves go, which language the player speaks) are tested with a table of fake
// environments instead of the process's own.
//
// A lookup returns the variable's value, or nullopt when it is unset. Empty values count as
// unset everywhere in the game: `FOO= crashmoor` behaves like no FOO at all.

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace Crashmoor {

using EnvLookup = std::function<std::optional<std::string>(std::string_view name)>;

// The process environment (getenv), empty values reported as unset.
EnvLookup ProcessEnvironment();

// A fixed environment made of name/value pairs (tests), empty values reported as unset.
EnvLookup FakeEnvironment(std::initializer_list<std::pair<std::string, std::string>> variables);

} // namespace Crashmoor
