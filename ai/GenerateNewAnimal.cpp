/*
 * Checks the creature on its object every frame and, on first finding it dead, starts a routine
 * that waits and then places a copy of the template.
 */
#include "ai/GenerateNewAnimal.h"

#include "ai/AICharacter.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/time/RoutineRunner.h"

namespace {

engine::Routine Replace(engine::Ref<GenerateNewAnimal> self) {
    co_await engine::Wait(0.5f);
    // The pose is read after the wait, so a Pos that moved meanwhile counts where it is now.
    engine::GameObject* copy =
        engine::Object::Instantiate(&*self->NewAnimal, self->Pos->position(), self->Pos->rotation());
    copy->SetActive(true);
    engine::RoutineRunner::Pause(self->routine);
    engine::Log::Info("Generate");
}

} // namespace

void GenerateNewAnimal::Start() {
    once = true;
    animal = GetComponent<KorvelScripts::AICharacter>();
}

void GenerateNewAnimal::Update() {
    // Without a creature on its object this fails every frame, and the engine reports it.
    if (!animal->IsAlive() && once) {
        // Cleared before the routine starts, so later frames cannot start another.
        once = false;
        routine = engine::RoutineRunner::Run(Replace(engine::Ref<GenerateNewAnimal>(this)));
    }
}
