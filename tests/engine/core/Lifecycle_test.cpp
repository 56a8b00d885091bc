/*
 * Pins when the engine calls each behaviour callback, and in what order, as objects are created,
 * enabled, loaded from a scene and destroyed. Recorder components append their calls to the
 * fixture's journal, and the tests compare it whole or look up counts and positions. Many tests
 * clear the journal after setting up, so that only the later calls count. Some callbacks run
 * inside the call that triggers them, while others wait until frames are run, which is why the
 * place of each Frames call matters.
 */
#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/scenes/SceneManager.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

// Writes every callback it receives into a shared journal.
class Recorder : public Behaviour {
public:
    // The id prefixes each entry, as in "p.OnDisable", so several recorders can share one journal
    // and still be told apart.
    explicit Recorder(std::vector<std::string>* journal, std::string id = "r")
        : journal_(journal), id_(std::move(id)) {}
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* what) { journal_->push_back(id_ + "." + what); }
    std::vector<std::string>* journal_;
    std::string id_;
};

class Lifecycle : public hunt::test::EngineFixture {
protected:
    std::vector<std::string> journal;

    int CountOf(const std::string& entry) const {
        return static_cast<int>(std::count(journal.begin(), journal.end(), entry));
    }
    // Gives the first occurrence, or -1 when the entry is missing, which sorts before every real
    // position.
    int IndexOf(const std::string& entry) const {
        auto it = std::find(journal.begin(), journal.end(), entry);
        return it == journal.end() ? -1 : static_cast<int>(it - journal.begin());
    }
};

} // namespace

// On an active object outside a scene builder, both calls are finished when AddComponent returns.
// Start waits for the next frame, ahead of the first Update.
TEST_F(Lifecycle, AwakeAndOnEnableRunInsideAddComponent) {
    auto* go = GameObject::Create("a");
    go->AddComponent<Recorder>(&journal);
    EXPECT_EQ(journal, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    Frames(1);
    EXPECT_LT(IndexOf("r.Start"), IndexOf("r.Update"));
    EXPECT_LT(IndexOf("r.Update"), IndexOf("r.LateUpdate"));
}

TEST_F(Lifecycle, DisabledComponentWakesButStartsOnlyWhenEnabled) {
    auto* go = GameObject::Create("a");
    go->SetActive(true);
    auto* r = go->AddComponent<Recorder>(&journal);
    journal.clear();
    // Comes before any frame has run, so Start is still owed. Enabling later calls OnEnable at
    // once, and Start follows in the next frame just before Update.
    r->SetEnabled(false);
    Frames(3);
    EXPECT_EQ(CountOf("r.Start"), 0);
    EXPECT_EQ(CountOf("r.Update"), 0);
    r->SetEnabled(true);
    EXPECT_EQ(CountOf("r.OnEnable"), 1);
    Frames(1);
    EXPECT_EQ(CountOf("r.Start"), 1);
    EXPECT_EQ(CountOf("r.Update"), 1);
}

// Awake needs only an active object, while OnEnable needs the component enabled as well.
// Activating the object therefore yields Awake alone.
TEST_F(Lifecycle, AwakeOfDisabledComponentRunsWhenObjectActivates) {
    auto* go = GameObject::Create("a");
    go->SetActive(false);
    auto* r = go->AddComponent<Recorder>(&journal);
    r->SetEnabled(false);
    EXPECT_TRUE(journal.empty());
    go->SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"r.Awake"}));
}

TEST_F(Lifecycle, EveryAwakeOfALoadedSceneRunsBeforeAnyStart) {
    SceneManager::RegisterBuildScene(0, "Two", [this] {
        GameObject::Create("a")->AddComponent<Recorder>(&journal, "a");
        GameObject::Create("b")->AddComponent<Recorder>(&journal, "b");
    });
    SceneManager::LoadScene(0);
    Frames(2);
    // Stops here if the scene never started, since the comparisons below mean nothing without a
    // real position for a.Start.
    ASSERT_GE(IndexOf("a.Start"), 0);
    EXPECT_LT(IndexOf("a.Awake"), IndexOf("b.Awake"));
    EXPECT_LT(IndexOf("b.Awake"), IndexOf("a.Start"));
    EXPECT_LT(IndexOf("b.OnEnable"), IndexOf("a.Start"));
    EXPECT_LT(IndexOf("a.Start"), IndexOf("b.Start"));
}

// While a scene is being built, Awake is held back until the builder has added its components.
// Needy is added first, so an Awake run inside AddComponent would find no Recorder.
TEST_F(Lifecycle, BuilderAwakeSeesComponentsAddedAfterIt) {
    struct Needy : Behaviour {
        bool sawPartner = false;
        void Awake() override { sawPartner = GetComponent<Recorder>() != nullptr; }
    };
    Needy* needy = nullptr;
    SceneManager::RegisterBuildScene(0, "S", [&] {
        auto* go = GameObject::Create("a");
        needy = go->AddComponent<Needy>();
        go->AddComponent<Recorder>(&journal);
    });
    SceneManager::LoadScene(0);
    Frames(1);
    ASSERT_NE(needy, nullptr);
    EXPECT_TRUE(needy->sawPartner);
}

