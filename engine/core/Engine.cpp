/*
 * Runs the frame loop and owns the scene objects, their lifecycle and their timed calls. Step
 * moves the clock, then runs Starts, physics steps, Update, invokes, routines, LateUpdate,
 * rendering and finally the destruction of what was asked to go. A behaviour is known by its slot
 * in behaviours_, which running_ and the callback lists share. Teardown only empties slots and
 * parks the memory in graveyard_, so loops and raw pointers further up the stack stay valid; the
 * end of Step frees that memory and lets CompactLists renumber the slots.
 */
#include "engine/core/Engine.h"

#include "engine/assets/AssetRegistry.h"
#include "engine/assets/PrefabRegistry.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scenes/SceneRegistry.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <stdexcept>
#include <typeinfo>

namespace engine {
namespace {

Engine* currentEngine = nullptr;

// Every callback into game code goes through here: whatever escapes is logged and the loop goes on.
template <class F>
void Guarded(const Component& c, const char* what, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Log::Errorf("{} ({}) {}: {}", c.name(), typeid(c).name(), what, e.what());
    } catch (...) {
        Log::Errorf("{} ({}) {}: unknown failure", c.name(), typeid(c).name(), what);
    }
}

// Slack in seconds for comparing summed times, so that rounding does not push a due call or
// physics step into the next frame.
constexpr double kTimeEpsilon = 1e-6;
// Marks a slot in CompactLists' remap table that no longer holds a behaviour.
constexpr std::uint32_t kNoSlot = 0xffffffffu;

// The behaviours of a torn-down tree, sorted, so that their routines and invokes go in one pass each.
bool Contains(const std::vector<const Behaviour*>& sorted, const Behaviour* b) {
    return std::binary_search(sorted.begin(), sorted.end(), b);
}

} // namespace

template <Engine::Callback C>
void Engine::RunCallbacks() {
    static constexpr const char* kNames[] = {"FixedUpdate", "Update", "LateUpdate", "OnGUI"};
    // C picks the list, the name and the bit, so their orders must agree: 2 gives "LateUpdate" and
    // bit 4, which is SkipLateUpdate.
    constexpr unsigned bit = 1u << C; // the matching Behaviour::SkipBits value
    std::vector<CallbackEntry>& list = callbacks_[C];
    // Behaviours added during the pass wait for the next one; the list may grow, so index it each time.
    const std::size_t n = list.size();
    for (std::size_t i = 0; i < n; ++i) {
        Behaviour* b = list[i].behaviour;
        // A torn-down behaviour keeps its entry until compaction, but its running_ flag is 0, so
        // the old pointer is not followed.
        if (b == nullptr || running_[list[i].slot] == 0) {
            continue;
        }
        defaultCallback_ = false;
        Guarded(*b, kNames[C], [b] {
            if constexpr (C == CallFixedUpdate) {
                b->FixedUpdate();
            } else if constexpr (C == CallUpdate) {
                b->Update();
            } else if constexpr (C == CallLateUpdate) {
                b->LateUpdate();
            } else {
                b->OnGUI();
            }
        });
        // Reading `b` here works even if the callback destroyed it, because graveyard_ holds its
        // memory until the frame ends.
        if (defaultCallback_ && (b->skip_ & bit) != 0) {
            // The class does not override this callback: it leaves the list for good.
            list[i].behaviour = nullptr;
            ++droppedEntries_[C];
        }
    }
    defaultCallback_ = false;
}

Engine::Engine(EngineConfig config) : config_(std::move(config)) {
    // Engines can nest: the one that was current is remembered and comes back when this one is
    // destroyed.
    previous_ = currentEngine;
    currentEngine = this;
    scenes_ = std::make_unique<SceneRegistry>(*this);
    assets_ = std::make_unique<AssetRegistry>();
    prefabs_ = std::make_unique<PrefabRegistry>();
}

