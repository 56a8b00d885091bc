/*
 * Ties the class names written in data files to the C++ types that such files load as. One pass
 * hands the Resources registry the framework's data classes, then the audio system's own types,
 * then the engine's material, texture and animation types. The table is filled by side effect
 * only, so it has to run before anything asks for an asset by these names.
 */
#include "content/FrameworkAssetTypes.h"

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimatorOverrideController.h"
#include "engine/animation/RuntimeAnimatorController.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioSystem.h"
#include "engine/render/Material.h"
#include "engine/render/Texture2D.h"
#include "framework/ExtendedClassTest.h"
#include "framework/ExtendedGenericTest.h"
#include "framework/SO_Animal.h"
#include "framework/SO_Bool.h"
#include "framework/SO_CharacterState.h"
#include "framework/SO_Float.h"
#include "framework/SO_Int.h"
#include "framework/SO_Level.h"
#include "framework/SO_Levels.h"
#include "framework/SO_MainManager.h"
#include "framework/SO_MapSettings.h"
#include "framework/SO_Mode.h"
#include "framework/SO_Modes.h"
#include "framework/SO_PoolObject.h"
#include "framework/SO_Scene.h"
#include "framework/SO_Scenes.h"
#include "framework/SO_Skin.h"
#include "framework/SO_Sounds.h"
#include "framework/SO_String.h"
#include "framework/SO_URL.h"
#include "framework/SO_Value.h"
#include "framework/SO_Vfx.h"
#include "framework/SO_Weapon.h"
#include "framework/SO_WeaponProperties.h"
#include "framework/SO_WeaponSounds.h"
#include "framework/SO_Weapons.h"

namespace hunt::content {

// Each line pairs a type with a separate string. The string is what files say, so renaming a C++
// class must leave its string alone, or existing files no longer match. A new data class needs its
// header included above and a line here.
void RegisterFrameworkAssetTypes() {
    using namespace KorvelScripts;
    using engine::Resources;
    // LoadRequiredAssets refuses to go on without the asset of this class, so this name has to be
    // registered before that check.
    Resources::RegisterType<SO_MainManager>("SO_MainManager");
    Resources::RegisterType<SO_Level>("SO_Level");
    Resources::RegisterType<SO_Levels>("SO_Levels");
    Resources::RegisterType<SO_Animal>("SO_Animal");
    Resources::RegisterType<SO_MapSettings>("SO_MapSettings");
    Resources::RegisterType<SO_Scene>("SO_Scene");
    Resources::RegisterType<SO_Scenes>("SO_Scenes");
    Resources::RegisterType<SO_Mode>("SO_Mode");
    Resources::RegisterType<SO_Modes>("SO_Modes");
    Resources::RegisterType<SO_CharacterState>("SO_CharacterState");
    Resources::RegisterType<SO_URL>("SO_URL");
    Resources::RegisterType<SO_Weapon>("SO_Weapon");
    Resources::RegisterType<SO_Weapons>("SO_Weapons");
    Resources::RegisterType<SO_Skin>("SO_Skin");
    Resources::RegisterType<SO_WeaponProperties>("SO_WeaponProperties");
    Resources::RegisterType<SO_WeaponSounds>("SO_WeaponSounds");
    Resources::RegisterType<SO_Int>("SO_Int");
    Resources::RegisterType<SO_Float>("SO_Float");
    Resources::RegisterType<SO_Bool>("SO_Bool");
    Resources::RegisterType<SO_String>("SO_String");
    Resources::RegisterType<SO_Value>("SO_Value");
    Resources::RegisterType<SO_Sounds>("SO_Sounds");
    Resources::RegisterType<SO_PoolObject>("SO_PoolObject");
    Resources::RegisterType<SO_Vfx>("SO_Vfx");
    // These two lack the SO_ prefix but follow the same rule: the string equals the class name.
    Resources::RegisterType<ExtendedClassTest>("ExtendedClassTest");
    Resources::RegisterType<ExtendedGenericTest>("ExtendedGenericTest");
    // Engine classes the game's files name, so every file of the content loads by its name alone.
    engine::AudioSystem::RegisterAssetTypes();
    Resources::RegisterType<engine::Material>("Material");
    Resources::RegisterType<engine::Texture2D>("Texture2D");
    Resources::RegisterType<engine::AnimationClip>("AnimationClip");
    // The one name here that differs from its C++ type: files say "AnimatorController", without
    // "Runtime".
    Resources::RegisterType<engine::RuntimeAnimatorController>("AnimatorController");
    Resources::RegisterType<engine::AnimatorOverrideController>("AnimatorOverrideController");
}

} // namespace hunt::content
