#pragma once
// Names of enumeration members, for resource paths built from them ("Cars/" + car name),
// preference keys and content files.
//
// A type opts in by specialising EnumNames:
//   template <> struct EnumNames<GameState> {
//       static constexpr std::pair<GameState, std::string_view> entries[] = {
//           {GameState::Start, "Start"}, {GameState::Game, "Game"}};
//   };

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace Crashmoor {

template <class E>
struct EnumNames; // specialise with `entries`

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires { EnumNames<E>::entries; };

// The member's name, or its number when it has none.
template <NamedEnum E>
std::string EnumName(E value) {
    for (const auto& [v, name] : EnumNames<E>::entries)
        if (v == value) return std::string(name);
    return std::to_string(static_cast<long long>(value));
}

template <NamedEnum E>
std::optional<E> EnumFromName(std::string_view name) {
    for (const auto& [v, n] : EnumNames<E>::entries)
        if (n == name) return v;
    return std::nullopt;
}

// Whether the value is one of the named members.
template <NamedEnum E>
bool EnumIsNamed(E value) {
    for (const auto& [v, n] : EnumNames<E>::entries)
        if (v == value) return true;
    return false;
}

} // namespace Crashmoor
