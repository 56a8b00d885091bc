#pragma once

#include "tests/e2e/HuntFixture.h"

#include <string>

namespace hunt::test {

// A player for tests: it plays the running mission through the input alone (look axes, fire, reload,
// zoom and the boost key that steadies the scope), reading only what a player sees: the creatures in
// the scene, the view and the level's state.
class ScriptedHunter : public HuntFixture {
protected:
    // How one mission ended.
    struct Outcome {
        bool passed = false;
        bool ended = false;
        // Game time from the close of the briefing to the end.
        float seconds = 0.0f;
    };

    // Starts the mission and closes its briefing; false when the briefing never offers to go on.
    bool Begin(const std::string& set, int number);
    // Hunts until the level ends or `limit` seconds of play passed.
    Outcome Hunt(float limit);
    // Turns the view onto `point` through the look axes; true once the view's centre is on it.
    bool LookAt(const engine::Vector3& point, int frames = 40);
    // Shoots `creature` once when the view's centre rests on one of its hit zones; false otherwise.
    bool ShootAt(KorvelScripts::AICharacter& creature);
    // Zooms in for a far target and out for a near one, where the set lets the player zoom.
    void ZoomFor(const KorvelScripts::AICharacter& creature);
    // Walks a second toward `creature` (ahead on even attempts, aside on odd ones).
    void StepAround(const KorvelScripts::AICharacter& creature, int attempt);
    // True when the centre of the view falls on a hit zone of `creature`.
    bool OnTarget(const KorvelScripts::AICharacter& creature) const;
    // What the centre of the view falls on, for reports.
    std::string WhatTheViewSees() const;
    // Game time now.
    static float Now();

private:
    // The target to hunt next: a predator closing in first, then the nearest.
    KorvelScripts::AICharacter* NextTarget() const;
    // The machine-gun rig's shot (its "Aim" held): aims through its turn and look axes and, once the
    // firer bears on `creature`, fires a short burst of a held "Fire1"; the rig reloads by itself.
    // False when it cannot bring the gun to bear.
    bool BurstAt(KorvelScripts::AICharacter& creature);
    // Turns the machine-gun rig's aim onto `point` through the axes; true once its firer points at it.
    bool LookWithTheRig(const engine::Vector3& point, int frames = 40);
    // True when the machine-gun firer's unspread ray falls on a hit zone of `creature`.
    bool RigOnTarget(const KorvelScripts::AICharacter& creature) const;
};

} // namespace hunt::test
