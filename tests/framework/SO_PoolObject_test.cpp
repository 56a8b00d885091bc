/*
 * Follows one object pool from its first fill to the return of its copies. The fixture starts a
 * pool of three copies with a one second life span before each test, so a test begins with a full
 * free list. From there a copy moves from PooledGos to ActiveGos when it is handed out, and back
 * to the end of PooledGos when its life span is over. Time moves through Seconds, so the order of
 * gets and waits decides which copies are free.
 */
#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "framework/PoolHandler.h"
#include "framework/PoolManager.h"
#include "framework/SO_PoolObject.h"
#include "tests/framework/FrameworkFixture.h"

#include <memory>
#include <vector>

namespace {

using KorvelScripts::SO_PoolObject;

class PoolTest : public hunt::test::FrameworkFixture {
protected:
    PoolTest() {
        // The name is registered before the pool starts, because GoToPool refers to the prefab by
        // this same name when the copies are made.
        engine::Prefabs::Register("Probe_Effect", [] { return engine::GameObject::Create("Probe_Effect"); });
        pool_ = engine::Resources::Add("Probe_Pool", std::make_unique<SO_PoolObject>());
        pool_->GoToPool = engine::Prefab("Probe_Effect");
        pool_->StartQuantity = 3;
        pool_->LifeSpan = 1.0f;
        holder_ = engine::GameObject::Create("Probe_Effect_Holder");
        pool_->FncStartPool(holder_->transform());
    }

    // Resources takes over the unique_ptr in the constructor; this pointer only borrows the pool.
    SO_PoolObject* pool_ = nullptr;
    engine::GameObject* holder_ = nullptr;
};

TEST_F(PoolTest, StartMakesInactiveCopiesUnderTheHolder) {
    ASSERT_EQ(pool_->PooledGos.size(), 3u);
    for (const auto& copy : pool_->PooledGos) {
        EXPECT_FALSE(copy->activeSelf());
        EXPECT_EQ(copy->transform()->parent(), holder_->transform());
    }
    EXPECT_TRUE(pool_->ActiveGos.empty());
}

TEST_F(PoolTest, GrowingPoolHandsOutAFourthCopyPastItsBoundAndReturnsThemInOrderAfterTheirLifeSpan) {
    pool_->MaxQuantity = 3; // the bound is read by nothing
    std::vector<engine::GameObject*> taken;
    for (int i = 0; i < 4; ++i) {
        // Waiting only between gets puts the fourth at 0.75 s, inside the first copy's one second
        // life span. Nothing has come back by then, so the pool has to make a new copy.
        if (i > 0) {
            Seconds(0.25f);
        }
        taken.push_back(pool_->FncGetGo());
        ASSERT_NE(taken.back(), nullptr);
        EXPECT_TRUE(taken.back()->activeSelf());
    }
    EXPECT_NE(taken[3], taken[0]);
    EXPECT_TRUE(pool_->PooledGos.empty());
    EXPECT_EQ(pool_->ActiveGos.size(), 4u);
    EXPECT_EQ(pool_->pooledGoToReturn.get(), taken[3]);

    // Gets at 0, 0.25, 0.5 and 0.75 s return at 1, 1.25, 1.5 and 1.75 s, oldest first.
    for (int returned = 1; returned <= 4; ++returned) {
        // The clock stands at 0.75 s here. Adding 0.3 s gives 1.05 s, just past the first return,
        // and each further 0.25 s lands 0.05 s after the next one.
        Seconds(returned == 1 ? 0.3f : 0.25f);
        ASSERT_EQ(pool_->PooledGos.size(), static_cast<std::size_t>(returned));
        EXPECT_EQ(pool_->PooledGos.back().get(), taken[static_cast<std::size_t>(returned - 1)]);
        EXPECT_FALSE(taken[static_cast<std::size_t>(returned - 1)]->activeSelf());
    }
    EXPECT_TRUE(pool_->ActiveGos.empty());
    EXPECT_GT(static_cast<int>(pool_->PooledGos.size()), pool_->MaxQuantity) << "the pool outgrew its bound";
    EXPECT_EQ(holder_->transform()->childCount(), 4);
}

TEST_F(PoolTest, ReturnedCopyGoesBackUnderTheHolderAndIsReusedFirst) {
    auto* elsewhere = engine::GameObject::Create("Muzzle");
    engine::GameObject* copy =
        pool_->Spawn(engine::Vector3(1, 2, 3), engine::Quaternion::identity, elsewhere->transform());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->transform()->parent(), elsewhere->transform());
    EXPECT_FLOAT_EQ(copy->transform()->position().y, 2.0f);
    Seconds(1.1f);
    EXPECT_EQ(copy->transform()->parent(), holder_->transform());
    // The two never-used copies come first in the free list; the returned one is last.
    pool_->FncGetGo();
    pool_->FncGetGo();
    EXPECT_EQ(pool_->FncGetGo(), copy);
}

TEST_F(PoolTest, CopyDestroyedElsewhereLeavesThePoolInsteadOfBlockingIt) {
    engine::GameObject* doomed = pool_->FncGetGo();
    // The copy dies while it is still listed as active. The pool drops it when its life span ends,
    // which leaves 3 - 1 = 2 copies.
    engine::Object::Destroy(doomed);
    Seconds(1.1f);
    EXPECT_TRUE(pool_->ActiveGos.empty());
    EXPECT_EQ(pool_->PooledGos.size(), 2u);

    pool_->FncGetGo();
    pool_->FncGetGo();
    Seconds(1.1f);
    EXPECT_EQ(pool_->PooledGos.size(), 2u) << "later returns still happen";
    EXPECT_TRUE(pool_->ActiveGos.empty());
}

TEST_F(PoolTest, PoolThatMayNotGrowRunsDryWithAWarning) {
    pool_->CanGrow = false;
    for (int i = 0; i < 3; ++i) {
        EXPECT_NE(pool_->FncGetGo(), nullptr);
    }
    // With growth off the three starting copies are the whole supply, so callers have to expect
    // null here.
    EXPECT_EQ(pool_->FncGetGo(), nullptr);
    EXPECT_EQ(log_.Count(engine::LogLevel::Warning, "no free copy"), 1);
}

TEST_F(PoolTest, SceneManagerStartsItsPoolsUnderNamedHolders) {
    // A manager starts its pools when it wakes; one built in a scene has its list set by then.
    auto* scene = engine::GameObject::Create("Scene Pools");
    // An inactive object holds back the component's wake until soPoolGos is set; on an active one
    // it would wake with an empty list.
    scene->SetActive(false);
    auto* late = scene->AddComponent<KorvelScripts::PoolManager>();
    late->soPoolGos = {pool_};
    scene->SetActive(true);
    // The search runs below the scene object, so it cannot pick up the fixture's holder, which has
    // the same name but no parent.
    engine::Transform* holder = scene->transform()->Find("Probe_Effect_Holder");
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->childCount(), 3);
    EXPECT_EQ(pool_->parentTransform.get(), holder);

    auto* handlerGo = engine::GameObject::Create("Handler");
    auto* handler = handlerGo->AddComponent<KorvelScripts::PoolHandler>();
    handler->SoPoolObject = pool_;
    handler->SpawnGos();
    EXPECT_EQ(handlerGo->transform()->childCount(), 3);
}

} // namespace