Engine::~Engine() {
    Engine* outer = currentEngine;
    // Callbacks run during teardown look up the current engine, so it must be this one even if
    // another was current.
    currentEngine = this;
    shuttingDown_ = true;
    coroutines_.KillAll();
    runner_.KillAll();
    // The size is read each turn, so objects created by an OnDestroy are torn down as well.
    // Children go with their roots.
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        GameObject* go = objects_[i].get();
        if (go != nullptr && go->anchor()->object != nullptr && go->transform()->parent() == nullptr) {
            TearDown(*go);
        }
    }
    // Drops routines started during the teardown before the objects are freed.
    coroutines_ = RoutineScheduler();
    runner_ = RoutineScheduler();
    graveyard_.clear();
    objects_.clear();
    assets_.reset();
    prefabs_.reset();
    // Services go from the back of the sorted list, so the highest order() is destroyed first,
    // after the objects and assets.
    while (!subsystems_.empty()) {
        subsystems_.pop_back();
    }
    subsystemIndex_.clear();
    scenes_.reset();
    // If this engine was current on entry, the one before it takes over; otherwise the other
    // engine stays current.
    currentEngine = (outer == this) ? previous_ : outer;
}

Engine& Engine::current() {
    if (currentEngine == nullptr) {
        throw std::logic_error("no engine is running");
    }
    return *currentEngine;
}

Engine* Engine::currentOrNull() {
    return currentEngine;
}

void Engine::AddSubsystem(std::type_index type, std::unique_ptr<Subsystem> subsystem) {
    Subsystem* raw = subsystem.get();
    // upper_bound puts a service after those of equal order, so ties keep the order in which they
    // were added.
    auto pos = std::upper_bound(subsystems_.begin(), subsystems_.end(), raw->order(),
                                [](int order, const auto& s) { return order < s->order(); });
    subsystems_.insert(pos, std::move(subsystem));
    subsystemIndex_[type] = raw;
}

// ---------------------------------------------------------------------------------------------
// The frame

void Engine::Step(float realDeltaSeconds) {
    AdvanceClock(realDeltaSeconds);
    auto services = [this](auto hook) {
        // Works on a copy of the pointers, so a hook that adds a service does not disturb the
        // loop; the new one joins from the next hook on.
        std::vector<Subsystem*> list;
        list.reserve(subsystems_.size());
        for (auto& s : subsystems_) {
            list.push_back(s.get());
        }
        for (Subsystem* s : list) {
            try {
                hook(*s);
            } catch (const std::exception& e) {
                Log::Errorf("engine service {} failed: {}", typeid(*s).name(), e.what());
            }
        }
    };

    services([](Subsystem& s) { s.OnFrameBegin(); });
    // Starts run twice: here for what was enabled since the last frame, and again after the
    // physics steps, so that behaviours made there have started before Update.
    RunStarts();
    RunFixedSteps();
    RunStarts();
    RunCallbacks<CallUpdate>();
    RunInvokes();
    coroutines_.Tick(RoutineScheduler::Phase::AfterUpdate);
    runner_.Tick(RoutineScheduler::Phase::AfterUpdate);
    services([](Subsystem& s) { s.OnAfterUpdate(); });
    RunCallbacks<CallLateUpdate>();
    services([](Subsystem& s) { s.OnAfterLateUpdate(); });
    services([](Subsystem& s) { s.OnRender(); });
    RunGUI();
    services([](Subsystem& s) { s.OnPostRender(); });
    coroutines_.Tick(RoutineScheduler::Phase::EndOfFrame);
    runner_.Tick(RoutineScheduler::Phase::EndOfFrame);
    // Destruction waits until routines have had their end-of-frame step. The second flush takes
    // what was requested while scenes were being processed.
    FlushDestroys();
    scenes_->Process();
    FlushDestroys();
    services([](Subsystem& s) { s.OnFrameEnd(); });
    // Freed only now, when no callback of this frame is still running. Compaction follows because
    // it renumbers slots that the passes above rely on.
    graveyard_.clear();
    CompactLists();
}

void Engine::RunFrames(int frames, float realDeltaSeconds) {
    for (int i = 0; i < frames && !quitRequested_; ++i) {
        Step(realDeltaSeconds);
    }
}

