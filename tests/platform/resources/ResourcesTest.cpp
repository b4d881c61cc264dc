// Loading content by resource path: templates, data assets, folders, references, bad files.
#include "platform/core/Engine.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/Resources.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

using namespace Crashmoor;
using Crashmoor::Testing::TempDir;

namespace {

// Content may give a member by name or by number: Soup below says "Spicy", while Tea says 2 and
// gets Sweet.
enum class Flavour { Plain = 0, Spicy = 1, Sweet = 2 };
// One byte wide with a single member, 3, so that a number cut down to a byte can land on it: 259 -
// 256 = 3. The loader has to compare before it narrows.
enum class Tray : uint8_t { Small = 3 };

struct Curve {
    float start = 0.0f;
    float end = 1.0f;
    static void Describe(Fields<Curve>& f) { f.Add("start", &Curve::start).Add("end", &Curve::end); }
};

// Covers the kinds of field a data asset can have: text, ranged numbers, enums, a list of structs,
// a list of numbers and a link to another asset. The defaults matter, since a field left out of
// the JSON keeps its own.
class Recipe : public DataAsset {
public:
    std::string _title;
    int _servings = 1;
    Flavour _flavour = Flavour::Plain;
    std::vector<Curve> _curves;
    std::shared_ptr<Recipe> _next;
    float _weight = 1.0f;
    Tray _tray = Tray::Small;
    std::vector<int> _steps{1};
    static void Describe(Fields<Recipe>& f) {
        CM_FIELD(f, _title);
        CM_FIELD(f, _servings).Range(1, 12);
        CM_FIELD(f, _flavour);
        CM_FIELD(f, _curves);
        CM_FIELD(f, _next);
        CM_FIELD(f, _weight).Range(0, 50);
        CM_FIELD(f, _tray);
        // The default of one step lets a file that leaves _steps out pass this rule; only a file
        // that writes an empty list breaks it.
        CM_FIELD(f, _steps).NotEmpty();
    }
};

// The component side of the field kinds: plain values, a colour, a vector, references to a
// component and to an object of the same template, and links to a data asset and a template.
class Pan : public Component {
public:
    float _size = 1.0f;
    bool _hot = false;
    Color _colour{1.0f};
    Vector3 _offset{0.0f};
    // Records whether the reference was already set when Awake ran, which cannot be told
    // afterwards from _partner itself.
    void Awake() override { awokeWithPartner = static_cast<bool>(_partner); }
    // The class keyword declares Stove here in the enclosing namespace, so Pan can refer to it
    // before its definition.
    Ref<class Stove> _partner;
    Ref<GameObject> _handle;
    std::shared_ptr<Recipe> _recipe;
    std::shared_ptr<const Template> _spawn;
    bool awokeWithPartner = false;
    static void Describe(Fields<Pan>& f);
};

class Stove : public Component {
public:
    int _burners = 4;
    // Both keys write the same member, so a template may say either "_burners" or "burnerCount".
    static void Describe(Fields<Stove>& f) {
        CM_FIELD(f, _burners);
        f.Add("burnerCount", &Stove::_burners); // a key that differs from the member
    }
};

// Defined after Stove, so that class is complete by the time the reference to it is described.
void Pan::Describe(Fields<Pan>& f) {
    CM_FIELD(f, _size);
    CM_FIELD(f, _hot);
    CM_FIELD(f, _colour);
    CM_FIELD(f, _offset);
    CM_FIELD(f, _partner);
    CM_FIELD(f, _handle);
    CM_FIELD(f, _recipe);
    CM_FIELD(f, _spawn);
}

// Components that note their creation step in a shared list, to see the registered order.
std::vector<std::string>& AwakeOrder() {
    // One list shared by the whole test program, so a test has to clear it before the
    // instantiation it wants to watch.
    static std::vector<std::string> order;
    return order;
}

struct Blender : Component {
    void Awake() override { AwakeOrder().push_back("Blender"); }
};

struct Toaster : Component {
    void Awake() override { AwakeOrder().push_back("Toaster"); }
};

// A layer of these tests' own, away from the engine's and the game's.
constexpr int OVEN_LAYER = 20;

struct ResourcesTest : ::testing::Test {
    TempDir content;
    World world;
    // Runs again for every test, while the registries and the content root are reached through
    // static calls and outlive the fixture. Repeating the same registration is harmless, and each
    // test gets a root of its own.
    ResourcesTest() {
        Layers::Define(OVEN_LAYER, "Oven");
        ComponentRegistry::Register<Pan>("Pan");
        ComponentRegistry::Register<Stove>("Stove");
        AssetRegistry::Register<Recipe>("Recipe");
        Resources::SetRoot(content.Path());
    }
    // The root is shared by the whole program. It is moved back in the destructor's body, which
    // runs before the member content is destroyed, so it does not go on naming this test's folder.
    ~ResourcesTest() override { Resources::SetRoot(CRASHMOOR_SOURCE_CONTENT); }
};

} // namespace

