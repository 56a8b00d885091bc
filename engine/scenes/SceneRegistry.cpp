/*
 * Load and unload requests wait in one queue, and Process hands each due one to Perform, which
 * changes the scene list. Perform creates the new scene's record before its content exists and
 * points building_ at it while the builder runs, so targetScene sends new objects there. The
 * registry owns the records, while other code gets raw pointers or integer handles. A record
 * leaves the loaded list on unload but stays allocated in retired_.
 */
#include "engine/scenes/SceneRegistry.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <algorithm>

namespace engine {

SceneRegistry::SceneRegistry(Engine& engine) : engine_(engine) {
    persistent_ = std::make_unique<SceneData>();
    persistent_->handle = -1;
    persistent_->name = "DontDestroyOnLoad";
    persistent_->isLoaded = true;
    persistent_->persistent = true;
    // Gives objects made before the first load a scene to live in. nextHandle_ starts at 1 and
    // counts up, which keeps clear of the persistent scene's -1.
    active_ = Create("Untitled", -1);
}

SceneRegistry::~SceneRegistry() = default;

// A second registration under the same index replaces the first. Pointers returned earlier by
// FindBuild must not be used after this call, because the vector is rearranged.
void SceneRegistry::Register(int buildIndex, std::string name, SceneManager::Builder builder) {
    std::erase_if(build_, [&](const BuildEntry& e) { return e.buildIndex == buildIndex; });
    build_.push_back({buildIndex, std::move(name), std::move(builder)});
    std::sort(build_.begin(), build_.end(),
              [](const BuildEntry& a, const BuildEntry& b) { return a.buildIndex < b.buildIndex; });
}

const SceneRegistry::BuildEntry* SceneRegistry::FindBuild(int buildIndex) const {
    for (const auto& e : build_) {
        if (e.buildIndex == buildIndex) {
            return &e;
        }
    }
    return nullptr;
}

// If several entries share a name, the one with the lowest build index is found, since Register
// keeps the list sorted.
const SceneRegistry::BuildEntry* SceneRegistry::FindBuild(std::string_view name) const {
    for (const auto& e : build_) {
        if (e.name == name) {
            return &e;
        }
    }
    return nullptr;
}

SceneData* SceneRegistry::Create(std::string name, int buildIndex) {
    auto scene = std::make_unique<SceneData>();
    scene->handle = nextHandle_++;
    scene->name = std::move(name);
    scene->buildIndex = buildIndex;
    scene->isLoaded = true;
    SceneData* raw = scene.get();
    scenes_.push_back(std::move(scene));
    return raw;
}

SceneData* SceneRegistry::targetScene() {
    if (building_ != nullptr) {
        return building_;
    }
    // Unloading the last scene leaves no active one, so an empty scene is made on demand and the
    // result is never null.
    if (active_ == nullptr) {
        active_ = Create("Untitled", -1);
    }
    return active_;
}

SceneData* SceneRegistry::Find(int handle) const {
    if (handle == persistent_->handle) {
        return persistent_.get();
    }
    for (const auto& s : scenes_) {
        if (s->handle == handle) {
            return s.get();
        }
    }
    return nullptr;
}

std::vector<SceneData*> SceneRegistry::loaded() const {
    std::vector<SceneData*> out;
    for (const auto& s : scenes_) {
        out.push_back(s.get());
    }
    return out;
}

std::shared_ptr<AsyncOperation> SceneRegistry::Queue(const BuildEntry& entry, LoadSceneMode mode, bool async) {
    PendingLoad load;
    // The entry is copied, so a later Register does not alter a load that is already queued.
    load.entry = entry;
    load.mode = mode;
    load.async = async;
    load.operation = std::make_shared<AsyncOperation>();
    pending_.push_back(load);
    return load.operation;
}

std::shared_ptr<AsyncOperation> SceneRegistry::QueueUnload(SceneData* scene) {
    PendingLoad load;
    load.unload = scene;
    load.operation = std::make_shared<AsyncOperation>();
    pending_.push_back(load);
    return load.operation;
}

void SceneRegistry::Process() {
    // Loads run one after another in the order they were asked for; an asynchronous one
    // holds the queue until it has loaded and may activate.
    while (!pending_.empty()) {
        PendingLoad& load = pending_.front();
        if (load.async) {
            load.framesLoading++;
            int frames = std::max(1, asyncLoadFrames);
            // With asyncLoadFrames at 3 the progress goes 0.3, 0.6, 0.9, and the load may activate
            // in that third frame. If activation is held back, progress stays at 0.9 and
            // everything queued behind it waits too. The max above keeps a setting of 0 or less
            // from dividing by zero.
            float progress = std::min(0.9f, 0.9f * static_cast<float>(load.framesLoading) / frames);
            load.operation->SetProgress(progress);
            if (load.framesLoading < frames || !load.operation->allowSceneActivation()) {
                return;
            }
        }
        // Taken out of the queue before it runs, because a builder or event handler may queue more
        // loads, which can move the vector's elements and leave the reference dangling. Such new
        // requests are picked up by this same loop.
        PendingLoad current = std::move(load);
        pending_.erase(pending_.begin());
        Perform(current);
    }
}

void SceneRegistry::Perform(PendingLoad& load) {
    if (load.unload != nullptr) {
        Unload(load.unload);
        load.operation->Finish();
        return;
    }
    if (load.mode == LoadSceneMode::Single) {
        // loaded() returns a separate list, so Unload can erase from scenes_ during the walk.
        for (SceneData* scene : loaded()) {
            Unload(scene);
        }
    }
    SceneData* scene = Create(load.entry.name, load.entry.buildIndex);
    if (load.mode == LoadSceneMode::Single || active_ == nullptr) {
        active_ = scene;
    }
    // Remembered and put back afterwards, so a build started inside another returns to the outer
    // scene.
    SceneData* outer = building_;
    building_ = scene;
    engine_.BeginBuild();
    try {
        if (load.entry.builder) {
            load.entry.builder();
        }
    } catch (const std::exception& e) {
        Log::Errorf("building scene '{}' failed: {}", load.entry.name, e.what());
    }
    building_ = outer;
    engine_.EndBuild();
    // Reached even when the builder threw: the scene stays loaded with whatever was built, and
    // listeners and the operation are still told.
    sceneLoaded.Invoke(Scene(scene->handle), load.mode);
    load.operation->Finish();
}

void SceneRegistry::Unload(SceneData* scene) {
    if (scene == nullptr || scene->persistent) {
        return;
    }
    auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](const auto& s) { return s.get() == scene; });
    if (it == scenes_.end()) {
        return;
    }
    // Read now because the event at the end identifies the scene by number; by then Find no longer
    // returns it.
    int handle = scene->handle;
    engine_.DestroyScene(scene);
    scene->isLoaded = false;
    if (active_ == scene) {
        active_ = nullptr;
    }
    // Keep the record's memory until the engine is done with it (objects point at it until freed).
    retired_.push_back(std::move(*it));
    scenes_.erase(it);
    // The longest-loaded remaining scene takes over as active. During a Single load this may
    // happen several times before the new scene replaces it.
    if (active_ == nullptr && !scenes_.empty()) {
        active_ = scenes_.front().get();
    }
    sceneUnloaded.Invoke(Scene(handle));
}

} // namespace engine
