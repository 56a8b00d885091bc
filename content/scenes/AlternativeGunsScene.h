#pragma once

namespace hunt::content::scenes {

// A small scene where the weapons beside the live gun are placed as a designer would: the rig holding
// the two alternative guns and the data-driven weapon, driven through the touch controls by
// `AlternativeGunsBench`, facing a deer that stands still, a tree ("Wood"), a pond ("Water") and the
// ground ("Ground"), with the guns' own scope overlay. "AlternativeGunsTest" at build index 91.
void RegisterAlternativeGunsScene();

} // namespace hunt::content::scenes
