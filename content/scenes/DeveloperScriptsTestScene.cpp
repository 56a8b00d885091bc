/*
 * Sets up a stage on which the try-out components run side by side. What they report goes to the
 * log, so a panel listens with a log sink, keeps the latest matching lines in a queue and writes
 * them to on-screen readouts each frame. `BuildStage` comes first because its canvas carries those
 * readouts.
 */
#include "content/scenes/ToolTestScenes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Mesh.h"
#include "engine/ui/Text.h"
#include "framework/CallbackTest.h"
#include "framework/CallerTest.h"
#include "framework/TerrainRand.h"
#include "framework/ThumbnailCreator.h"
#include "framework/zTest.h"
#include "framework/zzTest.h"
#include "framework/zzzTest.h"

#include <deque>
#include <string>

namespace hunt::content::scenes::tools {
namespace {

using engine::GameObject;
using engine::PrimitiveType;
using engine::Vector3;
using namespace KorvelScripts;

constexpr int kSceneIndex = 96;
constexpr std::size_t kShownLines = 4;

// Shows whether this is a debug build and the last lines the try-out components logged.
class DeveloperLogPanel : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::Text>> lines;

    void Awake() override {
        // The sink holds `this`, so it has to be removed in `OnDestroy`; otherwise the next log
        // entry would call into a destroyed panel. Lines without one of these prefixes are
        // ignored, which stops other messages from pushing the try-out output off the panel.
        sink_ = engine::Log::AddSink([this](const engine::LogEntry& entry) {
            const std::string& m = entry.message;
            if (m.starts_with("----") || m.starts_with("SceneIndex") || m.starts_with("ManagedThreadId") ||
                m.starts_with("zzTest")) {
                last_.push_back(m);
                // A fifth line drops the oldest, so the queue runs from the oldest at the front to
                // the newest at the back.
                if (last_.size() > kShownLines) {
                    last_.pop_front();
                }
            }
        });
    }
    void OnDestroy() override { engine::Log::RemoveSink(sink_); }
    void Update() override {
        if (lines.empty() || !lines[0]) {
            return;
        }
        lines[0]->SetText(engine::Log::isDebugBuild() ? "Debug build: the try-out scripts run"
                                                      : "Release build: the try-out scripts stay inert");
        for (std::size_t i = 1; i < lines.size(); ++i) {
            if (lines[i]) {
                lines[i]->SetText(i - 1 < last_.size() ? last_[i - 1] : "");
            }
        }
    }

private:
    int sink_ = -1;
    std::deque<std::string> last_;
};

} // namespace

void BuildDeveloperScriptsTest() {
    engine::Transform* canvas = BuildStage("Developer test scripts");
    BuildCamera({0.0f, 5.0f, -12.0f}, {0.0f, 1.0f, 6.0f});

    auto* callback = GameObject::Create("CallbackTest")->AddComponent<CallbackTest>();
    GameObject::Create("CallerTest")->AddComponent<CallerTest>()->callbackTest = callback;

    // A pushed body, crossing the view, and a controller that climbs out of it.
    GameObject* body =
        Shape(PrimitiveType::Cube, "zzTest Body", {-8.0f, 0.5f, 6.0f}, Vector3::one, "Mat_Showcase_Stage");
    body->transform()->SetRotation(engine::Quaternion::Euler(0.0f, 90.0f, 0.0f));
    body->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
    auto* pusher = body->AddComponent<zzTest>();
    pusher->speed = 1.5f;
    GameObject* climber = Shape(PrimitiveType::Capsule, "zzTest Controller", {4.0f, 1.0f, 4.0f}, Vector3::one,
                                "Mat_Creature_LionFur", false);
    climber->AddComponent<engine::CharacterController>();
    climber->AddComponent<zzTest>();

    GameObject* target = Shape(PrimitiveType::Sphere, "zzzTest Target", {-3.0f, 0.5f, 2.0f},
                               {0.8f, 0.8f, 0.8f}, "Mat_Creature_Cream");
    auto* scenes = GameObject::Create("zzzTest")->AddComponent<zzzTest>();
    scenes->Target = target->transform();
    scenes->SceneIndex = kSceneIndex;
    scenes->SceneId = "DeveloperScriptsTest";
    GameObject::Create("zTest")->AddComponent<zTest>();
    auto* scatter = GameObject::Create("TerrainRand")->AddComponent<TerrainRand>();
    // The sphere that `zzzTest` targets is also the scatter's template and one of the thumbnail
    // entities.
    scatter->Template = target;
    auto* thumbnails = GameObject::Create("ThumbnailCreator")->AddComponent<ThumbnailCreator>();
    thumbnails->Entities = {target->transform(), body->transform()};

    auto* panel = GameObject::Create("Developer Log")->AddComponent<DeveloperLogPanel>();
    // One readout more than the kept lines makes room for the heading: rows 4 down to 0 fill
    // `lines[0]` to `lines[4]`. The row is signed because an unsigned counter would never fall
    // below 0 and the loop would not end.
    for (int row = static_cast<int>(kShownLines); row >= 0; --row) {
        panel->lines.push_back(Readout(canvas, row));
    }
}

} // namespace hunt::content::scenes::tools
