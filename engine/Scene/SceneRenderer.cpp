#include "engine/Scene/SceneRenderer.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/Camera/Camera.h"
#include "engine/Debug.h"
#include "engine/Input/Input.h"
#include "engine/Particles/ParticleSystem.h"
#include "engine/Particles/ParticleSystemUpdater.h"
#include "engine/Resources.h"
#include "engine/Scene/GameWindow.h"
#include "engine/Scene/IOverlayDrawer.h"
#include "engine/Scene/Light.h"
#include "engine/Scene/MeshRenderer.h"
#include "engine/Scene/RenderSpace.h"
#include "engine/Transform.h"
#include "engine/UI/UIRenderer.h"
#include "engine/UI/UIScreen.h"

namespace engine {

SceneRenderer& SceneRenderer::Of(World& world) {
  if (auto* s = world.GetSystem<SceneRenderer>()) return *s;
  return world.AddSystem<SceneRenderer>(world);
}

void SceneRenderer::Run(FramePhase, float deltaTime) {
  if (renderEveryFrame) RenderFrame(deltaTime);
}

void SceneRenderer::SetWindow(GameWindow* target) {
  if (target == window) return;
  window = target;
  textures.clear();  // textures belong to the old window's renderer
}

void SceneRenderer::Add(MeshRenderer* r) {
  if (r->listIndex >= 0) return;
  r->listIndex = static_cast<int>(renderers.size());
  renderers.push_back(r);
}

void SceneRenderer::Remove(MeshRenderer* r) {
  const int i = r->listIndex;
  if (i < 0 || i >= static_cast<int>(renderers.size()) || renderers[i] != r) return;
  renderers[i] = renderers.back();
  renderers[i]->listIndex = i;
  renderers.pop_back();
  r->listIndex = -1;
}

void SceneRenderer::AddLight(Light* light) {
  if (std::find(lights.begin(), lights.end(), light) == lights.end()) lights.push_back(light);
}

void SceneRenderer::RemoveLight(Light* light) { std::erase(lights, light); }

void SceneRenderer::OnComponentDestroyed(Component* c) {
  if (auto* r = dynamic_cast<MeshRenderer*>(c)) Remove(r);
  if (auto* l = dynamic_cast<Light*>(c)) RemoveLight(l);
}

ScopedConnection SceneRenderer::ConnectOverlayDrawer(IOverlayDrawer& drawer) {
  IOverlayDrawer* d = &drawer;
  ScopedConnection overlay = onDrawOverlay.Connect([d](render::Overlay& o) { d->DrawOverlay(o); });
  ScopedConnection debug = onDrawDebugWindows.Connect([d] { d->DrawDebugWindows(); });
  auto both = std::make_shared<std::pair<ScopedConnection, ScopedConnection>>(std::move(overlay), std::move(debug));
  return ScopedConnection([both] {
    both->first.Disconnect();
    both->second.Disconnect();
  });
}

render::TextureId SceneRenderer::TextureFor(const std::string& path) {
  if (path.empty() || !window || !window->IsOpen()) return {};
  if (auto it = textures.find(path); it != textures.end()) return it->second;
  render::TextureId id;
  for (const char* extension : {".png", ".jpg"}) {
    std::optional<std::filesystem::path> file = Resources::Resolve(path, extension);
    if (!file) break;  // refused path, logged by Resources
    std::error_code ec;
    if (!std::filesystem::is_regular_file(*file, ec)) continue;
    id = window->GetRenderer().LoadTexture(file->string(), render::TextureOptions{.repeat = true});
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
}

void SceneRenderer::AppendParticles(std::vector<render::DrawItem>& out, const Quaternion& facing) const {
  const auto* updater = world.GetSystem<ParticleSystemUpdater>();
  if (!updater) return;
  const Matrix4 turn = glm::mat4_cast(facing);
  for (const Ref<ParticleSystem>& ref : updater->Systems()) {
    const ParticleSystem* system = ref.Get();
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
  lighting.direction = RenderSpace::Direction(Vector3(-0.3f, -1.0f, 0.5f));
  for (const Light* light : lights) {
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
    items.clear();
    if (!warnedNoCamera) Debug::LogWarning("No active Camera in the scene; drawing the overlay only");
    warnedNoCamera = true;
  }
  window->GetRenderer().Render(items, view, BuildLighting(), clear);

  render::Overlay& overlay = window->GetOverlay();
  if (!overlay.IsReady()) return;
  overlay.Begin();
  DrawUi(overlay, camera ? &view : nullptr);
  onDrawOverlay.Invoke(overlay);
  overlay.End();
  overlay.FeedInput(Input::Events());
  overlay.BeginImGuiFrame(deltaSeconds > 0.0f ? deltaSeconds : 1.0f / 60.0f);
  onDrawDebugWindows.Invoke();
  overlay.EndImGuiFrame();
}

}  // namespace engine