namespace Crashmoor {
// These are the names a content file may use, and the ones an error lists: a wrong flavour is
// answered with "expected one of Plain, Spicy, Sweet".
template <>
struct EnumNames<Flavour> {
    static constexpr std::pair<Flavour, std::string_view> entries[] = {
        {Flavour::Plain, "Plain"}, {Flavour::Spicy, "Spicy"}, {Flavour::Sweet, "Sweet"}};
};
template <>
struct EnumNames<Tray> {
    static constexpr std::pair<Tray, std::string_view> entries[] = {{Tray::Small, "Small"}};
};
} // namespace Crashmoor

// Loading Soup pulls in Tea through _next, and a later Load of Tea must return that same object.
// The first curve sets only start, so its end stays at the struct's default of 1, while the second
// sets both.
TEST_F(ResourcesTest, DataAssetsLoadOnceWithTheirFields) {
    content.Write("Food/Soup.json", R"({ "type": "Recipe", "fields": {
        "_title": "Soup", "_servings": 4, "_flavour": "Spicy",
        "_curves": [ { "start": 0.5 }, { "start": 1, "end": 2 } ],
        "_next": { "asset": "Food/Tea" } } })");
    content.Write("Food/Tea.json", R"({ "type": "Recipe", "fields": { "_title": "Tea", "_flavour": 2 } })");
    auto soup = Resources::Load<Recipe>("Food/Soup");
    ASSERT_TRUE(soup);
    EXPECT_EQ(soup->_title, "Soup");
    EXPECT_EQ(soup->_servings, 4);
    EXPECT_EQ(soup->_flavour, Flavour::Spicy);
    ASSERT_EQ(soup->_curves.size(), 2u);
    EXPECT_FLOAT_EQ(soup->_curves[0].start, 0.5f);
    EXPECT_FLOAT_EQ(soup->_curves[0].end, 1.0f) << "unset fields keep their defaults";
    EXPECT_FLOAT_EQ(soup->_curves[1].end, 2.0f);
    ASSERT_TRUE(soup->_next);
    EXPECT_EQ(soup->_next->_flavour, Flavour::Sweet);
    EXPECT_EQ(soup->_next, Resources::Load<Recipe>("Food/Tea")) << "one instance per path";
    EXPECT_EQ(soup->Name(), "Soup");
    EXPECT_EQ(soup->AssetPath(), "Food/Soup");
}

TEST_F(ResourcesTest, RegistrationGivesTheExecutionOrderOfCreationSteps) {
    content.Write("Kitchen/Counter.json", R"({ "name": "Counter",
        "components": [ { "type": "Toaster" }, { "type": "Blender" } ] })");
    // Toaster keeps the default order throughout and stands first in the template. At -10 Blender
    // overtakes it, at 0 the two tie and the template decides, and at 10 Blender comes second
    // either way.
    for (const int blenderOrder : {-10, 0, 10}) {
        SCOPED_TRACE(blenderOrder);
        ComponentRegistry::Register<Blender>("Blender", blenderOrder);
        ComponentRegistry::Register<Toaster>("Toaster");
        EXPECT_EQ(ComponentRegistry::Find("Blender")->executionOrder, blenderOrder);
        EXPECT_EQ(ExecutionOrder::Of(typeid(Blender)), blenderOrder);
        auto tpl = Resources::LoadTemplate("Kitchen/Counter");
        ASSERT_TRUE(tpl);
        AwakeOrder().clear();
        Instantiate(*tpl, nullptr);
        const std::vector<std::string> expected =
            blenderOrder < 0 ? std::vector<std::string>{"Blender", "Toaster"} : std::vector<std::string>{"Toaster", "Blender"};
        EXPECT_EQ(AwakeOrder(), expected) << "lower orders first, equal orders in template order";
    }
    // Capturing starts after the loop, so the changes of order made there are not counted. The
    // loop ends at 10, which is the "was 10" expected below.
    LogCapture capture;
    ComponentRegistry::Register<Blender>("Blender", 5);
    EXPECT_EQ(ExecutionOrder::Of(typeid(Blender)), 5) << "registering again replaces the order";
    EXPECT_EQ(capture.Count("component type Blender registered again with execution order 5 (was 10"), 1u)
        << "two registrations that disagree are told";
    ComponentRegistry::Register<Blender>("Blender", 5);
    EXPECT_EQ(capture.Lines().size(), 1u) << "the same registration again is quiet";
    // Puts Blender back to the default order, since the registration lasts beyond this test. It
    // comes after the line count, so anything it logs does not matter.
    ComponentRegistry::Register<Blender>("Blender");
}

