/*
 * Builds in code the assets, prefabs and gameplay scene that the level tests run against. The
 * constructor makes the assets and registers the prefab factories; a test then edits setup_ before
 * LoadLevel, which turns it into levels and loads the scene. The load calls back into BuildScene,
 * which wires the managers and interface pieces and has BuildLevels make the level roots and
 * creatures. Refs to scene pieces are empty until then, so CloseBriefing and reads of builder_ or
 * handlers_ must come after LoadLevel.
 */
#include "tests/levels/LevelSceneTest.h"

#include "ai/AICharacter.h"
#include "ai/BodyPart.h"
#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/scenes/SceneManager.h"
#include "engine/sdk/Analytics.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "framework/SO_Animal.h"
#include "framework/SO_Int.h"
#include "framework/SO_Level.h"
#include "framework/SO_Levels.h"
#include "framework/SO_MainManager.h"
#include "framework/SO_Weapon.h"
#include "framework/SO_Weapons.h"
#include "levels/GamePlayManager.h"
#include "levels/LevelHandler.h"
#include "levels/LevelIntroGos.h"
#include "levels/LevelsManager.h"
#include "levels/TextTyper.h"
#include "levels/Timer.h"
#include "player/Gun.h"
#include "player/PlayerHandler.h"
#include "player/PlayerSpawnPoint.h"
#include "player/machinegun.h"
#include "ui/UiGamePlay.h"

#include <memory>

