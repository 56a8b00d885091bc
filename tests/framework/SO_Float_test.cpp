/*
 * Exercises the typed value assets through the cycle of changing, saving, resetting and loading.
 * Probe assets with fresh names have nothing stored, so loading them reveals the fallback of each
 * kind, while the Music and Sensitivity assets come from the project's resources. The asset's name
 * links memory to the save store, which is why two assets with one name read the same number.
 */
#include "engine/assets/Resources.h"
#include "engine/storage/SaveGame.h"
#include "framework/SO_Bool.h"
#include "framework/SO_Float.h"
#include "framework/SO_Int.h"
#include "framework/SO_String.h"
#include "framework/SO_Value.h"
#include "tests/framework/FrameworkFixture.h"

#include <memory>

namespace {

using namespace KorvelScripts;

using TypedValueTest = hunt::test::FrameworkFixture;

TEST_F(TypedValueTest, ChangeValueKeepsTheFloatInItsRange) {
    SO_Float& music = *engine::Resources::Load<SO_Float>("Music");
    struct Case {
        float asked;
        float kept;
    };
    // The first two requests lie beyond the limits and end on them; -12.5 lies between and is kept
    // exactly.
    for (Case c : {Case{-100.0f, music.ValueRange.MinLimit}, Case{12.0f, music.ValueRange.MaxLimit},
                   Case{-12.5f, -12.5f}}) {
        music.ChangeValue(c.asked);
        EXPECT_FLOAT_EQ(music.Value, c.kept) << c.asked;
    }
}

TEST_F(TypedValueTest, NeverSavedValuesLoadTheirKindsDefault) {
    auto* f = engine::Resources::Add("Probe_Float", std::make_unique<SO_Float>());
    f->startValue = -7.0f;
    f->Value = 3.0f;
    f->FncLoadData();
    EXPECT_FLOAT_EQ(f->Value, -7.0f);

    auto* i = engine::Resources::Add("Probe_Int", std::make_unique<SO_Int>());
    i->startValue = 5;
    i->Value = 9;
    i->FncLoadData();
    // An int without a stored value loads as 1 and ignores startValue; only the reset below brings
    // back 5. The float above does fall back to its startValue.
    EXPECT_EQ(i->Value, 1);
    i->FncResetData();
    EXPECT_EQ(i->Value, 5);

    auto* b = engine::Resources::Add("Probe_Bool", std::make_unique<SO_Bool>());
    b->Value = true;
    b->FncLoadData();
    EXPECT_FALSE(b->Value);

    auto* s = engine::Resources::Add("Probe_String", std::make_unique<SO_String>());
    s->Value = "left over";
    s->FncLoadData();
    EXPECT_EQ(s->Value, "");

    auto* v = engine::Resources::Add("Probe_Value", std::make_unique<SO_Value>());
    v->Value = 4.0f;
    v->FncLoadData();
    EXPECT_FLOAT_EQ(v->Value, 1.0f);
    v->Value = 4.0f;
    v->FncSaveData();
    // Reset puts 1 in memory but leaves the stored 4 alone, so the load that follows brings 4
    // back.
    v->FncResetData();
    EXPECT_FLOAT_EQ(v->Value, 1.0f);
    v->FncLoadData();
    EXPECT_FLOAT_EQ(v->Value, 4.0f);
}

TEST_F(TypedValueTest, ValuesAreSavedUnderTheAssetsName) {
    SO_Float& sensitivity = *engine::Resources::Load<SO_Float>("Sensitivity");
    sensitivity.Value = 2.25f;
    sensitivity.FncSaveData();
    EXPECT_FLOAT_EQ(engine::SaveGame::Load<float>("Sensitivity"), 2.25f);
    // Another asset that happens to share the name shares the stored value.
    auto* twin = engine::Resources::Add("Sensitivity_Copy", std::make_unique<SO_Float>());
    // The rename must come before the load, because the name picks the stored entry.
    twin->SetName("Sensitivity");
    twin->FncLoadData();
    EXPECT_FLOAT_EQ(twin->Value, 2.25f);
}

TEST_F(TypedValueTest, GeneralValueTellsItsKind) {
    SO_Value v;
    v.EnmValueType = EnumValueTypes::Int;
    EXPECT_TRUE(v.IsValueTypeInt());
    EXPECT_FALSE(v.IsValueTypeFloat());
    EXPECT_FALSE(v.IsValueTypeBool());
    EXPECT_FALSE(v.IsValueTypeString());
}

} // namespace
