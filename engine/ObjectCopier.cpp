/*
 * Deep-copies a GameObject tree in two passes. TreeCopy first creates the objects and components,
 * still inactive, and fills a map from original to copy. Field values follow in a second pass,
 * because a link may point to something created later in the tree. ObjectCopier::Copy checks its
 * input, places the root between the passes and activates it last, so creation hooks find fields
 * and links set. The component overloads of Instantiate then use CopiedComponent to find the
 * counterpart of the component they were given.
 */
#include "engine/ObjectCopier.h"

#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

#include "engine/ComponentRegistry.h"
#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/Transform.h"
#include "engine/World.h"

// A component's fields are copied in two walks of its VisitFields: a recorder writes every value, in visit
// order, onto a tape; a player reads the tape back into the copy, checking that each field comes with the
// name and kind it was recorded with (a type whose walk differs between the two ends its copy there, logged).

namespace engine {

namespace {

// A type of its own, so the player can tell a recorded list length from a plain number under the
// same name.
struct ListSize {
  size_t size;
};
struct Mark {
  int kind;  // kElement, kEndElement, kEndList, kRecord, kEndRecord
};
constexpr int kElement = 0, kEndElement = 1, kEndList = 2, kRecord = 3, kEndRecord = 4;
struct Link {
  Object* object;
};
struct AssetRef {
  std::string path;
  Object* asset;
};

using Value = std::variant<bool, int, unsigned, float, double, std::string, Vector2, Vector3, Quaternion, Color, Link,
                           AssetRef, ListSize, Mark>;
struct Entry {
  std::string name;
  Value value;
};

// The plain values go to one function of the derived visitor, Plain(name, value).
template <class Derived>
class TapeVisitor : public FieldVisitor {
 public:
  void Field(std::string_view n, bool& v) override { Me().Plain(n, v); }
  void Field(std::string_view n, int& v) override { Me().Plain(n, v); }
  void Field(std::string_view n, unsigned& v) override { Me().Plain(n, v); }
  void Field(std::string_view n, float& v) override { Me().Plain(n, v); }
  void Field(std::string_view n, double& v) override { Me().Plain(n, v); }
  void Field(std::string_view n, std::string& v) override { Me().Plain(n, v); }
  void Field(std::string_view n, Vector2& v) override { Me().Plain(n, v); }
  void Field(std::string_view n, Vector3& v) override { Me().Plain(n, v); }
  void Field(std::string_view n, Quaternion& v) override { Me().Plain(n, v); }
  void Field(std::string_view n, Color& v) override { Me().Plain(n, v); }
  using FieldVisitor::Field;

 private:
  // The cast picks Plain at compile time with the field's exact type, and that type decides which
  // alternative of Value the entry holds.
  Derived& Me() { return static_cast<Derived&>(*this); }
};

class Recorder final : public TapeVisitor<Recorder> {
 public:
  std::vector<Entry> tape;

  // Inside the visitor classes the bare name Link means this method, so the struct needs its
  // engine:: qualifier.
  void Link(std::string_view n, LinkSlot& slot) override { Put(n, engine::Link{slot.object}); }
  void Asset(std::string_view n, AssetSlot& slot) override { Put(n, AssetRef{slot.path, slot.asset}); }
  bool BeginList(std::string_view n, size_t& size) override {
    Put(n, ListSize{size});
    return true;
  }
  void BeginElement(size_t) override { Put({}, Mark{kElement}); }
  void EndElement() override { Put({}, Mark{kEndElement}); }
  void EndList() override { Put({}, Mark{kEndList}); }
  bool BeginRecord(std::string_view n) override {
    Put(n, Mark{kRecord});
    return true;
  }
  void EndRecord() override { Put({}, Mark{kEndRecord}); }
  bool IsReading() const override { return false; }
  using FieldVisitor::Field;

 private:
  friend class TapeVisitor<Recorder>;
  template <class T>
  void Plain(std::string_view n, T& v) {
    Put(n, v);
  }
  void Put(std::string_view n, Value v) { tape.push_back({std::string(n), std::move(v)}); }
};

class Player final : public TapeVisitor<Player> {
 public:
  using Remap = std::function<Object*(Object*)>;
  Player(const std::vector<Entry>& recorded, Remap remapper, std::string where)
      : tape(recorded), remap(std::move(remapper)), context(std::move(where)) {}

