// The preference store's facade: kinds and defaults, deletes, keys, and what a frame commits.
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/prefs/PreferenceStoreSystem.h"
#include "platform/prefs/PrefsBackend.h"
#include "PrefsTestSupport.h"
#include "support/AllocationCounter.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <optional>

using namespace Crashmoor;
using namespace Crashmoor::Testing;

namespace {

constexpr double FRAME = 1.0 / 60.0;
// This and the two defaults below differ from each value in KindCases, and from the 0, 0.0f and ""
// that the getters give when no default is passed, so a failed check shows where the result came
// from.
constexpr int INT_DEFAULT = -7;
constexpr float FLOAT_DEFAULT = -7.5f;
const std::string STRING_DEFAULT = "fallback";

// ExpectReads goes by the alternative that `value` holds: the getter of that kind must return the
// value, the other two their default.
struct Written {
    std::string key;
    PrefValue value;
};

// Every edge of each kind; each key first holds a value of another kind, which the case replaces.
std::vector<Written> KindCases() {
    using F = std::numeric_limits<float>;
    // The counter is an int so that it can pass 0xFF and end the loop. It appends 128 bytes, one
    // for each value with the top bit set.
    std::string bytes;
    for (int b = 0x80; b <= 0xFF; ++b) bytes += static_cast<char>(b); // not valid UTF-8
    // The embedded NUL case passes its length, 6 + 1 + 5 = 12, because a string built from the
    // literal alone would end at "before".
    return {
        {"int.zero", int32_t{0}},
        {"int.min", std::numeric_limits<int32_t>::min()},
        {"int.max", std::numeric_limits<int32_t>::max()},
        {"float.negativeZero", -0.0f},
        {"float.max", F::max()},
        {"float.smallestSubnormal", F::denorm_min()},
        {"float.third", 1.0f / 3.0f},
        {"float.infinity", F::infinity()},
        {"float.minusInfinity", -F::infinity()},
        {"float.nan", F::quiet_NaN()},
        {"string.empty", std::string()},
        {"string.ascii", std::string("Rustbucket")},
        {"string.codePoints1To256", Utf8Run(0x01, 0x100)},
        {"string.paintRecord", Utf8Run(0xF4, 0x100)}, // 13 characters, all above one byte
        {"string.embeddedNul", std::string("before\0after", 12)},
        {"string.rawBytes", bytes},
    };
}

// Picks the setter from the alternative the variant holds, so the stored kind follows the case. A
// new kind in PrefValue needs a branch here, or std::get in the last one throws.
void WriteValue(const std::string& key, const PrefValue& value) {
    if (const auto* i = std::get_if<int32_t>(&value))
        PlayerPrefs::SetInt(key, *i);
    else if (const auto* f = std::get_if<float>(&value))
        PlayerPrefs::SetFloat(key, *f);
    else
        PlayerPrefs::SetString(key, std::get<std::string>(value));
}

// Reads the key through all three getters, whatever its kind. For int.max, GetInt must give
// 2147483647, GetFloat -7.5 and GetString "fallback": a value of another kind is not converted.
void ExpectReads(const Written& c) {
    SCOPED_TRACE(c.key);
    EXPECT_TRUE(PlayerPrefs::HasKey(c.key));
    const auto* i = std::get_if<int32_t>(&c.value);
    EXPECT_EQ(PlayerPrefs::GetInt(c.key, INT_DEFAULT), i ? *i : INT_DEFAULT);
    const float f = PlayerPrefs::GetFloat(c.key, FLOAT_DEFAULT);
    if (const auto* want = std::get_if<float>(&c.value)) {
        // NaN never equals itself, so it is only checked for being NaN. The other floats are
        // compared by their bytes, since == takes -0.0f and 0.0f as equal and would miss a lost
        // sign.
        if (std::isnan(*want))
            EXPECT_TRUE(std::isnan(f));
        else
            EXPECT_EQ(std::memcmp(&f, want, sizeof f), 0) << f << " instead of " << *want << " (bit for bit)";
    } else {
        EXPECT_EQ(f, FLOAT_DEFAULT);
    }
    const auto* s = std::get_if<std::string>(&c.value);
    EXPECT_EQ(PlayerPrefs::GetString(c.key, STRING_DEFAULT), s ? *s : STRING_DEFAULT);
}

// Runs the same cases on memory and, reopened, on the file.
class PrefsValues : public PrefsFolderTest, public ::testing::WithParamInterface<bool> {
protected:
    // The base goes first: it makes the empty folder that File() points into and puts the store in
    // memory, which is where the false parameter leaves it.
    void SetUp() override {
        PrefsFolderTest::SetUp();
        if (GetParam()) {
            ASSERT_TRUE(PlayerPrefs::OpenFile(File()));
        }
    }
    // What the next launch reads: on the file, the store is closed and opened again.
    void NextLaunch() {
        // In memory there is no later launch, so this does nothing and the checks after it read
        // the same working copy again.
        if (GetParam()) Reopen();
    }
};

} // namespace

