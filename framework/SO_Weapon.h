#pragma once

#include "engine/assets/DataAsset.h"
#include "engine/assets/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/storage/RecordReader.h"
#include "engine/storage/RecordWriter.h"
#include "framework/FloatRange.h"

#include <string>
#include <vector>

namespace engine {
class Material;
}

namespace KorvelScripts {

class SO_Skin;

// A weapon the player can own and carry: store and player models, price, skins, the four
// upgradeable stats (damage, stability, magazine, scope) and their upgrade tables.
class SO_Weapon : public engine::DataAsset {
public:
    // The weapon's upgrade levels (0 = base level), saved whole under `Key` + "WeaponSpecs".
    struct ClassWeaponSpecIndexes {
        int DamageIndex = 0;
        int StabilityIndex = 0;
        int MagazineIndex = 0;
        int ScopeIndex = 0;

        void Write(engine::RecordWriter& out) const;
        // Reads the fields from a save file or from the asset's own file.
        template <class Reader>
        void Read(Reader& in) {
            in.Field("DamageIndex", DamageIndex);
            in.Field("StabilityIndex", StabilityIndex);
            in.Field("MagazineIndex", MagazineIndex);
            in.Field("ScopeIndex", ScopeIndex);
        }
    };

    // One level of a whole-number stat: its value and the price of reaching it.
    struct UpgradeInt {
        int Value = 0;
        int Price = 0;

        void Read(engine::AssetReader& in);
    };

    // One level of a fractional stat: its value and the price of reaching it.
    struct UpgradeFloat {
        float Value = 0.0f;
        int Price = 0;

        void Read(engine::AssetReader& in);
    };

    // The four upgrade tables; entry i is the stat at level i.
    struct StructWeaponUpgrades {
        std::vector<UpgradeInt> DamageUpgrades;
        std::vector<UpgradeFloat> StabilityUpgrades;
        std::vector<UpgradeInt> MagazineUpgrades;
        std::vector<UpgradeFloat> ScopeUpgrades;

        void Read(engine::AssetReader& in);
    };

    // Shown in the store; prefix of the weapon's skin identifiers.
    std::string Name;
    // Prefix of the weapon's own save identifiers.
    std::string Key;
    // Store text.
    std::string Description = "A nice choice for hunting animals";
    // Whether the player owns it (saved).
    bool Owned = false;
    // Price in coins.
    int Price = 0;
    // The store's preview model.
    engine::Prefab GoStoreWeapon;
    // The player rig spawned at level start.
    engine::Prefab GoPlayerWeapon;
    // The store's picture of the weapon.
    engine::Sprite GoStoreWeaponImage;
    // The equipped skin (saved).
    int SkinIndex = 0;
    // The weapon model's shared main material, whose main texture carries the skin.
    engine::Ref<engine::Material> CurrentMaterial_Main;
    // The skin the weapon came with.
    engine::Ref<SO_Skin> OriginalSoSkin;
    // The store's skins; skin 0 is the default one (a file may hold them inline as rows).
    std::vector<engine::Ref<SO_Skin>> SoSkins;
    // The reward skin applied from the result screen, and whether one is applied this run.
    int skinIndexRward = 0;
    bool isRewardedSkin = false;
    // Whether rewarded videos may put a skin on this weapon.
    bool gunWithSkinReward = false;
    // The skins a rewarded video can apply.
    std::vector<engine::Ref<SO_Skin>> SoSkin_Reward;
    // The upgrade levels of the four stats (saved).
    ClassWeaponSpecIndexes ClsWeaponSpecIndexes;
    // The upgrade tables.
    StructWeaponUpgrades WeaponUpgrades;
    // Number of skins, refreshed at each load, save and reset.
    int skinsCount = 0;
    // Guard and inputs of the editor's upgrade-table commands, and their last results.
    bool allowEditorValueCalculation = false;
    float newValue = 0.0f;
    int newPrice = 0;
    int startUpgradePrice = 0;
    FloatRange randomUpgradePriceMultiply{1.0f, 1.0f};
    FloatRange randomUpgradePriceAdd{0.0f, 0.0f};

    // A random multiplier within `randomUpgradePriceMultiply`.
    float randomUpgradePriceMultiplyValue() const { return randomUpgradePriceMultiply.RandomValue(); }
    // A random addend within `randomUpgradePriceAdd`.
    float randomUpgradePriceAddValue() const { return randomUpgradePriceAdd.RandomValue(); }

    // Puts the texture of skin `skinId` on the weapon's shared main material.
    void ChangeWeaponSkin(int skinId);

    // Loads ownership, equipped skin, upgrade levels and every skin's ownership.
    void FncLoadData();
    // Saves the same values.
    void FncSaveData();
    // Not owned, first skin, base stats, no skin owned.
    void FncResetData();

    // Editor command "Upgrade Values [BW 1st & Last]": fills the inner entries of every table
    // evenly between its first and last value.
    void UpgradeValues();
    // Editor command "Upgrade Prices [BW 1st & Last]": the same for the prices.
    void UpgradePrices();
    // Editor command "Random Upgrade Prices [Depends on StartUpgradeValue]".
    void RandomUpgradePrices();

    void Read(engine::AssetReader& in) override;
};

} // namespace KorvelScripts