void Engine::RunFor(float seconds, float realDeltaSeconds) {
    // The slack keeps rounding from adding a frame: 1 second in steps of 0.25 takes 4 frames.
    double end = time_.realtime + seconds - kTimeEpsilon;
    while (time_.realtime < end && !quitRequested_) {
        Step(realDeltaSeconds);
    }
}

void Engine::AdvanceClock(float realDeltaSeconds) {
    // Real time takes the whole delta, game time a capped and scaled one. With a maximum of 0.1
    // and a scale of 0.5, a frame of 0.25 adds 0.25 to realtime, 0.1 to unscaledTime and 0.05 to
    // time.
    float real = std::max(0.0f, realDeltaSeconds);
    time_.frameCount++;
    time_.realtime += real;
    float capped = std::min(real, time_.maximumDeltaTime);
    time_.unscaledDeltaTime = capped;
    time_.unscaledTime += capped;
    time_.deltaTime = capped * time_.timeScale;
    time_.time += time_.deltaTime;
}

void Engine::RunFixedSteps() {
    float step = time_.fixedDeltaTime;
    if (step <= 0.0f) {
        return;
    }
    // Time that does not fill a step is kept for later frames: a delta of 0.05 with steps of 0.02
    // runs 2 steps and leaves 0.01.
    time_.fixedAccumulator += time_.deltaTime;
    // Never more steps than the longest frame holds, so a slow frame cannot snowball.
    int maxSteps =
        static_cast<int>(std::ceil(time_.maximumDeltaTime * std::max(time_.timeScale, 1.0f) / step)) + 1;
    int steps = 0;
    float frameDelta = time_.deltaTime;
    while (time_.fixedAccumulator + kTimeEpsilon >= step && steps < maxSteps) {
        time_.fixedAccumulator -= step;
        time_.fixedTime += step;
        time_.inFixedTimeStep = true;
        // Game code reads deltaTime in FixedUpdate too, so it shows the step length there and gets
        // the frame's value back afterwards.
        time_.deltaTime = step;
        RunCallbacks<CallFixedUpdate>();
        for (std::size_t i = 0; i < subsystems_.size(); ++i) {
            Subsystem* s = subsystems_[i].get();
            try {
                s->OnFixedStep(step);
            } catch (const std::exception& e) {
                Log::Errorf("engine service {} failed in a physics step: {}", typeid(*s).name(), e.what());
            }
        }
        time_.fixedStepCount++;
        coroutines_.Tick(RoutineScheduler::Phase::AfterFixedStep);
        runner_.Tick(RoutineScheduler::Phase::AfterFixedStep);
        time_.inFixedTimeStep = false;
        time_.deltaTime = frameDelta;
        ++steps;
        // A callback may have changed the step length, so it is read again; 0 or less ends the
        // loop.
        step = time_.fixedDeltaTime;
        if (step <= 0.0f) {
            break;
        }
    }
    // At the limit, the backlog is cut to one step at most instead of burdening the next frames.
    if (steps == maxSteps) {
        time_.fixedAccumulator = std::min(time_.fixedAccumulator, static_cast<double>(step));
    }
}

void Engine::RunStarts() {
    int guard = 0;
    // A Start may enable more behaviours, which are handled in further rounds. The limit stops an
    // endless chain; what is left waits for the next call.
    while (!pendingStarts_.empty() && guard++ < 64) {
        auto batch = std::move(pendingStarts_);
        pendingStarts_.clear();
        for (std::uint32_t slot : batch) {
            Behaviour* b = behaviours_[slot];
            if (b == nullptr) {
                continue; // destroyed while waiting
            }
            // Cleared even if Start is not run, so that a behaviour disabled while waiting can be
            // queued again when it is enabled.
            b->startQueued_ = false;
            if (b->enabledCalled_ && !b->started_) {
                // Set before the call, so a Start that throws is not repeated.
                b->started_ = true;
                RefreshRunning(*b);
                Guarded(*b, "Start", [b] { b->Start(); });
            }
        }
    }
}

void Engine::RefreshRunning(const Behaviour& b) {
    if (b.slot_ >= 0) {
        // running_ is a compact copy of "started and enabled" that spares RunCallbacks from
        // touching idle behaviours. Whoever changes either flag must call this, or the callbacks
        // go out of step.
        running_[static_cast<std::size_t>(b.slot_)] = (b.started_ && b.enabledCalled_) ? 1 : 0;
    }
}

