/*
 * Loads data assets from JSON and checks what arrives in their fields, what is logged and which
 * instance is returned. SetUp points the asset root at a folder in the fixture's data folder,
 * WriteFile or AddJson supplies the JSON, and Resources::Load creates the asset and fills it
 * through its Read, one Field call per member. A rejected value leaves the member's initializer in
 * place and puts a message in log_, so most checks pair a default with a log count. The last test
 * covers prefabs, which are built by registered functions instead of being read from files.
 */
#include "engine/assets/AssetReader.h"
#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/core/Behaviour.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <limits>
#include <string>

using namespace engine;

namespace {

enum class Mode { Walk, Run, Swim };

// The initializers double as the defaults that remain when a field is absent or rejected.
struct Animal : DataAsset {
    std::string displayName;
    int targets = 0;
    float speed = 1.5f;
    bool hostile = false;
    Mode mode = Mode::Walk;
    Vector3 spawn;
    Color tint = Color::white;
    Ref<Animal> prey;
    std::vector<int> counts;
    // A plain record without a base class: having its own Read is enough for it to be an element
    // of an array field.
    struct Drop {
        std::string item;
        int amount = 0;
        void Read(AssetReader& in) {
            in.Field("item", item);
            in.Field("amount", amount);
        }
    };
    std::vector<Drop> drops;
    // Counts OnEnable calls and is not read from the file, so it shows how often the asset was
    // brought up.
    int enabledCalls = 0;
    void Read(AssetReader& in) override {
        in.Field("displayName", displayName);
        in.Field("targets", targets);
        in.Field("speed", speed);
        in.Field("hostile", hostile);
        in.Field("mode", mode);
        in.Field("spawn", spawn);
        in.Field("tint", tint);
        in.Field("prey", prey);
        in.Field("counts", counts);
        in.Field("drops", drops);
    }
    void OnEnable() override { ++enabledCalls; }
};

// Exists to be a registered class that does not fit a request for Animal.
struct Other : DataAsset {};

class Assets : public hunt::test::EngineFixture {
protected:
    void SetUp() override { engine().assets().SetRoot(dataFolder_.path() / "assets"); }
    // Files go into a subfolder while tests load them by bare name, so the lookup has to search
    // below the root. The temporary stream closes at the end of the statement, which puts the text
    // on disk before a following Load.
    void WriteFile(const std::string& name, const std::string& text) {
        std::filesystem::create_directories(dataFolder_.path() / "assets" / "sub");
        std::ofstream(dataFolder_.path() / "assets" / "sub" / (name + ".json")) << text;
    }
};

} // namespace

// Sits outside the unnamed namespace because a specialization must be declared in a namespace that
// encloses the template. The numbers must match the enumerators, as files may give a mode by name
// or by number.
template <>
struct engine::EnumNames<Mode> {
    static constexpr bool defined = true;
    static std::vector<std::pair<std::string_view, int>> entries() {
        return {{"Walk", 0}, {"Run", 1}, {"Swim", 2}};
    }
};

TEST_F(Assets, LoadsOnceFromFileWithReferencesRecordsAndEnums) {
    WriteFile("Wolf", R"({"displayName": "Wolf", "targets": 3, "speed": 4, "hostile": true, "mode": "Run",
        "spawn": [1, 2, 3], "tint": "#FF000080", "prey": "Deer", "counts": [1, 2],
        "drops": [{"item": "pelt", "amount": 2}]})");
    // Deer names Wolf back, so loading must cope with a cycle, and its mode 2 is Swim given by
    // number.
    WriteFile("Deer", R"({"displayName": "Deer", "prey": "Wolf", "mode": 2})");
    auto* wolf = Resources::Load<Animal>("Wolf");
    ASSERT_NE(wolf, nullptr);
    EXPECT_EQ(wolf->name(), "Wolf");
    EXPECT_EQ(wolf->targets, 3);
    EXPECT_FLOAT_EQ(wolf->speed, 4.0f);
    EXPECT_TRUE(wolf->hostile);
    EXPECT_EQ(wolf->mode, Mode::Run);
    EXPECT_TRUE(wolf->spawn == Vector3(1, 2, 3));
    // The last hex pair is alpha: 0x80 is 128, hence 128/255, about 0.502.
    EXPECT_NEAR(wolf->tint.a, 128.0f / 255.0f, 1e-6);
    ASSERT_TRUE(wolf->prey);
    EXPECT_EQ(wolf->prey->mode, Mode::Swim);
    EXPECT_TRUE(wolf->prey->prey == wolf) << "assets may name each other";
    EXPECT_EQ(wolf->counts, (std::vector<int>{1, 2}));
    ASSERT_EQ(wolf->drops.size(), 1u);
    EXPECT_EQ(wolf->drops[0].amount, 2);
    wolf->targets = 0; // run state stays in the one instance
    EXPECT_EQ(Resources::Load<Animal>("Wolf"), wolf);
    EXPECT_EQ(wolf->targets, 0);
    // Still one, after two loads and a reference from Deer.
    EXPECT_EQ(wolf->enabledCalls, 1);
}

