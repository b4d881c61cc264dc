// The game's executable given bad input, as a player or a script would give it: each case
// says what it must print and its exit code; none may crash or hang.
#include "support/GameProcess.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>

#include <functional>
#include <regex>

using namespace Crashmoor::Testing;
namespace fs = std::filesystem;

namespace {

// A folder for one run: a copy of the shipped content to break, a save folder, scratch.
struct RunFolders {
    // Declared first because members are initialised in declaration order: content and saves below
    // both call dir.Path(). Destruction runs the other way, so the paths go before the folder
    // object they came from.
    TempDir dir;
    fs::path content = dir.Path() / "content";
    // Only a path: nothing is created here. A run therefore starts without a save folder, and a
    // case may put an ordinary file at this place instead.
    fs::path saves = dir.Path() / "saves";
    // Every RunFolders copies the whole content tree, so a case can delete or damage files without
    // touching the source content or another case. A copy that fails throws, which fails the test
    // before the game is started.
    RunFolders() { fs::copy(CRASHMOOR_SOURCE_CONTENT, content, fs::copy_options::recursive); }

    // Replaces `from` by `to` in one content file.
    void Edit(const std::string& file, const std::string& from, const std::string& to) const {
        // Only the first match of `from` is replaced, so it must be long enough to hit the
        // intended field first. A replacement may also be longer than one value: "[], \"_unused\":
        // [" gives a list no elements and moves the old ones under another key, which keeps the
        // JSON valid.
        std::ifstream in(content / file);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const size_t at = text.find(from);
        // Catches a case that has fallen behind the content: the failure names the file and the
        // text it lacks. ASSERT_NE returns from Edit alone, which is why Edit must return void;
        // the calling test still goes on to run the game.
        ASSERT_NE(at, std::string::npos) << file << " has no " << from;
        text.replace(at, from.size(), to);
        // The text is already complete in memory, so truncating the file here loses nothing. The
        // stream is a temporary, flushed and closed at the end of this statement, so the game
        // later reads the finished file.
        std::ofstream(content / file, std::ios::trunc) << text;
    }
};

// One row of the table below. The test makes fresh folders, calls prepare on them, expands the
// placeholders in args and env, runs the game, then compares the exit code and looks for each
// fragment of mustPrint.
struct BadRun {
    const char* name;
    // Called once per run, after the content has been copied and before the game starts. It must
    // hold a callable, as calling an empty std::function throws; rows with nothing to prepare pass
    // Nothing.
    std::function<void(const RunFolders&)> prepare;
    // Arguments; "{content}", "{saves}" and "{scratch}" stand for the run's folders.
    std::vector<std::string> args;
    // In the table 2 goes with a refused command line, 1 with content problems or a refused fight,
    // and 0 with a game that reports a bad field and still plays its frames.
    int exitCode;
    // Each fragment is searched for on its own, in no set order. That lets a row leave out the
    // part that changes from run to run: "crashmoor: --save-dir " and "/saves is not a folder"
    // stand on either side of the temporary path.
    std::vector<std::string> mustPrint; // fragments of stderr
    // Environment variables of the run, their values expanded as the arguments are.
    std::vector<std::pair<std::string, std::string>> env = {};
    // GoogleTest finds this through argument-dependent lookup when it prints a parameter. Without
    // it, a failing case would be shown as a dump of the struct's bytes.
    friend void PrintTo(const BadRun& c, std::ostream* out) { *out << c.name; }
};

// Relative to the content folder, as Edit and the fs::remove calls join it to f.content. The
// lambdas of the table read it when a case runs, not when the table is built.
const std::string LEAGUE = "Scriptables/Leagues/League_0.json";
// Must stay above BAD_RUNS: the rows copy this string while the table is initialised, and
// variables at namespace scope in one file are initialised from top to bottom.
const std::string USAGE = "Usage: crashmoor [options] (see --help)";

// For rows whose arguments alone are at fault; the content copy stays as shipped.
void Nothing(const RunFolders&) {}

const std::string KAFER_PACK = "Materials/CarPacks/Kafer.json";
// Repeating one and the same entry makes a list long without making its elements differ, so the
// rows that use it are about length. It is 49 characters, 51 with the separator, so a million
// copies come to 51,000,000 bytes, past the 16777216 a content file may have.
const std::string ONE_PERSON = "{\"asset\": \"Scriptables/Participants/PimDovetail\"}";

// `n` copies of a JSON value, each followed by a comma.
std::string RepeatedJson(const std::string& value, size_t n) {
    // The comma after the last copy is wanted: the result goes right behind the opening bracket of
    // a list that already has elements. Put before an empty list it would leave a trailing comma,
    // which is not valid JSON.
    std::string out;
    // The 2 is the length of ", ". Reserving the exact size up front spares the million-element
    // case repeated reallocation.
    out.reserve((value.size() + 2) * n);
    for (size_t i = 0; i < n; ++i) out += value + ", ";
    return out;
}

// A PNG that claims to be w x h pixels: its signature and header chunk, no pixels.
void WriteClaimedPng(const fs::path& file, uint32_t w, uint32_t h) {
    // A tiny file with a huge claim: at 12000 x 12000 and four bytes a pixel, the picture would
    // take 576,000,000 bytes once decoded. The expected message gives the claimed size, so the
    // limit has to be applied to the header, as there are no pixels to count.
    std::string png = "\x89PNG\r\n\x1a\n";
    // The length 8 is needed because the literal holds NUL bytes, at which the plain constructor
    // would stop. The first four bytes are the chunk's length, 13: four for the width, four for
    // the height and the five appended after them.
    png += std::string("\0\0\0\x0dIHDR", 8);
    // PNG stores numbers with the highest byte first, hence the shift from 24 down to 0. For
    // 12000, which is 0x2EE0, the bytes are 00 00 2E E0.
    for (uint32_t v : {w, h})
        for (int shift = 24; shift >= 0; shift -= 8) png += static_cast<char>((v >> shift) & 0xff);
    png += std::string("\x08\x06\0\0\0", 5); // 8-bit RGBA
    png += std::string(4, '\0');                 // the chunk's checksum, which readers skip
    // Binary mode keeps the line feeds of the signature as they are on any platform, and trunc
    // drops the real picture that was at this path.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << png;
}

// Nest(3) gives "[[[]]]": valid JSON whose innermost array is empty. The depth must not be
// negative, since the cast would turn it into an enormous count. At 300000 it adds 600,000 bytes,
// well below the file size limit, so the nesting limit is what answers.
std::string Nest(int depth) { return std::string(static_cast<size_t>(depth), '[') + std::string(static_cast<size_t>(depth), ']'); }

// Names must be unique and made of letters, digits or underscores, since they become test names.
// Some numbers depend on the shipped content: 14 added opponents are "found 21" because League_0
// has 7 already. "found 1000" is only the start of a count such as 100012, so the shipped palette
// may grow a little. 1e39 fits a double but not a float, whose largest value is about 3.4e38;
// 1e400 fits neither.
const BadRun BAD_RUNS[] = {
    {"HeadlessWithNoEnd", Nothing, {"--headless", "--save-dir", "{saves}"}, 2,
     {"crashmoor: --headless needs --frames N or --fights N (when to quit)", USAGE}},
    {"ZeroFrames", Nothing, {"--headless", "--frames", "0", "--save-dir", "{saves}"}, 2,
     {"crashmoor: --frames needs at least 1, got '0'", USAGE}},
    {"TwentyDigitFrames", Nothing, {"--headless", "--frames", "12345678901234567890"}, 2,
     {"crashmoor: --frames is too large (at most 1000000000), got '12345678901234567890'", USAGE}},
    {"TwentyOneDigitSeed", Nothing, {"--headless", "--frames", "1", "--seed", "184467440737095516160"}, 2,
     {"crashmoor: --seed is too large (at most 18446744073709551615)"}},
    {"EmptySaveFolder", Nothing, {"--headless", "--frames", "3", "--save-dir", ""}, 2,
     {"crashmoor: --save-dir needs a folder, got ''", USAGE}},
    {"SaveFolderThatIsAFile", [](const RunFolders& f) { std::ofstream(f.saves) << "not a folder"; },
     {"--headless", "--frames", "3", "--save-dir", "{saves}"}, 2, {"crashmoor: --save-dir ", "/saves is not a folder", USAGE}},
    {"SaveFolderVariableThatIsAFile", [](const RunFolders& f) { std::ofstream(f.saves) << "not a folder"; },
     {"--headless", "--frames", "3"}, 2, {"crashmoor: CRASHMOOR_SAVE_DIR ", "/saves is not a folder", USAGE},
     {{"CRASHMOOR_SAVE_DIR", "{saves}"}}},
    {"MissingContentFolder", Nothing, {"--headless", "--frames", "3", "--content", "{scratch}/nowhere", "--save-dir", "{saves}"}, 2,
     {"crashmoor: content folder ", "/nowhere does not exist", USAGE}},
    {"MissingContentFolderWhenChecking", Nothing, {"--check-content", "--content", "{scratch}/nowhere"}, 2,
     {"/nowhere does not exist"}},
    {"NumberTooLargeForADouble", [](const RunFolders& f) { f.Edit(LEAGUE, "\"_roundsCount\": 3", "\"_roundsCount\": 1e400"); },
     {"--check-content", "--content", "{content}"}, 1,
     {"Scriptables/Leagues/League_0.json: /fields/_roundsCount: number out of range (1e400 does not fit a double)"}},
    {"NumberTooLargeForADoubleInAGame", [](const RunFolders& f) { f.Edit(LEAGUE, "\"_roundsCount\": 3", "\"_roundsCount\": 1e400"); },
     {"--headless", "--frames", "5", "--content", "{content}", "--save-dir", "{saves}"}, 0,
     {"Scriptables/Leagues/League_0.json: /fields/_roundsCount: number out of range", "ran 5 frames"}},
    {"DeeplyNestedDataAssetField",
     [](const RunFolders& f) { f.Edit(LEAGUE, "\"_roundsCount\": 3", "\"_roundsCount\": " + Nest(300000)); },
     {"--check-content", "--content", "{content}"}, 1, {"League_0.json: /fields/_roundsCount/0/0/0", "nested deeper than 256"}},
    {"RoundCountBelowOne", [](const RunFolders& f) { f.Edit(LEAGUE, "\"_roundsCount\": 3", "\"_roundsCount\": -5"); },
     {"--check-content", "--content", "{content}"}, 1,
     {"League_0.json: /fields/_roundsCount: expected a whole number from 1 to 100, found the number -5"}},
    {"RoundCountAtTheTopOfInt", [](const RunFolders& f) { f.Edit(LEAGUE, "\"_roundsCount\": 3", "\"_roundsCount\": 2147483647"); },
     {"--check-content", "--content", "{content}"}, 1, {"/fields/_roundsCount: expected a whole number from 1 to 100"}},
    {"NaNInContent", [](const RunFolders& f) { f.Edit(LEAGUE, "\"_roundsCount\": 3", "\"_roundsCount\": NaN"); },
     {"--check-content", "--content", "{content}"}, 1, {"League_0.json: not valid JSON at line", "invalid literal"}},
    {"EmptyParticipantList", [](const RunFolders& f) { f.Edit("Scriptables/Leagues/League_1.json", "\"_participants\": [", "\"_participants\": [], \"_unused\": ["); },
     {"--check-content", "--content", "{content}"}, 1,
     {"League_1.json: /fields/_participants: expected at least one element, found an empty array"}},
    {"EmptyPalette", [](const RunFolders& f) { f.Edit("Scriptables/Settings/CarColorPalette.json", "\"_palette\": [", "\"_palette\": [], \"_unused\": ["); },
     {"--check-content", "--content", "{content}"}, 1,
     {"CarColorPalette.json: /fields/_palette: expected at least one element, found an empty array"}},
    {"FloatFieldBeyondAFloat",
     [](const RunFolders& f) { f.Edit("Scriptables/CarSettings/Kafer.json", "\"_nitroCf\": 1.1", "\"_nitroCf\": 1e39"); },
     {"--check-content", "--content", "{content}"}, 1,
     {"Kafer.json: /fields/_nitroCf: number out of range: the number 1e+39 does not fit a float"}},
    {"RespawnTimeBeyondItsRange",
     [](const RunFolders& f) { f.Edit("Scriptables/Settings/GameSettings.json", "\"_enemiesRespawnTime\": 5", "\"_enemiesRespawnTime\": -1"); },
     {"--check-content", "--content", "{content}"}, 1,
     {"GameSettings.json: /fields/_enemiesRespawnTime: expected a number from 0 to 600, found the number -1"}},
    {"CarMassOfZero", [](const RunFolders& f) { f.Edit("Scriptables/CarSettings/Kafer.json", "\"_minMass\": ", "\"_minMass\": 0, \"_x\": "); },
     {"--check-content", "--content", "{content}"}, 1, {"Kafer.json: /fields/_minMass: expected a number from 1 to 100000, found the number 0"}},
    {"SessionTemplateDeleted", [](const RunFolders& f) { fs::remove(f.content / "Main/GameSessionObject.json"); },
     {"--check-content", "--content", "{content}"}, 1, {"Main/GameSessionObject.json: is missing: the game needs it as a template"}},
    {"FirstLeagueDeleted", [](const RunFolders& f) { fs::remove(f.content / LEAGUE); },
     {"--check-content", "--content", "{content}"}, 1,
     {"Scriptables/Leagues/League_0.json: is missing: the game needs it as a LeagueSettings asset"}},
    // Files the game loads by paths its code builds, each one missing.
    {"CarModelDeleted", [](const RunFolders& f) { fs::remove(f.content / "Cars/Kafer.json"); },
     {"--check-content", "--content", "{content}"}, 1, {"Cars/Kafer.json: is missing: the game needs it as a template (the model of the car Kafer)"}},
    {"ArenaDeleted", [](const RunFolders& f) { fs::remove(f.content / "Levels/Map_Stadium.json"); },
     {"--check-content", "--content", "{content}"}, 1, {"Levels/Map_Stadium.json: is missing: the game needs it as a template (the arena Stadium)"}},
    {"ArenaDeletedBeforeAFight", [](const RunFolders& f) { fs::remove(f.content / "Levels/Map_Stadium.json"); },
     {"--headless", "--fights", "1", "--seed", "1", "--content", "{content}", "--save-dir", "{saves}"}, 1,
     {"headless fight 1 refused: cannot load Levels/Map_Stadium.json", "played 0 of 1 fights"}},
    {"PlayerDriverDeleted", [](const RunFolders& f) { fs::remove(f.content / "Main/PLAYER.json"); },
     {"--check-content", "--content", "{content}"}, 1, {"Main/PLAYER.json: is missing: the game needs it as a template"}},
    {"OneShotSoundDeleted", [](const RunFolders& f) { fs::remove(f.content / "Sound/CarExplosion.ogg"); },
     {"--check-content", "--content", "{content}"}, 1,
     {"Sound/CarExplosion.ogg: is missing: the game needs it as .ogg or .wav (the sound CarExplosion)"}},
    {"EveryVariantOfAHitSoundDeleted",
     [](const RunFolders& f) {
         // Empties the folder but leaves it in place, so the expected message is about a folder
         // without sound files, not about one that is missing.
         for (const auto& e : fs::directory_iterator(f.content / "Sound/CarHitHeavy")) fs::remove(e.path());
     },
     {"--check-content", "--content", "{content}"}, 1,
     {"Sound/CarHitHeavy/: holds no .ogg or .wav file: the game needs at least one (the variants of the sound CarHitHeavy)"}},
    {"FlagDeleted", [](const RunFolders& f) { fs::remove(f.content / "Textures/CountryFlags/Japan.json"); },
     {"--check-content", "--content", "{content}"}, 1, {"Textures/CountryFlags/Japan.json: is missing: the game needs it as a FlagDesign asset"}},
    {"PaintMapDeleted", [](const RunFolders& f) { fs::remove(f.content / "Textures/emptyMap.png"); },
     {"--check-content", "--content", "{content}"}, 1, {"Textures/emptyMap.png: is missing: the game needs it as .png"}},
    // Paths and names in content that lead nowhere, or out of the content folder.
    {"DamageMapMissing", [](const RunFolders& f) { f.Edit(KAFER_PACK, "Textures/CarDamage/Kafer_0", "Textures/CarDamage/Nowhere"); },
     {"--check-content", "--content", "{content}"}, 1,
     {"Kafer.json: /fields/_damageMaps/DamageMaps/0: no picture \"Textures/CarDamage/Nowhere\" (.png) in the content folder"}},
    {"DamageMapEmpty", [](const RunFolders& f) { f.Edit(KAFER_PACK, "\"Textures/CarDamage/Kafer_1\"", "\"\""); },
     {"--check-content", "--content", "{content}"}, 1,
     {"Kafer.json: /fields/_damageMaps/DamageMaps/1: expected the resource path of a picture inside the content folder, found \"\""}},
    {"DamageMapWithANul", [](const RunFolders& f) { f.Edit(KAFER_PACK, "Textures/CarDamage/Kafer_0", "Textures/Car\\u0000Damage"); },
     {"--check-content", "--content", "{content}"}, 1,
     {"Kafer.json: /fields/_damageMaps/DamageMaps/0: expected the resource path of a picture inside the content folder"}},
    {"DamageMapOutsideTheContent", [](const RunFolders& f) { f.Edit(KAFER_PACK, "Textures/CarDamage/Kafer_0", "../../../../etc/passwd"); },
     {"--check-content", "--content", "{content}"}, 1,
     {"Kafer.json: /fields/_damageMaps/DamageMaps/0: expected the resource path of a picture inside the content folder, found "
      "\"../../../../etc/passwd\""}},
    {"ShaderUnknown", [](const RunFolders& f) { f.Edit("Materials/padding.json", "\"_shader\": \"Lit\"", "\"_shader\": \"Glow\""); },
     {"--check-content", "--content", "{content}"}, 1, {"Materials/padding.json: /fields/_shader: no shader named \"Glow\""}},
    {"SpriteThatIsAPath",
     [](const RunFolders& f) { f.Edit("Main/GameHUD.json", "\"_sprite\": \"rounded\"", "\"_sprite\": \"../../../../etc/passwd\""); },
     {"--check-content", "--content", "{content}"}, 1,
     {"Main/GameHUD.json: ", "/_sprite: no sprite named \"../../../../etc/passwd\" (white, circle, ring, rounded or soft)"}},
    // Lists longer than the game can use, and coordinates no arena has.
    {"TwentyOneOpponents", [](const RunFolders& f) { f.Edit(LEAGUE, "\"_participants\": [", "\"_participants\": [" + RepeatedJson(ONE_PERSON, 14)); },
     {"--check-content", "--content", "{content}"}, 1, {"League_0.json: /fields/_participants: expected at most 7 elements, found 21"}},
    {"PaletteOfAHundredThousandColours",
     [](const RunFolders& f) { f.Edit("Scriptables/Settings/CarColorPalette.json", "\"_palette\": [", "\"_palette\": [" + RepeatedJson("\"#112233\"", 100000)); },
     {"--check-content", "--content", "{content}"}, 1, {"CarColorPalette.json: /fields/_palette: expected at most 1024 elements, found 1000"}},
    {"LeagueOfAMillionOpponents",
     [](const RunFolders& f) { f.Edit("Scriptables/Leagues/League_1.json", "\"_participants\": [", "\"_participants\": [" + RepeatedJson(ONE_PERSON, 1000000)); },
     {"--check-content", "--content", "{content}"}, 1, {"League_1.json: is ", " bytes; a content file may be at most 16777216 bytes"}},
    {"ObjectWithTenThousandComponents",
     [](const RunFolders& f) { f.Edit("Main/GameHUD.json", "\"components\": [", "\"components\": [" + RepeatedJson("{\"type\": \"Canvas\"}", 10000)); },
     {"--check-content", "--content", "{content}"}, 1, {"Main/GameHUD.json: /components: expected at most 64 components, found 1000"}},
    {"CollisionVertexBeyondAnyArena", [](const RunFolders& f) { f.Edit("Cars/Kafer.json", "-0.85", "-2147483649"); },
     {"--check-content", "--content", "{content}"}, 1, {"Cars/Kafer.json: ", "/vertices/0/0: expected a number from -100000 to 100000, found the number -2147483649"}},
    {"PictureOfTwelveThousandPixels", [](const RunFolders& f) { WriteClaimedPng(f.content / "Textures/CarBase/1_pearl.png", 12000, 12000); },
     {"--check-content", "--content", "{content}"}, 1,
     {"Textures/CarBase/1_pearl.png: is 12000 x 12000 pixels; a picture may be at most 2048 x 2048"}},
};

// Holds nothing; it only ties the test below to BadRun as its parameter. Each case keeps its state
// in its own RunFolders, so cases can run alone or in any order.
class BadCommandLine : public ::testing::TestWithParam<BadRun> {};

// Takes the argument by value, so the table's own string stays unchanged. The braces are escaped
// because a regular expression reads them as a repeat count. "{scratch}/nowhere" becomes a path
// inside the temporary folder that nothing has created; text without a placeholder comes back as
// it was.
std::string Expand(std::string arg, const RunFolders& f) {
    arg = std::regex_replace(arg, std::regex("\\{content\\}"), f.content.string());
    arg = std::regex_replace(arg, std::regex("\\{saves\\}"), f.saves.string());
    return std::regex_replace(arg, std::regex("\\{scratch\\}"), f.dir.Path().string());
}

} // namespace

