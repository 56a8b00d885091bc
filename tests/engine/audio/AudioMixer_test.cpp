/*
 * Checks how mixers load from JSON, how their group levels change, and what that does to the
 * sound. Levels are set through exposed parameters or snapshot transitions and read back in
 * decibels with Get and Volume. Where a test listens, a source is routed into a group, and the
 * gains of that group and those above it multiply. Timed transitions advance as Seconds or Frames
 * run the engine, while those of zero length apply at once.
 */
#include "engine/audio/AudioMixer.h"

#include "engine/assets/AssetReader.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioMixerSnapshot.h"
#include "engine/time/Time.h"
#include "tests/engine/audio/AudioTestFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::AudioMixer;
using engine::AudioMixerGroup;
using engine::AudioMixerSnapshot;
using engine::LogLevel;
using engine::Resources;

namespace {

// The layout the game's mixer has: music and effects, effects split into game and UI.
nlohmann::json GameMixerJson() {
    // Volumes are in decibels, and a group without one starts at 0. Resume lists no volumes, so
    // under it the groups keep their own levels. A parameter may point to its group by name or by
    // part of its path.
    return nlohmann::json::parse(R"({
        "class": "AudioMixer",
        "master": {"name": "Master", "children": [
            {"name": "Music"},
            {"name": "Sfx", "children": [{"name": "SfxGame"}, {"name": "SfxUi", "volume": -6}]}]},
        "exposedParameters": {"MusicVolume": "Music", "SfxVolume": "Sfx", "SfxGameVolume": "SfxGame",
                              "SfxUiVolume": "Sfx/SfxUi"},
        "snapshots": [{"name": "Resume"}, {"name": "Pause", "volumes": {"SfxGame": -80, "Music": -20}}],
        "startSnapshot": "Resume"
    })");
}

// A data asset naming a mixer's parts, as the game's sound settings do.
struct SoundSettings : engine::DataAsset {
    engine::Ref<AudioMixer> mixer;
    engine::Ref<AudioMixerSnapshot> pause;
    engine::Ref<AudioMixerGroup> music;
    // A part of a mixer is written as the mixer's asset name, a slash and the part's own name, as
    // in GameMixer/Pause.
    void Read(engine::AssetReader& in) override {
        in.Field("mixer", mixer);
        in.Field("pause", pause);
        in.Field("music", music);
    }
};

class AudioMixerTest : public hunt::test::AudioTestFixture {
protected:
    AudioMixer* LoadMixer(const std::string& name = "GameMixer", nlohmann::json json = GameMixerJson()) {
        Resources::AddJson(name, std::move(json));
        return Resources::Load<AudioMixer>(name);
    }
    // Takes the first match in tree order, so Sfx means the group itself and not SfxGame below it.
    // at(0) throws when nothing matches, which fails the test.
    static float Volume(AudioMixer* mixer, const std::string& group) {
        return mixer->FindMatchingGroups(group).at(0)->volume();
    }
    static float Get(AudioMixer* mixer, const std::string& parameter) {
        // Lies outside the -80 to 20 dB range, so a value that was not filled in cannot pass for a
        // real level.
        float db = 123.0f;
        EXPECT_TRUE(mixer->GetFloat(parameter, db)) << parameter;
        return db;
    }
};

} // namespace

TEST_F(AudioMixerTest, ExposedParametersSetReadAndClearGroupLevels) {
    AudioMixer* mixer = LoadMixer();
    ASSERT_NE(mixer, nullptr);
    EXPECT_EQ(Get(mixer, "SfxUiVolume"), -6.0f); // the group's own level from the file
    EXPECT_EQ(Get(mixer, "MusicVolume"), 0.0f);

    EXPECT_TRUE(mixer->SetFloat("MusicVolume", -10.0f));
    EXPECT_EQ(Get(mixer, "MusicVolume"), -10.0f);
    EXPECT_EQ(Volume(mixer, "Music"), -10.0f);
    // Levels are held between -80 and 20 dB, so -300 and 50 come back as the nearer limit.
    EXPECT_TRUE(mixer->SetFloat("SfxVolume", -300.0f));
    EXPECT_EQ(Get(mixer, "SfxVolume"), -80.0f);
    EXPECT_TRUE(mixer->SetFloat("SfxGameVolume", 50.0f));
    EXPECT_EQ(Get(mixer, "SfxGameVolume"), 20.0f);

    // A set value holds over snapshots; clearing it hands the group back to the snapshot.
    mixer->FindSnapshot("Pause")->TransitionTo(0.0f);
    EXPECT_EQ(Get(mixer, "MusicVolume"), -10.0f);
    EXPECT_TRUE(mixer->ClearFloat("MusicVolume"));
    EXPECT_EQ(Get(mixer, "MusicVolume"), -20.0f);

    float untouched = 7.0f;
    // An unknown name is refused by all three calls, and a failed GetFloat leaves its output as it
    // was.
    EXPECT_FALSE(mixer->SetFloat("Nope", 0.0f));
    EXPECT_FALSE(mixer->GetFloat("Nope", untouched));
    EXPECT_FALSE(mixer->ClearFloat("Nope"));
    EXPECT_FALSE(mixer->GetFloat("Music", untouched)); // a group's name is not a parameter
    EXPECT_EQ(untouched, 7.0f);
}