TEST_F(Assets, BadFieldsAreLoggedWithFileAndFieldAndKeepDefaults) {
    WriteFile("Odd", R"({"targets": "many", "speed": 2.5, "hostile": 1, "mode": "Fly", "counts": [1, "x"]})");
    auto* odd = Resources::Load<Animal>("Odd");
    ASSERT_NE(odd, nullptr);
    EXPECT_EQ(odd->targets, 0);
    EXPECT_FLOAT_EQ(odd->speed, 2.5f);
    EXPECT_FALSE(odd->hostile);
    EXPECT_EQ(odd->mode, Mode::Walk);
    EXPECT_GE(log_.Count(LogLevel::Error, "'targets'"), 1);
    // Four of the five fields are wrong: targets, hostile (a number is not taken as a bool), mode
    // and counts. Only speed is read.
    EXPECT_GE(log_.Count(LogLevel::Error, "Odd.json"), 4);
}

// Numbers out of a field's type range, too large to hold at all, or outside what the field means,
// each named with the file and field; the field keeps its default and the rest of the file loads.
struct Tuned : DataAsset {
    // Numeric defaults are nonzero and mode starts at Run, so a read that zeroes, wraps or clamps
    // a value can be told from one that leaves the member alone.
    int count = 3;
    int level = 2;
    short small = 4;
    unsigned char byte = 5;
    float range = 6.0f;
    Mode mode = Mode::Run;
    Vector3 offset{1, 2, 3};
    Color tint = Color::white;
    Prefab rig;
    std::string label;
    void Read(AssetReader& in) override {
        // Both limits are inclusive: 99 is read and 100 is refused.
        in.Field("count", count, 0, 99);
        in.Field("level", level);
        in.Field("small", small);
        in.Field("byte", byte);
        in.Field("range", range, 0.0f, 100.0f);
        in.Field("mode", mode);
        in.Field("offset", offset);
        in.Field("tint", tint);
        in.Field("rig", rig);
        in.Field("label", label);
    }
};

TEST_F(Assets, NumbersOutOfRangeAreNamedWithFileAndFieldAndKeepTheirDefaults) {
    struct Case {
        const char* field;
        const char* value;
    };
    // Values are kept as text because some fit no built-in number: 1e400 overflows a double and
    // 18446744073709551616 is 2^64. Others would narrow into something plausible: 4294967296 is
    // 2^32, which cut to 32 bits is 0, or Walk, and 256 in a byte becomes 0.
    const Case cases[] = {
        {"count", "-1"},
        {"count", "1e12"},
        {"count", "100"},
        {"count", "2.5"},
        {"level", "1e12"},
        {"level", "2147483648"},
        {"level", "-9223372036854775809"},
        {"level", "1e400"},
        {"level", "18446744073709551616"},
        {"small", "40000"},
        {"byte", "-1"},
        {"byte", "256"},
        {"range", "1e39"},
        {"range", "-0.5"},
        {"range", "1e400"},
        {"mode", "4294967296"},
        {"offset", "[1, 1e39, 0]"},
        {"offset", "{\"y\": -1e300}"},
        {"tint", "[1, 1, 1e40]"},
    };
    // The folder is indexed once, so every file is there before the first load.
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        // The first case becomes {"count": -1, "label": "read"}. Tuned::Read takes label last, so
        // finding it filled proves that reading went on past the bad field.
        WriteFile("Tuned" + std::to_string(i),
                  std::string("{\"") + cases[i].field + "\": " + cases[i].value + ", \"label\": \"read\"}");
    }
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " = " + c.value);
        // n must count in step with the index used when writing, so that Tuned0 belongs to the
        // first case.
        std::string name = "Tuned" + std::to_string(n++);
        // Cleared for each case, so the exact count of one below covers this file alone.
        log_.Clear();
        auto* tuned = Resources::Load<Tuned>(name);
        ASSERT_NE(tuned, nullptr);
        EXPECT_EQ(tuned->label, "read") << "the rest of the file loads";
        EXPECT_EQ(tuned->count, 3);
        EXPECT_EQ(tuned->level, 2);
        EXPECT_EQ(tuned->small, 4);
        EXPECT_EQ(tuned->byte, 5);
        EXPECT_EQ(tuned->range, 6.0f);
        EXPECT_EQ(tuned->mode, Mode::Run);
        // One bad component rejects the whole vector; [1, 1e39, 0] must not leave a z of 0 behind.
        EXPECT_EQ(tuned->offset, (Vector3{1, 2, 3}));
        EXPECT_EQ(tuned->tint, Color::white);
        EXPECT_EQ(log_.Count(LogLevel::Error, name + ".json: field '" + c.field + "'"), 1);
    }
}