TEST_P(PrefsValues, EachKindReadsBackAndOtherKindsReadTheDefault) {
    const auto cases = KindCases();
    for (const Written& c : cases) {
        // The first write has a different kind from the final one, so a store that replaced the
        // value but kept the old kind would fail in ExpectReads.
        if (std::holds_alternative<std::string>(c.value))
            PlayerPrefs::SetInt(c.key, 99);
        else
            PlayerPrefs::SetString(c.key, "a string first");
        WriteValue(c.key, c.value);
    }
    // There is no Commit before this: on the file, closing the store has to save the pending
    // writes itself.
    NextLaunch();
    for (const Written& c : cases) ExpectReads(c);

    EXPECT_FALSE(PlayerPrefs::HasKey("never.written"));
    EXPECT_EQ(PlayerPrefs::GetInt("never.written", INT_DEFAULT), INT_DEFAULT);
    EXPECT_EQ(PlayerPrefs::GetFloat("never.written", FLOAT_DEFAULT), FLOAT_DEFAULT);
    EXPECT_EQ(PlayerPrefs::GetString("never.written", STRING_DEFAULT), STRING_DEFAULT);
    // Without a default argument, a missing key reads as the zero or empty value of the getter's
    // kind.
    EXPECT_EQ(PlayerPrefs::GetInt("never.written"), 0);
    EXPECT_EQ(PlayerPrefs::GetFloat("never.written"), 0.0f);
    EXPECT_EQ(PlayerPrefs::GetString("never.written"), "");
}

// Each key stores its own index, so two keys that the store confuses show up as a wrong number and
// not just as a missing one.
TEST_P(PrefsValues, KeysAreDataNotSql) {
    const std::vector<std::string> keys = {
        "'; DROP TABLE prefs; --", "\"double quoted\"", "it's", "%_", "?1", "key' OR '1'='1", "", " ", "k",
        std::string("k\0ey", 4), "Schlüssel", "\x01\x02",
    };
    for (size_t n = 0; n < keys.size(); ++n) PlayerPrefs::SetInt(keys[n], static_cast<int>(n));
    // "k" is also what "k\0ey" becomes when cut at its NUL. In that case the value 9 would land
    // under "k" and be deleted here, and the read of "k\0ey" below would give -1.
    PlayerPrefs::DeleteKey("k");
    NextLaunch();
    for (size_t n = 0; n < keys.size(); ++n) {
        SCOPED_TRACE(::testing::PrintToString(keys[n]));
        if (keys[n] == "k") {
            EXPECT_FALSE(PlayerPrefs::HasKey(keys[n])) << "only the key itself is deleted";
            continue;
        }
        // The default -1 cannot be an index, so a lost key is told apart from the one that holds
        // 0.
        EXPECT_EQ(PlayerPrefs::GetInt(keys[n], -1), static_cast<int>(n));
    }
}

TEST_P(PrefsValues, DeleteKeyAndHasKey) {
    PlayerPrefs::SetInt("coins", 300);
    PlayerPrefs::SetString("name", "Driver");
    PlayerPrefs::SetFloat("volume", 0.5f);
    // Saves the three values first, so that the deletes below act on stored entries and not on
    // writes still waiting.
    PlayerPrefs::Commit();

    PlayerPrefs::DeleteKey("coins");
    PlayerPrefs::DeleteKey("name");
    PlayerPrefs::SetString("name", "Again"); // deleted and written back in the same frame
    EXPECT_FALSE(PlayerPrefs::HasKey("coins"));
    EXPECT_EQ(PlayerPrefs::GetInt("coins", -1), -1);
    NextLaunch();
    EXPECT_FALSE(PlayerPrefs::HasKey("coins"));
    EXPECT_EQ(PlayerPrefs::GetString("name"), "Again");
    EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.5f);

    // In memory NextLaunch changed nothing, so this clears what the earlier deletes and writes
    // left pending. Only then does HasPendingWrites speak for the delete of the missing key alone.
    PlayerPrefs::Commit();
    PlayerPrefs::DeleteKey("not.there");
    EXPECT_FALSE(PlayerPrefs::HasPendingWrites()) << "deleting a missing key changes nothing";
}

