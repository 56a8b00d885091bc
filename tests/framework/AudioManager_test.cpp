/*
 * Tests the sound manager and the ambience handler with tones generated in code, judging playback
 * by the engine's voice count or by the state of a source. The manager tests build their objects
 * directly and call the manager at once, so no frame has to run. The handler tests depend on a
 * chain set up in their fixture's constructor: a selected set of levels leads to a level, its map
 * and a template object that carries the sound to copy. Handler fields are filled in first and a
 * frame is run afterwards, which is when the handler's choice of sound becomes visible.
 */
#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/time/RoutineRunner.h"
#include "framework/AudioHandler.h"
#include "framework/AudioManager.h"
#include "framework/SO_Level.h"
#include "framework/SO_Levels.h"
#include "framework/SO_MainManager.h"
#include "framework/SO_MapSettings.h"
#include "tests/framework/FrameworkFixture.h"

#include <memory>
#include <vector>

namespace {

using KorvelScripts::AudioHandler;
using KorvelScripts::AudioManager;

// A half-second tone made in code.
engine::AudioClip* Clip(const char* name, float seconds = 0.5f) {
    // The factor has to match the 8000 samples a second passed to Create, or the clip would not
    // last `seconds`. The default 0.5 s gives 4000 mono samples, and 0.4 s gives 3200.
    std::vector<float> samples(static_cast<std::size_t>(seconds * 8000), 0.1f);
    return engine::Resources::Add(name, engine::AudioClip::Create(name, std::move(samples), 1, 8000));
}

// With playOnAwake off the source adds no voice by itself, so the counts in the tests come from
// the calls under test.
engine::AudioSource* QuietSource(engine::GameObject* go) {
    auto* source = go->AddComponent<engine::AudioSource>();
    source->playOnAwake = false;
    return source;
}

class AudioManagerTest : public hunt::test::FrameworkFixture {
protected:
    // Counts voices across the whole engine, not those of one manager. A sound left running by one
    // manager would therefore spoil a check on the next.
    int Voices() { return engine::Engine::current().Get<engine::AudioSystem>().voiceCount(); }

    // The source goes on before the manager, so it is already there to be found on the same
    // object. Passing false leaves asUiSfx unset while the other two sources still exist.
    AudioManager* MakeManager(bool withUiSource = true) {
        auto* go = engine::GameObject::Create("Audio Manager");
        QuietSource(go);
        auto* manager = go->AddComponent<AudioManager>();
        if (withUiSource) {
            manager->asUiSfx = QuietSource(engine::GameObject::Create("Ui", go->transform()));
        }
        manager->asOtherSfx = QuietSource(engine::GameObject::Create("Other", go->transform()));
        return manager;
    }
};

TEST_F(AudioManagerTest, TakesItsOwnSourceAndIsTheLastOneCreated) {
    AudioManager* first = MakeManager();
    EXPECT_EQ(first->myAudioSource.get(), first->GetComponent<engine::AudioSource>());
    AudioManager* second = MakeManager();
    EXPECT_EQ(AudioManager::Instance(), second);
}

TEST_F(AudioManagerTest, UiOneShotWithoutAClipPlaysTheDefaultButtonSound) {
    AudioManager* manager = MakeManager();
    manager->PlaySfxUiOneShot();
    EXPECT_EQ(Voices(), 1);
    manager->StopSfxUi();
    EXPECT_EQ(Voices(), 0);

    // The first manager was stopped above, so a count of zero here belongs to this one. It also
    // shows that a missing UI source is not replaced by one of the other two.
    AudioManager* silent = MakeManager(false);
    silent->PlaySfxUiOneShot();
    EXPECT_EQ(Voices(), 0);
}

TEST_F(AudioManagerTest, OneShotsNeedBothSourceAndClip) {
    AudioManager* manager = MakeManager();
    manager->PlaySfxOneShot(nullptr, 1.0f);
    manager->PlaySfxOtherOneShot(nullptr, 1.0f);
    EXPECT_EQ(Voices(), 0);
    manager->PlaySfxOneShot(Clip("Shot"), 0.1f);
    manager->PlaySfxOtherOneShot(Clip("Shell"), 0.1f);
    EXPECT_EQ(Voices(), 2);
    // One call has to end both voices, although they were started through different methods.
    manager->StopSfx();
    EXPECT_EQ(Voices(), 0);
}

class AudioHandlerTest : public hunt::test::FrameworkFixture {
protected:
    AudioHandlerTest() {
        // The selected level's map plays a main sound from a template object and no river sound.
        engine::Prefabs::Register("Probe_MapSound", [] {
            auto* go = engine::GameObject::Create("Probe_MapSound");
            auto* source = go->AddComponent<engine::AudioSource>();
            source->clip = engine::Resources::Load<engine::AudioClip>("Map_Main");
            source->volume = 0.3f;
            source->pitch = 0.8f;
            return go;
        });
        // The template's builder looks this clip up by name, so it is registered before the prefab
        // is first referred to below.
        Clip("Map_Main");
        auto* map = engine::Resources::Add("Probe_Map", std::make_unique<KorvelScripts::SO_MapSettings>());
        map->PlayMainSfx = true;
        map->GoMainSfx = engine::Prefab("Probe_MapSound");
        map->PlayRiverSfx = false;
        auto* level = engine::Resources::Add("Probe_Level", std::make_unique<KorvelScripts::SO_Level>());
        level->SoMapSettings = map;
        auto* set = engine::Resources::Add("Probe_Levels", std::make_unique<KorvelScripts::SO_Levels>());
        set->SoLevels = {level};
        // Index 0 is the only valid choice, since the set holds a single level.
        set->SetSelectedLevelIndex(0);
        KorvelScripts::SO_MainManager::Instance()->SelectedSoLevels = set;
    }

