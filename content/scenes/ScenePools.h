#pragma once

namespace KorvelScripts {
class SO_Vfx;
}

namespace hunt::content::scenes {

// The pool manager of a scene that shows shot effects: it starts every pool of the effect table
// (shells, muzzle flashes, hit effects) under its own holder when the scene is made, so effects are
// copied only then and when a pool that may grow runs dry.
class ScenePools {
public:
    static void Build(const KorvelScripts::SO_Vfx& vfx);
};

} // namespace hunt::content::scenes
