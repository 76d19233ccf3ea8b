#pragma once
// Look-ups and helpers on scene objects. Children are visited in sibling order, inactive ones included;
// names are compared exactly. The component getters and the renderer and graphic passes see active objects
// only. With assertMissing set, a look-up that finds nothing logs the error
// "<name of that> do not have object <searched name>" (the full type name for the component getters) and
// still returns nothing.
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/GameObject.h"
#include "engine/UI/RectTransform.h"

namespace engine {
class Material;
}

namespace game {

class QbSceneObjectExtensions {
 public:
  // The first direct child named n.
  static engine::GameObject* GetChildSceneObjectByName(const engine::GameObject* that, std::string_view n,
                                                       bool assertMissing = false);
  // The first direct child whose name begins with n.
  static engine::GameObject* GetChildSceneObjectByNameStart(const engine::GameObject* that, std::string_view n,
                                                            bool assertMissing = false);
  // The first descendant named n, depth first and pre-order: a child's own descendants are searched before
  // its next sibling, so a direct child never shadows an earlier sibling's matching descendant.
  static engine::GameObject* GetChildSceneObjectByNameRec(const engine::GameObject* that, std::string_view n,
                                                          bool assertMissing = false);
  // Every descendant named n in visiting order; below a match nothing more is collected.
  static std::vector<engine::GameObject*> GetChildSceneObjectsByNameRec(const engine::GameObject* that,
                                                                        std::string_view n, bool assertMissing = false);

  // A new empty object named n under that, keeping its world placement (it sits at the world origin).
  static engine::GameObject* AddSceneObject(engine::GameObject* that, std::string_view n);
  // The same with a component T added; named after T when n is empty. Returns the component.
  template <class T>
  static T* AddSceneObject(engine::GameObject* that, std::string_view n = "") {
    engine::GameObject* go = AddSceneObject(that, n.empty() ? SimpleTypeName(typeid(T)) : std::string(n));
    return go ? go->AddComponent<T>() : nullptr;
  }
  // A new UI object named n under that: rect transform, local position (0, 0, 0), local scale 1, size (x, y).
  static engine::GameObject* AddSceneObjectRT(engine::GameObject* that, std::string_view n, float x, float y);
  template <class T>
  static T* AddSceneObjectRT(engine::GameObject* that, std::string_view n, float x, float y) {
    engine::GameObject* go = AddSceneObjectRT(that, n.empty() ? SimpleTypeName(typeid(T)) : std::string(n), x, y);
    return go ? go->AddComponent<T>() : nullptr;
  }

  // Component getters that log the assertion line (with T's full type name) when nothing is found.
  template <class T>
  static T* GetComponentAssert(const engine::GameObject* that) {
    T* c = that ? that->GetComponent<T>() : nullptr;
    if (!c) LogMissing(that, FullTypeName(typeid(T)));
    return c;
  }
  template <class T>
  static T* GetComponentInChildrenAssert(const engine::GameObject* that, bool includeInactive = false) {
    T* c = that ? that->GetComponentInChildren<T>(includeInactive) : nullptr;
    if (!c) LogMissing(that, FullTypeName(typeid(T)));
    return c;
  }
  template <class T>
  static T* GetComponentInParentAssert(const engine::GameObject* that) {
    T* c = that ? that->GetComponentInParent<T>() : nullptr;
    if (!c) LogMissing(that, FullTypeName(typeid(T)));
    return c;
  }

  // Sets the layer of that and of every descendant.
  static void SetLayerRec(engine::GameObject* that, int layer);
  // Puts mat in every material slot of every renderer on that and its active descendants.
  static void ChangeAllMaterial(engine::GameObject* that, engine::Material* mat);
  // Fades every UI image, then every UI text, of that and its active descendants to alpha fade over time
  // seconds; each graphic once, after its running tweens were completed.
  static void FadeAll(engine::GameObject* that, float fade, float time);

  // The assertion line, logged as an error.
  static void LogMissing(const engine::GameObject* that, std::string_view n);
  static std::string FullTypeName(const std::type_info& type);    // "game::UiGear"
  static std::string SimpleTypeName(const std::type_info& type);  // "UiGear"
};

}  // namespace game
