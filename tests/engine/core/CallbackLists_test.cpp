#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Counts its updates into a shared list of names, and runs a hook in its Update.
class Ticker : public Behaviour {
public:
    Ticker(std::vector<std::string>* journal, std::string id) : journal_(journal), id_(std::move(id)) {}
    void Update() override {
        journal_->push_back(id_);
        if (hook) {
            hook();
        }
    }
    void LateUpdate() override { journal_->push_back(id_ + ".late"); }
    std::function<void()> hook;

private:
    std::vector<std::string>* journal_;
    std::string id_;
};

class CallbackLists : public hunt::test::EngineFixture {
protected:
    std::vector<std::string> journal;
    Ticker* Add(const std::string& id) { return GameObject::Create(id)->AddComponent<Ticker>(&journal, id); }
};

} // namespace

TEST_F(CallbackLists, DisablingDestroyingAndAddingDuringAPassTakeEffectInOrder) {
    Ticker* a = Add("a");
    Ticker* b = Add("b");
    Ticker* c = Add("c");
    Add("d");
    Frames(1);
    journal.clear();
    // a disables b, destroys c at once and makes e: b and c miss this pass, e waits for the next frame.
    Ticker* e = nullptr;
    a->hook = [&] {
        if (e != nullptr) {
            return;
        }
        b->SetEnabled(false);
        Object::DestroyImmediate(c->gameObject());
        e = Add("e");
    };
    Frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "d", "a.late", "d.late"}));
    journal.clear();
    b->SetEnabled(true);
    Frames(1);
    // Re-enabled, b is back in its creation place; e runs after everyone made before it.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"a", "b", "d", "e", "a.late", "b.late", "d.late", "e.late"}));
    ASSERT_NE(e, nullptr);
}

TEST_F(CallbackLists, ManyDestroyedBehavioursLeaveTheOthersCalledInOrder) {
    // Enough to make the engine compact its lists, with some behaviours still waiting for Start.
    std::vector<Ticker*> all;
    for (int i = 0; i < 300; ++i) {
        all.push_back(Add(std::to_string(i)));
    }
    Frames(1);
    for (int i = 0; i < 300; ++i) {
        if (i % 3 != 0) {
            Object::Destroy(all[static_cast<std::size_t>(i)]->gameObject());
        }
    }
    Ticker* late = Add("late"); // pending Start across the compaction
    Frames(1);
    journal.clear();
    Frames(2);
    std::vector<std::string> expected;
    for (int frame = 0; frame < 2; ++frame) {
        for (int i = 0; i < 300; i += 3) {
            expected.push_back(std::to_string(i));
        }
        expected.push_back("late");
        for (int i = 0; i < 300; i += 3) {
            expected.push_back(std::to_string(i) + ".late");
        }
        expected.push_back("late.late");
    }
    EXPECT_EQ(journal, expected);
    EXPECT_TRUE(late->started());
}

TEST_F(CallbackLists, ABehaviourDestroyedBeforeItsStartNeverStarts) {
    struct Starter : Behaviour {
        int* starts;
        explicit Starter(int* s) : starts(s) {}
        void Start() override { ++*starts; }
    };
    int starts = 0;
    for (int i = 0; i < 100; ++i) {
        GameObject* go = GameObject::Create("s");
        go->AddComponent<Starter>(&starts);
        if (i % 2 == 1) {
            Object::DestroyImmediate(go);
        }
    }
    Frames(2);
    EXPECT_EQ(starts, 50);
}

TEST_F(CallbackLists, ABehaviourWithoutAnUpdateStillStartsAndHearsNotices) {
    struct Quiet : Behaviour {
        int starts = 0;
        int pauses = 0;
        void Start() override { ++starts; }
        void OnApplicationPause(bool) override { ++pauses; }
    };
    auto* q = GameObject::Create("q")->AddComponent<Quiet>();
    Frames(3);
    engine_->BroadcastApplicationPause(true);
    EXPECT_EQ(q->starts, 1);
    EXPECT_EQ(q->pauses, 1);
    EXPECT_NE(q->skipMask() & Behaviour::SkipUpdate, 0u);
}
