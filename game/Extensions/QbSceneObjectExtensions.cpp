/*
 * Finds, creates and restyles scene objects by walking the child hierarchy. The single-object
 * look-ups search first and then pass their result through Assert, which does the optional
 * logging, while the list look-up logs for itself. The material and fade passes gather components
 * through OwnThenChildren, so that no component is handled twice. A null starting object is
 * tolerated throughout: look-ups treat it as a miss, and the other helpers return early.
 */
#include "game/Extensions/QbSceneObjectExtensions.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "engine/Debug.h"
#include "engine/Scene/MeshRenderer.h"
#include "engine/Tween/Tween.h"
#include "engine/UI/GraphicTween.h"
#include "engine/UI/Image.h"
#include "engine/UI/Text.h"
#include "engine/World.h"
#include "game/Extensions/QbRendererExtensions.h"

namespace game {

using engine::GameObject;

namespace {

// Returns found unchanged, so a look-up can end with this call; a null result is logged when
// assertMissing is set.
GameObject* Assert(const GameObject* that, std::string_view n, bool assertMissing, GameObject* found) {
  if (!found && assertMissing) QbSceneObjectExtensions::LogMissing(that, n);
  return found;
}

// Needs a non-null that, which the public caller checks.
GameObject* FindRec(const GameObject* that, std::string_view n) {
  for (size_t i = 0; i < that->ChildCount(); ++i) {
    GameObject* child = that->ChildAt(i);
    if (child->name == n) return child;
    // A null from the subtree means no match there, and the search moves on to the next sibling.
    if (GameObject* deeper = FindRec(child, n)) return deeper;
  }
  return nullptr;
}

// Goes on with the next sibling after a match, unlike FindRec. With children B (holding another B)
// and C (holding a B), a search for B collects the outer B and the one under C.
void CollectRec(const GameObject* that, std::string_view n, std::vector<GameObject*>& out) {
  for (size_t i = 0; i < that->ChildCount(); ++i) {
    GameObject* child = that->ChildAt(i);
    if (child->name == n)
      out.push_back(child);
    else
      CollectRec(child, n, out);
  }
}

// Own components first, then those of the active descendants; each once.
template <class T>
std::vector<T*> OwnThenChildren(const GameObject* that) {
  std::vector<T*> out = that->GetComponents<T>();
  // The search through out drops a component already listed, should the child pass report that's
  // own ones again.
  for (T* c : that->GetComponentsInChildren<T>())
    if (std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
  return out;
}

}  // namespace

GameObject* QbSceneObjectExtensions::GetChildSceneObjectByName(const GameObject* that, std::string_view n,
                                                               bool assertMissing) {
  GameObject* found = nullptr;
  // The loop condition stops at the first hit and also skips a null that, leaving the miss to
  // Assert.
  for (size_t i = 0; that && !found && i < that->ChildCount(); ++i)
    if (that->ChildAt(i)->name == n) found = that->ChildAt(i);
  return Assert(that, n, assertMissing, found);
}

GameObject* QbSceneObjectExtensions::GetChildSceneObjectByNameStart(const GameObject* that, std::string_view n,
                                                                    bool assertMissing) {
  GameObject* found = nullptr;
  // An empty n matches the first child, since every name starts with it.
  for (size_t i = 0; that && !found && i < that->ChildCount(); ++i)
    if (that->ChildAt(i)->name.starts_with(n)) found = that->ChildAt(i);
  return Assert(that, n, assertMissing, found);
}

GameObject* QbSceneObjectExtensions::GetChildSceneObjectByNameRec(const GameObject* that, std::string_view n,
                                                                  bool assertMissing) {
  return Assert(that, n, assertMissing, that ? FindRec(that, n) : nullptr);
}

std::vector<GameObject*> QbSceneObjectExtensions::GetChildSceneObjectsByNameRec(const GameObject* that,
                                                                                std::string_view n,
                                                                                bool assertMissing) {
  std::vector<GameObject*> out;
  if (that) CollectRec(that, n, out);
  if (out.empty() && assertMissing) LogMissing(that, n);
  return out;
}

GameObject* QbSceneObjectExtensions::AddSceneObject(GameObject* that, std::string_view n) {
  if (!that) return nullptr;
  GameObject* go = that->world->CreateGameObject(n);
  // The object is created without a parent and attached afterwards; the true keeps its world
  // placement, so its local values depend on the parent.
  go->transform()->SetParent(that->transform(), true);
  return go;
}

GameObject* QbSceneObjectExtensions::AddSceneObjectRT(GameObject* that, std::string_view n, float x, float y) {
  if (!that) return nullptr;
  GameObject* go = that->world->CreateGameObject(n, that->transform());
  engine::ui::RectTransform* rect = engine::ui::RectTransform::Of(go);
  // Position and scale are set relative to the parent, so unlike in AddSceneObject the new object
  // follows the parent's placement.
  go->transform()->SetLocalPosition({0, 0, 0});
  go->transform()->SetLocalScale({1, 1, 1});
  rect->sizeDelta = {x, y};
  return go;
}

void QbSceneObjectExtensions::SetLayerRec(GameObject* that, int layer) {
  if (!that) return;
  that->layer = layer;
  for (size_t i = 0; i < that->ChildCount(); ++i) SetLayerRec(that->ChildAt(i), layer);
}

void QbSceneObjectExtensions::ChangeAllMaterial(GameObject* that, engine::Material* mat) {
  if (!that) return;
  for (engine::MeshRenderer* r : OwnThenChildren<engine::MeshRenderer>(that))
    QbRendererExtensions::ChangeAllMaterial(r, mat);
}

void QbSceneObjectExtensions::FadeAll(GameObject* that, float fade, float time) {
  if (!that) return;
  // Images and texts are gathered through their common base Graphic, so that one loop can treat
  // both, images first.
  std::vector<engine::ui::Graphic*> graphics;
  for (engine::ui::Image* g : OwnThenChildren<engine::ui::Image>(that)) graphics.push_back(g);
  for (engine::ui::Text* g : OwnThenChildren<engine::ui::Text>(that)) graphics.push_back(g);
  for (engine::ui::Graphic* g : graphics) {
    // Running tweens are finished before the new one starts; otherwise an older fade could keep
    // writing the same alpha.
    engine::Tween::Complete(g);
    engine::ui::GraphicTween::Fade(g, fade, time);
  }
}

void QbSceneObjectExtensions::LogMissing(const GameObject* that, std::string_view n) {
  engine::Debug::LogError((that ? that->name : std::string("None")) + " do not have object " + std::string(n), that);
}

std::string QbSceneObjectExtensions::FullTypeName(const std::type_info& type) {
  int status = 0;
  // __cxa_demangle returns a buffer from malloc, so the pointer owns it with free as its deleter.
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                   std::free);
  // Falls back to the raw type name when demangling fails. The returned string is a copy, so it
  // outlives the buffer.
  return status == 0 && demangled ? demangled.get() : type.name();
}

std::string QbSceneObjectExtensions::SimpleTypeName(const std::type_info& type) {
  const std::string full = FullTypeName(type);
  const size_t colon = full.rfind("::");
  // The 2 skips both colons; a name without a namespace is returned whole.
  return colon == std::string::npos ? full : full.substr(colon + 2);
}

}  // namespace game