void Engine::RunGUI() {
    RunCallbacks<CallOnGUI>();
}

void Engine::RunInvokes() {
    // Invokes added by a handler land past `n` and wait for the next frame. Entries are indexed
    // afresh each time because adding one may move the list.
    std::size_t n = invokes_.size();
    for (std::size_t i = 0; i < n; ++i) {
        // The anchor is tested before the behaviour pointer is used, since it loses its object at
        // teardown.
        if (invokes_[i].cancelled || invokes_[i].anchor->object == nullptr) {
            invokes_[i].cancelled = true;
            continue;
        }
        if (time_.time + kTimeEpsilon < invokes_[i].due) {
            continue;
        }
        Behaviour* b = invokes_[i].behaviour;
        // The call stays pending while the object is inactive and is made once it is active again.
        if (!b->gameObject()->activeInHierarchy()) {
            continue;
        }
        // A copy, because the handler may add invokes and so move the entry that holds the name.
        std::string method = invokes_[i].method;
        if (invokes_[i].rate > 0.0f) {
            // Counts from the due time, not from now, so lateness does not add up: due at 1.0 with
            // a rate of 0.5 and run at 1.1, it is next due at 1.5. A late one catches up by one
            // call per frame.
            invokes_[i].due += invokes_[i].rate;
        } else {
            // Marked before the call, so inside its own handler a one-time invoke no longer counts
            // as pending.
            invokes_[i].cancelled = true;
        }
        Guarded(*b, "Invoke", [&] {
            if (!b->ReceiveMessage(method, {})) {
                Log::Errorf("Invoke: '{}' has no method '{}'", b->name(), method);
            }
        });
    }
    std::erase_if(invokes_, [](const PendingInvoke& p) { return p.cancelled; });
}

// ---------------------------------------------------------------------------------------------
// Objects and lifecycle

GameObject* Engine::AdoptGameObject(std::unique_ptr<GameObject> object, SceneData* scene) {
    GameObject* go = object.get();
    go->scene_ = scene;
    // Taken from the object's own flag alone, as for an object without a parent.
    go->activeInHierarchy_ = go->activeSelf_;
    go->slot_ = static_cast<int>(objects_.size());
    objects_.push_back(std::move(object));
    return go;
}

void Engine::OnComponentAttached(Component& component) {
    component.creationIndex_ = ++nextCreationIndex_;
    Behaviour* b = component.AsBehaviour();
    if (b == nullptr) {
        return;
    }
    auto slot = static_cast<std::uint32_t>(behaviours_.size());
    b->slot_ = static_cast<int>(slot);
    behaviours_.push_back(b);
    running_.push_back(0);
    // Each new behaviour enters all the callback lists; RunCallbacks removes it from those its
    // class does not override.
    for (auto& list : callbacks_) {
        list.push_back({b, slot});
    }
    if (!component.gameObject()->activeInHierarchy()) {
        return;
    }
    // During a build, waking waits for the end, so that an Awake finds the other objects and
    // components of the build in place.
    if (building()) {
        pendingAwakes_.push_back(slot);
    } else {
        Wake(*component.gameObject());
    }
}

void Engine::BeginBuild() {
    ++buildDepth_;
}

void Engine::EndBuild() {
    // Builds nest, and only the outermost end wakes the behaviours.
    if (buildDepth_ > 0 && --buildDepth_ == 0) {
        FlushAwakes();
    }
}

void Engine::FlushAwakes() {
    while (!pendingAwakes_.empty()) {
        // The batch is taken out first because an Awake may queue more, which the outer loop then
        // picks up.
        auto batch = std::move(pendingAwakes_);
        pendingAwakes_.clear();
        for (std::uint32_t slot : batch) {
            Behaviour* b = behaviours_[slot];
            if (b == nullptr || b->awoken_ || b->anchor()->object == nullptr ||
                !b->gameObject()->activeInHierarchy()) {
                continue;
            }
            // Set before the call, so that an Awake leading back here, say by adding a component,
            // does not run twice.
            b->awoken_ = true;
            Guarded(*b, "Awake", [b] { b->Awake(); });
            // Tested again because Awake may have disabled, deactivated or destroyed its own
            // object.
            if (b->enabled_ && b->gameObject()->activeInHierarchy() && b->anchor()->object != nullptr) {
                EnableBehaviour(*b);
            }
        }
    }
}