TEST_F(Assets, NumbersAtTheEdgesOfTheirRangesAreRead) {
    // Each number sits on or just inside a limit: -2147483648 and -32768 are the lowest int and
    // short, 255 the highest byte, and 3.4e38 is slightly below the largest float.
    WriteFile("Edges", R"({"count": 99, "level": -2147483648, "small": -32768, "byte": 255, "range": 100,
                          "mode": 0, "offset": [-3.4e38, 0, 3.4e38], "label": "ok"})");
    auto* tuned = Resources::Load<Tuned>("Edges");
    ASSERT_NE(tuned, nullptr);
    EXPECT_EQ(tuned->count, 99);
    EXPECT_EQ(tuned->level, std::numeric_limits<int>::min());
    EXPECT_EQ(tuned->small, -32768);
    EXPECT_EQ(tuned->byte, 255);
    EXPECT_EQ(tuned->range, 100.0f);
    EXPECT_EQ(tuned->mode, Mode::Walk);
    EXPECT_FLOAT_EQ(tuned->offset.z, 3.4e38f);
    EXPECT_EQ(log_.Count(LogLevel::Error), 0);
}

TEST_F(Assets, AMissingPrefabIsNamedWithTheFileAndFieldThatNameIt) {
    WriteFile("Rigged", R"({"rig": "NoSuchRig"})");
    auto* tuned = Resources::Load<Tuned>("Rigged");
    ASSERT_NE(tuned, nullptr);
    EXPECT_FALSE(tuned->rig.valid());
    EXPECT_EQ(Object::Instantiate(tuned->rig), nullptr);
    // Exactly one: instantiating the invalid prefab above returns null without repeating this
    // message.
    EXPECT_EQ(log_.Count(LogLevel::Error, "Rigged.json: field 'rig': no prefab called 'NoSuchRig'"), 1);
}

TEST_F(Assets, AnUnknownClassIsNamedWithItsFile) {
    Resources::RegisterType<Animal>("Animal");
    WriteFile("Mystery", R"({"class": "Animul", "targets": 2})");
    WriteFile("Plain", R"({"class": "Tuned", "label": "plain"})");
    auto* mystery = Resources::Load<Animal>("Mystery");
    ASSERT_NE(mystery, nullptr);
    // An unknown class falls back to the requested type, and the other fields are still read.
    EXPECT_EQ(mystery->targets, 2);
    EXPECT_EQ(log_.Count(LogLevel::Error, "Mystery.json: field 'class': unknown class 'Animul'"), 1);
    // A file may name the class it is read as without that class being registered.
    log_.Clear();
    EXPECT_EQ(Resources::Load<Tuned>("Plain")->label, "plain");
    EXPECT_EQ(log_.Count(LogLevel::Error), 0);
}

TEST_F(Assets, BrokenJsonGivesADefaultAssetAndMissingOnesGiveNone) {
    WriteFile("Broken", R"({"targets": 3,)");
    auto* broken = Resources::Load<Animal>("Broken");
    ASSERT_NE(broken, nullptr);
    // Although 3 stands before the point where the text breaks off, nothing from a file that fails
    // to parse is used.
    EXPECT_EQ(broken->targets, 0);
    EXPECT_EQ(Resources::Load<Animal>("Ghost"), nullptr);
    EXPECT_GE(log_.Count(LogLevel::Error, "Ghost"), 1);
}

TEST_F(Assets, ClassNamesInFilesAndInMemoryAssets) {
    Resources::RegisterType<Animal>("Animal");
    Resources::RegisterType<Other>("Other");
    Resources::AddJson("Bear", {{"class", "Animal"}, {"targets", 2}});
    Resources::AddJson("Thing", {{"class", "Other"}});
    // Load without a type has only the "class" entry to go by, so Animal must be registered first.
    auto* bear = dynamic_cast<Animal*>(Resources::Load("Bear"));
    ASSERT_NE(bear, nullptr);
    EXPECT_EQ(bear->targets, 2);
    EXPECT_EQ(Resources::Load<Animal>("Thing"), nullptr) << "a file's class must fit the request";
}

TEST_F(Assets, PrefabsBuildWholeBeforeAwakeAndCopiesRebuildThePrefab) {
    struct Part : Behaviour {
        bool sawSibling = false;
        void Awake() override {
            // Awake records how many children the parent has at that moment.
            sawSibling = transform()->parent() && transform()->parent()->childCount() == 2;
        }
    };
    Prefabs::Register("Rig", [] {
        auto* root = GameObject::Create("Rig");
        // Part is added before Camera exists. If Awake ran right here, it would count one child
        // and sawSibling would stay false, so it has to wait until the builder has returned the
        // whole rig.
        GameObject::Create("Gun", root->transform())->AddComponent<Part>();
        GameObject::Create("Camera", root->transform());
        return root;
    });
    auto* rig = Object::Instantiate(Prefab("Rig"), Vector3(0, 1.5f, 0), Quaternion::identity);
    ASSERT_NE(rig, nullptr);
    EXPECT_EQ(rig->name(), "Rig(Clone)");
    EXPECT_TRUE(rig->GetComponentInChildren<Part>()->sawSibling);
    EXPECT_TRUE(rig->transform()->position() == Vector3(0, 1.5f, 0));
    auto* copy = Object::Instantiate(rig);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->transform()->childCount(), 2);
    EXPECT_EQ(Object::Instantiate(Prefab("Nope")), nullptr);
    auto* placed = Prefabs::Spawn("Rig");
    // Spawn keeps the plain name, whereas Instantiate adds "(Clone)".
    EXPECT_EQ(placed->name(), "Rig");
}
