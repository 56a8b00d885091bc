/*
 * Steps particle systems through simulated frames and checks counts, ages and play states, without
 * looking at a picture. Make hands each test a system whose particles outlive the test unless it
 * sets a shorter lifetime, so a changed count comes from emitting, clearing or the maximum.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/time/Time.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

class Particles : public hunt::test::EngineFixture {
protected:
    // The object stays inactive while the component is set up, so that playOnAwake is already
    // stored when activation wakes the system.
    ParticleSystem* Make(bool playOnAwake = false) {
        GameObject* go = GameObject::Create("Sparks");
        go->SetActive(false);
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->SetPlayOnAwake(playOnAwake);
        ps->SetStartLifetime(100);
        go->SetActive(true);
        return ps;
    }
};

} // namespace

TEST_F(Particles, EmitAddsExactlyTheCountUpToTheMaximum) {
    ParticleSystem* ps = Make();
    EXPECT_FALSE(ps->isPlaying());
    ps->Emit(7);
    EXPECT_EQ(ps->particleCount(), 7);
    ps->SetMaxParticles(10);
    // 7 + 7 would be 14, so just 3 of the second burst fit under the maximum of 10.
    ps->Emit(7);
    EXPECT_EQ(ps->particleCount(), 10);
    Frames(3);
    EXPECT_EQ(ps->particleCount(), 10) << "a stopped system emits nothing by itself";
    ps->Clear();
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(Particles, EmissionRateOverGameTime) {
    ParticleSystem* ps = Make(true);
    ps->SetEmissionRate(20);
    EXPECT_TRUE(ps->isPlaying()) << "play on awake";
    Seconds(1.0f);
    EXPECT_NEAR(ps->particleCount(), 20, 1);
    Time::SetTimeScale(0);
    Seconds(1.0f);
    EXPECT_NEAR(ps->particleCount(), 20, 1) << "paused game time emits nothing";
}

TEST_F(Particles, ANonLoopingSystemStopsAfterItsDurationAndItsLastParticle) {
    ParticleSystem* ps = Make();
    ps->SetLoop(false);
    ps->SetDuration(0.5f);
    ps->SetEmissionRate(10);
    ps->SetStartLifetime(0.5f);
    ps->Play();
    // Emission ends at 0.5 s and particles live 0.5 s, so at 0.75 s those born after 0.25 s
    // remain, and by 1.25 s the last has died.
    Seconds(0.75f);
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ps->isPlaying()) << "still playing while particles live";
    EXPECT_GT(ps->particleCount(), 0);
    Seconds(0.5f);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_TRUE(ps->isStopped());
}

TEST_F(Particles, StopKeepsOrClearsTheLiveParticles) {
    ParticleSystem* ps = Make();
    ps->Play();
    ps->Emit(5);
    ps->Stop();
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_EQ(ps->particleCount(), 5);
    Frames(10);
    EXPECT_EQ(ps->particleCount(), 5) << "no new particles after Stop";
    // Clearing must also work on a system that has already stopped.
    ps->Stop(ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(Particles, ParticlesMoveAlongTheObjectAndFall) {
    ParticleSystem* ps = Make();
    // With no angle or radius the single particle starts at the object and flies straight along
    // its axis. It is simulated although Play is not called. After 1 s it has fallen about 4.9,
    // and the tolerance of 0.2 covers the error of stepping frame by frame.
    ps->SetShapeAngle(0);
    ps->SetShapeRadius(0);
    ps->SetStartSpeed(2);
    ps->SetGravityModifier(1);
    ps->SetSimulationSpace(ParticleSystemSimulationSpace::World);
    ps->transform()->SetPosition({0, 10, 0});
    ps->Emit(1);
    Seconds(1.0f);
    const Particle& p = ps->particles().at(0);
    EXPECT_NEAR(p.position.z, 2.0f, 0.05f) << "along the object's forward axis at the start speed";
    EXPECT_NEAR(p.position.y, 10.0f - 0.5f * 9.81f, 0.2f);
    EXPECT_NEAR(p.age, 1.0f, 1e-3f);
}

TEST_F(Particles, DisabledSystemsDoNotSimulate) {
    ParticleSystem* ps = Make();
    ps->Emit(1);
    ps->SetEnabled(false);
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(ps->particles().at(0).age, 0.0f);
}