  // Null stays null through remap. If the slot has an accept function, its result is stored
  // instead of the target itself. After a mismatch the slot is left untouched.
  void Link(std::string_view n, LinkSlot& slot) override {
    if (const engine::Link* l = Next<engine::Link>(n)) {
      Object* target = remap(l->object);
      slot.object = target && slot.accept ? slot.accept(target) : target;
    }
  }
  void Asset(std::string_view n, AssetSlot& slot) override {
    if (const AssetRef* a = Next<AssetRef>(n)) {
      slot.path = a->path;
      slot.asset = a->asset;
    }
  }
  bool BeginList(std::string_view n, size_t& size) override {
    const ListSize* l = Next<ListSize>(n);
    if (l) size = l->size;
    return l != nullptr;
  }
  void BeginElement(size_t) override { Marker(kElement); }
  void EndElement() override { Marker(kEndElement); }
  void EndList() override { Marker(kEndList); }
  bool BeginRecord(std::string_view n) override {
    const Mark* m = Next<Mark>(n);
    return m && m->kind == kRecord;
  }
  void EndRecord() override { Marker(kEndRecord); }
  bool IsReading() const override { return true; }
  using FieldVisitor::Field;

 private:
  // The next entry when it holds a T named n; once a walk went astray, nothing more.
  template <class T>
  const T* Next(std::string_view n) {
    // Nothing resets failed, so one mismatch ends reading for this component and is logged once.
    // With a tape of int "a" and float "b", a walk asking for "a" and then "c" sets "a", fails at
    // "c" and leaves all later fields alone.
    if (failed) return nullptr;
    // The kind must match exactly: an int on the tape is not converted for a float field of the
    // same name.
    const T* v = at < tape.size() && tape[at].name == n ? std::get_if<T>(&tape[at].value) : nullptr;
    if (!v) {
      failed = true;
      Debug::LogError(context + ": field '" + std::string(n) +
                      "' was not met where the original's walk had it; the copy keeps its defaults from there");
      return nullptr;
    }
    ++at;
    return v;
  }
  friend class TapeVisitor<Player>;
  template <class T>
  void Plain(std::string_view n, T& v) {
    if (const T* t = Next<T>(n)) v = *t;
  }
  // Next has already failed and logged when the entry is no unnamed mark. What remains here is a
  // mark of the wrong kind, such as kElement where the copy's walk has ended its list.
  void Marker(int kind) {
    const Mark* m = Next<Mark>({});
    if (m && m->kind != kind) {
      failed = true;
      Debug::LogError(context + ": the copy's fields are not laid out as the original's; defaults kept from there");
    }
  }

  // Held by reference, so the recorder must outlive the player; CopyFields keeps both in one loop
  // iteration.
  const std::vector<Entry>& tape;
  Remap remap;
  std::string context;
  size_t at = 0;
  bool failed = false;
};

// Built on first use, so hooks can be registered during static initialization, whatever order the
// source files are initialized in.
std::unordered_map<const void*, std::vector<ObjectCopier::Hook>>& Hooks() {
  static std::unordered_map<const void*, std::vector<ObjectCopier::Hook>> hooks;
  return hooks;
}

struct Pair {
  const Component* original;
  Component* copy;
};

// Builds the copied tree inactive and remembers which object became which. The original tree is listed
// first, so a copy placed inside it is not copied again.
struct TreeCopy {
  World& world;
  std::unordered_map<const Object*, Object*> copies;
  std::vector<Pair> components;

  struct Node {
    const GameObject* original;
    int parent;  // index in the list; -1 for the root
  };

  GameObject* Build(const GameObject& root, Transform* parent) {
    std::vector<Node> nodes{{&root, -1}};
    // The list grows while it is walked, so entries are reached by index: push_back may move them.
    // Parents land before their children, which the second loop needs to find made[parent] filled.
    // A with children B and C, and D under B, gives A, B, C, D with parents -1, 0, 0, 1. A
    // destroyed child is not listed, and so neither is anything below it.
    for (size_t i = 0; i < nodes.size(); ++i)
      for (size_t c = 0; c < nodes[i].original->ChildCount(); ++c)
        if (const GameObject* child = nodes[i].original->ChildAt(c); child->IsAlive())
          nodes.push_back({child, static_cast<int>(i)});
    std::vector<GameObject*> made(nodes.size());
    for (size_t i = 0; i < nodes.size(); ++i) {
      const bool isRoot = nodes[i].parent < 0;
      made[i] = CopyOne(*nodes[i].original, isRoot ? parent : made[static_cast<size_t>(nodes[i].parent)]->transform());
      // The root is inactive while building, so activating the others runs nothing yet.
      if (!isRoot && nodes[i].original->activeSelf()) made[i]->SetActive(true);
    }
    return made.front();
  }