TEST_P(PrefsValues, DeleteAllThenWrite) {
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::SetInt("b", 2);
    PlayerPrefs::Commit();
    PlayerPrefs::SetInt("a", 10); // pending when DeleteAll comes: dropped with the rest
    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    // The wipe itself counts as a pending write, although no key is left to write.
    EXPECT_TRUE(PlayerPrefs::HasPendingWrites());
    // Written after the wipe, so it must survive it: the wipe has to be applied before this
    // change, not after it.
    PlayerPrefs::SetInt("c", 3);
    NextLaunch();
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
    EXPECT_EQ(PlayerPrefs::GetInt("c"), 3);
}

INSTANTIATE_TEST_SUITE_P(PrefsStores, PrefsValues, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "File" : "Memory"; });

namespace {

// A backend that records each commit and fails the ones it is told to.
struct CommitRecord {
    // Counts attempts, the failed ones included.
    int commits = 0;
    // RecordingBackend::Commit takes one off for each failure; at 0 commits succeed.
    int failuresToCome = 0;
    bool deletedAll = false;
    std::map<std::string, std::optional<PrefValue>> changes; // of the last commit; nullopt: deleted
};

// The store owns the backend, so the results go to a record that the test owns. It is held by
// reference and must outlive the backend, which is why the tests switch to UseMemory while their
// record still exists.
class RecordingBackend final : public PrefsBackend {
public:
    RecordingBackend(CommitRecord& record, std::vector<PrefEntry> stored) : _record(record), _stored(std::move(stored)) {}
    // Moves the entries out, so only the first call returns them.
    std::vector<PrefEntry> LoadAll() override { return std::move(_stored); }
    // Copies keys and values into the record, so the test can look at them after the span is gone.
    // A change without a value is a deletion and is kept as nullopt, which sets it apart from a
    // key that was not sent.
    bool Commit(bool deleteAllFirst, std::span<const PrefChange> changes, std::string& error) override {
        ++_record.commits;
        _record.deletedAll = deleteAllFirst;
        _record.changes.clear();
        for (const PrefChange& c : changes)
            _record.changes[std::string(c.key)] = c.value ? std::optional<PrefValue>(*c.value) : std::nullopt;
        // The attempt is recorded before this decision, so a failed commit also leaves its changes
        // in the record.
        if (_record.failuresToCome == 0) return true;
        --_record.failuresToCome;
        error = "no space left on the card";
        return false;
    }
    std::string Describe() const override { return "the recording"; }

private:
    CommitRecord& _record;
    std::vector<PrefEntry> _stored;
};

using Changes = std::map<std::string, std::optional<PrefValue>>;

} // namespace

TEST(PrefsCommit, OneCommitPerFrameThatWrote) {
    CommitRecord record;
    std::vector<PrefEntry> stored;
    stored.push_back({"stored", PrefValue(int32_t{3})});
    PlayerPrefs::UseBackend(std::make_unique<RecordingBackend>(record, std::move(stored)));
    {
        // The world has its own scope so that its destruction, and the commit that brings, happens
        // before the last checks.
        World world;
        world.GetOrCreateSystem<PreferenceStoreSystem>();
        EXPECT_EQ(PlayerPrefs::GetInt("stored"), 3) << "the backend's values are the working copy";

        world.RunFrame(FRAME);
        EXPECT_EQ(record.commits, 0) << "a frame that wrote nothing commits nothing";

        // Six calls become four changes: "a" keeps only its last value, 2, and "c", set and then
        // deleted, is sent as a deletion although the backend never held it.
        PlayerPrefs::SetInt("a", 1);
        PlayerPrefs::SetString("b", "x");
        PlayerPrefs::DeleteKey("stored");
        PlayerPrefs::SetFloat("c", 1.0f);
        PlayerPrefs::DeleteKey("c");
        PlayerPrefs::SetInt("a", 2);
        world.RunFrame(FRAME);
        EXPECT_EQ(record.commits, 1);
        EXPECT_FALSE(record.deletedAll);
        EXPECT_EQ(record.changes, (Changes{{"a", PrefValue(int32_t{2})},
                                           {"b", PrefValue(std::string("x"))},
                                           {"c", std::nullopt},
                                           {"stored", std::nullopt}}));

        PlayerPrefs::SetInt("a", 2);
        PlayerPrefs::SetString("b", "x");
        EXPECT_FALSE(PlayerPrefs::HasPendingWrites()) << "writing the value a key holds is no change";
        world.RunFrame(FRAME);
        EXPECT_EQ(record.commits, 1);

        // The wipe travels as the deleteAllFirst flag and not as one deletion per key, so "fresh"
        // is the only change.
        PlayerPrefs::DeleteAll();
        PlayerPrefs::SetInt("fresh", 5);
        world.RunFrame(FRAME);
        EXPECT_EQ(record.commits, 2);
        EXPECT_TRUE(record.deletedAll);
        EXPECT_EQ(record.changes, (Changes{{"fresh", PrefValue(int32_t{5})}}));

        PlayerPrefs::SetInt("atQuit", 1); // written by the last hooks, after the last frame
    }
    EXPECT_EQ(record.commits, 3) << "tearing the world down commits what is left";
    EXPECT_EQ(record.changes, (Changes{{"atQuit", PrefValue(int32_t{1})}}));
    PlayerPrefs::UseMemory();
}

