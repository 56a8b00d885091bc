#pragma once

#include "engine/core/EventList.h"
#include "engine/scenes/AsyncOperation.h"
#include "engine/scenes/Scene.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

enum class LoadSceneMode { Single, Additive };

// Scenes by build index and name: the content registers the build list, game code loads from it.
// Loads happen at the end of the frame that asks for them; an asynchronous load reports progress
// over a few frames first.
class SceneManager {
public:
    using Builder = std::function<void()>;

    // Registers a scene of the build list; the builder creates its objects.
    static void RegisterBuildScene(int buildIndex, std::string name, Builder builder);
    static int sceneCountInBuildSettings();
    // The build index of a registered scene name, or -1.
    static int GetBuildIndexByName(std::string_view name);
    // Whether a scene is registered at `buildIndex`.
    static bool HasBuildScene(int buildIndex);

    static void LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    static void LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex,
                                                          LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name,
                                                          LoadSceneMode mode = LoadSceneMode::Single);
    // Unloads a loaded scene at the end of this frame, destroying its objects.
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(Scene scene);

    static Scene GetActiveScene();
    static bool SetActiveScene(Scene scene);
    // Loaded scenes, the persistent one excluded.
    static int sceneCount();
    static Scene GetSceneAt(int index);
    static Scene GetSceneByName(std::string_view name);
    static Scene GetSceneByBuildIndex(int buildIndex);
    // Creates an empty scene at run time and makes it the one new objects go to while building.
    static Scene CreateScene(std::string name);

    // Raised after a scene is loaded (its objects have woken).
    static EventList<Scene, LoadSceneMode>& sceneLoaded();
    // Raised after a scene is unloaded.
    static EventList<Scene>& sceneUnloaded();
    // Frames an asynchronous load takes to reach 0.9 (tests shorten or stretch it).
    static void SetAsyncLoadFrames(int frames);
};

} // namespace engine
