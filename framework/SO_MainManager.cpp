/*
 * Holds the game's global state in one shared asset and runs the order in which it is loaded,
 * saved and reset. Each of these three handles the global scalars first, then walks the same lists
 * of weapon sets, level sets and float settings, then the quality setting, and passes the volumes
 * to the mixer once the settings are known. The step of each listed asset runs through Visit, so a
 * missing or failing one is logged and passed over. The level and scene getters follow
 * SelectedSoLevels to its current level, while the reward getters use its checked mission index.
 */
#include "framework/SO_MainManager.h"

#include "engine/assets/AssetReader.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioMixerSnapshot.h"
#include "engine/core/Log.h"
#include "engine/storage/SaveGame.h"
#include "engine/time/Time.h"
#include "framework/Immortal.h"
#include "framework/SO_Float.h"
#include "framework/SO_Int.h"
#include "framework/SO_Level.h"
#include "framework/SO_Levels.h"
#include "framework/SO_MapSettings.h"
#include "framework/SO_Scene.h"
#include "framework/SO_Scenes.h"
#include "framework/SO_Sounds.h"
#include "framework/SO_Vfx.h"
#include "framework/SO_Weapons.h"

#include <exception>
#include <limits>

namespace KorvelScripts {
namespace {

// Save identifiers of the global scalars.
constexpr const char* kPlayerId = "PlayerId";
// Existing saves hold their values under these exact strings, so changing one makes the next load
// fall back to its default.
constexpr const char* kLevelId = "LevelId";
constexpr const char* kLevelsCompleted = "LevelsCompleted";
constexpr const char* kMoneyInBank = "MoneyInBank";
constexpr const char* kGamePlayCount = "gamePlayCount";
constexpr const char* kIsTutorialCompleted = "isTutorialCompleted";

// Runs one step of the save order; a failure is logged and the order goes on, so that one broken
// value never keeps the others from loading or saving.
template <class Step>
void Visit(const char* what, const char* label, void* asset, Step&& step) {
    // Checking here lets the callers' lambdas dereference their pointer without a test, since the
    // step never runs for a null asset.
    if (asset == nullptr) {
        engine::Log::Warningf("SO_MainManager: {} '{}' is missing; its saved values are skipped", what,
                              label);
        return;
    }
    // Nothing is rolled back: what the step changed before it threw stays changed. Only exceptions
    // derived from std::exception stop here.
    try {
        step();
    } catch (const std::exception& error) {
        engine::Log::Warningf("SO_MainManager: {} '{}' failed: {}", what, label, error.what());
    }
}

} // namespace

void SO_MainManager::ClsSoWeapons::Read(engine::AssetReader& in) {
    in.Field("Shotguns", Shotguns);
    in.Field("Snipers", Snipers);
}

void SO_MainManager::StructScriptableObjects::Read(engine::AssetReader& in) {
    in.Field("Weapons", Weapons);
    in.Field("Levels", Levels);
    in.Field("ClubHuntLevels", ClubHuntLevels);
    in.Field("AdventureLevels", AdventureLevels);
    in.Field("DinoHuntLevels", DinoHuntLevels);
    in.Field("BirdHuntLevels", BirdHuntLevels);
    in.Field("ProHuntLevels", ProHuntLevels);
    in.Field("MachineGunLevels", MachineGunLevels);
    in.Field("ChristmisHuntLevels", ChristmisHuntLevels);
    in.Field("ProHuntLevels_Gazelle", ProHuntLevels_Gazelle);
    in.Field("ProHuntLevels_Bear", ProHuntLevels_Bear);
    in.Field("ProHuntLevels_Ibex", ProHuntLevels_Ibex);
    in.Field("ProHuntLevels_Lion", ProHuntLevels_Lion);
    in.Field("Music", Music);
    in.Field("Sfx", Sfx);
    in.Field("SfxUi", SfxUi);
    in.Field("SfxOther", SfxOther);
    in.Field("Sensitivity", Sensitivity);
    in.Field("Quality", Quality);
    in.Field("Scenes", Scenes);
    in.Field("Sounds", Sounds);
    in.Field("Vfx", Vfx);
}

// The names are part of the saved record, so a renamed field no longer matches records already
// stored. The values come from the record's own fields, not from the manager's scalars of similar
// name.
void SO_MainManager::ClsSavedData::Write(engine::RecordWriter& out) const {
    out.Field("PlayerId", PlayerId);
    out.Field("LevelId", LevelId);
    out.Field("LevelCompleted", LevelCompleted);
    out.Field("MoneyInBank", MoneyInBank);
    out.Field("GameplayCount", GameplayCount);
    out.Field("IsTutorialCompleted", IsTutorialCompleted);
    out.Field("IsAppRated", IsAppRated);
}

// These values start from the asset and are not kept between launches, as FncLoadData, FncSaveData
// and FncResetData all leave TempData alone.
void SO_MainManager::ClsTemporaryData::Read(engine::AssetReader& in) {
    in.Field("IsLevelPlaying", IsLevelPlaying);
    in.Field("IsLevelPassed", IsLevelPassed);
    in.Field("IsActionBulletOn", IsActionBulletOn);
    in.Field("IsCrossHairOn", IsCrossHairOn);
    in.Field("CurvyPathEnd", CurvyPathEnd);
    in.Field("GameplaySceneIndex", GameplaySceneIndex);
    in.Field("TargetsRemaining", TargetsRemaining);
    in.Field("TargetsKilled", TargetsKilled);
    in.Field("LevelReward", LevelReward);
    in.Field("TotalHunts", TotalHunts);
    in.Field("SingleAnimalHuntReward", SingleAnimalHuntReward);
    in.Field("TotalReward", TotalReward);
}

SO_MainManager* SO_MainManager::Instance() {
    // Loaded on first use and then kept. If the load gives nothing, the caller gets null and the
    // next call tries again.
    if (!instance) {
        instance = engine::Resources::Load<SO_MainManager>("SO_MainManager");
    }
    return instance.get();
}

// Goes by the set's SoLevel, not by its index. Loading or resetting the set changes the index
// alone, so the two are sure to match only after SetSelectedLevelIndex. A set must be selected and
// have a current level.
SO_Level* SO_MainManager::SelectedSoLevel() const {
    return &*SelectedSoLevels->SoLevel;
}

SO_Scene* SO_MainManager::SelectedSoScene() const {
    return &*SelectedSoLevel()->SoMapSettings->SoScene;
}

const std::string& SO_MainManager::SceneToLoad() const {
    return SelectedSoLevel()->SoMapSettings->SceneToLoad;
}

// Although const, this can change the selected set: when the saved index is out of range,
// CheckedSelectedLevelIndex mends it and moves SoLevel to the first mission.
int SO_MainManager::GetLevelPassRewardValue() const {
    if (UseDefaultLevelPassReward) {
        return DefaultLevelPassReward->Value;
    }
    // Index 2 gives the Reward of the third mission. In an empty set the checked index is still 0,
    // and at() then throws std::out_of_range.
    return SelectedSoLevels->SoLevels
        .at(static_cast<std::size_t>(SelectedSoLevels->CheckedSelectedLevelIndex()))
        ->Reward;
}

int SO_MainManager::GetSingleAnimalHuntRewardValue() const {
    if (UseDefaultSingleAnimalHuntReward) {
        return DefaultSingleAnimalHuntReward->Value;
    }
    // The level's one reward field serves both getters.
    return SelectedSoLevels->SoLevels
        .at(static_cast<std::size_t>(SelectedSoLevels->CheckedSelectedLevelIndex()))
        ->Reward;
}

// Besides switching weapons, this decides which set writes the shared "PrimaryWeaponId" at the
// next save.
void SO_MainManager::SetSoWeapons(SO_Weapons* weapons) {
    SOs.Weapons = weapons;
}

// Handles the audio side alone: a snapshot change first, then, with PauseAudioOnGamePause on,
// explicit mixer volumes. The time scale is not touched here.
void SO_MainManager::PauseGame(bool isPaused) {
    SO_Sounds* sounds = SOs.Sounds.get();
    if (sounds == nullptr) {
        engine::Log::Warning("SO_MainManager: no sounds asset; the game pauses without its audio");
        return;
    }
    if (engine::AudioMixerSnapshot* snapshot =
            isPaused ? sounds->PauseSnapshot.get() : sounds->ResumeSnapshot.get()) {
        snapshot->TransitionTo(kSnapshotTransition);
    }
    if (!PauseAudioOnGamePause) {
        return;
    }
    engine::AudioMixer* mixer = sounds->MasterMixer.get();
    if (mixer == nullptr) {
        engine::Log::Warning("SO_MainManager: the sounds asset has no mixer to pause");
        return;
    }
    // On resume the volumes come from the settings as they are now, so a slider moved during the
    // pause counts. A missing setting gives 0 decibels, which neither boosts nor cuts the sound.
    float music = isPaused ? kSilentVolume : (SOs.Music ? SOs.Music->Value : 0.0f);
    float gameEffects = isPaused ? kSilentVolume : (SOs.SfxOther ? SOs.SfxOther->Value : 0.0f);
    // kSfxVolume and kSfxUiVolume are not set here, so these calls silence only the music and the
    // in-game effects.
    mixer->SetFloat(kMusicVolume, music);
    mixer->SetFloat(kSfxGameVolume, gameEffects);
}

// Restores the time scale alone; the audio comes back through PauseGame(false).
void SO_MainManager::ResumeGame() {
    engine::Time::SetTimeScale(1.0f);
}

std::vector<std::pair<const char*, SO_Weapons*>> SO_MainManager::WeaponSetsInOrder() const {
    // The set in use is one of the other two, so that set is visited twice.
    return {{"SOs.Weapons", SOs.Weapons.get()},
            {"Snipers", SoWeaponsCollection.Snipers.get()},
            {"Shotguns", SoWeaponsCollection.Shotguns.get()}};
}

// Load, save and reset all walk this list, so a new level set needs a line here and a key that no
// other set uses.
std::vector<std::pair<const char*, SO_Levels*>> SO_MainManager::LevelSetsInOrder() const {
    return {{"ClubHuntLevels", SOs.ClubHuntLevels.get()},
            {"AdventureLevels", SOs.AdventureLevels.get()},
            {"DinoHuntLevels", SOs.DinoHuntLevels.get()},
            {"BirdHuntLevels", SOs.BirdHuntLevels.get()},
            {"ProHuntLevels", SOs.ProHuntLevels.get()},
            {"MachineGunLevels", SOs.MachineGunLevels.get()},
            {"ChristmisHuntLevels", SOs.ChristmisHuntLevels.get()},
            {"ProHuntLevels_Gazelle", SOs.ProHuntLevels_Gazelle.get()},
            {"ProHuntLevels_Bear", SOs.ProHuntLevels_Bear.get()},
            {"ProHuntLevels_Ibex", SOs.ProHuntLevels_Ibex.get()},
            {"ProHuntLevels_Lion", SOs.ProHuntLevels_Lion.get()}};
}

// Quality is handled apart from this list because it is an SO_Int.
std::vector<std::pair<const char*, SO_Float*>> SO_MainManager::FloatSettingsInOrder() const {
    return {{"Music", SOs.Music.get()},
            {"Sfx", SOs.Sfx.get()},
            {"SfxOther", SOs.SfxOther.get()},
            {"SfxUi", SOs.SfxUi.get()},
            {"Sensitivity", SOs.Sensitivity.get()}};
}

// Load, save and reset call this after their settings step, so the mixer gets the new values. A
// parameter whose setting is missing keeps the volume it has.
void SO_MainManager::ApplyMixerVolumes() {
    engine::AudioMixer* mixer = MainAudioMixer.get();
    if (mixer == nullptr) {
        engine::Log::Warning("SO_MainManager: no main audio mixer; the volumes are not applied");
        return;
    }
    auto apply = [mixer](const char* parameter, const engine::Ref<SO_Float>& setting) {
        if (setting) {
            mixer->SetFloat(parameter, setting->Value);
        }
    };
    apply(kMusicVolume, SOs.Music);
    apply(kSfxVolume, SOs.Sfx);
    apply(kSfxGameVolume, SOs.SfxOther);
    apply(kSfxUiVolume, SOs.SfxUi);
}

void SO_MainManager::FncLoadData() {
    // Without a stored record this gives a default-built one. Nothing here copies between the
    // record and the scalars below, so SavedData.MoneyInBank and MoneyInBank are loaded
    // separately.
    SavedData = engine::SaveGame::Load<ClsSavedData>(key, ClsSavedData{});
    PlayerId = engine::SaveGame::Load<int>(kPlayerId, 0);
    LevelId = engine::SaveGame::Load<int>(kLevelId, 0);
    LevelsCompleted = engine::SaveGame::Load<int>(kLevelsCompleted, 0);
    MoneyInBank = engine::SaveGame::Load<int>(kMoneyInBank, 0);
    gamePlayCount = engine::SaveGame::Load<int>(kGamePlayCount, 0);
    isTutorialCompleted = engine::SaveGame::Load<bool>(kIsTutorialCompleted, false);
    for (auto [label, set] : WeaponSetsInOrder()) {
        Visit("weapon set", label, set, [set] { set->FncLoadData(); });
    }
    for (auto [label, set] : LevelSetsInOrder()) {
        Visit("level set", label, set, [set] { set->FncLoadData(); });
    }
    for (auto [label, setting] : FloatSettingsInOrder()) {
        Visit("setting", label, setting, [setting] { setting->FncLoadData(); });
    }
    Visit("setting", "Quality", SOs.Quality.get(), [this] { SOs.Quality->FncLoadData(); });
    ApplyMixerVolumes();
    // Set after every step has been tried; a failure that Visit logged does not hold it back.
    dataLoaded_ = true;
}

void SO_MainManager::FncSaveData() {
    engine::SaveGame::Save(key, SavedData);
    engine::SaveGame::Save(kPlayerId, PlayerId);
    engine::SaveGame::Save(kLevelId, LevelId);
    engine::SaveGame::Save(kLevelsCompleted, LevelsCompleted);
    engine::SaveGame::Save(kMoneyInBank, MoneyInBank);
    engine::SaveGame::Save(kGamePlayCount, gamePlayCount);
    engine::SaveGame::Save(kIsTutorialCompleted, isTutorialCompleted);
    for (auto [label, set] : WeaponSetsInOrder()) {
        // Every set shares "PrimaryWeaponId": only the set in use writes it, so the weapon chosen
        // there is the one the next launch finds.
        bool inUse = set != nullptr && set == SOs.Weapons.get();
        // When SOs.Weapons is the Snipers set, its two visits both pass true and Shotguns passes
        // false.
        Visit("weapon set", label, set, [set, inUse] { set->FncSaveData(inUse); });
    }
    for (auto [label, set] : LevelSetsInOrder()) {
        Visit("level set", label, set, [set] { set->FncSaveData(); });
    }
    for (auto [label, setting] : FloatSettingsInOrder()) {
        Visit("setting", label, setting, [setting] { setting->FncSaveData(); });
    }
    Visit("setting", "Quality", SOs.Quality.get(), [this] { SOs.Quality->FncSaveData(); });
    ApplyMixerVolumes();
}

void SO_MainManager::FncResetData() {
    // Empties the store before the fields go back to their defaults. The reset of each level set
    // empties it again, so nothing should be saved until the loops are done.
    engine::SaveGame::DeleteAll();
    SavedData = ClsSavedData{};
    LevelId = 0;
    LevelsCompleted = 0;
    MoneyInBank = 0;
    PlayerId = 0;
    gamePlayCount = 0;
    isTutorialCompleted = false;
    for (auto [label, set] : WeaponSetsInOrder()) {
        Visit("weapon set", label, set, [set] { set->FncResetData(); });
    }
    for (auto [label, set] : LevelSetsInOrder()) {
        Visit("level set", label, set, [set] { set->FncResetData(); });
    }
    for (auto [label, setting] : FloatSettingsInOrder()) {
        Visit("setting", label, setting, [setting] { setting->Value = setting->startValue; });
    }
    Visit("setting", "Quality", SOs.Quality.get(), [this] { SOs.Quality->Value = SOs.Quality->startValue; });
    ApplyMixerVolumes();
    // Must come last: an earlier save would be wiped by the DeleteAll in the level sets' resets.
    // It writes the defaults, so the next load finds them.
    FncSaveData();
}

void SO_MainManager::ClearAllData() {
    FncResetData();
    // Comes after the reset because the reset ends by writing defaults to the store.
    engine::SaveGame::Clear();
}

void SO_MainManager::OnEnable() {
    Immortals.clear();
}

// Progress fields such as PlayerId and MoneyInBank get only starting values here; FncLoadData
// replaces them from the store when it runs.
void SO_MainManager::Read(engine::AssetReader& in) {
    in.Field("SoWeaponsCollection", SoWeaponsCollection);
    in.Field("SOs", SOs);
    in.Field("MainAudioMixer", MainAudioMixer);
    in.Field("UseSingleGameplaySceneSetup", UseSingleGameplaySceneSetup);
    in.Field("UseDefaultLevelPassReward", UseDefaultLevelPassReward);
    in.Field("UseLastPassedLevelForSelection", UseLastPassedLevelForSelection);
    in.Field("UseNewActionBullet", UseNewActionBullet);
    in.Field("UseSinglePlayerHitToKill", UseSinglePlayerHitToKill);
    in.Field("UseSingleAnimalHitToKill", UseSingleAnimalHitToKill);
    in.Field("PauseAudioOnGamePause", PauseAudioOnGamePause);
    in.Field("DefaultLevelPassReward", DefaultLevelPassReward);
    in.Field("UseDefaultSingleAnimalHuntReward", UseDefaultSingleAnimalHuntReward);
    in.Field("DefaultSingleAnimalHuntReward", DefaultSingleAnimalHuntReward);
    in.Field("MinDistanceRequiredToShowActionBullet", MinDistanceRequiredToShowActionBullet, 0.0f,
             std::numeric_limits<float>::max());
    in.Field("key", key);
    in.Field("SavedData", SavedData);
    in.Field("TempData", TempData);
    in.Field("PlayerId", PlayerId);
    in.Field("gamePlayCount", gamePlayCount);
    in.Field("isTutorialCompleted", isTutorialCompleted);
    in.Field("EnmModeType", EnmModeType);
    in.Field("SelectedSoLevels", SelectedSoLevels);
    in.Field("SelectedLevelId", SelectedLevelId);
    in.Field("LevelId", LevelId);
    in.Field("ProHuntLevelId", ProHuntLevelId);
    in.Field("LevelsCompleted", LevelsCompleted);
    in.Field("MoneyInBank", MoneyInBank);
    in.Field("OpenFromLevelSelection", OpenFromLevelSelection);
    in.Field("IsTestModeOn", IsTestModeOn);
    in.Field("LogKorvelScripts", LogKorvelScripts);
    in.Field("LogOtherScripts", LogOtherScripts);
    in.Field("LogAdScripts", LogAdScripts);
}

} // namespace KorvelScripts
