/*
 * Covers four small scene effects: a wall that animates on a trigger, blinking lights, a scrolling
 * texture, and a component that drops asset references while hidden. The wall is driven by calling
 * its trigger methods directly, the lights and texture by letting time pass, and the references by
 * switching the root object off and on.
 */
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Image.h"
#include "framework/BackupReferences.h"
#include "framework/LightingEffect.h"
#include "framework/WallAnimation.h"
#include "framework/offsetmove.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace KorvelScripts;
using engine::GameObject;

using SceneEffectsTest = hunt::test::EngineFixture;

TEST_F(SceneEffectsTest, TheWallAnimatesWhileThePlayerStandsInFrontAndResetsWhenHeLeaves) {
    GameObject* wall = GameObject::Create("Wall");
    wall->transform()->SetPosition({1.0f, 2.0f, 3.0f});
    auto* animator = wall->AddComponent<engine::Animator>();
    // The animator starts off, so finding it enabled later can only be the trigger's work.
    animator->SetEnabled(false);
    auto* trigger = GameObject::Create("Trigger")->AddComponent<WallAnimation>();
    trigger->wall = wall;
    GameObject* player = GameObject::Create("Player");
    player->SetTag("Player");
    auto* body = player->AddComponent<engine::BoxCollider>();
    // This object has a collider but is never given the Player tag, so the trigger ignores it.
    GameObject* other = GameObject::Create("Deer");
    auto* deer = other->AddComponent<engine::BoxCollider>();
    Frames(1);

    trigger->OnTriggerEnter(deer);
    EXPECT_FALSE(animator->enabled()) << "only the player moves the wall";
    trigger->OnTriggerEnter(body);
    EXPECT_TRUE(animator->enabled());
    Seconds(4.5f);
    EXPECT_FALSE(animator->enabled()) << "one entry animates for 4.4 s";

    trigger->OnTriggerEnter(body);
    Seconds(1.0f);
    // Stands in for the displacement an animation causes. Leaving must put the wall back where it
    // stood at the start, even in the middle of the animation.
    wall->transform()->SetPosition({9.0f, 9.0f, 9.0f});
    trigger->OnTriggerExit(body);
    EXPECT_FALSE(animator->enabled());
    EXPECT_TRUE(wall->transform()->position() == engine::Vector3(1.0f, 2.0f, 3.0f));
    // Together with the earlier second this passes the 4.4 s mark of the second entry, when its
    // delayed stop falls due.
    Seconds(4.0f);
    EXPECT_FALSE(animator->enabled()) << "the pending stop finds it already stopped";
}

TEST_F(SceneEffectsTest, TheLightingEffectBlinksItsFirstTwoChildren) {
    GameObject* go = GameObject::Create("Lights");
    // The parent stays inactive until timing is set, so the effect begins with the 0.5 s interval.
    go->SetActive(false);
    GameObject* children[3];
    for (auto*& child : children) {
        child = GameObject::Create("Light", go->transform());
        child->SetActive(false);
    }
    go->AddComponent<LightingEffect>()->timing = 0.5f;
    go->SetActive(true);
    // The checks fall at 0.6, 1.1 and 1.6 s, each 0.1 s after a switch at 0.5, 1.0 and 1.5 s: on,
    // off, on.
    Seconds(0.6f);
    EXPECT_TRUE(children[0]->activeSelf());
    EXPECT_TRUE(children[1]->activeSelf());
    EXPECT_FALSE(children[2]->activeSelf());
    Seconds(0.5f);
    EXPECT_FALSE(children[0]->activeSelf());
    Seconds(0.5f);
    EXPECT_TRUE(children[1]->activeSelf());
}

TEST_F(SceneEffectsTest, AScrollingTextureMovesWithTime) {
    GameObject* go = GameObject::Create("River");
    go->AddComponent<engine::MeshFilter>();
    auto material = std::make_unique<engine::Material>();
    go->AddComponent<engine::MeshRenderer>(material.get());
    go->AddComponent<offsetmove>()->scrollSpeed = 0.5f;
    Seconds(4.0f);
    auto* renderer = go->GetComponent<engine::MeshRenderer>();
    // The offset is speed times time, 0.5 * 4 = 2, and is not wrapped back into the range 0 to 1.
    EXPECT_NEAR(renderer->material()->GetTextureOffset("_MainTex").y, 2.0f, 0.05f) << "grows without bound";
}

TEST_F(SceneEffectsTest, BackupReferencesLetsGoWhileHiddenAndGivesBackWhenShown) {
    auto mesh = std::make_unique<engine::Mesh>();
    auto material = std::make_unique<engine::Material>();
    engine::Texture2D texture(4, 4);
    GameObject* root = GameObject::Create("Screen");
    GameObject* model = GameObject::Create("Model", root->transform());
    auto* filter = model->AddComponent<engine::MeshFilter>(mesh.get());
    auto* renderer = model->AddComponent<engine::MeshRenderer>(material.get());
    auto* image = GameObject::Create("Icon", root->transform())->AddComponent<engine::Image>();
    image->SetSprite(engine::Sprite::Create(&texture));
    auto* backup = root->AddComponent<BackupReferences>();
    // The references must be stored before the object is hidden, because what is recorded here is
    // what comes back when it is shown.
    backup->StoreReferences();
    EXPECT_EQ(backup->meshesLength, 1);
    EXPECT_EQ(backup->imagesLength, 1);
    root->SetActive(false);
    EXPECT_EQ(filter->sharedMesh(), nullptr);
    EXPECT_TRUE(renderer->sharedMaterials().empty());
    // The image keeps a sprite value; only the texture inside it is let go.
    EXPECT_FALSE(image->sprite().texture);
    root->SetActive(true);
    EXPECT_EQ(filter->sharedMesh(), mesh.get());
    EXPECT_EQ(renderer->sharedMaterial(), material.get());
    EXPECT_EQ(image->sprite().texture.get(), &texture);
}

} // namespace