TEST_F(AudioMixerTest, GroupLevelsScaleTheMixDownTheirChain) {
    AudioMixer* mixer = LoadMixer();
    AddListener();
    auto* clip = ConstantClip("Hum", 5.0f, 0.5f);
    auto* music = AddSource(clip, {}, "Music");
    music->outputAudioMixerGroup = mixer->FindMatchingGroups("Music").at(0);
    music->loop = true;
    music->Play();

    struct Case {
        const char* parameter;
        float decibels;
        float expected;
    };
    // Gain is 10^(dB / 20): -6 dB gives 0.50119 and -20 dB gives 0.1, so the clip's 0.5 becomes
    // 0.05.
    const Case cases[] = {{"MusicVolume", 0.0f, 0.5f},
                          {"MusicVolume", -6.0f, 0.5f * 0.50119f},
                          {"MusicVolume", -20.0f, 0.05f},
                          {"MusicVolume", -80.0f, 0.0f}};
    for (const Case& c : cases) {
        mixer->SetFloat(c.parameter, c.decibels);
        EXPECT_NEAR(Rms(Listen(0.1f)), c.expected, 1e-4f) << c.decibels << " dB";
    }

    // A UI sound passes its own group (-6 dB in the file) and the effects group above it.
    music->Stop();
    auto* ui = AddSource(clip, {}, "Ui");
    ui->outputAudioMixerGroup = mixer->FindMatchingGroups("SfxUi").at(0);
    ui->loop = true;
    ui->Play();
    mixer->SetFloat("SfxVolume", -6.0f);
    // Decibels add up along the chain, so the gains multiply: 0.5 * 0.50119 * 0.50119 is about
    // 0.126.
    EXPECT_NEAR(Rms(Listen(0.1f)), 0.5f * 0.50119f * 0.50119f, 1e-4f);
    mixer->SetFloat("SfxVolume", -80.0f);
    // Silence must be exact: -80 dB has to cut the sound off, where the plain formula would leave
    // a gain of 0.0001.
    EXPECT_EQ(Peak(Listen(0.1f)), 0.0f);
}

TEST_F(AudioMixerTest, SnapshotTransitionIsHalfwayInDecibelsHalfwayThroughItsTime) {
    AudioMixer* mixer = LoadMixer();
    AudioMixerSnapshot* pause = mixer->FindSnapshot("Pause");
    ASSERT_NE(pause, nullptr);
    pause->TransitionTo(1.0f);

    Seconds(0.5f);
    // Halfway from 0 to -20 dB. A blend of linear gains would be at 0.55 here, about -5.2 dB.
    EXPECT_NEAR(Volume(mixer, "Music"), -10.0f, 1e-3f);
    EXPECT_NEAR(Volume(mixer, "SfxGame"), -40.0f, 1e-3f);
    // No value was set through the parameter, so it reports the group's moving level.
    EXPECT_NEAR(Get(mixer, "MusicVolume"), -10.0f, 1e-3f);
    EXPECT_EQ(Volume(mixer, "Sfx"), 0.0f); // both snapshots leave it at its own level

    Seconds(0.5f);
    EXPECT_NEAR(Volume(mixer, "Music"), -20.0f, 1e-4f);
    EXPECT_EQ(Volume(mixer, "SfxGame"), -80.0f);
    EXPECT_EQ(mixer->FindMatchingGroups("SfxGame").at(0)->gain(), 0.0f);
    Seconds(1.0f); // nothing moves after the end
    EXPECT_NEAR(Volume(mixer, "Music"), -20.0f, 1e-4f);

    // Going back starts from where the levels are, even mid-way.
    mixer->FindSnapshot("Resume")->TransitionTo(0.5f);
    Seconds(0.25f);
    EXPECT_NEAR(Volume(mixer, "Music"), -10.0f, 1e-3f);
    // The move back to Resume is still under way, so this transition has to take its place.
    pause->TransitionTo(0.0f); // 0 s switches at once, without waiting for a frame
    EXPECT_EQ(Volume(mixer, "Music"), -20.0f);
}