// The key "burners" matches neither "_burners" nor "burnerCount". One unknown field is enough to
// reject the whole template, so a misspelt key cannot slip by and leave a default in place.
TEST_F(ResourcesTest, FieldKeysAreMemberNamesUnlessGivenOtherwise) {
    content.Write("Kitchen/Small.json", R"({ "name": "Small",
        "components": [ { "type": "Stove", "fields": { "burnerCount": 2 } } ] })");
    content.Write("Kitchen/Odd.json", R"({ "name": "Odd",
        "components": [ { "type": "Stove", "fields": { "burners": 2 } } ] })");
    auto small = Resources::LoadTemplate("Kitchen/Small");
    ASSERT_TRUE(small);
    EXPECT_EQ(Instantiate(*small, nullptr)->GetComponent<Stove>()->_burners, 2);
    LogCapture capture;
    EXPECT_EQ(Resources::LoadTemplate("Kitchen/Odd"), nullptr) << "a key is the member's name, underscore included";
    EXPECT_TRUE(capture.Contains("/components/0/fields/burners: unknown field of Stove")) << capture.Lines().front();
}

// A path that is well formed but has no file is an ordinary answer, null with nothing logged.
// Callers that need the content have to check the result themselves.
TEST_F(ResourcesTest, MissingResourcesAreQuietlyNull) {
    LogCapture capture;
    EXPECT_EQ(Resources::Load<Recipe>("Food/Nothing"), nullptr);
    EXPECT_EQ(Resources::LoadTemplate("Main/Nothing"), nullptr);
    EXPECT_TRUE(capture.Lines().empty());
}

TEST_F(ResourcesTest, PathsCannotLeaveTheContentFolder) {
    // A file is put at the place "../outside" leads to, so a null for that path means it was
    // refused and not merely that nothing was there.
    content.Write("../outside.json", R"({ "type": "Recipe" })");
    LogCapture capture;
    // Covers climbing out at the start and in the middle, an absolute path, a doubled slash, a
    // drive letter and a backslash. "Food/../../outside" goes down one folder and up two, which
    // ends above the root.
    for (const char* path : {"../outside", "/etc/passwd", "Food/../../outside", "", "Food//Soup", "C:/x", "a\\b"}) {
        EXPECT_FALSE(Resources::IsValidPath(path)) << path;
        EXPECT_EQ(Resources::Load<Recipe>(path), nullptr) << path;
    }
    EXPECT_TRUE(Resources::IsValidPath("Scriptables/Leagues/League_0"));
    EXPECT_TRUE(capture.Contains("not a valid resource path"));
}

// The files are written out of order, so the sorted result cannot come from the order of creation.
// Subfolders are searched too: Zest lies in b, and since capitals sort before small letters in
// byte order, "b/Zest" follows "Cake".
TEST_F(ResourcesTest, FoldersLoadInSortedOrder) {
    content.Write("Food/b/Zest.json", R"({ "type": "Recipe", "fields": { "_title": "Zest" } })");
    content.Write("Food/Apple.json", R"({ "type": "Recipe", "fields": { "_title": "Apple" } })");
    content.Write("Food/Cake.json", R"({ "type": "Recipe", "fields": { "_title": "Cake" } })");
    content.Write("Food/PanOnly.json", R"({ "name": "PanOnly" })");
    LogCapture capture;
    std::vector<std::string> titles;
    for (const auto& r : Resources::LoadAll<Recipe>("Food/")) titles.push_back(r->_title);
    EXPECT_EQ(titles, (std::vector<std::string>{"Apple", "Cake", "Zest"}));
    EXPECT_TRUE(capture.Lines().empty()) << "a template among assets is skipped quietly";
}