  GameObject* CopyOne(const GameObject& original, Transform* parent) {
    GameObject* go = world.CreateGameObject(original.name, parent, false);
    go->tag = original.tag;
    go->layer = original.layer;
    const Transform* from = original.transform();
    Transform* to = go->transform();
    to->SetLocalPosition(from->localPosition());
    to->SetLocalRotation(from->localRotation());
    to->SetLocalScale(from->localScale());
    copies[&original] = go;
    // The new object already has its transform, so the loop below skips the original's; it is
    // mapped here so that links to it are redirected too.
    copies[from] = to;
    for (const auto& c : original.Components()) {
      if (c.get() == from || !c->IsAlive()) continue;
      const ComponentType* type = ComponentRegistry::FindByKey(c->TypeKey());
      if (!type) {
        Debug::LogWarning("Copy of '" + original.name + "': a component of a type that is not registered cannot be "
                          "copied; skipped");
        continue;
      }
      Component* added = go->AddComponent(*type);
      if (!added) continue;
      added->SetEnabled(c->IsEnabled());
      copies[c.get()] = added;
      components.push_back({c.get(), added});
    }
    return go;
  }

  void CopyFields() {
    auto remap = [this](Object* o) -> Object* {
      // A target without an entry in the map is returned as it is, which covers objects outside
      // the tree as well as components that were skipped.
      if (!o) return nullptr;
      auto it = copies.find(o);
      return it != copies.end() ? it->second : o;
    };
    for (const Pair& p : components) {
      Recorder recorder;
      const_cast<Component*>(p.original)->VisitFields(recorder);  // a recorder only reads the fields
      // Each component gets its own tape and player, so a walk that goes astray does not affect
      // the components after it.
      Player player(recorder.tape, remap,
                    "Copy of '" + p.original->gameObject->name + "', " + std::string(p.copy->TypeName()));
      p.copy->VisitFields(player);
    }
    // Uses find rather than operator[], so looking up a type without hooks adds no empty entry.
    // Hooks of one type run in the order they were registered.
    for (const Pair& p : components)
      if (auto it = Hooks().find(p.original->TypeKey()); it != Hooks().end())
        for (const ObjectCopier::Hook& hook : it->second) hook(*p.copy, *p.original);
  }
};

}  // namespace

void ObjectCopier::RegisterHook(const void* typeKey, Hook hook) { Hooks()[typeKey].push_back(std::move(hook)); }

GameObject* ObjectCopier::Copy(const GameObject* original, const Vector3* position, const Quaternion* rotation,
                               Transform* parent) {
  if (!original || !original->IsAlive() || !original->world) {
    Debug::LogError(original ? "Copy of '" + original->name + "': the object is destroyed; nothing copied"
                             : std::string("Copy of an object: none given; nothing copied"));
    return nullptr;
  }
  if (parent && !parent->IsAlive()) {
    Debug::LogError("Copy of '" + original->name + "': the parent is destroyed; nothing copied");
    return nullptr;
  }
  TreeCopy tree{*original->world, {}, {}};
  GameObject* root = tree.Build(*original, parent);
  // CopyOne has set the original's local values, which are relative to a parent this copy lacks.
  // For an original at local (1, 0, 0) under an unrotated, unscaled parent at (10, 0, 0), this
  // moves the root from (1, 0, 0) to (11, 0, 0).
  if (!parent) {
    const Transform* from = original->transform();
    root->transform()->SetLocalPosition(from->position());
    root->transform()->SetLocalRotation(from->rotation());
    root->transform()->SetLocalScale(from->lossyScale());
  }
  // Position and rotation override separately: giving just one keeps the other as placed above.
  if (position) root->transform()->SetPosition(*position);
  if (rotation) root->transform()->SetRotation(*rotation);
  tree.CopyFields();
  // Must stay last, since creation hooks run inside this call. It also passes on the root's own
  // active flag, which Build leaves unset.
  original->world->ActivateBatch({root}, {original->activeSelf()});
  return root;
}

GameObject* Instantiate(const GameObject* original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
  return ObjectCopier::Copy(original, &position, &rotation, parent);
}

GameObject* Instantiate(const GameObject* original, Transform* parent) {
  return ObjectCopier::Copy(original, nullptr, nullptr, parent);
}

namespace detail {
// Rank counts the live components of the same type before the original; destroyed ones are left
// out because they were not copied. For the third of three, with the second destroyed, rank is 1
// and the copy's second match is returned. The result is nullptr if the copy has too few of that
// type, as when it is not registered.
Component* CopiedComponent(const Component* original, GameObject* copy) {
  if (!original || !copy) return nullptr;
  int rank = 0;
  for (const auto& c : original->gameObject->Components()) {
    if (c.get() == original) break;
    if (c->TypeKey() == original->TypeKey() && c->IsAlive()) ++rank;
  }
  // The type test comes first, so rank drops only on a match.
  for (const auto& c : copy->Components())
    if (c->TypeKey() == original->TypeKey() && rank-- == 0) return c.get();
  return nullptr;
}
}  // namespace detail

}  // namespace engine
