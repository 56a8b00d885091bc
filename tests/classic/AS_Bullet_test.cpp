/*
 * Fires bullets through the physics world and checks what they do to the things in their way, then
 * checks how hit sounds follow the time scale. The fixture keeps one inactive template bullet: a
 * test adjusts it, places colliders along +z, and launches a bullet made from it. Results are read
 * from the flying bullet and from the health of the animals, so frames must run between firing and
 * checking.
 */
#include "ai/DamageManager.h"
#include "classic/AS_Bullet.h"
#include "classic/AS_SoundOnHit.h"
#include "classic/Hit_Body.h"
#include "classic/LevelManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/time/Time.h"
#include "tests/framework/FrameworkFixture.h"

#include <string>

namespace {

using engine::GameObject;
using engine::Vector3;

// A bullet template fired from the origin along +z at walls and animals standing in its way.
class AS_BulletTest : public hunt::test::FrameworkFixture {
protected:
    AS_BulletTest() {
        templ_ = GameObject::Create("Bullets");
        templ_->SetActive(false);
        bullet_ = templ_->AddComponent<AS_Bullet>();
        bullet_->Damage = 40;
    }

    // The box is 0.5 deep and centred on z, so its near face lies 0.25 closer to the shooter than
    // the position given.
    static GameObject* Wall(const char* name, float z, const char* tag = "Untagged", float x = 0.0f) {
        GameObject* wall = GameObject::Create(name);
        wall->SetTag(tag);
        wall->transform()->SetPosition({x, 0.0f, z});
        wall->AddComponent<engine::BoxCollider>(Vector3{4.0f, 4.0f, 0.5f});
        return wall;
    }

    // Health and hit zone sit on the same object; the zone scales the bullet's damage by `mult`
    // before it comes off `hp`.
    static DamageManager* Animal(float z, float mult, int hp = 100) {
        GameObject* animal = Wall("Animal", z, "Target");
        auto* health = animal->AddComponent<DamageManager>();
        health->hp = hp;
        auto* zone = animal->AddComponent<Hit_Body>();
        zone->damageManage = health;
        zone->DamageMult = mult;
        return health;
    }

    AS_Bullet* Fire(const Vector3& direction = Vector3::forward) {
        AS_Bullet* flying =
            AS_Bullet::Fire(*bullet_, Vector3::zero, engine::Quaternion::LookRotation(direction));
        Frames(10);
        return flying;
    }

    GameObject* templ_ = nullptr;
    AS_Bullet* bullet_ = nullptr;
};

TEST_F(AS_BulletTest, AHitZoneTakesTheScaledDamageWithTheShotDistance) {
    DamageManager* animal = Animal(60.0f, 1.5f);
    AS_Bullet* flying = Fire();
    EXPECT_EQ(animal->hp, 40); // 100 - int(1.5 x 40)
    // The distance is measured to the near face: 60 - 0.25 = 59.75.
    EXPECT_NEAR(animal->distancedamage, 59.75f, 0.3f);
    EXPECT_TRUE(flying->destroyed);
    EXPECT_EQ(flying->hitcount, 1);
}

TEST_F(AS_BulletTest, TagsDecideWhatTheBulletPassesAndWhatSpendsIt) {
    struct Case {
        const char* tag;
        bool processed;
        bool spent;
    };
    for (const Case& c : {Case{"Player", false, false}, Case{"scene", true, true},
                          Case{"preyBody", false, false}, Case{"Untagged", true, false}}) {
        SCOPED_TRACE(c.tag);
        // With this off an ordinary hit does not spend the bullet, so the tag alone decides:
        // "Untagged" counts a hit and lets it fly on, "scene" ends it.
        bullet_->DestroyWhenHit = false;
        GameObject* wall = Wall("Wall", 50.0f, c.tag);
        AS_Bullet* flying = Fire();
        EXPECT_EQ(flying->hitcount, c.processed ? 1 : 0);
        EXPECT_EQ(flying->destroyed, c.spent);
        // Removed at once, so the next case's bullet meets only its own wall.
        engine::Object::DestroyImmediate(wall);
        engine::Object::DestroyImmediate(flying->gameObject());
    }
}

TEST_F(AS_BulletTest, OneSweepProcessesItsHitsNearestFirstEvenAfterTheFirstSpendsIt) {
    // Both walls lie within one physics step of the bullet's flight.
    DamageManager* near = Animal(40.0f, 1.0f);
    DamageManager* far = Animal(45.0f, 1.0f);
    AS_Bullet* flying = Fire();
    // Both animals lose int(1.0 x 40) and end at 60, so the second hit is neither skipped nor
    // weakened.
    EXPECT_EQ(flying->hitcount, 2);
    EXPECT_EQ(near->hp, 60);
    EXPECT_EQ(far->hp, 60);
    EXPECT_LT(near->distancedamage, far->distancedamage);
}

TEST_F(AS_BulletTest, WindBendsTheFlight) {
    // Fired directly, because the fixture's Fire would run its ten frames before the wind could be
    // set.
    auto* flying = AS_Bullet::Fire(*bullet_, Vector3::zero, engine::Quaternion::identity);
    flying->WindSpeed = Vector3{30.0f, 0.0f, 0.0f};
    Frames(10);
    EXPECT_GT(flying->transform()->position().x, 0.1f);
    EXPECT_GT(flying->transform()->position().z, 50.0f);
}

TEST_F(AS_BulletTest, TheBulletGoesAfterItsLifetime) {
    // The reference turns false once the object is destroyed, where a raw pointer would dangle.
    // The two checks place the end of life between 2.8 and 3.2 seconds.
    engine::Ref<GameObject> flying =
        AS_Bullet::Fire(*bullet_, Vector3::zero, engine::Quaternion::identity)->gameObject();
    Seconds(2.8f);
    EXPECT_TRUE(flying);
    Seconds(0.4f);
    EXPECT_FALSE(flying);
}

TEST_F(AS_BulletTest, HitSoundsFollowTheTimeScaleDownToHalfPitch) {
    struct Case {
        float scale;
        float pitch;
    };
    // Pitch equals the time scale but stops at 0.5: a scale of 0.2 gives 0.5, while 0.8 stays 0.8.
    for (const Case& c : {Case{0.2f, 0.5f}, Case{0.8f, 0.8f}, Case{1.0f, 1.0f}}) {
        SCOPED_TRACE(c.scale);
        engine::Time::SetTimeScale(c.scale);
        GameObject* go = GameObject::Create("SoundOnHit");
        auto* source = go->AddComponent<engine::AudioSource>();
        go->AddComponent<AS_SoundOnHit>();
        Frames(2);
        EXPECT_FLOAT_EQ(source->pitch, c.pitch);
    }
    // The scale is set through a static call and not on an object of this test, so it is put back
    // to normal speed.
    engine::Time::SetTimeScale(1.0f);
}

} // namespace