// One template with a child written in place and another taken from a second template. References
// are followed from the template's root: the Pan sits on Top, yet it names its grandchild of the
// root as "Top/Handle" and finds "#Stove" on the root itself.
TEST_F(ResourcesTest, TemplatesInstantiateWithReferencesSetBeforeAwake) {
    content.Write("Food/Soup.json", R"({ "type": "Recipe", "fields": { "_title": "Soup" } })");
    content.Write("Kitchen/Spark.json", R"({ "name": "Spark" })");
    content.Write("Kitchen/Stove.json", R"({
        "name": "Stove", "tag": "Appliance", "layer": "Oven",
        "transform": { "position": [1, 2, 3], "rotation": [0, 90, 0] },
        "components": [ { "type": "Stove", "fields": { "_burners": 6 } } ],
        "children": [
          { "name": "Top", "components": [ { "type": "Pan", "fields": {
              "_size": 2.5, "_hot": true, "_colour": "#FF8000", "_offset": [0, 1, 0],
              "_partner": { "ref": "#Stove" }, "_handle": { "ref": "Top/Handle" },
              "_recipe": { "asset": "Food/Soup" }, "_spawn": { "asset": "Kitchen/Spark" } } } ],
            "children": [ { "name": "Handle", "active": false } ] },
          { "template": "Kitchen/Spark", "name": "Spark2", "transform": { "position": [0, 5, 0] } }
        ] })");
    auto tpl = Resources::LoadTemplate("Kitchen/Stove");
    ASSERT_TRUE(tpl);
    GameObject* parent = world.CreateObject("parent");
    parent->GetTransform().SetPosition({10, 0, 0});
    GameObject* stove = Instantiate(*tpl, parent);
    ASSERT_TRUE(stove);
    EXPECT_EQ(stove->Parent(), parent);
    EXPECT_EQ(stove->Tag(), "Appliance");
    EXPECT_EQ(stove->Layer(), OVEN_LAYER);
    // The template's position is local to the parent, so 10 + 1 = 11 in the world.
    EXPECT_NEAR(stove->GetTransform().Position().x, 11.0f, 1e-5f);
    EXPECT_EQ(stove->GetComponent<Stove>()->_burners, 6);

    auto* pan = stove->Find("Top")->GetComponent<Pan>();
    ASSERT_TRUE(pan);
    EXPECT_FLOAT_EQ(pan->_size, 2.5f);
    EXPECT_TRUE(pan->_hot);
    // Hex 80 is 128, so green is 128 / 255, about 0.502. Six digits carry no alpha, which then
    // comes out as 1.
    EXPECT_NEAR(pan->_colour.g, 128.0f / 255.0f, 1e-6f);
    EXPECT_FLOAT_EQ(pan->_colour.a, 1.0f);
    EXPECT_EQ(pan->_partner.Get(), stove->GetComponent<Stove>());
    // Proves the order of work: references are filled in before Awake runs, so a component may use
    // its partner there.
    EXPECT_TRUE(pan->awokeWithPartner);
    EXPECT_EQ(pan->_handle.Get(), stove->Find("Top/Handle"));
    // An object that starts inactive can still be found and referred to.
    EXPECT_FALSE(pan->_handle->ActiveSelf());
    EXPECT_EQ(pan->_recipe->_title, "Soup");
    // Links and direct loads share one template per path, so comparing the pointers is enough.
    EXPECT_EQ(pan->_spawn, Resources::LoadTemplate("Kitchen/Spark"));
    GameObject* spark = stove->Find("Spark2");
    ASSERT_TRUE(spark);
    // The nesting template's own name and transform apply to the child, so Spark arrives as Spark2
    // at height 5.
    EXPECT_FLOAT_EQ(spark->GetTransform().LocalPosition().y, 5.0f);

    // References are resolved anew for each instance. Had the template kept resolved pointers, the
    // second Pan would point at the first Stove.
    GameObject* second = Instantiate(*tpl, parent);
    EXPECT_NE(second->Find("Top")->GetComponent<Pan>()->_partner.Get(), pan->_partner.Get())
        << "each instance refers to its own objects";
}

