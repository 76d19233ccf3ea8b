/*
 * Rebuilds the draw list and lighting from the registered components on each RenderFrame call,
 * renders them, then draws the UI, the overlay and the debug windows on top. Between frames it
 * keeps only the registrations, the texture cache, a warning flag and vectors reused for their
 * capacity. Renderers and lights are held as raw pointers, so they must be taken out before they
 * die; OnComponentDestroyed does that for those still registered. Engine-space matrices and
 * directions pass through RenderSpace on their way to the renderer.
 */
#include "engine/Scene/SceneRenderer.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "engine/Assert.h"
#include "engine/Camera/Camera.h"
#include "engine/Debug.h"
#include "engine/Input/Input.h"
#include "engine/Particles/ParticleSystem.h"
#include "engine/Particles/ParticleSystemUpdater.h"
#include "engine/Resources.h"
#include "engine/Rope/Rope.h"
#include "engine/Rope/RopeSolver.h"
#include "engine/Scene/GameWindow.h"
#include "engine/Scene/IOverlayDrawer.h"
#include "engine/Scene/Light.h"
#include "engine/Scene/MeshRenderer.h"
#include "engine/Scene/RenderSpace.h"
#include "engine/Transform.h"
#include "engine/UI/UIRenderer.h"
#include "engine/UI/UIScreen.h"