    // A handler on its own object with a source holding `own` at volume 1 and pitch 1.
    AudioHandler* MakeHandler(bool river, engine::AudioClip* own) {
        auto* go = engine::GameObject::Create("Ambience");
        QuietSource(go)->clip = own;
        auto* handler = go->AddComponent<AudioHandler>();
        handler->isRiverSfx = river;
        return handler;
    }
};

TEST_F(AudioHandlerTest, CopiesTheMapsMainSoundAndKeepsItsOwnWithoutARiver) {
    engine::AudioClip* own = Clip("Own");
    AudioHandler* main = MakeHandler(false, own);
    // Both handlers start from the same clip, so any difference after the frame comes from the
    // river flag and the map's settings.
    AudioHandler* river = MakeHandler(true, own);
    Frames(1);
    auto* mainSource = main->myAudioSource.get();
    EXPECT_EQ(mainSource->clip.get(), engine::Resources::Load<engine::AudioClip>("Map_Main"));
    EXPECT_FLOAT_EQ(mainSource->volume, 0.3f);
    EXPECT_FLOAT_EQ(mainSource->pitch, 0.8f);
    EXPECT_EQ(main->myAudioClip.get(), own) << "the one-shot clip was taken before the copy";
    EXPECT_FALSE(main->targetAudioSource->isActiveAndEnabled()) << "the map's template stays silent";

    auto* riverSource = river->myAudioSource.get();
    EXPECT_EQ(riverSource->clip.get(), own);
    EXPECT_FLOAT_EQ(riverSource->volume, 1.0f);
    EXPECT_FLOAT_EQ(riverSource->pitch, 1.0f);
}

TEST_F(AudioHandlerTest, LoopWithoutDelayLoopsOnItsSourceWithoutARoutine) {
    AudioHandler* handler = MakeHandler(true, Clip("Own"));
    handler->autoPlayFromStart = true;
    handler->loop = true;
    // Taken before the first frame, so that a routine started by the handler would show up as a
    // difference.
    int before = engine::RoutineRunner::count();
    Frames(1);
    EXPECT_TRUE(handler->myAudioSource->loop);
    EXPECT_TRUE(handler->myAudioSource->isPlaying());
    EXPECT_EQ(engine::RoutineRunner::count(), before);
}

TEST_F(AudioHandlerTest, DelayedLoopReplaysEveryDelayUntilItsObjectGoes) {
    AudioHandler* handler = MakeHandler(true, Clip("Own", 0.4f));
    handler->autoPlayFromStart = true;
    handler->loop = true;
    handler->playDelay = 2.0f;
    handler->changeAudioQualityPeriodically = true;
    Frames(1);
    engine::AudioSource* source = handler->myAudioSource.get();
    // The source must not loop by itself, or the clip would still be heard at the 2.8 s check.
    EXPECT_FALSE(source->loop);
    struct Check {
        float at;
        bool playing;
    };
    float now = 0.0f;
    // The delay runs from start to start: the 0.4 s clip sounds from about 2.0 to 2.4, 4.0 to 4.4
    // and 6.0 to 6.4. If it were counted from the end of the clip, the second play would begin
    // near 4.4 and the check at 4.1 would fail.
    for (Check c :
         {Check{1.9f, false}, Check{2.1f, true}, Check{2.8f, false}, Check{4.1f, true}, Check{6.1f, true}}) {
        // Seconds takes a duration, so the absolute times become steps of 1.9, 0.2, 0.7, 1.3 and
        // 2.0.
        Seconds(c.at - now);
        now = c.at;
        EXPECT_EQ(source->isPlaying(), c.playing) << "at " << c.at << " s";
    }
    EXPECT_GE(engine::RoutineRunner::count(), 2);
    engine::Object::Destroy(handler->gameObject());
    Frames(2);
    // The count covers the whole engine, so zero means that neither the replay nor the quality
    // change left a routine behind.
    EXPECT_EQ(engine::RoutineRunner::count(), 0);
}

} // namespace
