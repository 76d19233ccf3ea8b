// Transform: parenting, world and local values, Euler angles, LookAt, sibling order and Find.
#include "tests/engine/EngineFixture.h"
#include "engine/Math.h"

namespace enginetest {
namespace {

using engine::Quaternion;
using engine::Transform;
using engine::Vector3;
namespace math = engine::math;

::testing::AssertionResult Near(const Vector3& got, const Vector3& want, float tolerance = 1e-4f) {
  // The tolerance is an absolute distance, so tests with large coordinates or angles in degrees
  // pass a wider one. A NaN in got makes the comparison false and therefore counts as a failure.
  if (glm::length(got - want) <= tolerance) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "got (" << got.x << ", " << got.y << ", " << got.z << "), want (" << want.x
                                       << ", " << want.y << ", " << want.z << ")";
}

::testing::AssertionResult SameRotation(const Quaternion& got, const Quaternion& want) {
  // Compares the angle between the two rotations and not their Euler angles, since different
  // triples can describe the same turn.
  float degrees = math::Angle(got, want);
  if (degrees < 0.01f) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "rotations differ by " << degrees << " degrees";
}

class TransformTest : public EngineTest {
 protected:
  Transform* Make(const char* name, Transform* parent = nullptr) {
    return world.CreateGameObject(name, parent)->transform();
  }
  // Parent at (1, 2, 3), turned 90 degrees about Y, scaled 2.
  Transform* MakeParent() {
    // With this turn, local x points along world -z and local z along world x. A local point (x,
    // y, z) therefore lands at (1 + 2z, 2 + 2y, 3 - 2x), which is the sum behind the expected
    // values of children placed under this parent.
    Transform* p = Make("parent");
    p->SetPosition({1, 2, 3});
    p->SetRotation(math::Euler(0, 90, 0));
    p->SetLocalScale(Vector3(2));
    return p;
  }
};

TEST_F(TransformTest, SetParentKeepsTheWorldPlacementOrTheLocalValues) {
  struct Case {
    bool worldPositionStays;
    Vector3 localPosition, position, localEuler, euler, localScale, lossyScale;
  };
  // Keeping the world placement solves for local values: (5, 0, 0) minus (1, 2, 3) is (4, -2, -3),
  // turned back it is (3, -2, 4), and halved it is (1.5, -1, 2). The local yaw of -90 that cancels
  // the parent's turn reads as 270. Keeping the local values goes the other way: local (5, 0, 0)
  // lands at (1, 2, 3 - 10).
  const Case cases[] = {
      {true, {1.5f, -1, 2}, {5, 0, 0}, {0, 270, 0}, {0, 0, 0}, Vector3(0.5f), Vector3(1)},
      {false, {5, 0, 0}, {1, 2, -7}, {0, 0, 0}, {0, 90, 0}, Vector3(1), Vector3(2)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.worldPositionStays ? "world position stays" : "local values stay");
    Transform* p = MakeParent();
    Transform* t = Make("child");
    t->SetPosition({5, 0, 0});
    t->SetParent(p, c.worldPositionStays);
    EXPECT_EQ(t->parent(), p);
    EXPECT_TRUE(Near(t->localPosition(), c.localPosition));
    EXPECT_TRUE(Near(t->position(), c.position));
    EXPECT_TRUE(Near(t->localEulerAngles(), c.localEuler));
    EXPECT_TRUE(Near(t->eulerAngles(), c.euler));
    EXPECT_TRUE(Near(t->localScale(), c.localScale));
    EXPECT_TRUE(Near(t->lossyScale(), c.lossyScale));

    // The second argument is left at its default, which keeps the world placement whichever way
    // the child was attached. At the root, local and world positions are the same, so both are
    // compared with c.position.
    t->SetParent(nullptr);
    EXPECT_TRUE(Near(t->position(), c.position)) << "back to the root keeping the world placement";
    EXPECT_TRUE(Near(t->localPosition(), c.position));
    EXPECT_EQ(p->childCount(), 0);
  }
}

TEST_F(TransformTest, WorldValuesFollowEveryChangeAboveThem) {
  // The leaf is read again after each change higher up, so a world value left over from an earlier
  // read would show up as a wrong position.
  Transform* root = Make("root");
  Transform* mid = Make("mid", root);
  Transform* leaf = Make("leaf", mid);
  mid->SetLocalPosition({0, 0, 1});
  leaf->SetLocalPosition({0, 0, 1});
  EXPECT_TRUE(Near(leaf->position(), {0, 0, 2}));

  root->SetPosition({10, 0, 0});
  EXPECT_TRUE(Near(leaf->position(), {10, 0, 2}));
  // Mid sits at (10, 0, 1); its turn swings the leaf's offset from (0, 0, 1) to (1, 0, 0), giving
  // (11, 0, 1).
  mid->SetLocalRotation(math::Euler(0, 90, 0));
  EXPECT_TRUE(Near(leaf->position(), {11, 0, 1}));
  EXPECT_TRUE(Near(leaf->forward(), {1, 0, 0}));
  // Scaling the root stretches offsets from the root, not from the world origin: (1, 0, 1) becomes
  // (3, 0, 3), so the leaf moves to (13, 0, 3).
  root->SetLocalScale(Vector3(3));
  EXPECT_TRUE(Near(leaf->position(), {13, 0, 3}));
  EXPECT_TRUE(Near(leaf->lossyScale(), Vector3(3)));

  leaf->SetPosition({0, 5, 0});
  EXPECT_TRUE(Near(leaf->position(), {0, 5, 0})) << "SetPosition under a turned, scaled parent";
  leaf->SetRotation(math::Euler(10, 20, 30));
  EXPECT_TRUE(SameRotation(leaf->rotation(), math::Euler(10, 20, 30)));

  // The leaf keeps the local values that were solved against mid, so its world position changes.
  // The expected position is computed from the root's current placement, after the root has moved
  // too.
  leaf->SetParent(root, false);
  root->SetPosition({0, 0, 0});
  EXPECT_TRUE(Near(leaf->position(), root->TransformPoint(leaf->localPosition())));
}

TEST_F(TransformTest, TransformPointAndItsInverseRoundTrip) {
  Transform* p = MakeParent();
  Transform* t = Make("child", p);
  t->SetLocalPosition({0.5f, -1, 2});
  t->SetLocalRotation(math::Euler(30, -45, 10));
  t->SetLocalScale({1, 3, 0.5f});
  // The round trip runs in both orders through two levels of position, rotation and scale, with
  // the child's scale uneven. Coordinates up to 100 are multiplied by as much as 6 on the way, so
  // float rounding needs the wider tolerance.
  for (Vector3 point : {Vector3(0), Vector3(1, 0, 0), Vector3(-2, 7, 0.25f), Vector3(100, -50, 3)}) {
    EXPECT_TRUE(Near(t->InverseTransformPoint(t->TransformPoint(point)), point, 1e-3f));
    EXPECT_TRUE(Near(t->TransformPoint(t->InverseTransformPoint(point)), point, 1e-3f));
  }
  EXPECT_TRUE(Near(t->TransformPoint(Vector3(0)), t->position()));
  EXPECT_TRUE(Near(t->TransformDirection({0, 0, 1}), t->forward())) << "directions ignore scale and position";
  EXPECT_TRUE(Near(t->InverseTransformDirection(t->forward()), {0, 0, 1}));
  // The parent's scale applies before its rotation: a local x of 1 lies 2 units along the parent's x.
  Transform* s = Make("scaled", p);
  // In numbers, (1, 0, 0) is scaled to (2, 0, 0), turned to (0, 0, -2) and moved to (1, 2, 1).
  EXPECT_TRUE(Near(s->TransformPoint({1, 0, 0}), p->position() + p->rotation() * Vector3(2, 0, 0)));
}

TEST_F(TransformTest, EulerAnglesApplyZThenXThenY) {
  struct Case {
    Vector3 euler, vector, turned;
  };
  // The last two rows pin down the order, because the single-axis rows pass with any. With Y
  // before X, forward would turn right and stay there, giving (1, 0, 0). With Y before Z, up would
  // ignore the yaw and end at (-1, 0, 0).
  const Case cases[] = {
      {{0, 90, 0}, {0, 0, 1}, {1, 0, 0}},    // yaw turns forward to the right
      {{90, 0, 0}, {0, 0, 1}, {0, -1, 0}},   // pitch turns forward down
      {{0, 0, 90}, {1, 0, 0}, {0, 1, 0}},    // roll turns right up
      {{90, 90, 0}, {0, 0, 1}, {0, -1, 0}},  // X before Y: still down
      {{0, 90, 90}, {0, 1, 0}, {0, 0, 1}},   // Z before Y: up rolls left, then yaws forward
  };
  for (const Case& c : cases)
    EXPECT_TRUE(Near(math::Euler(c.euler) * c.vector, c.turned)) << c.euler.x << " " << c.euler.y << " " << c.euler.z;
}

TEST_F(TransformTest, EulerAnglesRoundTripInZeroTo360) {
  // Pitch stays within 90 degrees of level, counting 271 as -89 and 350 as -10. A pitch such as
  // 100 describes the same rotation as 80 with yaw and roll turned by 180, so it could not be
  // expected back unchanged. Near compares plain numbers, so 360 in place of 0 would fail.
  const Vector3 angles[] = {{0, 0, 0},    {30, 45, 60}, {10, 200, 350}, {350, 10, 20},
                            {80, 300, 5}, {45, 0, 180}, {271, 1, 2}};
  Transform* p = MakeParent();
  Transform* t = Make("t", p);
  for (const Vector3& a : angles) {
    t->SetLocalEulerAngles(a);
    EXPECT_TRUE(Near(t->localEulerAngles(), a, 1e-2f));
    t->SetEulerAngles(a);
    EXPECT_TRUE(Near(t->eulerAngles(), a, 1e-2f)) << "world angles under a turned parent";
  }
  // At a pitch of +-90 degrees yaw and roll mix; the rotation still round-trips.
  for (const Vector3& a : {Vector3(90, 30, 0), Vector3(-90, 10, 40), Vector3(90, 0, 75)}) {
    // Looking straight down, only yaw minus roll matters: (90, 30, 0) is the same rotation as (90,
    // 0, 330). Hence the rotations are compared and not the angles.
    Quaternion q = math::Euler(a);
    EXPECT_TRUE(SameRotation(math::Euler(math::EulerAngles(q)), q));
  }
  // Each angle wraps into 0 to 360 on its own: -30 becomes 330, -90 becomes 270 and 370 becomes
  // 10.
  Vector3 wrapped = math::EulerAngles(math::Euler(-30, -90, 370));
  EXPECT_TRUE(Near(wrapped, {330, 270, 10}, 1e-2f));
}

TEST_F(TransformTest, LookAtPointsForwardAtTheTargetWithUpKeptUp) {
  struct Case {
    Vector3 target, forward;
  };
  const Case cases[] = {
      {{3, 0, 3}, glm::normalize(Vector3(1, 0, 1))},
      {{0, 0, -5}, {0, 0, -1}},
      {{0, 4, 4}, glm::normalize(Vector3(0, 1, 1))},
      {{0, 9, 0}, {0, 1, 0}},  // straight up: up cannot stay up, forward still points there
  };
  Transform* t = Make("t");
  for (const Case& c : cases) {
    t->LookAt(c.target);
    EXPECT_TRUE(Near(t->forward(), c.forward));
    if (std::abs(c.forward.y) < 0.99f) { EXPECT_NEAR(glm::dot(t->right(), Vector3(0, 1, 0)), 0, 1e-4f) << "no roll"; }
  }
  t->LookAt({3, 0, 3});
  EXPECT_TRUE(Near(t->eulerAngles(), {0, 45, 0}, 1e-3f));
  Quaternion before = t->rotation();
  t->LookAt(t->position());
  EXPECT_TRUE(SameRotation(t->rotation(), before)) << "looking at its own position changes nothing";

  Transform* child = Make("child", MakeParent());
  Transform* target = Make("target");
  target->SetPosition({1, 2, 13});
  child->LookAt(*target);
  EXPECT_TRUE(Near(child->forward(), glm::normalize(target->position() - child->position())));
}

TEST_F(TransformTest, TranslateAndRotateInSelfOrWorldSpace) {
  Transform* t = Make("t");
  t->SetRotation(math::Euler(0, 90, 0));
  t->Translate({0, 0, 1});
  EXPECT_TRUE(Near(t->position(), {1, 0, 0})) << "self space moves along its own forward";
  t->Translate({0, 0, 1}, true);
  EXPECT_TRUE(Near(t->position(), {1, 0, 1}));

  // Pitched down by 90, the object's own up axis points along world z, so turning about it swings
  // forward from down to world x. Turning about the world's up leaves a forward that points
  // straight down where it is.
  t->SetRotation(math::Euler(90, 0, 0));
  t->Rotate({0, 90, 0});
  EXPECT_TRUE(Near(t->forward(), {1, 0, 0})) << "self: about its own up";
  t->SetRotation(math::Euler(90, 0, 0));
  t->Rotate({0, 90, 0}, true);
  EXPECT_TRUE(Near(t->forward(), {0, -1, 0})) << "world: about the world's up";
}

TEST_F(TransformTest, ChildrenKeepSiblingOrder) {
  Transform* p = Make("p");
  Transform* a = Make("a", p);
  Transform* b = Make("b", p);
  Transform* c = Make("c", p);
  // Names are single letters, so the joined string spells the sibling order.
  auto order = [p] {
    std::string s;
    for (int i = 0; i < p->childCount(); ++i) s += p->GetChild(i)->gameObject->name;
    return s;
  };
  EXPECT_EQ(order(), "abc");
  b->SetSiblingIndex(0);
  EXPECT_EQ(order(), "bac");
  EXPECT_EQ(b->GetSiblingIndex(), 0);
  EXPECT_EQ(c->GetSiblingIndex(), 2);
  b->SetAsLastSibling();
  EXPECT_EQ(order(), "acb");
  c->SetAsFirstSibling();
  EXPECT_EQ(order(), "cab");
  // Indices past either end are clamped: 99 puts the child last and -3 puts it first. GetChild
  // does not clamp and returns null for -1 and for 3, the child count.
  a->SetSiblingIndex(99);
  EXPECT_EQ(order(), "cba");
  a->SetSiblingIndex(-3);
  EXPECT_EQ(order(), "acb");
  EXPECT_EQ(p->GetChild(-1), nullptr);
  EXPECT_EQ(p->GetChild(3), nullptr);
  EXPECT_EQ(p->gameObject->ChildAt(1), c->gameObject);

  Transform* d = Make("d");
  d->SetParent(p);
  EXPECT_EQ(order(), "acbd") << "a new child goes last";
  c->SetParent(nullptr);
  EXPECT_EQ(order(), "abd");
}

TEST_F(TransformTest, FindFollowsAPathOfDirectChildren) {
  Transform* root = Make("root");
  Transform* a = Make("a", root);
  Transform* b = Make("b", a);
  Transform* c = Make("c", b);
  Make("b", root);  // same name one level up: not what "a/b" means
  struct Case {
    const char* path;
    Transform* found;
  };
  // Each part of a path must name a direct child of the one before. So "c" is not found from the
  // root although it exists deeper down, and the empty part in "a//b" matches nothing.
  const Case cases[] = {{"a", a},       {"a/b", b},    {"a/b/c", c},     {"a/x", nullptr},
                        {"c", nullptr}, {"", nullptr}, {"a//b", nullptr}};
  for (const Case& k : cases) EXPECT_EQ(root->Find(k.path), k.found) << k.path;
  EXPECT_EQ(a->Find("b/c"), c);
  // IsChildOf accepts an ancestor at any depth, here three levels up.
  EXPECT_TRUE(c->IsChildOf(root));
  EXPECT_FALSE(root->IsChildOf(c));
  EXPECT_EQ(c->root(), root);
}

TEST_F(TransformTest, AParentCannotBecomeItsOwnDescendant) {
  Transform* p = Make("p");
  Transform* c = Make("c", p);
  Transform* g = Make("g", c);
  // Both calls would close a loop and leave the hierarchy without a root, so they must change
  // nothing: p stays at the top and the chain below it stays intact.
  p->SetParent(g);
  p->SetParent(p);
  EXPECT_EQ(p->parent(), nullptr);
  EXPECT_EQ(g->parent(), c);
  EXPECT_EQ(c->childCount(), 1);
}

}  // namespace
}  // namespace enginetest
