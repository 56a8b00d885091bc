/*
 * Forwards scene requests from game code to the current engine's SceneRegistry, which owns the
 * scene records, and implements the Scene handles that read them. Loads look up a build entry by
 * index or name and queue it, so the scene isn't there yet when the call returns. Scenes travel as
 * integer handles, with 0 meaning no scene, and each Scene method looks its record up afresh. The
 * manager calls need a current engine, while Scene values read as empty without one.
 */
#include "engine/scenes/SceneManager.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scenes/SceneRegistry.h"

namespace engine {
namespace {

SceneRegistry& Registry() {
    return Engine::current().scenes();
}

// Logs the failure and hands back a fresh operation, so asynchronous callers get a non-null
// pointer. Its progress stays 0 and isDone stays false; the synchronous loads drop it.
std::shared_ptr<AsyncOperation> Failed(const std::string& what) {
    Log::Errorf("cannot load scene {}: it is not in the build list", what);
    return std::make_shared<AsyncOperation>();
}

} // namespace

void SceneManager::RegisterBuildScene(int buildIndex, std::string name, Builder builder) {
    Registry().Register(buildIndex, std::move(name), std::move(builder));
}

int SceneManager::sceneCountInBuildSettings() {
    return Registry().buildCount();
}

int SceneManager::GetBuildIndexByName(std::string_view name) {
    const auto* entry = Registry().FindBuild(name);
    return entry ? entry->buildIndex : -1;
}

bool SceneManager::HasBuildScene(int buildIndex) {
    return Registry().FindBuild(buildIndex) != nullptr;
}

void SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) {
    if (const auto* entry = Registry().FindBuild(buildIndex)) {
        // The last argument separates the two kinds of load: false here, true in LoadSceneAsync,
        // which also returns the queued operation to its caller.
        Registry().Queue(*entry, mode, false);
    } else {
        Failed(std::to_string(buildIndex));
    }
}

void SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) {
    if (const auto* entry = Registry().FindBuild(name)) {
        Registry().Queue(*entry, mode, false);
    } else {
        Failed(std::string(name));
    }
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
    if (const auto* entry = Registry().FindBuild(buildIndex)) {
        return Registry().Queue(*entry, mode, true);
    }
    return Failed(std::to_string(buildIndex));
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
    if (const auto* entry = Registry().FindBuild(name)) {
        return Registry().Queue(*entry, mode, true);
    }
    return Failed(std::string(name));
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(Scene scene) {
    return Registry().QueueUnload(Registry().Find(scene.handle()));
}

Scene SceneManager::GetActiveScene() {
    SceneData* s = Registry().active();
    return Scene(s ? s->handle : 0);
}

bool SceneManager::SetActiveScene(Scene scene) {
    SceneData* s = Registry().Find(scene.handle());
    // The persistent scene can't be made active, nor can a handle whose scene is gone; the active
    // scene then stays as it was.
    if (s == nullptr || s->persistent) {
        return false;
    }
    Registry().SetActive(s);
    return true;
}

int SceneManager::sceneCount() {
    return static_cast<int>(Registry().loaded().size());
}

Scene SceneManager::GetSceneAt(int index) {
    auto scenes = Registry().loaded();
    // With two scenes loaded, indexes 0 and 1 are valid; 2 or -1 gives an empty Scene.
    if (index < 0 || index >= static_cast<int>(scenes.size())) {
        return Scene();
    }
    return Scene(scenes[static_cast<std::size_t>(index)]->handle);
}

Scene SceneManager::GetSceneByName(std::string_view name) {
    // If several loaded scenes share a name, the first in the registry's list is returned. Names
    // match exactly, including case.
    for (SceneData* s : Registry().loaded()) {
        if (s->name == name) {
            return Scene(s->handle);
        }
    }
    return Scene();
}

Scene SceneManager::GetSceneByBuildIndex(int buildIndex) {
    for (SceneData* s : Registry().loaded()) {
        if (s->buildIndex == buildIndex) {
            return Scene(s->handle);
        }
    }
    return Scene();
}

Scene SceneManager::CreateScene(std::string name) {
    // Passes -1 as the build index, the same value GetBuildIndexByName uses for "not in the build
    // list".
    return Scene(Registry().Create(std::move(name), -1)->handle);
}

EventList<Scene, LoadSceneMode>& SceneManager::sceneLoaded() {
    return Registry().sceneLoaded;
}
EventList<Scene>& SceneManager::sceneUnloaded() {
    return Registry().sceneUnloaded;
}
void SceneManager::SetAsyncLoadFrames(int frames) {
    // Stored without a range check, in the current engine's registry, so the setting doesn't carry
    // over to another engine.
    Registry().asyncLoadFrames = frames;
}

// Scene values.
namespace {
// Single lookup behind every Scene method. Handle 0 is rejected before the registry is asked, and
// an unloaded scene's handle finds nothing, so callers must test for null.
const SceneData* Data(int handle) {
    Engine* engine = Engine::currentOrNull();
    return (engine && handle != 0) ? engine->scenes().Find(handle) : nullptr;
}
// Scene::name returns a reference, so the empty answer needs a string that outlives the call.
const std::string emptyName;
} // namespace

bool Scene::IsValid() const {
    return Data(handle_) != nullptr;
}
const std::string& Scene::name() const {
    const SceneData* d = Data(handle_);
    return d ? d->name : emptyName;
}
int Scene::buildIndex() const {
    const SceneData* d = Data(handle_);
    return d ? d->buildIndex : -1;
}
bool Scene::isLoaded() const {
    const SceneData* d = Data(handle_);
    return d && d->isLoaded;
}
int Scene::rootCount() const {
    // Builds the whole root list just to count it, so the cost grows with the number of objects in
    // all scenes.
    return static_cast<int>(GetRootGameObjects().size());
}

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    const SceneData* d = Data(handle_);
    if (d == nullptr) {
        return out;
    }
    for (GameObject* go : GameObject::All()) {
        // Objects are matched by the address of their scene record, so two scenes with the same
        // name stay apart. Objects with a parent are skipped.
        if (go->sceneData() == d && go->transform()->parent() == nullptr) {
            out.push_back(go);
        }
    }
    return out;
}

} // namespace engine