TEST_P(BadCommandLine, PrintsWhyAndExitsWithItsCode) {
    const BadRun& c = GetParam();
    RunFolders folders;
    // Has to come before the run, as the game must find the content already broken and any file
    // already lying at the saves path.
    c.prepare(folders);
    std::vector<std::string> args;
    for (const auto& a : c.args) args.push_back(Expand(a, folders));
    // Kept in a local variable because the callback given to RunGame captures it by reference; it
    // lives until the end of the test, so beyond the call.
    std::vector<std::pair<std::string, std::string>> env;
    for (const auto& [name, value] : c.env) env.emplace_back(name, Expand(value, folders));
    // std::nullopt stands where other tests give the id of a user to run as; here the user is not
    // changed.
    const GameRun run = RunGame(args, folders.dir.Path(), std::nullopt, [&env] {
        // The final 1 overwrites a value that is already set, so a variable of the same name in
        // the developer's shell cannot decide the result.
        for (const auto& [name, value] : env) ::setenv(name.c_str(), value.c_str(), 1);
    });
    // Checked apart from the exit code: a signal other than 0 means the game was ended by a crash
    // or from outside, whatever the exit code says.
    EXPECT_EQ(run.signal, 0) << run.err;
    EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
    // The search covers the whole of stderr; only the text shown on a failure is cut, to 4000
    // characters, as broken content can make the game print a lot.
    for (const auto& fragment : c.mustPrint) EXPECT_NE(run.err.find(fragment), std::string::npos) << fragment << "\nin:\n" << run.err.substr(0, 4000);
}