// One broken template, with the JSON pointer and a piece of the message that its error must
// contain.
struct BadCase {
    const char* name;
    const char* json;
    const char* pointer;
    const char* message;
};

void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }

// ResourcesTest is already a GoogleTest fixture, so only the parameter interface is added;
// TestWithParam would bring in the Test base a second time.
class MalformedTemplate : public ResourcesTest, public ::testing::WithParamInterface<BadCase> {};

TEST_P(MalformedTemplate, IsRejectedWithFileFieldAndExpectation) {
    const BadCase& c = GetParam();
    content.Write("Bad/Case.json", c.json);
    // The TemplateAsAsset case links to this file. It has to exist, or the error would be about a
    // missing asset and not about its kind.
    content.Write("Food/Soup.json", R"({ "type": "Recipe" })");
    LogCapture capture;
    EXPECT_EQ(Resources::LoadTemplate("Bad/Case"), nullptr);
    ASSERT_FALSE(capture.Lines().empty());
    // Only the first logged line is checked, so a new case should hold a single mistake, or have
    // the expected one reported first.
    const std::string& line = capture.Lines().front();
    EXPECT_NE(line.find("Bad/Case.json"), std::string::npos) << line;
    EXPECT_NE(line.find(c.pointer), std::string::npos) << line;
    EXPECT_NE(line.find(c.message), std::string::npos) << line;
}

// Pointers go to the narrowest place that exists: a wrong type is reported at its value, but a
// component with no type at all only at "/components/0". SelfNesting names Bad/Case, the file each
// case is written to, so the template contains itself. RefToWrongType finds a real component, but
// a Pan where a Stove is wanted.
INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedTemplate,
    ::testing::Values(
        BadCase{"NotJson", R"({ "name": )", "", "not valid JSON at line 1"},
        BadCase{"NotAnObject", R"([1, 2])", "", "expected an object"},
        BadCase{"UnknownType", R"({ "components": [ { "type": "Kettle" } ] })", "/components/0/type", "unknown component type"},
        BadCase{"NoType", R"({ "components": [ { "fields": {} } ] })", "/components/0", "needs a \"type\""},
        BadCase{"WrongFieldType", R"({ "components": [ { "type": "Pan", "fields": { "_size": "big" } } ] })",
                "/components/0/fields/_size", "expected a number, found a string \"big\""},
        BadCase{"UnknownField", R"({ "components": [ { "type": "Pan", "fields": { "_weight": 3 } } ] })",
                "/components/0/fields/_weight", "unknown field of Pan"},
        BadCase{"ShortVector", R"({ "components": [ { "type": "Pan", "fields": { "_offset": [1, 2] } } ] })",
                "/components/0/fields/_offset", "expected an array of 3 numbers"},
        BadCase{"BadColour", R"({ "components": [ { "type": "Pan", "fields": { "_colour": "#12" } } ] })",
                "/components/0/fields/_colour", "expected a colour"},
        BadCase{"RefToNowhere", R"({ "components": [ { "type": "Pan", "fields": { "_handle": { "ref": "Lid" } } } ] })",
                "/components/0/fields/_handle", "no object \"Lid\""},
        BadCase{"RefToWrongType", R"({ "components": [ { "type": "Pan", "fields": { "_partner": { "ref": "#Pan" } } } ] })",
                "/components/0/fields/_partner", "not a component of the expected type"},
        BadCase{"MissingAsset", R"({ "components": [ { "type": "Pan", "fields": { "_recipe": { "asset": "Food/Pie" } } } ] })",
                "/components/0/fields/_recipe", "no asset \"Food/Pie\""},
        BadCase{"TemplateAsAsset", R"({ "components": [ { "type": "Pan", "fields": { "_spawn": { "asset": "Food/Soup" } } } ] })",
                "/components/0/fields/_spawn", "is a data asset, expected a template"},
        BadCase{"BadLayer", R"({ "layer": "Sky" })", "/layer", "unknown layer"},
        BadCase{"BadChild", R"({ "children": [ { "name": 5 } ] })", "/children/0/name", "expected a string"},
        BadCase{"UnknownKey", R"({ "colour": 1 })", "/colour", "unknown key"},
        BadCase{"SelfNesting", R"({ "children": [ { "template": "Bad/Case" } ] })", "/children/0/template", "refers back to itself"}),
    [](const auto& info) { return std::string(info.param.name); });

