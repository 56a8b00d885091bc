#pragma once

#include "engine/assets/DataAsset.h"
#include "engine/assets/EnumNames.h"
#include "engine/core/Ref.h"
#include "engine/storage/RecordReader.h"
#include "engine/storage/RecordWriter.h"

#include <limits>
#include <string>
#include <vector>

namespace engine {
class AudioMixer;
}

namespace KorvelScripts {

class Immortal;
class SO_Float;
class SO_Int;
class SO_Level;
class SO_Levels;
class SO_Scene;
class SO_Scenes;
class SO_Sounds;
class SO_Vfx;
class SO_Weapons;

// Game modes as the designer groups them; nothing reads or writes the selected one.
enum class EnmModeTypes { None = 0, ClubHunt = 1, ProHunt = 2, BirdHunt = 3, Adventure = 4 };

// The one global record of the game: references to every other data asset, the rule flags and
// tunables, the selected level set, the coins and other saved scalars, the saved record and the
// transient record of the running level. It loads, saves and resets every saved value of the
// game in one fixed order.
class SO_MainManager : public engine::DataAsset {
public:
    // The weapon sets by category.
    struct ClsSoWeapons {
        engine::Ref<SO_Weapons> Shotguns;
        engine::Ref<SO_Weapons> Snipers;

        void Read(engine::AssetReader& in);
    };

    // References to the other data assets.
    struct StructScriptableObjects {
        // The weapon set in use (one of the sets of the collection).
        engine::Ref<SO_Weapons> Weapons;
        // The default level set of the level list.
        engine::Ref<SO_Levels> Levels;
        // The level sets.
        engine::Ref<SO_Levels> ClubHuntLevels;
        engine::Ref<SO_Levels> AdventureLevels;
        engine::Ref<SO_Levels> DinoHuntLevels;
        engine::Ref<SO_Levels> BirdHuntLevels;
        engine::Ref<SO_Levels> ProHuntLevels;
        engine::Ref<SO_Levels> MachineGunLevels;
        engine::Ref<SO_Levels> ChristmisHuntLevels;
        engine::Ref<SO_Levels> ProHuntLevels_Gazelle;
        engine::Ref<SO_Levels> ProHuntLevels_Bear;
        engine::Ref<SO_Levels> ProHuntLevels_Ibex;
        engine::Ref<SO_Levels> ProHuntLevels_Lion;
        // Settings: music, effects, UI effects and game-effect volumes (dB), look sensitivity.
        engine::Ref<SO_Float> Music;
        engine::Ref<SO_Float> Sfx;
        engine::Ref<SO_Float> SfxUi;
        engine::Ref<SO_Float> SfxOther;
        engine::Ref<SO_Float> Sensitivity;
        // Saved graphics quality level.
        engine::Ref<SO_Int> Quality;
        // The scene table.
        engine::Ref<SO_Scenes> Scenes;
        // Mixer, snapshots and default clips.
        engine::Ref<SO_Sounds> Sounds;
        // Effect pools.
        engine::Ref<SO_Vfx> Vfx;

        void Read(engine::AssetReader& in);
    };

    // The saved record, stored whole under `key`. Only `IsAppRated` is used; the other fields are
    // stored with their zero values (the live values are the scalar fields of the asset).
    struct ClsSavedData {
        int PlayerId = 0;
        int LevelId = 0;
        int LevelCompleted = 0;
        int MoneyInBank = 0;
        int GameplayCount = 0;
        bool IsTutorialCompleted = false;
        bool IsAppRated = false;

        void Write(engine::RecordWriter& out) const;
        // Reads the fields from a save file or from the asset's own file.
        template <class Reader>
        void Read(Reader& in) {
            in.Field("PlayerId", PlayerId);
            in.Field("LevelId", LevelId);
            in.Field("LevelCompleted", LevelCompleted);
            in.Field("MoneyInBank", MoneyInBank);
            in.Field("GameplayCount", GameplayCount);
            in.Field("IsTutorialCompleted", IsTutorialCompleted);
            in.Field("IsAppRated", IsAppRated);
        }
    };