// The last argument names each case after its row instead of its index, so one can be picked with
// a filter: Runs/BadCommandLine.PrintsWhyAndExitsWithItsCode/ZeroFrames.
INSTANTIATE_TEST_SUITE_P(Runs, BadCommandLine, ::testing::ValuesIn(BAD_RUNS),
                         [](const auto& info) { return std::string(info.param.name); });

// A store the player can read but not write: one message at start, the game plays, the file
// keeps what it held.
TEST(BadStore, ReadOnlyStoreIsSaidOnceAndLeftAsItWas) {
    // Root is needed twice over: only root may switch to another user, and the switch is what
    // gives the file's mode any effect, since root writes to read-only files too.
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to run the game as another user (nobody)";
    TempDir dir;
    const fs::path saves = dir.Path() / "saves";
    // Made here because the store has to exist, with a row in it, before the game first opens it.
    fs::create_directories(saves);
    const fs::path file = saves / "prefs.sqlite";
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    // The value 500 is what the end of the test reads back. The statements commit on their own, so
    // the row is in the file once this call returns.
    ASSERT_EQ(sqlite3_exec(db,
                           "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind INTEGER, value BLOB) WITHOUT ROWID;"
                           "INSERT INTO prefs VALUES('PlayerMoney', 1, 500)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    // The mode is replaced, not added to: everyone may read the file and nobody but root may write
    // it. This has to follow the insert and the close above.
    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    // Both folders are opened to everyone so that the other user can reach the store and create
    // files beside it. What stops a write is then the mode of the file alone.
    fs::permissions(dir.Path(), fs::perms::all);
    fs::permissions(saves, fs::perms::all);

    // 65534 is the user id of nobody, who is neither root nor the owner of the file.
    const GameRun run = RunGame({"--headless", "--frames", "10", "--save-dir", saves.string()}, dir.Path(), 65534);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // Counts every occurrence by searching again one character past the last hit. Exactly one is
    // required: none would mean the player is not told, two that the message repeats.
    size_t mentions = 0;
    for (size_t at = run.err.find("cannot be written"); at != std::string::npos; at = run.err.find("cannot be written", at + 1)) ++mentions;
    EXPECT_EQ(mentions, 1u) << run.err;
    // An absence check: it has to follow the game's wording, as a reworded message would no longer
    // be found here.
    EXPECT_EQ(run.err.find("are lost"), std::string::npos) << run.err;

    // Opened read-only so that the check itself can neither create nor change the store; if the
    // file were gone, opening it would fail instead of yielding an empty database.
    ASSERT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* row = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = 'PlayerMoney'", -1, &row, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(row), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(row, 0), 500);
    // The statement goes first: sqlite3_close refuses to close a connection that still has an
    // unfinalised statement.
    sqlite3_finalize(row);
    sqlite3_close(db);
}

// A file size limit (ulimit -f 8) below what the saves need: the game is not ended by the
// signal, says why the store cannot be written, and plays on in memory. (Creating the store
// already passes the limit; a short run keeps the test short.)
TEST(BadStore, FileSizeLimitIsHandledLikeAFullDisk) {
    TempDir dir;
    // Not created here, unlike in the test above, so the run starts with no store at all and has
    // to write a new one under the limit.
    const fs::path saves = dir.Path() / "saves";
    const GameRun run = RunGame({"--headless", "--frames", "30", "--seed", "1", "--save-dir", saves.string()}, dir.Path(),
                                std::nullopt, [] {
                                    // The limit is in bytes: 8 * 1024 is 8192. Setting the soft
                                    // and the hard limit alike keeps an ordinary user's process
                                    // from raising it again. A write past it sends SIGXFSZ, which
                                    // ends a process by default; when the signal is ignored the
                                    // write fails with EFBIG instead.
                                    const rlimit limit{8 * 1024, 8 * 1024};
                                    ::setrlimit(RLIMIT_FSIZE, &limit);
                                });
    // Zero here shows that SIGXFSZ did not end the game; the two searches below show that it named
    // the reason and still played all 30 frames.
    EXPECT_EQ(run.signal, 0) << run.err;
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.err.find("the file would pass this system's file size limit"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("ran 30 frames"), std::string::npos) << run.err;
}

// A folder or a file of the content the game cannot read is a problem of its own, and the
// check goes on with the rest (a folder after the unreadable one is still checked).
TEST(BadContent, UnreadableFoldersAndFilesAreProblems) {
    RunFolders folders;
    const fs::path content = folders.content;
    // One of each kind: a folder, a data file and a picture, each with its own message below.
    // Levels comes before Scriptables and Textures by name, so the other two also show that the
    // check went on past it.
    const fs::path hidden[] = {content / "Levels", content / "Scriptables/Leagues/League_1.json", content / "Textures/CarBase/0_matte.png"};
    // Takes away every permission bit, the owner's included, so the files cannot be read even when
    // the test runs as an ordinary user who owns them.
    for (const fs::path& p : hidden) fs::permissions(p, fs::perms::none);
    // Lets the other user into the temporary folder; otherwise the content as a whole might be out
    // of reach, and not just the three hidden paths.
    fs::permissions(folders.dir.Path(), fs::perms::all);
    // Root reads everything: the check then runs as nobody.
    const std::optional<uid_t> user = ::geteuid() == 0 ? std::optional<uid_t>(65534) : std::nullopt;
    const GameRun run = RunGame({"--check-content", "--content", content.string()}, folders.dir.Path(), user);
    // Restored before anything is checked, so a failing expectation cannot skip it. Without its
    // bits an ordinary user could not list Levels, and so could not empty and delete it.
    for (const fs::path& p : hidden) fs::permissions(p, fs::perms::owner_all);
    EXPECT_EQ(run.exitCode, 1) << run.err;
    for (const char* fragment : {"Levels/: this folder cannot be read (Permission denied): its files were not checked",
                                 "Scriptables/Leagues/League_1.json: cannot be read", "Textures/CarBase/0_matte.png: cannot be opened"})
        EXPECT_NE(run.err.find(fragment), std::string::npos) << fragment << "\nin:\n" << run.err.substr(0, 4000);
}

// A fight whose arena cannot be built is refused before it starts, by headless fights and by
// the game itself (its window would open on a fight with nobody in it): no report line, no
// coins, no standings written.
TEST(BadContent, AFightWithoutItsArenaPaysNothing) {
    // The two ways into a fight. The second entry of each list also serves as the label of the
    // trace below, so keep the telling option in that place.
    const std::vector<std::vector<std::string>> commandLines{{"--headless", "--fights", "1", "--report", "-"},
                                                             {"--headless", "--frames", "600"}};
    for (const auto& args : commandLines) {
        // Made inside the loop so that each mode starts with whole content and no store; a shared
        // save folder would let the first run's store answer for the second.
        RunFolders folders;
        fs::remove(folders.content / "Levels/Map_Stadium.json");
        std::vector<std::string> all{"--seed", "1", "--content", folders.content.string(), "--save-dir", folders.saves.string()};
        all.insert(all.end(), args.begin(), args.end());
        const GameRun run = RunGame(all, folders.dir.Path());
        // Adds "--fights" or "--frames" to any failure from here to the end of this pass, which
        // tells the two runs apart.
        SCOPED_TRACE(args[1]);
        EXPECT_EQ(run.exitCode, 1) << run.err;
        // Nothing at all may reach stdout, so a report line printed for the refused fight would
        // show up here.
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find("cannot load Levels/Map_Stadium.json"), std::string::npos) << run.err;
        sqlite3* db = nullptr;
        // A read-only open does not create a file, so this also requires that the game made its
        // store although the fight was refused.
        ASSERT_EQ(sqlite3_open_v2((folders.saves / "prefs.sqlite").c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
        sqlite3_stmt* row = nullptr;
        // A key that is missing and a key that holds 0 both count as nothing, so the game is free
        // to write starting values. A count yields one row even when nothing matches, which is why
        // the step below can insist on SQLITE_ROW.
        ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT count(*) FROM prefs WHERE key IN ('PlayerMoney', 'PlayerReward', 'LeagueStage') AND value != 0",
                                     -1, &row, nullptr),
                  SQLITE_OK);
        ASSERT_EQ(sqlite3_step(row), SQLITE_ROW);
        EXPECT_EQ(sqlite3_column_int(row, 0), 0) << run.err;
        sqlite3_finalize(row);
        sqlite3_close(db);
    }
}