// Both mistakes must be logged, so reading goes on past the first bad field. The 2.5 lies within 1
// to 12 and is refused because it is not whole, not quietly cut to 2.
TEST_F(ResourcesTest, MalformedAssetsNameTheirField) {
    content.Write("Food/Bad.json", R"({ "type": "Recipe", "fields": { "_servings": 2.5, "_flavour": "Bitter" } })");
    LogCapture capture;
    EXPECT_EQ(Resources::Load<Recipe>("Food/Bad"), nullptr);
    EXPECT_TRUE(capture.Contains("Food/Bad.json: /fields/_servings: expected a whole number")) << capture.Lines().front();
    EXPECT_TRUE(capture.Contains("Food/Bad.json: /fields/_flavour: expected one of Plain, Spicy, Sweet"));
}

TEST_F(ResourcesTest, CheckAllListsEveryProblem) {
    content.Write("Food/Good.json", R"({ "type": "Recipe" })");
    content.Write("Food/Bad.json", R"({ "type": "Soup" })");
    content.Write("Kitchen/Broken.json", R"({ "components": [ { "type": "Pan", "fields": { "_size": false } } ] })");
    content.Write("Notes/readme.txt", "hello");
    size_t files = 0;
    const ContentErrors errors = Resources::CheckAll(&files);
    // The count takes in every file looked at, the good one and the text file included, which
    // makes four files and three errors.
    EXPECT_EQ(files, 4u);
    std::vector<std::string> texts;
    for (const auto& e : errors) texts.push_back(e.Text());
    // Stops the test here on a wrong count, since the lines below index the list. They also expect
    // the errors in path order: Food, Kitchen, Notes.
    ASSERT_EQ(texts.size(), 3u) << ::testing::PrintToString(texts);
    EXPECT_NE(texts[0].find("Food/Bad.json: /type: unknown data asset type"), std::string::npos) << texts[0];
    EXPECT_NE(texts[1].find("Kitchen/Broken.json: /components/0/fields/_size"), std::string::npos) << texts[1];
    EXPECT_NE(texts[2].find("Notes/readme.txt: unknown kind of content file"), std::string::npos) << texts[2];
}

namespace {

// Like BadCase, but holding the complete file as a std::string, because one case contains a NUL
// byte, where a C string would end, and others are built at run time.
struct BadFile {
    const char* name;
    std::string text; // the whole file, Bad/Case.json
    const char* pointer;
    const char* message;
};

void PrintTo(const BadFile& c, std::ostream* os) { *os << c.name; }

// Nested(2, "[", "1", "]") gives "[[1]]". The full size is reserved first, as the deepest case
// repeats its brackets 300000 times and would otherwise keep growing the string.
std::string Nested(size_t depth, const std::string& open, const std::string& inner, const std::string& close) {
    std::string out;
    out.reserve(depth * (open.size() + close.size()) + inner.size());
    for (size_t i = 0; i < depth; ++i) out += open;
    out += inner;
    for (size_t i = 0; i < depth; ++i) out += close;
    return out;
}

// Wraps the given text as the fields of a Recipe without escaping it, so a case can pass text that
// is not valid JSON: "_weight": Infinity goes in as written.
std::string Asset(const std::string& fields) { return R"({ "type": "Recipe", "fields": { )" + fields + " } }"; }

class MalformedFile : public ResourcesTest, public ::testing::WithParamInterface<BadFile> {};

} // namespace