namespace engine {

SceneRenderer* SceneRenderer::Of(World& world) { return world.GetSystem<SceneRenderer>(); }

void SceneRenderer::Run(FramePhase, float deltaTime) {
  if (renderEveryFrame) RenderFrame(deltaTime);
}

void SceneRenderer::SetWindow(GameWindow* target) {
  // Setting the same window again keeps the loaded textures.
  if (target == window) return;
  window = target;
  textures.clear();  // textures belong to the old window's renderer
}

void SceneRenderer::Add(MeshRenderer* r) {
  // listIndex doubles as the membership flag, so adding a renderer twice has no effect.
  if (r->listIndex >= 0) return;
  r->listIndex = static_cast<int>(renderers.size());
  renderers.push_back(r);
}

void SceneRenderer::Remove(MeshRenderer* r) {
  const int i = r->listIndex;
  // A renderer in the list knows its place there; -1 when it is not in it.
  OVITRON_ASSERT(i < 0 || (i < static_cast<int>(renderers.size()) && renderers[i] == r));
  if (i < 0 || i >= static_cast<int>(renderers.size()) || renderers[i] != r) return;
  // The last renderer fills the gap, so removal takes constant time but changes the draw order:
  // removing A from A, B, C leaves C, B. When r is itself the last one, the next line writes its
  // own index again, which is why listIndex is set to -1 only at the end.
  renderers[i] = renderers.back();
  renderers[i]->listIndex = i;
  renderers.pop_back();
  r->listIndex = -1;
}

void SceneRenderer::AddLight(Light* light) {
  if (std::find(lights.begin(), lights.end(), light) == lights.end()) lights.push_back(light);
}

// Unlike the renderers, the lights keep their order on removal, because BuildLighting takes the
// first usable one.
void SceneRenderer::RemoveLight(Light* light) { std::erase(lights, light); }

bool SceneRenderer::WatchesDestruction(const Component& c) const {
  return dynamic_cast<const MeshRenderer*>(&c) || dynamic_cast<const Light*>(&c);
}

void SceneRenderer::OnComponentDestroyed(Component* c) {
  if (auto* r = dynamic_cast<MeshRenderer*>(c)) Remove(r);
  if (auto* l = dynamic_cast<Light*>(c)) RemoveLight(l);
}

ScopedConnection SceneRenderer::ConnectOverlayDrawer(IOverlayDrawer& drawer) {
  // The lambdas capture the drawer's address, so the drawer must outlive the returned connection.
  IOverlayDrawer* d = &drawer;
  ScopedConnection overlay = onDrawOverlay.Connect([d](render::Overlay& o) { d->DrawOverlay(o); });
  ScopedConnection debug = onDrawDebugWindows.Connect([d] { d->DrawDebugWindows(); });
  // Shared ownership lets the disconnecting lambda be copied while both connections stay single
  // objects; one disconnect ends both hooks.
  auto both = std::make_shared<std::pair<ScopedConnection, ScopedConnection>>(std::move(overlay), std::move(debug));
  return ScopedConnection([both] {
    both->first.Disconnect();
    both->second.Disconnect();
  });
}

render::TextureId SceneRenderer::TextureFor(const std::string& path) {
  // Returns before the cache is touched, so a lookup without an open window is not remembered as a
  // failure.
  if (path.empty() || !window || !window->IsOpen()) return {};
  if (auto it = textures.find(path); it != textures.end()) return it->second;
  render::TextureId id;
  for (const char* extension : {".png", ".jpg"}) {
    std::optional<std::filesystem::path> file = Resources::Resolve(path, extension);
    if (!file) break;  // refused path, logged by Resources
    std::error_code ec;
    // With the error_code overload a file system error counts as "not this extension" instead of
    // throwing.
    if (!std::filesystem::is_regular_file(*file, ec)) continue;
    id = window->GetRenderer().LoadTexture(file->string(), render::TextureOptions{.repeat = true});
    // The first file that exists decides: if it fails to load, the other extension is not tried.
    break;
  }
  if (!id) Debug::LogError("Texture '" + path + "' not found under Resources (.png or .jpg); drawing plain colour");
  textures[path] = id;  // a failure is kept too, so it is reported once
  return id;
}

void SceneRenderer::BuildDrawList(std::vector<render::DrawItem>& out) {
  out.clear();
  out.reserve(renderers.size());
  for (MeshRenderer* r : renderers) {
    const Material& m = r->DrawnMaterial();
    render::DrawItem& item = out.emplace_back();
    item.mesh = r->mesh;
    item.model = RenderSpace::Model(r->transform->localToWorldMatrix());
    item.color = m.color.ToVec4();
    item.texture = TextureFor(m.texture);
    item.transparent = m.transparent;
  }
  if (RopeSolver* solver = world.GetSystem<RopeSolver>()) {
    // AppendActive adds to the list, so last frame's ropes have to go first.
    ropes.clear();
    solver->AppendActive(ropes);
    for (const Rope* rope : ropes) AppendRope(*rope, out);
  }
}

void SceneRenderer::AppendRope(const Rope& rope, std::vector<render::DrawItem>& out) {
  const std::span<const Vector3> p = rope.Points();
  const float diameter = 2 * std::max(rope.radius, 0.0f);
  const glm::vec4 color = rope.color.ToVec4();
  // 40% of the way to white: a channel of 0.5 becomes 0.7.
  const glm::vec4 liquid = glm::mix(color, glm::vec4(1.0f), 0.4f);
  // The spacing must be positive, or nextBulge would not advance and the loop below would not end.
  const bool flowing = rope.flowSpeed != 0 && rope.flowSpacing > 0;
  float along = 0;                     // length of the rope before the segment
  float nextBulge = rope.FlowOffset();  // distance of the next bulge from the start
  for (size_t i = 1; i < p.size(); ++i) {
    const Vector3 a = p[i - 1], b = p[i];
    const float length = glm::distance(a, b);
    // Points that coincide give no direction, and the division by length below would fail.
    if (length < 1e-5f) continue;
    // The Cylinder mesh is 2 high along Y and 1 wide.
    const Quaternion turn = glm::rotation(Vector3(0, 1, 0), (b - a) / length);
    // Applied right to left: scale the mesh, turn its Y axis along the segment, then move it to
    // the midpoint. A segment of length 3 gets a Y scale of 1.5, which makes the 2-high mesh 3
    // high.
    Matrix4 m = glm::translate(Matrix4(1.0f), (a + b) * 0.5f) * glm::mat4_cast(turn);
    m = glm::scale(m, Vector3(diameter, length * 0.5f, diameter));
    out.push_back(render::DrawItem{.mesh = render::MeshKind::Cylinder, .model = RenderSpace::Model(m), .color = color});
    // nextBulge is measured along the whole rope and carried from segment to segment, so the
    // spacing stays even around bends. With offset 1, spacing 2 and segments of length 3, the
    // first segment gets bulges at 1 and 3, and the second gets one at 5, two thirds of the way
    // along it.
    for (; flowing && nextBulge <= along + length; nextBulge += rope.flowSpacing) {
      const Vector3 at = glm::mix(a, b, (nextBulge - along) / length);
      const Matrix4 bulge = glm::scale(glm::translate(Matrix4(1.0f), at), Vector3(diameter * 1.8f));
      out.push_back(render::DrawItem{.mesh = render::MeshKind::Sphere, .model = RenderSpace::Model(bulge), .color = liquid});
    }
    along += length;
  }
}

void SceneRenderer::AppendParticles(std::vector<render::DrawItem>& out, const Quaternion& facing) const {
  const auto* updater = world.GetSystem<ParticleSystemUpdater>();
  if (!updater) return;
  const Matrix4 turn = glm::mat4_cast(facing);
  for (const Ref<ParticleSystem>& ref : updater->Systems()) {
    const ParticleSystem* system = ref.Get();
    // The updater's list may still hold references to systems that are gone or switched off.
    if (!system || !system->IsActiveAndEnabled()) continue;
    for (const Particle& p : system->Particles()) {
      render::DrawItem& item = out.emplace_back();
      item.mesh = render::MeshKind::Quad;
      item.model = RenderSpace::Model(glm::translate(Matrix4(1), p.position) * turn * glm::scale(Matrix4(1), Vector3(p.size)));
      item.color = p.color.ToVec4();
      item.transparent = true;
    }
  }
}

void SceneRenderer::DrawUi(render::Overlay& overlay, const render::CameraView* view) {
  // Uses window without a check, relying on RenderFrame having made it. The camera is set or
  // cleared on each call, so the screen never keeps the view of an earlier frame.
  ui::UIScreen& screen = ui::UIScreen::Of(world);
  if (view)
    screen.SetCamera(*view);
  else
    screen.ClearCamera();
  uiList.SetTarget(&overlay, &window->GetRenderer());
  ui::UIRenderer::Of(world).Draw(uiList);
}

render::Lighting SceneRenderer::BuildLighting() const {
  render::Lighting lighting;
  // Fallback direction, slanting down and forward, used when no light is active; colour and
  // ambient then keep the defaults of Lighting.
  lighting.direction = RenderSpace::Direction(Vector3(-0.3f, -1.0f, 0.5f));
  for (const Light* light : lights) {
    // A light that is switched off is passed over, and the next one in enable order takes its
    // place.
    if (!light->IsActiveAndEnabled()) continue;
    lighting.direction = RenderSpace::Direction(light->transform->forward());
    const Color& c = light->color;
    lighting.color = Vector3(c.r, c.g, c.b) * std::max(light->intensity, 0.0f);
    lighting.ambient = Vector3(light->ambientColor.r, light->ambientColor.g, light->ambientColor.b);
    break;
  }
  return lighting;
}

void SceneRenderer::RenderFrame(float deltaSeconds) {
  if (!window || !window->IsOpen()) return;
  render::CameraView view;
  glm::vec4 clear(0.0f, 0.0f, 0.0f, 1.0f);
  Camera* camera = Camera::MainIn(world);
  if (camera) {
    BuildDrawList(items);
    AppendParticles(items, camera->transform->rotation());
    view = camera->RenderView();
    clear = camera->backgroundColor.ToVec4();
    warnedNoCamera = false;
  } else {
    // Without this the previous frame's items would be drawn again through a default view.
    items.clear();
    if (!warnedNoCamera) Debug::LogWarning("No active Camera in the scene; drawing the overlay only");
    // The flag is reset once a camera is found, so each stretch without one is reported once.
    warnedNoCamera = true;
  }
  window->GetRenderer().Render(items, view, BuildLighting(), clear);

  render::Overlay& overlay = window->GetOverlay();
  // The scene has been rendered by now; only the 2D layers are left out while the overlay is not
  // ready.
  if (!overlay.IsReady()) return;
  overlay.Begin();
  DrawUi(overlay, camera ? &view : nullptr);
  onDrawOverlay.Invoke(overlay);
  overlay.End();
  // Events go in before the ImGui frame begins, so that the debug windows react to them in this
  // frame.
  overlay.FeedInput(Input::Events());
  // ImGui needs a positive time step, so zero or a negative value becomes 1/60 s.
  overlay.BeginImGuiFrame(deltaSeconds > 0.0f ? deltaSeconds : 1.0f / 60.0f);
  onDrawDebugWindows.Invoke();
  overlay.EndImGuiFrame();
}

}  // namespace engine
