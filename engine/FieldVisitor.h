#pragma once
// Visits the serialised fields of a component or data asset, by name. One visitor reads templates, another
// lists fields for tools. Components implement `void VisitFields(FieldVisitor& v) override` with one
// `v.Field("name", member)` per field; lists, records (types with VisitFields), enums, references to scene
// objects (Ref<T>), assets (T* of an asset type) and templates (Template<T>) are handled here.
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {

class Component;
class GameObject;
class TemplateAsset;
class DataAsset;

// A reference to an object of the same template or scene, resolved after every object exists.
struct LinkSlot {
  Object* object = nullptr;
  // Turns the named object into the field's type (nullptr when it does not fit).
  Object* (*accept)(Object*) = nullptr;
  const char* typeName = "";
};

// A reference to an asset by resource path.
struct AssetSlot {
  std::string path;
  Object* asset = nullptr;
  Object* (*load)(std::string_view path) = nullptr;
  const char* kind = "asset";
};

namespace detail {
template <class T>
Object* AcceptAs(Object* o);
}  // namespace detail

template <class T>
class Template;

class FieldVisitor {
 public:
  virtual ~FieldVisitor() = default;

  virtual void Field(std::string_view name, bool& v) = 0;
  virtual void Field(std::string_view name, int& v) = 0;
  virtual void Field(std::string_view name, unsigned& v) = 0;
  virtual void Field(std::string_view name, float& v) = 0;
  virtual void Field(std::string_view name, double& v) = 0;
  virtual void Field(std::string_view name, std::string& v) = 0;
  virtual void Field(std::string_view name, Vector2& v) = 0;
  virtual void Field(std::string_view name, Vector3& v) = 0;
  virtual void Field(std::string_view name, Quaternion& v) = 0;  // Euler degrees [x, y, z] or [x, y, z, w]
  virtual void Field(std::string_view name, Color& v) = 0;       // [r, g, b, a] or "#RRGGBB[AA]"
  virtual void Link(std::string_view name, LinkSlot& slot) = 0;
  virtual void Asset(std::string_view name, AssetSlot& slot) = 0;
  // Lists: BeginList gives the element count to use (reading sets it); elements are visited with an empty
  // name between BeginElement and EndElement.
  virtual bool BeginList(std::string_view name, size_t& size) = 0;
  virtual void BeginElement(size_t index) = 0;
  virtual void EndElement() = 0;
  virtual void EndList() = 0;
  virtual bool BeginRecord(std::string_view name) = 0;
  virtual void EndRecord() = 0;
  // Whether this visitor writes into the fields (reading) or only looks at them.
  virtual bool IsReading() const = 0;

  template <class E>
    requires std::is_enum_v<E>
  void Field(std::string_view name, E& e) {
    int v = static_cast<int>(e);
    Field(name, v);
    e = static_cast<E>(v);
  }

  template <class T>
  void Field(std::string_view name, Ref<T>& ref) {
    LinkSlot slot{ref.Get(), &detail::AcceptAs<T>, "object"};
    Link(name, slot);
    if (IsReading()) ref = Ref<T>(static_cast<T*>(slot.object));
  }

  template <class T>
    requires(std::is_base_of_v<Object, T> && !std::is_base_of_v<Component, T> && !std::is_same_v<T, GameObject>)
  void Field(std::string_view name, T*& asset);

  template <class T>
  void Field(std::string_view name, Template<T>& t);

  template <class R>
    requires requires(R r, FieldVisitor& v) { r.VisitFields(v); }
  void Field(std::string_view name, R& record) {
    if (BeginRecord(name)) {
      record.VisitFields(*this);
      EndRecord();
    }
  }

  template <class T>
  void Field(std::string_view name, std::vector<T>& list) {
    size_t n = list.size();
    if (!BeginList(name, n)) return;
    if (IsReading()) list.resize(n);
    for (size_t i = 0; i < list.size(); ++i) {
      BeginElement(i);
      ElementValue(list[i]);
      EndElement();
    }
    EndList();
  }

 private:
  template <class T>
  void ElementValue(T& v) {
    Field(std::string_view(), v);
  }
  void ElementValue(std::vector<bool>::reference v) {
    bool b = v;
    Field(std::string_view(), b);
    v = b;
  }
};

}  // namespace engine

#include "engine/Resources.h"
#include "engine/TemplateAsset.h"

namespace engine {

namespace detail {
template <class T>
Object* AcceptAs(Object* o) {
  if (!o) return nullptr;
  if (auto* t = dynamic_cast<T*>(o)) return t;
  if constexpr (std::is_base_of_v<Component, T>) {
    if (auto* go = dynamic_cast<GameObject*>(o)) return go->template GetComponent<T>();
    if (auto* c = dynamic_cast<Component*>(o)) return c->template GetComponent<T>();
  } else if constexpr (std::is_same_v<T, GameObject>) {
    if (auto* c = dynamic_cast<Component*>(o)) return c->gameObject;
  }
  return nullptr;
}
}  // namespace detail

template <class T>
  requires(std::is_base_of_v<Object, T> && !std::is_base_of_v<Component, T> && !std::is_same_v<T, GameObject>)
void FieldVisitor::Field(std::string_view name, T*& asset) {
  AssetSlot slot{asset ? asset->name : std::string(), asset,
                 [](std::string_view path) -> Object* { return Resources::Load<T>(path); }, "asset"};
  Asset(name, slot);
  if (IsReading()) asset = dynamic_cast<T*>(slot.asset);
}

template <class T>
void FieldVisitor::Field(std::string_view name, Template<T>& t) {
  AssetSlot slot{t.path, const_cast<TemplateAsset*>(t.asset),
                 [](std::string_view path) -> Object* { return const_cast<TemplateAsset*>(TemplateAsset::Load(path)); },
                 "template"};
  Asset(name, slot);
  if (IsReading()) {
    t.path = slot.path;
    t.asset = dynamic_cast<TemplateAsset*>(slot.asset);
  }
}

}  // namespace engine