// What `--check-content` lists for each kind of broken file: never a crash, always the file,
// the place and the reason.
TEST_P(MalformedFile, IsOneContentErrorWithThePlaceAndTheReason) {
    const BadFile& c = GetParam();
    content.Write("Bad/Case.json", c.text);
    const ContentErrors errors = Resources::CheckAll();
    // The broken file is the only one in the folder, so exactly one error is expected: a fault
    // must not set off further messages about the same file.
    ASSERT_EQ(errors.size(), 1u) << (errors.empty() ? std::string("no error") : errors.back().Text());
    EXPECT_EQ(errors[0].file, "Bad/Case.json");
    const std::string pointer = c.pointer;
    if (pointer.ends_with("/...")) { // deep nesting: where it starts, then an ellipsis
        // Cutting three characters takes off the dots and keeps the slash, so the path has to
        // begin with whole steps. The limit on its length shows that the path does not grow with
        // the depth of the nesting.
        EXPECT_TRUE(errors[0].jsonPath.starts_with(pointer.substr(0, pointer.size() - 3))) << errors[0].Text();
        EXPECT_TRUE(errors[0].jsonPath.ends_with("/...")) << errors[0].Text();
        EXPECT_LE(errors[0].jsonPath.size(), 130u);
    } else {
        EXPECT_EQ(errors[0].jsonPath, pointer) << errors[0].Text();
    }
    EXPECT_NE(errors[0].message.find(c.message), std::string::npos) << errors[0].Text();
    // The bad byte has to be described in words, since a raw NUL would cut the text short wherever
    // it is handled as a C string.
    EXPECT_EQ(errors[0].Text().find('\0'), std::string::npos);
    LogCapture capture;
    // The ordinary loading route gets the same file and has to refuse it as well, without crashing
    // on it.
    EXPECT_EQ(Resources::LoadTemplate("Bad/Case"), nullptr);
}

// Many cases sit just past a limit of one type. 1e400 is beyond a double, 1e39 fits a double but
// not a float, and 1e300 fits no int. 2147483647 does fit an int and fails only on the range 1 to
// 12. 4294967296 is 2 to the 32nd, which cut to 32 bits would become layer 0. The NUL case passes
// its length, 17, because the string would otherwise end at the NUL.
INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedFile,
    ::testing::Values(
        BadFile{"NumberTooLargeForADouble", Asset(R"("_servings": 1e400)"), "/fields/_servings",
                "number out of range (1e400 does not fit a double)"},
        BadFile{"NegativeNumberTooLargeInAList", Asset(R"("_curves": [ { "start": 1 }, { "end": -2e999 } ])"),
                "/fields/_curves/1/end", "number out of range"},
        BadFile{"NumberTooLargeInATransform", R"({ "transform": { "position": [0, 1e400, 0] } })", "/transform/position/1",
                "number out of range"},
        BadFile{"ArraysNestedVeryDeep", Asset(R"("_steps": )" + Nested(300000, "[", "", "]")),
                "/fields/_steps/0/0/0/0/0/0/0/0/0/0/...",
                "nested deeper than 256 arrays and objects"},
        BadFile{"ChildrenNestedVeryDeep", Nested(50000, R"({ "children": [ )", "{}", " ] }"),
                "/children/0/children/0/children/0/...",
                "nested deeper than 256 arrays and objects"},
        BadFile{"NaN", "{ \"name\": \"Pot\",\n  \"tag\": NaN }", "", "line 2, column 10: syntax error while parsing value - invalid literal; last read: '\"tag\": N'"},
        BadFile{"Infinity", Asset(R"("_weight": Infinity)"), "", "invalid literal"},
        BadFile{"Comment", "{ \"name\": \"Pot\" // the lid\n}", "", "line 1, column 17: syntax error while parsing object - invalid literal"},
        BadFile{"BadUtf8", "{ \"name\": \"Pot\xff\" }", "", "invalid string: ill-formed UTF-8 byte; last read: '\"Pot\\xff'"},
        BadFile{"LoneUtf16Surrogate", R"({ "name": "\ud800" })", "", "surrogate U+D800..U+DBFF must be followed by U+DC00..U+DFFF"},
        BadFile{"NulByteInText", std::string("{ \"name\": \"P\0t\" }", 17), "", "invalid string: control character U+0000 (NUL)"},
        BadFile{"KeyTwice", R"({ "name": "Pot", "name": "Pan" })", "/name", "the key \"name\" appears twice"},
        BadFile{"FloatFieldBeyondAFloat", R"({ "components": [ { "type": "Pan", "fields": { "_size": 1e39 } } ] })",
                "/components/0/fields/_size", "number out of range: the number 1e+39 does not fit a float"},
        BadFile{"VectorBeyondAFloat", R"({ "components": [ { "type": "Pan", "fields": { "_offset": [0, -1e39, 0] } } ] })",
                "/components/0/fields/_offset/1", "does not fit a float"},
        BadFile{"WholeNumberBeyondEveryInt", Asset(R"("_servings": 1e300)"), "/fields/_servings",
                "expected a whole number from 1 to 12"},
        BadFile{"WholeNumberBeyondItsRange", Asset(R"("_servings": 2147483647)"), "/fields/_servings",
                "expected a whole number from 1 to 12, found the number 2147483647"},
        BadFile{"ZeroWhereOneIsTheLeast", Asset(R"("_servings": 0)"), "/fields/_servings", "expected a whole number from 1 to 12"},
        BadFile{"NegativeCount", Asset(R"("_servings": -5)"), "/fields/_servings", "expected a whole number from 1 to 12"},
        BadFile{"FloatBeyondItsRange", Asset(R"("_weight": 50.5)"), "/fields/_weight",
                "expected a number from 0 to 50, found the number 50.5"},
        BadFile{"EmptyListThatNeedsOne", Asset(R"("_steps": [])"), "/fields/_steps", "expected at least one element"},
        BadFile{"EnumNumberThatWrapsOntoAMember", Asset(R"("_tray": 259)"), "/fields/_tray", "expected one of Small"},
        BadFile{"LayerNumberThatWrapsOntoALayer", R"({ "layer": 4294967296 })", "/layer", "expected a layer name or a number"}),
    [](const auto& info) { return std::string(info.param.name); });

