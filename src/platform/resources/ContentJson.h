#pragma once
// ContentJson: turns the text of a content file into a JSON value, or says exactly why not.
//
// Authored files are trusted to be small and shallow, but a broken or hostile one must still
// end in a content error rather than a crash: this reader never throws and never recurses.
// It refuses
//  - text that is not JSON (the parser's whole reason, with the line and column), including
//    NaN, Infinity, comments, bad UTF-8 and lone UTF-16 surrogates;
//  - numbers too large for a double ("number out of range", at the value's JSON pointer);
//  - values nested deeper than MAX_DEPTH arrays and objects (far above any real template:
//    a node with its children list is two levels);
//  - an object that names the same key twice (only one would count, silently).
// Every problem is added to `errors` with the file's display name.

#include "platform/resources/ContentError.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace Crashmoor {

class ContentJson {
public:
    static constexpr size_t MAX_DEPTH = 256;

    static std::optional<nlohmann::json> Parse(std::string_view text, const std::string& file, ContentErrors& errors);
};

} // namespace Crashmoor
