#pragma once

#include "engine/core/EventList.h"
#include "engine/scenes/AsyncOperation.h"
#include "engine/scenes/Scene.h"
#include "engine/scenes/SceneManager.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Engine;

// The engine's record of the build list and the loaded scenes; SceneManager is its static face.
class SceneRegistry {
public:
    struct BuildEntry {
        int buildIndex = -1;
        std::string name;
        SceneManager::Builder builder;
    };

    explicit SceneRegistry(Engine& engine);
    ~SceneRegistry();

    void Register(int buildIndex, std::string name, SceneManager::Builder builder);
    const BuildEntry* FindBuild(int buildIndex) const;
    const BuildEntry* FindBuild(std::string_view name) const;
    int buildCount() const { return static_cast<int>(build_.size()); }

    // Queues a load for the end of the frame.
    std::shared_ptr<AsyncOperation> Queue(const BuildEntry& entry, LoadSceneMode mode, bool async);
    std::shared_ptr<AsyncOperation> QueueUnload(SceneData* scene);
    // Called at the end of every frame: advances asynchronous loads and performs due ones.
    void Process();

    SceneData* active() const { return active_; }
    void SetActive(SceneData* scene) { active_ = scene; }
    // Where new objects go: the scene being built, else the active scene.
    SceneData* targetScene();
    SceneData* persistent() { return persistent_.get(); }
    SceneData* Find(int handle) const;
    std::vector<SceneData*> loaded() const; // excluding the persistent scene, in load order
    SceneData* Create(std::string name, int buildIndex);

    EventList<Scene, LoadSceneMode> sceneLoaded;
    EventList<Scene> sceneUnloaded;
    int asyncLoadFrames = 3;

private:
    struct PendingLoad {
        BuildEntry entry;
        LoadSceneMode mode;
        std::shared_ptr<AsyncOperation> operation;
        bool async = false;
        int framesLoading = 0;
        SceneData* unload = nullptr; // an unload instead of a load
    };
    void Perform(PendingLoad& load);
    void Unload(SceneData* scene);

    Engine& engine_;
    std::vector<BuildEntry> build_;
    std::vector<std::unique_ptr<SceneData>> scenes_;
    std::unique_ptr<SceneData> persistent_;
    std::vector<std::unique_ptr<SceneData>> retired_;
    std::vector<PendingLoad> pending_;
    SceneData* active_ = nullptr;
    SceneData* building_ = nullptr;
    int nextHandle_ = 1;
};

} // namespace engine
