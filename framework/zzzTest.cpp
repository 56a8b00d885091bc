/*
 * Start stores a callable that wraps DebugMsg, and Update answers a press of the O key with three
 * log lines about scenes.
 */
#include "framework/zzzTest.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/scenes/Scene.h"
#include "engine/scenes/SceneManager.h"

#include <fmt/format.h>

#include <sstream>
#include <thread>

namespace KorvelScripts {

void zzzTest::Start() {
    engine::Ref<zzzTest> self(this);
    // The callable holds an engine::Ref instead of a bare pointer, so it can test that the
    // component is still alive before using it.
    thread01 = [self] {
        if (self) {
            self->DebugMsg();
        }
    };
}

void zzzTest::Update() {
    if (!engine::Input::GetKeyDown(engine::KeyCode::O)) {
        return;
    }
    // The three log lines share this prefix: with SceneIndex 0 even the two that describe the
    // active scene start with "SceneIndex:  0 = ".
    const std::string prefix = fmt::format("SceneIndex:  {} = ", SceneIndex);
    const engine::Scene byIndex = engine::SceneManager::GetSceneByBuildIndex(SceneIndex);
    const engine::Scene active = engine::SceneManager::GetActiveScene();
    engine::Log::Info(prefix + byIndex.name());
    engine::Log::Info(prefix + std::to_string(active.buildIndex()));
    engine::Log::Info(prefix + active.name());
}

void zzzTest::DebugMsg() {
    std::ostringstream id;
    id << std::this_thread::get_id();
    engine::Log::Info("ManagedThreadId:  " + id.str());
    if (Target) {
        Target->SetPosition(Target->position() + Target->forward());
    }
}

void zzzTest::Msg(int value) {
    engine::Log::Info(std::to_string(value));
}

} // namespace KorvelScripts
