#pragma once

#include "engine/core/Subsystem.h"
#include "engine/time/RoutineScheduler.h"

#include <any>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine {

class Behaviour;
class Component;
class GameObject;
class Object;
class SceneRegistry;
class AssetRegistry;
class PrefabRegistry;
struct SceneData;

// What a run of the engine starts from.
struct EngineConfig {
    // Folder for saves and preferences; empty means the default (see engine/storage/DataFolder.h).
    std::string dataFolder;
    // Folder of the game's content (data assets, fonts, sounds).
    std::string contentFolder = HUNT_CONTENT_DIR;
    // No window, no sound device.
    bool headless = true;
    // The game's short name, used for the default data folder.
    std::string gameName = "hunt";
    // Web requests reach only this machine (127.0.0.1, localhost); tests run so.
    bool loopbackOnly = false;
};

// The clock's state, read through engine::Time.
struct TimeState {
    double time = 0.0;
    double unscaledTime = 0.0;
    double realtime = 0.0;
    double fixedTime = 0.0;
    double fixedAccumulator = 0.0;
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    float timeScale = 1.0f;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f;
    int frameCount = 0;
    long long fixedStepCount = 0;
    bool inFixedTimeStep = false;
};

// One run of the engine: the scene objects, the frame loop, the clock, the routines and the
// services. Exactly one engine is current at a time; engine-wide static calls (Time, SceneManager,
// Physics...) reach it. Tests make a fresh engine per case and step it with a fixed frame time.
class Engine {
public:
    explicit Engine(EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The current engine; throws std::logic_error when there is none.
    static Engine& current();
    static Engine* currentOrNull();

    const EngineConfig& config() const { return config_; }

    // Runs one frame with `realDeltaSeconds` of real time passing.
    void Step(float realDeltaSeconds);
    // Runs frames of equal real length.
    void RunFrames(int frames, float realDeltaSeconds = 1.0f / 60.0f);
    // Runs frames until `seconds` of real time have passed.
    void RunFor(float seconds, float realDeltaSeconds = 1.0f / 60.0f);

    // Quit asked for by the game; the app loop stops after the frame ends and quit callbacks ran.
    void RequestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // The service of type S, created on first use.
    template <class S>
    S& Get() {
        if (S* s = Find<S>()) {
            return *s;
        }
        auto owned = std::make_unique<S>();
        S* raw = owned.get();
        AddSubsystem(std::type_index(typeid(S)), std::move(owned));
        return *raw;
    }
    // The service of type S, or nullptr when none was made yet.
    template <class S>
    S* Find() const {
        auto it = subsystemIndex_.find(std::type_index(typeid(S)));
        return it == subsystemIndex_.end() ? nullptr : static_cast<S*>(it->second);
    }

    // Application notices, delivered to every live, awake behaviour in creation order.
    void BroadcastApplicationFocus(bool hasFocus);
    void BroadcastApplicationPause(bool paused);
    void BroadcastApplicationQuit();

    TimeState& time() { return time_; }
    const TimeState& time() const { return time_; }
    // Routines started by behaviours.
    RoutineScheduler& coroutines() { return coroutines_; }
    // The frame-scheduled runner.
    RoutineScheduler& runner() { return runner_; }
    SceneRegistry& scenes() { return *scenes_; }
    AssetRegistry& assets() { return *assets_; }
    PrefabRegistry& prefabs() { return *prefabs_; }

    // While a build scope is open (a scene or prefab being built), Awake and OnEnable of new
    // components wait until the outermost scope closes, then run in creation order.
    void BeginBuild();
    void EndBuild();
    bool building() const { return buildDepth_ > 0; }

    // Internal object management, called by scene objects and components.
    GameObject* AdoptGameObject(std::unique_ptr<GameObject> object, SceneData* scene);
    void OnComponentAttached(Component& component);
    void OnBehaviourEnabledChanged(Behaviour& behaviour);
    void OnActiveChanged(GameObject& object);
    void RequestDestroy(Object* object, float delay);
    void DestroyNow(Object* object);
    void DestroyScene(SceneData* scene);
    void MoveToScene(GameObject& root, SceneData* scene);
    std::vector<GameObject*> LiveObjects() const;
    void AddInvoke(Behaviour& behaviour, std::string method, float delay, float rate);
    void CancelInvokes(const Behaviour& behaviour, std::string_view method);
    bool HasInvoke(const Behaviour& behaviour, std::string_view method) const;
    int NextInstanceId() { return ++lastInstanceId_; }
    // Internal: a behaviour's base callback ran (the class does not override it).
    void NoteDefaultCallback() { defaultCallback_ = true; }

private:
    struct PendingDestroy {
        std::shared_ptr<detail::Anchor> anchor;
        double due;
    };
    struct PendingInvoke {
        std::shared_ptr<detail::Anchor> anchor;
        Behaviour* behaviour;
        std::string method;
        double due;
        float rate;
        bool cancelled = false;
    };

    // The per-frame callbacks; each has its own list of the behaviours that override it.
    enum Callback : std::size_t { CallFixedUpdate, CallUpdate, CallLateUpdate, CallOnGUI, kCallbackCount };
    struct CallbackEntry {
        Behaviour* behaviour; // null once found not to override the callback
        std::uint32_t slot;   // index in behaviours_ and running_
    };

    void AddSubsystem(std::type_index type, std::unique_ptr<Subsystem> subsystem);
    void AdvanceClock(float realDeltaSeconds);
    void RunStarts();
    void RunFixedSteps();
    template <Callback C>
    void RunCallbacks();
    void RefreshRunning(const Behaviour& behaviour);
    void ForgetBehaviour(Behaviour& behaviour);
    void RunInvokes();
    void RunGUI();
    void FlushDestroys();
    void FlushAwakes();
    void Wake(GameObject& object);
    void Activate(GameObject& object);
    void Deactivate(GameObject& object);
    void EnableBehaviour(Behaviour& behaviour);
    void DisableBehaviour(Behaviour& behaviour);
    void TearDown(GameObject& object);
    void TearDownComponent(Component& component);
    void CompactLists();

    EngineConfig config_;
    TimeState time_;
    RoutineScheduler coroutines_;
    RoutineScheduler runner_;
    std::unique_ptr<SceneRegistry> scenes_;
    std::unique_ptr<AssetRegistry> assets_;
    std::unique_ptr<PrefabRegistry> prefabs_;

    std::vector<std::unique_ptr<GameObject>> objects_; // creation order; null where destroyed
    std::vector<std::unique_ptr<Object>> graveyard_;   // torn down this frame, freed at its end
    std::vector<Behaviour*> behaviours_;               // creation order; null where destroyed
    std::vector<std::uint8_t> running_;                // per slot: started and enabled (dense for the loop)
    std::array<std::vector<CallbackEntry>, kCallbackCount> callbacks_; // each in creation order
    std::array<int, kCallbackCount> droppedEntries_{};
    std::vector<std::uint32_t> pendingStarts_; // slots of behaviours waiting for Start
    std::vector<std::uint32_t> pendingAwakes_; // slots of behaviours waiting for Awake (in a build)
    std::vector<PendingDestroy> destroys_;
    std::vector<PendingInvoke> invokes_;

    std::vector<std::unique_ptr<Subsystem>> subsystems_; // in `order()` order
    std::unordered_map<std::type_index, Subsystem*> subsystemIndex_;

    std::uint32_t nextCreationIndex_ = 0;
    int lastInstanceId_ = 0;
    int buildDepth_ = 0;
    int nullBehaviours_ = 0;
    int nullObjects_ = 0;
    bool defaultCallback_ = false;
    bool quitRequested_ = false;
    bool shuttingDown_ = false;
    Engine* previous_ = nullptr;
};

} // namespace engine
