#pragma once
// ContentError: one problem found in authored content: the file, the place inside it (a JSON
// pointer such as "/components/1/fields/_mass") and what was expected.

#include <string>
#include <vector>

namespace Crashmoor {

struct ContentError {
    std::string file;     // path of the file, relative to the content folder
    std::string jsonPath; // JSON pointer inside the file ("" for the whole file)
    std::string message;  // what was expected, and what was found

    std::string Text() const {
        return file + (jsonPath.empty() ? "" : ": " + jsonPath) + ": " + message;
    }
};

using ContentErrors = std::vector<ContentError>;

} // namespace Crashmoor
