/*
 * Applies one operation to the stat rows of all four weapon stats, so that callers need not loop
 * over them. The functions keep no state: they pass counts, levels or values on to each
 * BarWeaponSpec, and empty row references are skipped on the way. Slots have to be instantiated
 * before there is anything to fill.
 */
#include "ui/WeaponStatRows.h"

#include "ui/BarWeaponSpec.h"

#include <utility>

namespace KorvelScripts {
namespace {

using Rows = std::vector<engine::Ref<BarWeaponSpec>>;

void Each(const Rows& rows, const std::function<void(BarWeaponSpec&)>& action) {
    for (const auto& row : rows) {
        if (BarWeaponSpec* r = row.get()) {
            action(*r);
        }
    }
}

// A template, so any stat type with Current, Top and Total fits; all three become floats for the
// row.
template <class Stat>
void ShowStat(const Rows& rows, const Stat& stat) {
    Each(rows, [&](BarWeaponSpec& row) {
        row.FncUpdateSpecBars(static_cast<float>(stat.Current), static_cast<float>(stat.Top),
                              static_cast<float>(stat.Total));
    });
}

} // namespace

void WeaponStatRows::ForEachRow(const Bars& bars, const std::function<void(BarWeaponSpec&)>& action) {
    // Pointers let the loop visit the four lists without copying them.
    for (const Rows* rows : {&bars.Damage, &bars.Stability, &bars.Magazine, &bars.Scope}) {
        Each(*rows, action);
    }
}

// Every stat gets the same count, whatever its own number of levels. Repeated calls are not
// filtered here; UiWeaponUpgrade guards against them with isStarted.
void WeaponStatRows::InstantiateSlots(const Bars& bars, int count) {
    ForEachRow(bars, [count](BarWeaponSpec& row) { row.FncInstantiateSlots(count); });
}

void WeaponStatRows::FillSlots(const Bars& bars, const SO_Weapon::ClassWeaponSpecIndexes& levels) {
    // Pairs each list with its own level: a DamageIndex of 2 and a ScopeIndex of 0 send 2 to every
    // damage row and 0 to every scope row.
    const std::pair<const Rows*, int> specs[] = {{&bars.Damage, levels.DamageIndex},
                                                 {&bars.Stability, levels.StabilityIndex},
                                                 {&bars.Magazine, levels.MagazineIndex},
                                                 {&bars.Scope, levels.ScopeIndex}};
    for (const auto& [rows, index] : specs) {
        Each(*rows, [index](BarWeaponSpec& row) { row.FncUpdateSpecSlots(index, 0.0f, 0.0f); });
    }
}

void WeaponStatRows::ShowBars(const Bars& bars, const SO_Weapons::WeaponStatValues& specs) {
    ShowStat(bars.Damage, specs.Damage);
    ShowStat(bars.Stability, specs.Stability);
    ShowStat(bars.Magazine, specs.Magazine);
    ShowStat(bars.Scope, specs.Scope);
}

} // namespace KorvelScripts