    // The transient record of the running level; never saved, it carries from scene to scene.
    struct ClsTemporaryData {
        // Is the level started and not finished yet, i.e. user is playing the level.
        bool IsLevelPlaying = false;
        // The outcome of the last level.
        bool IsLevelPassed = false;
        // A bullet camera carries the shot.
        bool IsActionBulletOn = false;
        // The crosshair is drawn.
        bool IsCrossHairOn = false;
        // The legacy bullet camera's path has ended.
        bool CurvyPathEnd = false;
        // Build index of the gameplay scene, for the restart button.
        int GameplaySceneIndex = 0;
        // Targets of the running level still to be hunted.
        int TargetsRemaining = 0;
        // Target creatures killed in the running level.
        int TargetsKilled = 0;
        // Rewards of the last level passed.
        int LevelReward = 0;
        int TotalHunts = 0;
        int SingleAnimalHuntReward = 0;
        int TotalReward = 0;

        void Read(engine::AssetReader& in);
    };

    // Exposed volume parameters of the mixer, in decibels.
    static constexpr const char* kMusicVolume = "MusicVolume";
    static constexpr const char* kSfxVolume = "SfxVolume";
    static constexpr const char* kSfxGameVolume = "SfxGameVolume";
    static constexpr const char* kSfxUiVolume = "SfxUiVolume";
    // The mixer's silent level: a pause turns the music and game effects all the way down.
    static constexpr float kSilentVolume = -80.0f;
    // How long the pause and resume snapshots take to blend in.
    static constexpr float kSnapshotTransition = 0.01f;

    // Cache behind Instance.
    inline static engine::Ref<SO_MainManager> instance;

    // The weapon sets by category.
    ClsSoWeapons SoWeaponsCollection;
    // References to the other data assets.
    StructScriptableObjects SOs;
    // The mixer whose exposed volumes load, save and reset set.
    engine::Ref<engine::AudioMixer> MainAudioMixer;
    // Rule flags and tunables.
    bool UseSingleGameplaySceneSetup = false;
    // The pass reward comes from `DefaultLevelPassReward` instead of the level.
    bool UseDefaultLevelPassReward = true;
    // The level list starts at the set's passed count instead of its selected level.
    bool UseLastPassedLevelForSelection = false;
    // A qualifying shot goes to the newer slow-motion bullet camera.
    bool UseNewActionBullet = true;
    // A creature's attack takes the player's whole remaining health.
    bool UseSinglePlayerHitToKill = true;
    // A creature's attack on another creature deals that creature's maximum health.
    bool UseSingleAnimalHitToKill = true;
    // PauseGame also silences the music and game effects.
    bool PauseAudioOnGamePause = true;
    // The global pass reward.
    engine::Ref<SO_Int> DefaultLevelPassReward;
    // The per-animal reward comes from `DefaultSingleAnimalHuntReward` instead of the level.
    bool UseDefaultSingleAnimalHuntReward = false;
    // The global per-animal reward.
    engine::Ref<SO_Int> DefaultSingleAnimalHuntReward;
    // A hit must be farther than this (world units) for the bullet camera.
    float MinDistanceRequiredToShowActionBullet = 5.0f;
    // Objects kept alive across scene loads, one per identifier; emptied when the asset loads.
    std::vector<engine::Ref<Immortal>> Immortals;
    // Save identifier of `SavedData`.
    std::string key = "SO_MainManager";
    // The saved record.
    ClsSavedData SavedData;
    // The transient record of the running level.
    ClsTemporaryData TempData;
    // Saved under "PlayerId".
    int PlayerId = 0;
    // Saved under "gamePlayCount"; raised only by IncrementGamePlayCount.
    int gamePlayCount = 0;
    // Saved under "isTutorialCompleted".
    bool isTutorialCompleted = false;
    // The designer's mode grouping; read by nothing.
    EnmModeTypes EnmModeType = EnmModeTypes::None;
    // The level set being played.
    engine::Ref<SO_Levels> SelectedSoLevels;
    // Read by nothing.
    int SelectedLevelId = 0;
    // Saved under "LevelId".
    int LevelId = 0;
    // The pro-hunt animal last chosen; not saved.
    int ProHuntLevelId = 0;
    // Saved under "LevelsCompleted".
    int LevelsCompleted = 0;
    // The coins; saved under "MoneyInBank".
    int MoneyInBank = 0;
    // The next menu visit opens the level list of the selected set; not saved.
    bool OpenFromLevelSelection = false;
    // Test-mode switches; read by nothing.
    bool IsTestModeOn = false;
    bool LogKorvelScripts = false;
    bool LogOtherScripts = false;
    bool LogAdScripts = false;