void Engine::Wake(GameObject& object) {
    // Awake and OnEnable of each component in order; a component's Awake may add more.
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        Behaviour* b = object.components_[i]->AsBehaviour();
        if (b == nullptr || b->destroyRequested() || !object.activeInHierarchy()) {
            continue;
        }
        if (!b->awoken_) {
            b->awoken_ = true;
            Guarded(*b, "Awake", [b] { b->Awake(); });
        }
        if (b->enabled_ && object.activeInHierarchy() && b->anchor()->object != nullptr) {
            EnableBehaviour(*b);
        }
    }
}

void Engine::EnableBehaviour(Behaviour& b) {
    // enabledCalled_ pairs the callbacks: no second OnEnable comes without an OnDisable in
    // between.
    if (b.enabledCalled_) {
        return;
    }
    b.enabledCalled_ = true;
    RefreshRunning(b);
    Guarded(b, "OnEnable", [&b] { b.OnEnable(); });
    // OnEnable may have disabled or destroyed the behaviour, in which case no Start is queued.
    if (!b.started_ && !b.startQueued_ && b.enabledCalled_ && b.slot_ >= 0) {
        b.startQueued_ = true;
        pendingStarts_.push_back(static_cast<std::uint32_t>(b.slot_));
    }
}

void Engine::DisableBehaviour(Behaviour& b) {
    if (!b.enabledCalled_) {
        return;
    }
    b.enabledCalled_ = false;
    RefreshRunning(b);
    Guarded(b, "OnDisable", [&b] { b.OnDisable(); });
}

void Engine::OnBehaviourEnabledChanged(Behaviour& b) {
    if (!b.awoken_ || !b.gameObject()->activeInHierarchy()) {
        return;
    }
    if (b.enabled_) {
        EnableBehaviour(b);
    } else {
        DisableBehaviour(b);
    }
}

void Engine::OnActiveChanged(GameObject& object) {
    Transform* parent = object.transform()->parent();
    bool parentActive = parent == nullptr || parent->gameObject()->activeInHierarchy();
    bool now = object.activeSelf_ && parentActive;
    // If the effective state stays the same, nothing below can change either: switching on a child
    // under an inactive parent ends here.
    if (now == object.activeInHierarchy_) {
        return;
    }
    object.activeInHierarchy_ = now;
    if (now) {
        Activate(object);
    } else {
        Deactivate(object);
    }
    // A copy, since callbacks further down may add, move or remove children.
    auto children = object.transform()->children_;
    for (Transform* child : children) {
        OnActiveChanged(*child->gameObject());
    }
}

void Engine::Activate(GameObject& object) {
    if (building()) {
        for (auto& c : object.components_) {
            // In a build, behaviours that have not woken join the queue, while those already awake
            // are enabled at once.
            if (Behaviour* b = c->AsBehaviour(); b != nullptr && !b->awoken_ && b->slot_ >= 0) {
                pendingAwakes_.push_back(static_cast<std::uint32_t>(b->slot_));
            } else if (b != nullptr && b->enabled_) {
                EnableBehaviour(*b);
            }
        }
        return;
    }
    Wake(object);
}

void Engine::Deactivate(GameObject& object) {
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        Behaviour* b = object.components_[i]->AsBehaviour();
        if (b == nullptr) {
            continue;
        }
        DisableBehaviour(*b);
        // Routines end even for a disabled behaviour: disabling alone lets them run, deactivation
        // does not.
        coroutines_.KillOwnedBy(b);
    }
}

