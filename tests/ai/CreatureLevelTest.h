#pragma once

#include "tests/levels/LevelSceneTest.h"

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <string>

class SelfDamage;

namespace engine {
class AudioClip;
}

namespace KorvelScripts {
class BodyPart;
}

namespace hunt::test {

// A running club-hunt level (two deer and a bear to hunt) whose level root holds the game's real
// creature templates: two deer, a bear and a wolf (the wolf is not a target of the level). Creatures
// are standing idle and the briefing is closed when a test starts; an audio manager plays their sounds.
class CreatureLevelTest : public LevelSceneTest {
protected:
    CreatureLevelTest();
    void SetUp() override;

    // The level's creature `index` (0, 1 deer, 2 bear, 3 wolf).
    KorvelScripts::AICharacter* Creature(std::size_t index) const;
    // The creature's zone whose object is called `name`.
    static KorvelScripts::BodyPart* Zone(const KorvelScripts::AICharacter* creature, const std::string& name);
    // A player standing at `position`: tagged "Player", with a character controller and full health.
    SelfDamage* PlacePlayer(const engine::Vector3& position);
    // Sounds playing now.
    static int Voices();
    // Fails of the played level reported to analytics.
    static int Fails();

    engine::Ref<engine::GameObject> audio_;
};

} // namespace hunt::test