// The other side of the range cases above: 12 servings, a weight of 0 and a single step are the
// outermost values allowed, so the limits are inclusive. The tray is given as the number 3, which
// is its member's value.
TEST_F(ResourcesTest, RangesAcceptTheirEnds) {
    content.Write("Food/Edges.json", Asset(R"("_servings": 12, "_weight": 0, "_steps": [5], "_tray": 3)"));
    LogCapture capture;
    auto edges = Resources::Load<Recipe>("Food/Edges");
    ASSERT_TRUE(edges) << ::testing::PrintToString(capture.Lines());
    EXPECT_EQ(edges->_servings, 12);
    EXPECT_FLOAT_EQ(edges->_weight, 0.0f);
    EXPECT_EQ(edges->_tray, Tray::Small);
}

TEST_F(ResourcesTest, LongChainsOfNestedTemplatesStopWithAMessage) {
    // Each file nests the next, T0 holding T1 and so on to T39, which holds T40. The raw string
    // breaks off after "Chain/T" so that the number can be put in.
    for (int i = 0; i < 40; ++i)
        content.Write("Chain/T" + std::to_string(i) + ".json",
                      R"({ "children": [ { "template": "Chain/T)" + std::to_string(i + 1) + R"(" } ] })");
    content.Write("Chain/T40.json", R"({ "name": "End" })");
    LogCapture capture;
    EXPECT_EQ(Resources::LoadTemplate("Chain/T0"), nullptr);
    EXPECT_TRUE(capture.Contains("is reached through more than 16 assets and templates")) << capture.Lines().front();
    // From T30 to T40 is 11 templates, under the limit of 16, while T0 would need 41. What counts
    // is the length of the chain being loaded and not how many files exist.
    EXPECT_TRUE(Resources::LoadTemplate("Chain/T30")) << "a shorter chain still loads";
}

TEST_F(ResourcesTest, RequiredContentIsReportedWhenMissingOrOfTheWrongKind) {
    // Requirements are only noted here and checked in CheckRequired, so they may be stated before
    // the files are written. The last argument says what the content is for and comes back in
    // brackets in the message.
    Resources::RequireTemplate("Kitchen/Stove", "the kitchen");
    Resources::RequireAsset<Recipe>("Food/Soup", "the first course");
    Resources::RequireAsset<Recipe>("Food/Bread", "the side");
    content.Write("Food/Soup.json", R"({ "name": "NotARecipe" })");
    content.Write("Food/Bread.json", Asset(R"("_title": "Bread")"));
    // Only this test's requirements: the game's own ones are there too once its types are registered.
    std::vector<std::string> texts;
    for (const auto& e : Resources::CheckRequired())
        if (e.Text().starts_with("Kitchen/") || e.Text().starts_with("Food/")) texts.push_back(e.Text());
    // Bread exists as a Recipe and so is not listed. Soup has a file, but a template, which gets a
    // different message from a missing one. The errors follow the order of the requirements, with
    // Kitchen ahead of Food.
    EXPECT_EQ(texts, (std::vector<std::string>{
                         "Kitchen/Stove.json: is missing: the game needs it as a template (the kitchen)",
                         "Food/Soup.json: is not a Recipe asset, which the game needs here (the first course)"}));
}
