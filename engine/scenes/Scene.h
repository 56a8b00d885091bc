#pragma once

#include <string>
#include <vector>

namespace engine {

class GameObject;

// Internal record of one loaded scene.
struct SceneData {
    int handle = 0;
    std::string name;
    int buildIndex = -1;
    bool isLoaded = false;
    bool persistent = false; // the scene that keeps objects across loads
};

// A loaded scene as game code sees it: a small value that reads empty once the scene is unloaded.
class Scene {
public:
    Scene() = default;
    explicit Scene(int handle) : handle_(handle) {}

    bool IsValid() const;
    const std::string& name() const;
    int buildIndex() const;
    bool isLoaded() const;
    int rootCount() const;
    // The scene's root objects in creation order.
    std::vector<GameObject*> GetRootGameObjects() const;
    int handle() const { return handle_; }

    bool operator==(const Scene& other) const { return handle_ == other.handle_; }

private:
    int handle_ = 0;
};

} // namespace engine
