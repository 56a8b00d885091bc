/*
 * Checks the watch that collects which transforms moved and hands back the user pointer given for
 * each. A test starts a watch, moves transforms and then takes the reports, which also empties the
 * list for the next round. Tickets name a single watch and go stale when it ends, when its
 * transform is destroyed or when another watch takes the transform over. The user pointers are
 * addresses of plain ints, and the tests compare only the addresses, not the values.
 */
#include "engine/core/TransformWatch.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;

namespace {

struct TransformWatchTests : hunt::test::EngineFixture {
    void SetUp() override {
        // GoogleTest calls only the overriding SetUp, so the base version has to be called by
        // hand, before any object is created.
        hunt::test::EngineFixture::SetUp();
        root = GameObject::Create("root")->transform();
        child = GameObject::Create("child", root)->transform();
        other = GameObject::Create("other")->transform();
    }
    // The data of the transforms reported since the last call; the pose of each is read, as a service does.
    std::vector<int*> Moved(TransformWatch& watch) {
        std::vector<int*> out;
        watch.TakeMoved([&](void* user) { out.push_back(static_cast<int*>(user)); });
        for (Transform* t : {root, child, other}) {
            // A test that destroys one of the three sets its member to null, and a null member has
            // no version to read.
            if (t != nullptr) {
                (void)t->version();
            }
        }
        return out;
    }
    Transform* root = nullptr;
    Transform* child = nullptr;
    Transform* other = nullptr;
    int rootData = 1;
    int childData = 2;
};

} // namespace

TEST_F(TransformWatchTests, AWatchedTransformReportsEachMoveOfItsOwnOrOfAnAncestorOnce) {
    TransformWatch watch;
    watch.Watch(*child, &childData);
    EXPECT_EQ(Moved(watch), std::vector<int*>{&childData}); // counts as moved once watched
    EXPECT_TRUE(Moved(watch).empty());

    struct Case {
        const char* what;
        void (*move)(Transform& root, Transform& child, Transform& other);
        bool reported;
    };
    // The cases run in order on the same objects, and the order matters: once the child is
    // re-parented to other, a move of root no longer concerns it, which is why "another moved"
    // expects no report.
    const Case cases[] = {
        {"moved itself",
         [](Transform&, Transform& c, Transform&) {
             c.SetLocalPosition({1, 0, 0});
         },
         true},
        {"moved twice",
         [](Transform&, Transform& c, Transform&) {
             c.SetLocalPosition({2, 0, 0});
             c.SetLocalPosition({3, 0, 0});
         },
         true},
        {"moved, read, moved",
         [](Transform&, Transform& c, Transform&) {
             c.SetLocalPosition({4, 0, 0});
             (void)c.position();
             c.SetLocalPosition({5, 0, 0});
         },
         true},
        {"its parent moved",
         [](Transform& r, Transform&, Transform&) {
             r.SetPosition({0, 1, 0});
         },
         true},
        {"its parent turned", [](Transform& r, Transform&, Transform&) { r.Rotate(0, 30, 0); }, true},
        {"re-parented", [](Transform&, Transform& c, Transform& o) { c.SetParent(&o); }, true},
        {"another moved",
         [](Transform& r, Transform&, Transform&) {
             r.SetPosition({0, 2, 0});
         },
         false},
        {"nothing moved", [](Transform&, Transform&, Transform&) {}, false},
    };
    for (const Case& c : cases) {
        c.move(*root, *child, *other);
        std::vector<int*> moved = Moved(watch);
        // One entry is expected even for cases that move the child twice: reports are per
        // transform, not per write.
        EXPECT_EQ(moved.size(), c.reported ? 1u : 0u) << c.what;
    }
}

TEST_F(TransformWatchTests, EndingAWatchOrDestroyingItsTransformLeavesAStaleTicket) {
    TransformWatch watch;
    TransformWatch::Ticket rootTicket = watch.Watch(*root, &rootData);
    TransformWatch::Ticket childTicket = watch.Watch(*child, &childData);
    EXPECT_EQ(watch.UserOf(watch.TicketOf(*child)), &childData);
    // Takes the first report that each new watch makes, so that the checks below see only later
    // moves.
    Moved(watch);

    watch.Unwatch(rootTicket);
    root->SetPosition({1, 0, 0}); // moves the child too
    // Root moved as well, but its watch has ended; only the child, carried along, is reported.
    EXPECT_EQ(Moved(watch), std::vector<int*>{&childData});
    EXPECT_EQ(watch.UserOf(rootTicket), nullptr);
    watch.Unwatch(rootTicket); // twice: nothing

    child->SetLocalPosition({1, 0, 0}); // reported, then destroyed before the watch asks
    GameObject::DestroyImmediate(child->gameObject());
    child = nullptr;
    Frames(1); // the destroyed objects are freed
    EXPECT_EQ(watch.UserOf(childTicket), nullptr);
    watch.Unwatch(childTicket);
    std::vector<int*> moved;
    // The child's move was still waiting when the child was destroyed. It must be dropped, not
    // handed out with the user pointer of something that no longer exists.
    watch.TakeMoved([&](void* user) { moved.push_back(static_cast<int*>(user)); });
    EXPECT_TRUE(moved.empty());

    // A new transform may take the freed place: the old tickets stay stale.
    Transform* late = GameObject::Create("late")->transform();
    int lateData = 3;
    watch.Watch(*late, &lateData);
    // If a ticket named just a place, the old one would now lead to lateData; it has to tell the
    // new watch from the one that ended.
    EXPECT_EQ(watch.UserOf(childTicket), nullptr);
    EXPECT_EQ(watch.UserOf(watch.TicketOf(*late)), &lateData);
}

TEST_F(TransformWatchTests, ASecondWatchTakesATransformOverAndTheFirstHearsNoMore) {
    TransformWatch first;
    TransformWatch::Ticket firstTicket = first.Watch(*child, &childData);
    {
        // The inner block ends this watch while first lives on, so the release of the transform
        // can be checked afterwards.
        TransformWatch second;
        second.Watch(*child, &rootData);
        // The takeover makes the first ticket stale at once, without first being told to unwatch.
        EXPECT_EQ(first.UserOf(firstTicket), nullptr);
        child->SetLocalPosition({1, 0, 0});
        std::vector<int*> firstMoved;
        first.TakeMoved([&](void* user) { firstMoved.push_back(static_cast<int*>(user)); });
        EXPECT_TRUE(firstMoved.empty());
        std::vector<int*> secondMoved;
        second.TakeMoved([&](void* user) { secondMoved.push_back(static_cast<int*>(user)); });
        EXPECT_EQ(secondMoved, std::vector<int*>{&rootData});
    }
    // The second watch is gone: the transform is no one's, and can be watched again.
    EXPECT_EQ(first.UserOf(first.TicketOf(*child)), nullptr);
    // This starts a new watch with a ticket of its own, so the check below asks for the current
    // ticket and does not use firstTicket.
    first.Watch(*child, &childData);
    EXPECT_EQ(first.UserOf(first.TicketOf(*child)), &childData);
}