namespace hunt::test {

using namespace KorvelScripts;
using engine::GameObject;
using engine::Ref;
using engine::Vector3;

namespace {

constexpr int kGameplayScene = 3;

engine::Text* Label(const std::string& name, engine::Transform* parent) {
    return GameObject::Create(name, parent)->AddComponent<engine::Text>();
}

GameObject* Inactive(const std::string& name, engine::Transform* parent) {
    GameObject* go = GameObject::Create(name, parent);
    go->SetActive(false);
    return go;
}

} // namespace

LevelSceneTest::LevelSceneTest() {
    deer_ = MakeAnimal("Deer");
    bear_ = MakeAnimal("Bear");
    wolf_ = MakeAnimal("Wolf");
    clubHunt_ = MakeSet("ClubHunt_Levels");
    adventure_ = MakeSet("Adventure_Levels");
    machineGunSet_ = MakeSet("MachineGun_Levels");
    christmasSet_ = MakeSet("Christmas_Levels");

    auto weapon = std::make_unique<SO_Weapon>();
    SO_Weapon* sniper = engine::Resources::Add("Sniper_1", std::move(weapon));
    auto weapons = std::make_unique<SO_Weapons>();
    SO_Weapons* snipers = engine::Resources::Add("Snipers", std::move(weapons));
    // The weapon has no rig yet. LoadLevel assigns it, because a test may still change setup_.rig
    // after construction.
    snipers->SoWeapons.emplace_back(sniper);

    main_ = engine::Resources::Add("SO_MainManager", std::make_unique<SO_MainManager>());
    main_->SOs.Weapons = snipers;
    main_->SelectedSoLevels = clubHunt_;
    // Both rewards come from the level unless a test switches the global defaults on.
    main_->UseDefaultLevelPassReward = false;
    main_->UseDefaultSingleAnimalHuntReward = false;
    RegisterPrefabs();
}

SO_Animal* LevelSceneTest::MakeAnimal(const std::string& name) {
    // Resources takes over the unique_ptr, and the raw pointer it hands back is what the fixture
    // keeps, without owning it. The name matters too: prefab factories and LoadLevel find the
    // animal again by this string.
    return engine::Resources::Add(name, std::make_unique<SO_Animal>());
}

SO_Levels* LevelSceneTest::MakeSet(const std::string& name) {
    SO_Levels* set = engine::Resources::Add(name, std::make_unique<SO_Levels>());
    // Name and key get the same text, which also begins the analytics names the tests look up:
    // "ClubHunt_Levels" at level index 0 gives "ClubHunt_Levels_1_Clear".
    set->Name = name;
    set->key = name;
    return set;
}

void LevelSceneTest::RegisterPrefabs() {
    // Capturing this makes the factory read setup_.zoomSteps when the rig is spawned, not when it
    // is registered, so a test's later changes still count. The factory must therefore not run
    // once the fixture is gone.
    engine::Prefabs::Register("TestRig", [this] {
        GameObject* root = GameObject::Create("TestRig");
        root->AddComponent<PlayerHandler>();
        Gun* gun = GameObject::Create("Gun", root->transform())->AddComponent<Gun>();
        gun->ZoomFOVLists = setup_.zoomSteps;
        return root;
    });
    engine::Prefabs::Register("TestMachineGunRig", [] {
        GameObject* root = GameObject::Create("TestMachineGunRig");
        root->AddComponent<PlayerHandler>();
        GameObject::Create("MachineGun", root->transform())->AddComponent<machinegun>();
        return root;
    });
    // Each prefab shares its name with an animal asset, so "Deer" in setup_.creatures names a
    // prefab while "Deer" in setup_.targets names the asset.
    for (const char* kind : {"Deer", "Bear", "Wolf"}) {
        std::string name = kind;
        // The name is captured by value because the local string ends with each loop pass, long
        // before the factory runs.
        engine::Prefabs::Register(name, [name] {
            GameObject* root = GameObject::Create(name);
            AICharacter* creature = root->AddComponent<AICharacter>();
            creature->soAnimalType = engine::Resources::Load<SO_Animal>(name);
            GameObject::Create("Body", root->transform())->AddComponent<BodyPart>();
            return root;
        });
    }
}

void LevelSceneTest::LoadLevel() {
    // Fills one set with setup_.levelCount levels that all share the same targets, text, reward
    // and timing. The prefix keeps asset names apart between sets: "ClubHunt_Level_1" and
    // "Adventure_Level_1" are separate levels. With the default targets of two deer and one bear,
    // each level asks for three kills.
    auto fillSet = [this](SO_Levels* set, const std::string& prefix) {
        set->SoLevels.clear();
        for (int i = 0; i < setup_.levelCount; ++i) {
            std::string levelName = prefix + "_Level_" + std::to_string(i + 1);
            SO_Level* level = engine::Resources::Add(levelName, std::make_unique<SO_Level>());
            // Clearing first means the list holds just the targets from setup_, whatever a new
            // level starts with.
            level->Targets.clear();
            for (const auto& [animal, count] : setup_.targets) {
                SO_Level::ClsTargets target;
                target.SoAnimal = engine::Resources::Load<SO_Animal>(animal);
                target.TargetCount = count;
                level->Targets.push_back(target);
            }
            level->Description = setup_.description;
            level->Reward = setup_.levelReward;
            level->TimeBased = setup_.timeBased;
            level->TotalTime = setup_.totalTime;
            set->SoLevels.emplace_back(level);
        }
        // The index counts from zero while the passed value is a count, so selected 1 with passed
        // 1 means the second level is the next one to beat.
        set->SetSelectedLevelIndex(setup_.selectedLevel);
        set->SetLevelsPassed(setup_.levelsPassed);
    };
    // The rig must be set before the scene loads, since the level start spawns the player from it.
    engine::Resources::Load<SO_Weapon>("Sniper_1")->GoPlayerWeapon = engine::Prefab(setup_.rig);
    // Both sets get the same levels and progress; the machine gun and Christmas sets stay empty
    // because the intro showcase needs them just as references.
    fillSet(clubHunt_, "ClubHunt");
    fillSet(adventure_, "Adventure");
    engine::SceneManager::RegisterBuildScene(kGameplayScene, "Gameplay", [this] { BuildScene(); });
    engine::SceneManager::LoadScene(kGameplayScene);
    Frames(2); // the load at the end of the first frame, the level start at the second
}

// Creates the scene objects first and fills their public fields afterwards. This works because
// components do not wake until the build has finished, so they find their references in place
// whatever the order here.
void LevelSceneTest::BuildScene() {
    GameObject* managers = GameObject::Create("GamePlayManager");
    gpm_ = managers->AddComponent<GamePlayManager>();

    GameObject* hud = GameObject::Create("HUD");
    hud->AddComponent<engine::Canvas>();
    hud->AddComponent<engine::GraphicRaycaster>();
    hud_ = hud->AddComponent<UiGamePlay>();
    targetsLabel_ = Label("TargetsRemaining", hud->transform());
    hud_->uiTexts.TargetsRemaining = targetsLabel_;
    hud_->uiButtons.CrossbowBtn = GameObject::Create("CrossbowBtn", hud->transform());
    matchmaking_ = Inactive("MatchMaking", hud->transform());
    hud_->matchMakingPanel = matchmaking_;
    timerDisplay_ = GameObject::Create("Timer Display", hud->transform());
    timerLabel_ = Label("Timer Text", timerDisplay_->transform());
    zoomSlider_ = GameObject::Create("Zoom Slider", hud->transform())->AddComponent<engine::Slider>();
    gpm_->txtTimer = timerLabel_;
    gpm_->timer = timerDisplay_;
    gpm_->zoomSlider = zoomSlider_;

    hudNavigation_ = Inactive("HUD Navigation Canvas", nullptr);
    hudNavigation_->AddComponent<engine::Canvas>();
    GameObject* gameplay = GameObject::Create("GamePlay Canvas");
    gameplayCanvas_ = gameplay->AddComponent<engine::Canvas>();
    // Here the canvas component is disabled while its object stays active, unlike the navigation
    // canvas above, whose whole object is inactive. Tests must check the matching state for each.
    gameplayCanvas_->SetEnabled(false);

    GameObject* briefing = GameObject::Create("Briefing Canvas");
    briefing->AddComponent<engine::Canvas>();
    briefing->AddComponent<engine::GraphicRaycaster>();
    typer_ = briefing->AddComponent<TextTyper>();
    // The description, reward and continue button are children of this inactive object, so
    // activating a child alone does not show it. The button is also inactive itself and needs both
    // switched on.
    instructions_ = Inactive("Instructions", briefing->transform());
    descriptionLabel_ = Label("Description", instructions_->transform());
    rewardLabel_ = Label("Reward", instructions_->transform());
    continueButton_ = Inactive("Continue", instructions_->transform());
    touchControls_ = Inactive("TouchControls", nullptr);
    typer_->textComp = descriptionLabel_;
    typer_->txtReward = rewardLabel_;
    typer_->Instructions = instructions_;
    typer_->button = continueButton_;
    typer_->TouchControlsRig = touchControls_;

    timer_ = GameObject::Create("Countdown")->AddComponent<Timer>();

    GameObject* showcase = GameObject::Create("Intro Showcase");
    intro_ = showcase->AddComponent<LevelIntroGos>();
    dummyHunter_ = Inactive("Hunter", showcase->transform());
    deerModel_ = Inactive("Deer Model", showcase->transform());
    bearModel_ = Inactive("Bear Model", showcase->transform());
    intro_->DummyPlayerCharacter = dummyHunter_;
    intro_->MachineGunCharacter = Inactive("Gunner", showcase->transform());
    intro_->ChristmassCharacter = Inactive("Santa", showcase->transform());
    intro_->ModesLevels.MachineGunLevel = machineGunSet_;
    intro_->ModesLevels.ChristmasLevels = christmasSet_;
    // Only deer and bear have a showcase model; the wolf has an asset and a prefab but no entry
    // here.
    intro_->ClsIntroAnimals = {{deer_, deerModel_}, {bear_, bearModel_}};

    gpm_->Scripts.UiGamePlay = hud_;
    gpm_->Scripts.TextTyper = typer_;
    gpm_->Scripts.Timer = timer_;

    // The Adventure builder is made before the played one, so a test can show that the selected
    // set decides which builder stays, not creation order. Its object is kept in a separate Ref so
    // that its destruction can be checked too.
    if (setup_.secondBuilder) {
        otherBuilder_ = BuildLevels(adventure_, "Adventure Levels", false);
        otherBuilderGo_ = otherBuilder_->gameObject();
    }
    builder_ = BuildLevels(clubHunt_, "ClubHunt Levels", true);
    // An empty std::function throws when called, so tests that leave the hook unset skip it.
    if (afterBuild_) {
        afterBuild_();
    }
}

// Makes one builder with a root per level, each holding a spawn point and the creatures from
// setup_. When played is true, the roots and handlers are also recorded in level order, so
// handlers_[i] belongs to levelRoots_[i]; for the other builder they are left out and the indexes
// stay unambiguous.
Ref<LevelsManager> LevelSceneTest::BuildLevels(SO_Levels* set, const std::string& name, bool played) {
    GameObject* holder = GameObject::Create(name);
    LevelsManager* builder = holder->AddComponent<LevelsManager>();
    builder->mySoLevels = set;
    builder->cnvHudNavigation = hudNavigation_;
    builder->cnvGamePlay = gameplayCanvas_;
    for (int i = 0; i < setup_.levelCount; ++i) {
        GameObject* root = GameObject::Create("Level " + std::to_string(i + 1), holder->transform());
        // Roots stand 100 units apart along x: level index 2 is at x = 200.
        root->transform()->SetPosition(Vector3{100.0f * static_cast<float>(i), 0.0f, 0.0f});
        LevelHandler* handler = root->AddComponent<LevelHandler>();
        GameObject* spawn = GameObject::Create("SpawnPoint", root->transform());
        handler->playerSpawnPoint = spawn->AddComponent<PlayerSpawnPoint>();
        for (std::size_t c = 0; c < setup_.creatures.size(); ++c) {
            GameObject* creature = engine::Prefabs::Spawn(setup_.creatures[c], root->transform());
            // Position and yaw depend on the creature's index: the three default creatures get x =
            // 10, 20, 30 and yaw 0, 30, 60 degrees. Being distinct, they reveal a replacement that
            // lands in the wrong slot.
            creature->transform()->SetPosition(Vector3{10.0f * static_cast<float>(c + 1), 0.0f, 5.0f});
            creature->transform()->SetEulerAngles(Vector3{0.0f, 30.0f * static_cast<float>(c), 0.0f});
            // The list keeps the order of setup_.creatures, which tests rely on: by default index
            // 2 is the bear.
            handler->aiCharacters.emplace_back(creature->GetComponent<AICharacter>());
        }
        // Templates are inactive and go into aiCharactersToReplace, not aiCharacters, so they are
        // not creatures in play. The order, deer then bear, matters to the duel test, as does the
        // name, which shows up in the name of each copy.
        if (setup_.duelTemplates) {
            for (const char* kind : {"Deer", "Bear"}) {
                GameObject* pattern = engine::Prefabs::Spawn(kind, root->transform());
                pattern->SetName(std::string(kind) + " Template");
                pattern->SetActive(false);
                handler->aiCharactersToReplace.emplace_back(pattern->GetComponent<AICharacter>());
            }
        }
        if (played) {
            levelRoots_.emplace_back(root);
            handlers_.emplace_back(handler);
        }
    }
    return builder;
}

void LevelSceneTest::CloseBriefing() {
    // This goes straight to the typer instead of through a button click, so it works even while
    // the continue button is inactive.
    typer_->DeActive();
}

int LevelSceneTest::Events(const std::string& name) {
    return engine::Analytics::Count(name);
}

} // namespace hunt::test