void Engine::RequestDestroy(Object* object, float delay) {
    if (object == nullptr || object->anchor()->object == nullptr) {
        return;
    }
    if (dynamic_cast<GameObject*>(object) == nullptr && dynamic_cast<Component*>(object) == nullptr) {
        Log::Warningf("Destroy: '{}' is not a scene object or component", object->name());
        return;
    }
    if (dynamic_cast<Transform*>(object) != nullptr) {
        Log::Warning("Destroy: a transform goes only with its object");
        return;
    }
    // Only an immediate request marks the object now; with a delay it stays an ordinary object
    // until due. A due time of -1 means the next flush.
    if (delay <= 0.0f) {
        object->destroyRequested_ = true;
    }
    destroys_.push_back({object->anchor(), delay > 0.0f ? time_.time + delay : -1.0});
}

void Engine::DestroyNow(Object* object) {
    if (object == nullptr || object->anchor()->object == nullptr) {
        return;
    }
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        TearDown(*go);
    } else if (dynamic_cast<Transform*>(object) != nullptr) {
        Log::Warning("DestroyImmediate: a transform goes only with its object");
    } else if (auto* c = dynamic_cast<Component*>(object)) {
        TearDownComponent(*c);
    } else {
        Log::Warningf("DestroyImmediate: '{}' is not a scene object or component", object->name());
    }
}

void Engine::FlushDestroys() {
    // An OnDestroy may request more destruction, which the next round takes. After 16 rounds the
    // rest waits for a later flush.
    for (int round = 0; round < 16 && !destroys_.empty(); ++round) {
        std::vector<PendingDestroy> due;
        std::vector<PendingDestroy> later;
        for (auto& d : destroys_) {
            if (d.anchor->object == nullptr) {
                continue;
            }
            if (d.due < 0.0 || time_.time + kTimeEpsilon >= d.due) {
                due.push_back(d);
            } else {
                later.push_back(d);
            }
        }
        destroys_ = std::move(later);
        if (due.empty()) {
            return;
        }
        for (auto& d : due) {
            // An earlier entry may already have taken this object along, as a parent does with its
            // child.
            if (d.anchor->object != nullptr) {
                DestroyNow(d.anchor->object);
            }
        }
    }
}

// Tears down a whole tree in phases: collect it, disable its behaviours, end their routines and
// invokes, call OnDestroy, unlink the root, then release the anchors. The phases span the tree, so
// no OnDestroy of this pass runs before the last OnDisable.
void Engine::TearDown(GameObject& root) {
    if (root.anchor()->object == nullptr) {
        return;
    }
    // The object and its descendants, each before its children.
    std::vector<GameObject*> tree;
    std::vector<GameObject*> stack{&root};
    while (!stack.empty()) {
        GameObject* go = stack.back();
        stack.pop_back();
        if (go->anchor()->object == nullptr) {
            continue;
        }
        tree.push_back(go);
        go->destroyRequested_ = true;
        const auto& children = go->transform()->children_;
        // Pushed in reverse so that the stack yields the children in their own order.
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            stack.push_back((*it)->gameObject());
        }
    }
    std::vector<Behaviour*> behaviours;
    for (GameObject* go : tree) {
        for (const auto& c : go->components_) {
            if (Behaviour* b = c->AsBehaviour()) {
                behaviours.push_back(b);
            }
        }
    }
    for (Behaviour* b : behaviours) {
        DisableBehaviour(*b);
    }
    // Their routines and invokes end before any OnDestroy runs, in one pass over each list.
    std::vector<const Behaviour*> owners(behaviours.begin(), behaviours.end());
    std::sort(owners.begin(), owners.end());
    coroutines_.KillOwnedByAny(owners);
    for (auto& p : invokes_) {
        if (Contains(owners, p.behaviour)) {
            p.cancelled = true;
        }
    }
    std::uint64_t startedBefore = coroutines_.started();
    for (Behaviour* b : behaviours) {
        if (b->awoken_ && b->anchor()->object != nullptr) {
            // Cleared before the call, so a nested teardown started from OnDestroy cannot call it
            // again.
            b->awoken_ = false;
            Guarded(*b, "OnDestroy", [b] { b->OnDestroy(); });
        }
    }
    if (coroutines_.started() != startedBefore) {
        coroutines_.KillOwnedByAny(owners); // started by an OnDestroy: they go with their behaviours too
    }
    if (Transform* parent = root.transform()->parent()) {
        std::erase(parent->children_, root.transform());
        root.transform()->parent_ = nullptr;
    }
    Transform::NoteHierarchyChanged();
    // Children are released before their parents.
    for (auto it = tree.rbegin(); it != tree.rend(); ++it) {
        GameObject* go = *it;
        for (auto& c : go->components_) {
            if (Behaviour* b = c->AsBehaviour()) {
                ForgetBehaviour(*b);
            }
            c->destroyRequested_ = true;
            // From here on, whoever holds the anchor sees no object, which is the test for a live
            // object used throughout the engine.
            c->ReleaseAnchor();
        }
        go->ReleaseAnchor();
        if (go->slot_ >= 0) {
            // The memory moves to the graveyard and leaves an empty entry, so the other objects
            // keep their slots.
            graveyard_.push_back(std::move(objects_[static_cast<std::size_t>(go->slot_)]));
            go->slot_ = -1;
            ++nullObjects_;
        }
    }
}

