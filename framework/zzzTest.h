#pragma once

#include "engine/core/Ref.h"
#include "framework/DeveloperTest.h"

#include <functional>
#include <string>

namespace engine {
class Transform;
}

namespace KorvelScripts {

// Tries out scene indexes and threads: the O key logs the scene names and indexes it knows.
class zzzTest : public DeveloperTest {
public:
    // The worker made at the first frame for `DebugMsg`; it is never started.
    std::function<void()> thread01;
    engine::Ref<engine::Transform> Target;
    int SceneIndex = 0;
    std::string SceneId;

    // Logs the calling thread's id and moves `Target` one unit forward.
    void DebugMsg();
    // Logs `value`.
    void Msg(int value);

    void Start() override;
    void Update() override;
};

} // namespace KorvelScripts
