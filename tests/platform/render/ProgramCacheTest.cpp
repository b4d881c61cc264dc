// Where the shader program cache lives.
#include "platform/render/ProgramCache.h"

#include <gtest/gtest.h>

namespace Crashmoor::Testing {
namespace {

// Runs ProgramCache::DefaultFolder on made-up environments, not the process's own, and compares
// the folder it picks.
TEST(ProgramCacheFolder, FollowsTheCacheHomeElseTheHomeFolder) {
    struct Case {
        std::initializer_list<std::pair<std::string, std::string>> env;
        std::filesystem::path expected;
    };
    // A relative XDG_CACHE_HOME counts as unset and HOME is used; with neither variable the result
    // is an empty path.
    const Case cases[] = {
        {{{"XDG_CACHE_HOME", "/var/cache/me"}, {"HOME", "/home/me"}}, "/var/cache/me/crashmoor"},
        {{{"XDG_CACHE_HOME", "relative"}, {"HOME", "/home/me"}}, "/home/me/.cache/crashmoor"},
        {{{"HOME", "/home/me"}}, "/home/me/.cache/crashmoor"},
        {{}, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(ProgramCache::DefaultFolder(FakeEnvironment(c.env)), c.expected);
}

} // namespace
} // namespace Crashmoor::Testing