void Engine::ForgetBehaviour(Behaviour& b) {
    // Pending starts and awakes name slots: an emptied slot is skipped, with no search of those lists.
    if (b.slot_ >= 0) {
        auto slot = static_cast<std::size_t>(b.slot_);
        behaviours_[slot] = nullptr;
        running_[slot] = 0;
        b.slot_ = -1;
        ++nullBehaviours_;
    }
    b.startQueued_ = false;
}

void Engine::TearDownComponent(Component& component) {
    GameObject* go = component.gameObject();
    if (Behaviour* b = component.AsBehaviour()) {
        DisableBehaviour(*b);
        coroutines_.KillOwnedBy(b);
        CancelInvokes(*b, {});
        if (b->awoken_) {
            // The count shows whether OnDestroy started a routine, so the second search is made
            // only when needed.
            std::uint64_t startedBefore = coroutines_.started();
            b->awoken_ = false;
            Guarded(*b, "OnDestroy", [b] { b->OnDestroy(); });
            if (coroutines_.started() != startedBefore) {
                coroutines_.KillOwnedBy(b);
            }
        }
        ForgetBehaviour(*b);
    }
    component.destroyRequested_ = true;
    component.ReleaseAnchor();
    auto& list = go->components_;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& c) { return c.get() == &component; });
    if (it != list.end()) {
        // Kept until the frame ends, since the component may be the one whose callback is running
        // now.
        graveyard_.push_back(std::move(*it));
        list.erase(it);
        if (go->rectTransform_ == &component) {
            go->FindRectTransform();
        }
    }
}

void Engine::DestroyScene(SceneData* scene) {
    // The count is fixed, so objects that an OnDestroy creates meanwhile are not visited.
    std::size_t n = objects_.size();
    for (std::size_t i = 0; i < n; ++i) {
        GameObject* go = objects_[i].get();
        if (go != nullptr && go->scene_ == scene && go->anchor()->object != nullptr &&
            go->transform()->parent() == nullptr) {
            TearDown(*go);
        }
    }
}

void Engine::MoveToScene(GameObject& root, SceneData* scene) {
    SceneData* target = scene ? scene : scenes_->persistent();
    std::vector<GameObject*> stack{&root};
    while (!stack.empty()) {
        GameObject* go = stack.back();
        stack.pop_back();
        go->scene_ = target;
        for (Transform* child : go->transform()->children_) {
            stack.push_back(child->gameObject());
        }
    }
}

std::vector<GameObject*> Engine::LiveObjects() const {
    std::vector<GameObject*> out;
    out.reserve(objects_.size());
    for (const auto& go : objects_) {
        if (go != nullptr && go->anchor()->object != nullptr) {
            out.push_back(go.get());
        }
    }
    return out;
}

