#include "engine/assets/AssetReader.h"
#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/core/Behaviour.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace engine;

namespace {

enum class Mode { Walk, Run, Swim };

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
    struct Drop {
        std::string item;
        int amount = 0;
        void Read(AssetReader& in) {
            in.Field("item", item);
            in.Field("amount", amount);
        }
    };
    std::vector<Drop> drops;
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

struct Other : DataAsset {};

class Assets : public hunt::test::EngineFixture {
protected:
    void SetUp() override { engine().assets().SetRoot(dataFolder_.path() / "assets"); }
    void WriteFile(const std::string& name, const std::string& text) {
        std::filesystem::create_directories(dataFolder_.path() / "assets" / "sub");
        std::ofstream(dataFolder_.path() / "assets" / "sub" / (name + ".json")) << text;
    }
};

} // namespace

template <>
struct engine::EnumNames<Mode> {
    static constexpr bool defined = true;
    static std::vector<std::pair<std::string_view, int>> entries() { return {{"Walk", 0}, {"Run", 1}, {"Swim", 2}}; }
};

TEST_F(Assets, LoadsOnceFromFileWithReferencesRecordsAndEnums) {
    WriteFile("Wolf", R"({"displayName": "Wolf", "targets": 3, "speed": 4, "hostile": true, "mode": "Run",
        "spawn": [1, 2, 3], "tint": "#FF000080", "prey": "Deer", "counts": [1, 2],
        "drops": [{"item": "pelt", "amount": 2}]})");
    WriteFile("Deer", R"({"displayName": "Deer", "prey": "Wolf", "mode": 2})");
    auto* wolf = Resources::Load<Animal>("Wolf");
    ASSERT_NE(wolf, nullptr);
    EXPECT_EQ(wolf->name(), "Wolf");
    EXPECT_EQ(wolf->targets, 3);
    EXPECT_FLOAT_EQ(wolf->speed, 4.0f);
    EXPECT_TRUE(wolf->hostile);
    EXPECT_EQ(wolf->mode, Mode::Run);
    EXPECT_TRUE(wolf->spawn == Vector3(1, 2, 3));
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
    EXPECT_GE(log_.Count(LogLevel::Error, "Odd.json"), 4);
}

TEST_F(Assets, BrokenJsonGivesADefaultAssetAndMissingOnesGiveNone) {
    WriteFile("Broken", R"({"targets": 3,)");
    auto* broken = Resources::Load<Animal>("Broken");
    ASSERT_NE(broken, nullptr);
    EXPECT_EQ(broken->targets, 0);
    EXPECT_EQ(Resources::Load<Animal>("Ghost"), nullptr);
    EXPECT_GE(log_.Count(LogLevel::Error, "Ghost"), 1);
}

TEST_F(Assets, ClassNamesInFilesAndInMemoryAssets) {
    Resources::RegisterType<Animal>("Animal");
    Resources::RegisterType<Other>("Other");
    Resources::AddJson("Bear", {{"class", "Animal"}, {"targets", 2}});
    Resources::AddJson("Thing", {{"class", "Other"}});
    auto* bear = dynamic_cast<Animal*>(Resources::Load("Bear"));
    ASSERT_NE(bear, nullptr);
    EXPECT_EQ(bear->targets, 2);
    EXPECT_EQ(Resources::Load<Animal>("Thing"), nullptr) << "a file's class must fit the request";
}

TEST_F(Assets, PrefabsBuildWholeBeforeAwakeAndCopiesRebuildThePrefab) {
    struct Part : Behaviour {
        bool sawSibling = false;
        void Awake() override { sawSibling = transform()->parent() && transform()->parent()->childCount() == 2; }
    };
    Prefabs::Register("Rig", [] {
        auto* root = GameObject::Create("Rig");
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
    EXPECT_EQ(placed->name(), "Rig");
}