TEST_F(AudioMixerTest, TransitionsRunOnGameTimeUnlessTheMixerRunsUnscaled) {
    struct Case {
        const char* mode;
        float musicAfterOneSecond;
    };
    const Case cases[] = {{"Normal", 0.0f}, {"UnscaledTime", -20.0f}};
    for (const Case& c : cases) {
        nlohmann::json json = GameMixerJson();
        json["updateMode"] = c.mode;
        AudioMixer* mixer = LoadMixer(std::string("Mixer") + c.mode, json);
        // Seconds still runs frames at scale 0, but game time stands still, so just the unscaled
        // mixer moves.
        engine::Time::SetTimeScale(0.0f); // the game's pause
        mixer->FindSnapshot("Pause")->TransitionTo(0.01f);
        Seconds(1.0f);
        EXPECT_EQ(Volume(mixer, "Music"), c.musicAfterOneSecond) << c.mode;
        // Lets the normal mixer complete its pending transition, and gives the next case a running
        // clock to start with.
        engine::Time::SetTimeScale(1.0f);
        Frames(1);
        EXPECT_EQ(Volume(mixer, "Music"), -20.0f) << c.mode;
    }
}

TEST_F(AudioMixerTest, WeightedSnapshotsBlendToTheWeightedMeanInDecibels) {
    AudioMixer* mixer = LoadMixer();
    AudioMixerSnapshot* resume = mixer->FindSnapshot("Resume");
    AudioMixerSnapshot* pause = mixer->FindSnapshot("Pause");
    // Weights are shares of their sum: Music goes to (1 * 0 + 3 * -20) / 4 = -15 and SfxGame to (3
    // * -80) / 4 = -60.
    mixer->TransitionToSnapshots({resume, pause}, {1.0f, 3.0f}, 0.2f);
    Seconds(0.2f);
    EXPECT_NEAR(Volume(mixer, "Music"), -15.0f, 1e-4f);
    EXPECT_NEAR(Volume(mixer, "SfxGame"), -60.0f, 1e-4f);

    // Lists that do not pair up, or weigh nothing, change nothing and say why.
    mixer->TransitionToSnapshots({resume}, {1.0f, 1.0f}, 0.0f);
    // 0 and -1 leave no positive weight, which is a warning; the mismatched lists above are an
    // error.
    mixer->TransitionToSnapshots({resume, pause}, {0.0f, -1.0f}, 0.0f);
    EXPECT_NEAR(Volume(mixer, "Music"), -15.0f, 1e-4f);
    EXPECT_EQ(log_.Count(LogLevel::Error, "weights"), 1);
    EXPECT_EQ(log_.Count(LogLevel::Warning, "nothing to blend"), 1);
}

TEST_F(AudioMixerTest, GroupsAndSnapshotsAreNamedAssetsOnceTheMixerLoads) {
    LoadMixer();
    Resources::AddJson("Sounds",
                       {{"mixer", "GameMixer"}, {"pause", "GameMixer/Pause"}, {"music", "GameMixer/Music"}});
    auto* sounds = Resources::Load<SoundSettings>("Sounds");
    ASSERT_NE(sounds, nullptr);
    ASSERT_TRUE(sounds->mixer && sounds->pause && sounds->music);
    // Comparing pointers shows that the reference leads to the mixer's own snapshot and not to a
    // copy.
    EXPECT_EQ(sounds->pause.get(), sounds->mixer->FindSnapshot("Pause"));
    EXPECT_EQ(sounds->music->name(), "Music");
    EXPECT_EQ(sounds->music->path(), "Master/Music");
    EXPECT_EQ(sounds->music->audioMixer(), sounds->mixer.get());
    EXPECT_EQ(sounds->pause->name(), "Pause");
    EXPECT_EQ(log_.Count(LogLevel::Warning), 0);
}