TEST(PrefsCommit, FailedCommitKeepsTheWritesLogsOnceAndRetries) {
    CommitRecord record;
    // Three failures make frames one to three fail and the fourth succeed.
    record.failuresToCome = 3;
    PlayerPrefs::UseBackend(std::make_unique<RecordingBackend>(record, std::vector<PrefEntry>{}));
    LogCapture log;
    World world;
    world.GetOrCreateSystem<PreferenceStoreSystem>();

    PlayerPrefs::SetInt("a", 1);
    world.RunFrame(FRAME);
    PlayerPrefs::SetInt("b", 2); // written while saving fails
    world.RunFrame(FRAME);
    world.RunFrame(FRAME);
    EXPECT_EQ(record.commits, 3) << "each frame retries";
    EXPECT_TRUE(PlayerPrefs::HasPendingWrites());
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 1);
    EXPECT_EQ(log.Count("could not save preferences to the recording (no space left on the card)"), 1u)
        << "one line, not one per frame";

    // The fourth attempt must carry both keys, "a" from the first frame and "b" from the second: a
    // failed commit drops nothing from the pending set.
    world.RunFrame(FRAME);
    EXPECT_EQ(record.commits, 4);
    EXPECT_FALSE(PlayerPrefs::HasPendingWrites());
    EXPECT_EQ(record.changes, (Changes{{"a", PrefValue(int32_t{1})}, {"b", PrefValue(int32_t{2})}}));
    EXPECT_TRUE(log.Contains("saved to the recording again"));
    PlayerPrefs::UseMemory();
}

TEST(PrefsCommit, ReadsAndQuietFramesDoNotAllocate) {
    PlayerPrefs::UseMemory();
    const std::string longKey = "garage.slot.3.paint.record.primary"; // well past the small-string buffer
    const std::string longValue(64, 'p');
    PlayerPrefs::SetInt(longKey, 7);
    PlayerPrefs::SetFloat("garage.slot.3.paint.gloss.amount", 0.25f);
    PlayerPrefs::SetString("garage.slot.3.paint.name.short", "Ember");
    PlayerPrefs::SetString("garage.slot.3.paint.name.long", longValue);
    // With the four keys above this makes 54, so the lookups below run on a store that is more
    // than a few entries.
    for (int n = 0; n < 50; ++n) PlayerPrefs::SetInt("filler.key.number." + std::to_string(n), n);
    World world;
    world.GetOrCreateSystem<PreferenceStoreSystem>();
    // Lets the writes above be committed before counting starts, so the measured frames have
    // nothing to save.
    for (int n = 0; n < 3; ++n) world.RunFrame(FRAME);

    {
        // Shows that the counter works at all: returning 64 characters by value needs the heap.
        // Without this, a counter stuck at 0 would pass the check below.
        AllocationScope control;
        EXPECT_EQ(PlayerPrefs::GetString("garage.slot.3.paint.name.long"), longValue);
        EXPECT_GT(control.Count(), 0u) << "the counter must see the copy of a long value";
    }
    AllocationScope scope;
    // Each round adds 7 for the int, 0 for the missing key, 0.25 * 4 = 1 and the 5 letters of
    // "Ember", so 13, and 1300 after 100 rounds. The total proves that the reads found their
    // values.
    int sum = 0;
    for (int n = 0; n < 100; ++n) {
        sum += PlayerPrefs::GetInt(longKey);
        sum += PlayerPrefs::HasKey("garage.slot.9.paint.record.missing") ? 1 : 0;
        sum += static_cast<int>(PlayerPrefs::GetFloat("garage.slot.3.paint.gloss.amount") * 4);
        // "Ember" fits the small-string buffer, so its copy stays off the heap. The key does not,
        // so a getter that built a std::string from the literal would be counted.
        sum += static_cast<int>(PlayerPrefs::GetString("garage.slot.3.paint.name.short").size());
        world.RunFrame(FRAME);
    }
    EXPECT_EQ(scope.Count(), 0u);
    EXPECT_EQ(sum, 100 * (7 + 0 + 1 + 5));
    PlayerPrefs::UseMemory();
}