void Engine::CompactLists() {
    auto worthIt = [](int empty, std::size_t size) {
        // Needs more than 64 empty entries making up over a quarter of the list: 65 are enough in
        // a list of 259 but not in one of 260.
        return empty > 64 && static_cast<std::size_t>(empty) * 4 > size;
    };
    if (worthIt(nullBehaviours_, behaviours_.size())) {
        // Maps old slots to new ones: with slots 0 and 2 in use and 1 empty, they become 0 and 1.
        // Everything that stores a slot must go through this table below.
        std::vector<std::uint32_t> remap(behaviours_.size(), kNoSlot);
        std::size_t live = 0;
        for (std::size_t i = 0; i < behaviours_.size(); ++i) {
            if (Behaviour* b = behaviours_[i]) {
                remap[i] = static_cast<std::uint32_t>(live);
                behaviours_[live] = b;
                running_[live] = running_[i];
                b->slot_ = static_cast<int>(live);
                ++live;
            }
        }
        behaviours_.resize(live);
        running_.resize(live);
        for (auto& list : callbacks_) {
            std::erase_if(list, [&](CallbackEntry& e) {
                // The test also renumbers the entry, which works because it is applied exactly
                // once to each.
                e.slot = remap[e.slot];
                return e.behaviour == nullptr || e.slot == kNoSlot;
            });
        }
        droppedEntries_.fill(0);
        for (auto* pending : {&pendingStarts_, &pendingAwakes_}) {
            std::erase_if(*pending, [&](std::uint32_t& slot) {
                slot = remap[slot];
                return slot == kNoSlot;
            });
        }
        nullBehaviours_ = 0;
    } else {
        for (std::size_t c = 0; c < kCallbackCount; ++c) {
            if (worthIt(droppedEntries_[c], callbacks_[c].size())) {
                std::erase_if(callbacks_[c], [](const CallbackEntry& e) { return e.behaviour == nullptr; });
                droppedEntries_[c] = 0;
            }
        }
    }
    if (worthIt(nullObjects_, objects_.size())) {
        std::erase(objects_, nullptr);
        for (std::size_t i = 0; i < objects_.size(); ++i) {
            objects_[i]->slot_ = static_cast<int>(i);
        }
        nullObjects_ = 0;
    }
}

// ---------------------------------------------------------------------------------------------
// Invokes and application notices

void Engine::AddInvoke(Behaviour& behaviour, std::string method, float delay, float rate) {
    // A negative delay counts as 0. The due time is in game time, so timeScale stretches the wait.
    invokes_.push_back(
        {behaviour.anchor(), &behaviour, std::move(method), time_.time + std::max(0.0f, delay), rate});
}

void Engine::CancelInvokes(const Behaviour& behaviour, std::string_view method) {
    for (auto& p : invokes_) {
        if (p.behaviour == &behaviour && (method.empty() || p.method == method)) {
            // Only marked, never erased here, because RunInvokes may be walking the list; it
            // removes marked entries when it is done.
            p.cancelled = true;
        }
    }
}

bool Engine::HasInvoke(const Behaviour& behaviour, std::string_view method) const {
    for (const auto& p : invokes_) {
        if (!p.cancelled && p.behaviour == &behaviour && (method.empty() || p.method == method)) {
            return true;
        }
    }
    return false;
}

void Engine::BroadcastApplicationFocus(bool hasFocus) {
    // A copy, because a callback may add behaviours and move the list. One destroyed meanwhile
    // fails the anchor test.
    auto list = behaviours_;
    for (Behaviour* b : list) {
        if (b != nullptr && b->anchor()->object != nullptr && b->awoken_) {
            Guarded(*b, "OnApplicationFocus", [b, hasFocus] { b->OnApplicationFocus(hasFocus); });
        }
    }
}

void Engine::BroadcastApplicationPause(bool paused) {
    auto list = behaviours_;
    for (Behaviour* b : list) {
        if (b != nullptr && b->anchor()->object != nullptr && b->awoken_) {
            Guarded(*b, "OnApplicationPause", [b, paused] { b->OnApplicationPause(paused); });
        }
    }
}

void Engine::BroadcastApplicationQuit() {
    auto list = behaviours_;
    for (Behaviour* b : list) {
        if (b != nullptr && b->anchor()->object != nullptr && b->awoken_) {
            Guarded(*b, "OnApplicationQuit", [b] { b->OnApplicationQuit(); });
        }
    }
}

} // namespace engine