    // The asset "SO_MainManager", loaded on first use and cached; nullptr (logged) when missing.
    static SO_MainManager* Instance();

    // The current level of the selected set; throws engine::MissingReference when there is none.
    SO_Level* SelectedSoLevel() const;
    // The gameplay scene of that level's map.
    SO_Scene* SelectedSoScene() const;
    // The scene name of that level's map.
    const std::string& SceneToLoad() const;
    // The pass reward: the global default when its flag is set, else the selected level's reward.
    int GetLevelPassRewardValue() const;
    // The per-animal reward, chosen the same way.
    int GetSingleAnimalHuntRewardValue() const;
    // True while no game was counted yet.
    bool IsFirstTime() const { return gamePlayCount <= 0; }
    // Games counted.
    int GamePlayCount() const { return gamePlayCount; }
    // Whether the tutorial is done.
    bool IsTutorialCompleted() const { return isTutorialCompleted; }
    // Marks the tutorial done or not.
    void SetIsTutorialCompleted(bool value) { isTutorialCompleted = value; }
    // Counts one more game (bound from scene events).
    // A loaded count at the limit stays there rather than wrapping.
    void IncrementGamePlayCount() {
        gamePlayCount = gamePlayCount < std::numeric_limits<int>::max() ? gamePlayCount + 1 : gamePlayCount;
    }
    // Makes `weapons` the set in use (bound from scene events).
    void SetSoWeapons(SO_Weapons* weapons);

    // Switches the pause or resume snapshot and, when `PauseAudioOnGamePause`, silences the music
    // and game effects (or gives them back their settings).
    void PauseGame(bool isPaused);
    // Time scale back to 1; the audio is not touched.
    void ResumeGame();

    // Loads every saved value in the one order and applies the volumes to the mixer. A missing or
    // unreadable value takes its default and the load goes on.
    void FncLoadData();
    // Saves every value in the same order and applies the volumes.
    void FncSaveData();
    // Clears the store, resets every value, applies the volumes and saves.
    void FncResetData();
    // Reset, then the store cleared again (the asset's command "Clear All Saved Data").
    void ClearAllData();
    // Whether the saved values were loaded in this run.
    bool isDataLoaded() const { return dataLoaded_; }

    void Read(engine::AssetReader& in) override;
    // Empties `Immortals`: each run starts with no registered immortal objects.
    void OnEnable() override;

private:
    // The four exposed volumes of `MainAudioMixer` from the settings.
    void ApplyMixerVolumes();
    // The weapon sets in the save order: the set in use, snipers, shotguns.
    std::vector<std::pair<const char*, SO_Weapons*>> WeaponSetsInOrder() const;
    // The eleven level sets in the save order.
    std::vector<std::pair<const char*, SO_Levels*>> LevelSetsInOrder() const;
    // The five float settings in the save order.
    std::vector<std::pair<const char*, SO_Float*>> FloatSettingsInOrder() const;

    bool dataLoaded_ = false;
};

} // namespace KorvelScripts

template <>
struct engine::EnumNames<KorvelScripts::EnmModeTypes> {
    static constexpr bool defined = true;
    static std::vector<std::pair<std::string_view, int>> entries() {
        return {{"None", 0}, {"ClubHunt", 1}, {"ProHunt", 2}, {"BirdHunt", 3}, {"Adventure", 4}};
    }
};
