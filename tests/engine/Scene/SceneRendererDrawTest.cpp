// What the scene renderer draws besides mesh renderers: particles as camera-facing quads, and the world's UI
// (3D texts) in the overlay.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/Camera/Camera.h"
#include "engine/LogCapture.h"
#include "engine/Particles/ParticleSystem.h"
#include "engine/Scene/GameWindow.h"
#include "engine/Scene/RenderSpace.h"
#include "engine/Scene/SceneRenderer.h"
#include "engine/UI/TextMesh.h"
#include "engine/World.h"

using namespace engine;

namespace {

// Tests how particles and 3D texts get from a world to the draw list and the window. The fixture
// makes its world current for each test and supplies helpers that build a motionless emitter and a
// tagged main camera. One test compares particle quads with a matrix computed by hand; the other
// renders a frame offscreen and counts coloured pixels.
class SceneRendererDraw : public ::testing::Test {
 protected:
  void SetUp() override { World::SetCurrent(&world); }
  void TearDown() override { World::SetCurrent(nullptr); }

  ParticleSystem* Emitter(const Vector3& at, int count, const Color& color, float size) {
    // Created inactive so that every field is set before the system wakes; Emit follows once the
    // object is active.
    GameObject* o = world.CreateGameObject("Emitter", nullptr, false);
    o->transform()->SetPosition(at);
    auto* ps = o->AddComponent<ParticleSystem>();
    ps->playOnAwake = false;
    // Zero speed and zero shape radius keep every particle at the emitter's position, which makes
    // the results predictable.
    ps->startSpeed = {0, 0};
    ps->startSize = {size, size};
    ps->startColor = color;
    ps->shape.radius = 0;
    ps->simulationSpace = ParticleSystemSimulationSpace::World;
    o->SetActive(true);
    ps->Emit(count);
    return ps;
  }
  Camera* MainCamera(const Vector3& at, const Quaternion& rotation) {
    GameObject* o = world.CreateGameObject("Camera");
    o->tag = "MainCamera";
    o->transform()->SetPositionAndRotation(at, rotation);
    auto* cam = o->AddComponent<Camera>();
    cam->backgroundColor = Color::Black();
    return cam;
  }

  World world;
};

TEST_F(SceneRendererDraw, EveryLiveParticleIsAQuadFacingTheCameraInItsColour) {
  ParticleSystem* live = Emitter(Vector3(1, 2, 3), 4, Color(1, 0, 0, 0.5f), 0.3f);
  ParticleSystem* off = Emitter(Vector3(0), 3, Color::White(), 1);
  off->SetEnabled(false);
  world.Step(1.0f / 60);
  ASSERT_EQ(live->particleCount(), 4);

  const Quaternion facing = math::Euler(30, 45, 0);
  std::vector<render::DrawItem> items;
  SceneRenderer::Of(world)->AppendParticles(items, facing);
  ASSERT_EQ(items.size(), 4u) << "a disabled system draws nothing";
  // The first particle's matrix serves for all four, since they share position and size. Scale
  // applies first, then the camera's rotation, then the translation, and RenderSpace converts the
  // result to the renderer's convention.
  const Matrix4 expected = RenderSpace::Model(glm::translate(Matrix4(1), live->Particles()[0].position) *
                                              glm::mat4_cast(facing) * glm::scale(Matrix4(1), Vector3(0.3f)));
  for (const render::DrawItem& item : items) {
    EXPECT_EQ(item.mesh, render::MeshKind::Quad);
    EXPECT_TRUE(item.transparent);
    EXPECT_EQ(item.color, glm::vec4(1, 0, 0, 0.5f));
    for (int c = 0; c < 4; ++c)
      for (int r = 0; r < 4; ++r) EXPECT_NEAR(item.model[c][r], expected[c][r], 1e-5f);
  }
}

// Drawn offscreen: a red particle cloud in the middle, a white 3D text above it.
TEST_F(SceneRendererDraw, ParticlesAndTextMeshesReachTheWindow) {
  // The final 0 keeps a driver already set in the environment. The variable must be set before the
  // window opens.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  GameWindow window;
  {
    LogCapture quiet;
    if (!window.Open(render::WindowDesc{.width = 200, .height = 200, .vsync = false, .hidden = true}))
      GTEST_SKIP() << "no window can open here";
  }
  window.PollEvents();
  SceneRenderer& scene = *SceneRenderer::Of(world);
  scene.SetWindow(&window);
  // Stepping the world then draws nothing by itself, and the explicit RenderFrame below produces
  // the picture that is read back.
  scene.SetRenderEveryFrame(false);
  MainCamera(Vector3(0, 0, -10), Quaternion(1, 0, 0, 0));
  Emitter(Vector3(0, -2, 0), 1, Color(1, 0, 0, 1), 3);
  GameObject* label = world.CreateGameObject("Label");
  label->transform()->SetPosition(Vector3(0, 3, 0));
  auto* text = label->AddComponent<ui::TextMesh>();
  text->text = "WWW";
  text->fontSize = 20;
  text->color = Color::White();
  world.Step(1.0f / 60);
  scene.RenderFrame();
  const render::Image shot = window.GetWindow().ReadPixels();
  int red = 0, white = 0;
  for (int y = 0; y < shot.height; ++y)
    for (int x = 0; x < shot.width; ++x) {
      glm::u8vec4 p = shot.At(x, y);
      if (p.r > 120 && p.g < 40 && p.b < 40) ++red;  // lit, so darker than its colour
      if (p.r > 200 && p.g > 200 && p.b > 200) ++white;
    }
  EXPECT_GT(red, 100) << "the particle quad";
  EXPECT_GT(white, 20) << "the 3D text";
  // The window is a local and dies before the fixture's world, so the renderer must let go of it
  // here.
  scene.SetWindow(nullptr);
}

}  // namespace