TEST_F(AudioMixerTest, FindMatchingGroupsSearchesPathsInTreeOrder) {
    AudioMixer* mixer = LoadMixer();
    auto names = [&](const char* subPath) {
        std::vector<std::string> out;
        for (AudioMixerGroup* g : mixer->FindMatchingGroups(subPath)) {
            out.push_back(g->name());
        }
        return out;
    };
    // A group matches when its full path contains the text. Each path begins with Master, so that
    // finds all five, a parent before its children.
    EXPECT_EQ(names("Master"), (std::vector<std::string>{"Master", "Music", "Sfx", "SfxGame", "SfxUi"}));
    EXPECT_EQ(names("Sfx"), (std::vector<std::string>{"Sfx", "SfxGame", "SfxUi"}));
    EXPECT_EQ(names("Sfx/SfxUi"), (std::vector<std::string>{"SfxUi"}));
    EXPECT_TRUE(names("Voices").empty());

    AudioMixerGroup* ui = mixer->FindMatchingGroups("SfxUi").at(0);
    ASSERT_NE(ui->parent(), nullptr);
    EXPECT_EQ(ui->parent()->name(), "Sfx");
    EXPECT_EQ(ui->parent()->children().size(), 2u);
    EXPECT_EQ(ui->parent()->parent()->parent(), nullptr);
}

TEST_F(AudioMixerTest, BadMixerDataIsLoggedAndSkipped) {
    AudioMixer* mixer = LoadMixer("Broken", nlohmann::json::parse(R"({
        "class": "AudioMixer",
        "master": {"name": "Master", "children": [{"name": "Music", "volume": "loud"}]},
        "exposedParameters": {"MusicVolume": "Music", "Ghost": "Nowhere", "Bad": 3},
        "snapshots": [{"volumes": {}}, {"name": "Quiet", "volumes": {"Music": -12, "Nowhere": 0, "Master": "x"}}],
        "startSnapshot": "Missing",
        "updateMode": "Sometimes"
    })"));
    ASSERT_NE(mixer, nullptr);
    // A lower bound, so one bad entry may log more than one line. Loading carries on past the bad
    // entries and keeps the usable parts.
    EXPECT_GE(log_.Count(LogLevel::Error), 7);
    float db = 0.0f;
    EXPECT_FALSE(mixer->GetFloat("Ghost", db));
    EXPECT_EQ(mixer->updateMode, engine::AudioMixerUpdateMode::Normal);
    // The unnamed snapshot is dropped and the missing start falls back to the first one left.
    EXPECT_EQ(mixer->FindSnapshot("Snapshot"), nullptr);
    EXPECT_TRUE(mixer->GetFloat("MusicVolume", db));
    // Quiet is the snapshot in force, so Music is at -12 and not at the level of a group without a
    // usable volume.
    EXPECT_EQ(db, -12.0f);

    // An empty file still gives a working mixer: a master and one snapshot.
    AudioMixer* bare = LoadMixer("Bare", {{"class", "AudioMixer"}});
    // Empty text is contained in any path, so the search returns the whole tree, here one group.
    ASSERT_EQ(bare->FindMatchingGroups("").size(), 1u);
    EXPECT_EQ(bare->FindMatchingGroups("").at(0)->name(), "Master");
    // The default snapshot is called Snapshot and is made when the file gives none; above, Quiet
    // was left, so the same lookup found nothing.
    EXPECT_NE(bare->FindSnapshot("Snapshot"), nullptr);
}

TEST_F(AudioMixerTest, AMixerFeedingAnotherIsScaledByTheGroupItFeeds) {
    AudioMixer* main = LoadMixer();
    // The output names a group of the first mixer, which is therefore loaded before this one.
    AudioMixer* voices = LoadMixer("Voices", {{"class", "AudioMixer"},
                                              {"master", {{"name", "Master"}, {"volume", -6}}},
                                              {"output", "GameMixer/SfxGame"}});
    ASSERT_EQ(voices->outputAudioMixerGroup.get(), main->FindMatchingGroups("SfxGame").at(0));
    main->SetFloat("SfxVolume", -6.0f);
    AudioMixerGroup* master = voices->FindMatchingGroups("Master").at(0);
    // -6 dB comes from the Voices master and -6 dB from Sfx above SfxGame; SfxGame and the main
    // master are at 0 dB. The product is about 0.251.
    EXPECT_NEAR(master->outputGain(), 0.50119f * 0.50119f, 1e-4f);

    AddListener();
    auto* source = AddSource(ConstantClip("Talk", 1.0f, 0.5f));
    source->outputAudioMixerGroup = master;
    source->Play();
    EXPECT_NEAR(Rms(Listen(0.1f)), 0.5f * 0.50119f * 0.50119f, 1e-4f);
}
