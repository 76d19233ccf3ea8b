// The shipped scientist: one main body and collider that he walks on, with the ragdoll's limbs off, as the
// ragdoll's walking state has them.
#include <gtest/gtest.h>

#include "engine/Physics/CapsuleCollider.h"
#include "engine/Physics/Rigidbody.h"
#include "engine/TemplateAsset.h"
#include "game/Player/Character.h"
#include "game/Player/CharacterControl.h"
#include "game/Player/RagdollBehaviour.h"
#include "support/TestKit.h"

namespace {

TEST(ScientistModel, WalksOnItsMainBodyWithTheRagdollLimbsOff) {
  testkit::TestWorld w;
  w.resources.LinkShippedExcept({});
  engine::GameObject* model = w.world->Instantiate(engine::TemplateAsset::Load("Characters/Scientist"));
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(model->tag, "Character");
  EXPECT_EQ(model->GetComponents<engine::Rigidbody>().size(), 1u) << "one body on the model itself";
  auto* ragdoll = model->GetComponent<game::RagdollBehaviour>();
  ASSERT_NE(ragdoll, nullptr);
  engine::Rigidbody* body = ragdoll->mainRigidbody.Get();
  engine::Collider* main = ragdoll->mainCollider.Get();
  // Both are followed through plain pointers below, so the test ends here if either is unset.
  ASSERT_TRUE(body && main);
  EXPECT_EQ(body, model->GetComponent<engine::Rigidbody>());
  EXPECT_EQ(main, model->GetComponent<engine::Collider>()) << "the controller's collider is the main one";
  EXPECT_NE(dynamic_cast<engine::CapsuleCollider*>(main), nullptr);
  EXPECT_FALSE(main->isTrigger);
  // The loops over the limbs would pass on an empty list without checking anything.
  ASSERT_FALSE(ragdoll->rigidbodies.empty());
  ASSERT_EQ(ragdoll->colliders.size(), ragdoll->rigidbodies.size());

  // As authored, and again after Reset and after a ragdoll and back.
  auto walking = [&](const char* when) {
    SCOPED_TRACE(when);
    EXPECT_TRUE(main->IsEnabled());
    EXPECT_FALSE(body->isKinematic);
    EXPECT_TRUE(body->useGravity);
    for (const auto& limb : ragdoll->rigidbodies) {
      // Inside the lambda a failed ASSERT leaves the lambda alone; the test itself goes on with
      // the next statement.
      ASSERT_TRUE(limb);
      EXPECT_TRUE(limb->isKinematic);
      EXPECT_FALSE(limb->useGravity);
    }
    for (const auto& limb : ragdoll->colliders) {
      ASSERT_TRUE(limb);
      EXPECT_FALSE(limb->IsEnabled());
    }
  };
  walking("as authored");
  // The ragdoll turns the walking state round: the main collider goes off, the main body becomes
  // kinematic and the limb colliders come on. Reset has to undo all three, which the second
  // walking check proves; a limb collider left on would fail there.
  ragdoll->Activate();
  EXPECT_FALSE(main->IsEnabled());
  EXPECT_TRUE(body->isKinematic);
  for (const auto& limb : ragdoll->colliders) EXPECT_TRUE(limb->IsEnabled());
  ragdoll->Reset();
  walking("after a ragdoll and Reset");
  // The empty text matches any message, so an error logged while loading, activating or resetting
  // fails the test.
  EXPECT_EQ(w.logs.Count(engine::LogLevel::Error, ""), 0);
}

}  // namespace