TEST_F(Lifecycle, DeactivatingAndReactivatingCallsDisableAndEnableDownTheTree) {
    auto* parent = GameObject::Create("p");
    auto* child = GameObject::Create("c", parent->transform());
    parent->AddComponent<Recorder>(&journal, "p");
    child->AddComponent<Recorder>(&journal, "c");
    Frames(1);
    journal.clear();
    parent->SetActive(false);
    // The child's own flag stays true; it is inactive only through its parent. That is why
    // reactivating the parent alone brings the child back.
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
    EXPECT_EQ(journal, (std::vector<std::string>{"p.OnDisable", "c.OnDisable"}));
    journal.clear();
    Frames(1);
    EXPECT_TRUE(journal.empty()) << "inactive objects get no updates";
    parent->SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"p.OnEnable", "c.OnEnable"}));
}

// Destroy only marks the object: its handles keep working and OnDestroy has not run yet. After the
// frame, the handles to the object and to its component both test false, and reading through one
// throws.
TEST_F(Lifecycle, DestroyedObjectStaysReadableUntilTheFrameEnds) {
    auto* go = GameObject::Create("doomed");
    auto* r = go->AddComponent<Recorder>(&journal);
    Ref<GameObject> handle(go);
    Ref<Recorder> component(r);
    Object::Destroy(go);
    EXPECT_TRUE(handle);
    EXPECT_EQ(handle->name(), "doomed");
    EXPECT_EQ(CountOf("r.OnDestroy"), 0);
    Frames(1);
    EXPECT_FALSE(handle);
    EXPECT_FALSE(component);
    EXPECT_EQ(CountOf("r.OnDisable"), 1);
    EXPECT_EQ(CountOf("r.OnDestroy"), 1);
    EXPECT_THROW((void)handle->name(), MissingReference);
}

// Checks at 0.9 s and about 1.1 s, leaving several frames of margin on each side of the 1 s delay.
TEST_F(Lifecycle, DestroyWithDelayWaitsForGameTime) {
    auto* go = GameObject::Create("later");
    Ref<GameObject> handle(go);
    Object::Destroy(go, 1.0f);
    Seconds(0.9f);
    EXPECT_TRUE(handle);
    Seconds(0.2f);
    EXPECT_FALSE(handle);
}

TEST_F(Lifecycle, ChildrenGoWithTheirParent) {
    auto* parent = GameObject::Create("p");
    auto* child = GameObject::Create("c", parent->transform());
    child->AddComponent<Recorder>(&journal, "c");
    Ref<GameObject> c(child);
    // No frame is run afterwards, so the child, its OnDestroy call and its removal from Find must
    // all be dealt with inside this call.
    Object::DestroyImmediate(parent);
    EXPECT_FALSE(c);
    EXPECT_EQ(CountOf("c.OnDestroy"), 1);
    EXPECT_EQ(GameObject::Find("c"), nullptr);
}

// Destroying a component is deferred like destroying an object, hence the frame before the checks.
TEST_F(Lifecycle, DestroyingAComponentLeavesItsObject) {
    auto* go = GameObject::Create("a");
    auto* r = go->AddComponent<Recorder>(&journal);
    Object::Destroy(r);
    Frames(1);
    EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(CountOf("r.OnDestroy"), 1);
    EXPECT_EQ(GameObject::Find("a"), go);
}

TEST_F(Lifecycle, ExceptionInACallbackIsLoggedAndTheLoopGoesOn) {
    struct Faulty : Behaviour {
        void Update() override { throw std::runtime_error("boom"); }
    };
    // Created before the recorder, so it throws earlier in the same pass; the recorder's two
    // updates show that the rest of the pass still ran. The error is logged once per frame at
    // least, as the faulty behaviour is not switched off.
    GameObject::Create("bad")->AddComponent<Faulty>();
    GameObject::Create("good")->AddComponent<Recorder>(&journal);
    Frames(2);
    EXPECT_EQ(CountOf("r.Update"), 2);
    EXPECT_GE(log_.Count(LogLevel::Error, "boom"), 2);
}

TEST_F(Lifecycle, OnlyOverriddenUpdatesAreCalled) {
    struct Counter : Behaviour {
        int updates = 0;
        void Update() override { ++updates; }
    };
    auto* c = GameObject::Create("c")->AddComponent<Counter>();
    Frames(5);
    EXPECT_EQ(c->updates, 5);
    // A set bit marks a callback the engine can skip because the class does not override it.
    // Counter overrides Update alone, so only the LateUpdate bit of these two is set.
    EXPECT_EQ(c->skipMask() & Behaviour::SkipUpdate, 0u);
    EXPECT_NE(c->skipMask() & Behaviour::SkipLateUpdate, 0u);
}

TEST_F(Lifecycle, ApplicationNoticesReachEveryAwakeBehaviour) {
    struct Listener : Behaviour {
        std::vector<std::string> got;
        void OnApplicationFocus(bool f) override { got.push_back(f ? "focus" : "blur"); }
        void OnApplicationPause(bool p) override { got.push_back(p ? "pause" : "resume"); }
        void OnApplicationQuit() override { got.push_back("quit"); }
    };
    auto* a = GameObject::Create("a")->AddComponent<Listener>();
    auto* b = GameObject::Create("b")->AddComponent<Listener>();
    // Disabled after it has woken: notices go by being awake, not by being enabled, so b must hear
    // the same three as a.
    b->SetEnabled(false);
    engine().BroadcastApplicationFocus(false);
    engine().BroadcastApplicationPause(true);
    engine().BroadcastApplicationQuit();
    // Losing focus is recorded as "blur" and pausing as "pause". No frame is run, so the
    // broadcasts must deliver directly and in call order.
    std::vector<std::string> expected{"blur", "pause", "quit"};
    EXPECT_EQ(a->got, expected);
    EXPECT_EQ(b->got, expected);
}
