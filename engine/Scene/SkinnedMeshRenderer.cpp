/*
 * Keeps an array of slots, each pairing a shared material it does not own with an optional copy
 * that it does; the copy wins when the slot is drawn. Copies are made on demand by OwnOf and are
 * dropped or carried over when SetMaterials rebuilds the array. The copy hook and field reading go
 * through the same slot operations.
 */
#include "engine/Scene/SkinnedMeshRenderer.h"

#include "engine/ComponentRegistry.h"
#include "engine/FieldVisitor.h"
#include "engine/ObjectCopier.h"

namespace engine {

static const bool registered = RegisterComponent<SkinnedMeshRenderer>("SkinnedMeshRenderer");
// A copy draws as the original does now, own material copies included.
static const bool copies = RegisterCopyHook<SkinnedMeshRenderer>(
    [](SkinnedMeshRenderer& copy, const SkinnedMeshRenderer& original) { copy.CopyMaterialsFrom(original); });

std::vector<Material*> SkinnedMeshRenderer::sharedMaterials() const {
  std::vector<Material*> out;
  out.reserve(slots.size());
  for (const Slot& s : slots) out.push_back(s.shared);
  return out;
}

Material* SkinnedMeshRenderer::OwnOf(Slot& s) {
  // Later calls return the same copy, and its address survives moves of the slot array because the
  // slot holds it by pointer.
  if (!s.own) s.own = s.shared ? s.shared->MakeInstance() : std::make_unique<Material>();
  return s.own.get();
}

std::vector<Material*> SkinnedMeshRenderer::materials() {
  std::vector<Material*> out;
  out.reserve(slots.size());
  for (Slot& s : slots) out.push_back(OwnOf(s));
  return out;
}

Material* SkinnedMeshRenderer::material() { return slots.empty() ? nullptr : OwnOf(slots.front()); }

void SkinnedMeshRenderer::SetMaterials(const std::vector<Material*>& value) {
  // The old slots live until the method returns, since value may point at copies they own. Copies
  // that no new slot claims are freed then.
  std::vector<Slot> old = std::move(slots);
  slots.clear();
  slots.resize(value.size());
  for (size_t i = 0; i < value.size(); ++i) {
    Slot& s = slots[i];
    s.shared = value[i];
    // One of our own copies handed back stays ours, in whichever slot it lands, with the shared material
    // it was copied from; handed back twice, the second slot gets a copy of it.
    for (Slot& o : old)
      if (o.own && o.own.get() == value[i]) {
        s.shared = o.shared;
        // The move empties the old slot, so no two new slots can own the same copy.
        s.own = std::move(o.own);
        break;
      }
    for (size_t j = 0; j < i && !s.own; ++j)
      if (slots[j].own.get() == value[i]) {
        s.shared = slots[j].shared;
        s.own = std::make_unique<Material>();
        s.own->CopyFrom(*slots[j].own);
      }
  }
}

const Material* SkinnedMeshRenderer::DrawnMaterial(int index) const {
  if (index < 0 || index >= SlotCount()) return nullptr;
  const Slot& s = slots[static_cast<size_t>(index)];
  return s.own ? s.own.get() : s.shared;
}

bool SkinnedMeshRenderer::HasOwnMaterial(int index) const {
  return index >= 0 && index < SlotCount() && slots[static_cast<size_t>(index)].own != nullptr;
}

void SkinnedMeshRenderer::CopyMaterialsFrom(const SkinnedMeshRenderer& other) {
  // Clearing the slots below would destroy the source if it were this renderer.
  if (&other == this) return;
  slots.clear();
  slots.resize(other.slots.size());
  for (size_t i = 0; i < slots.size(); ++i) {
    slots[i].shared = other.slots[i].shared;
    if (const Material* own = other.slots[i].own.get()) {
      slots[i].own = std::make_unique<Material>();
      slots[i].own->CopyFrom(*own);
    }
  }
}

void SkinnedMeshRenderer::VisitFields(FieldVisitor& v) {
  // Only the shared materials are shown to the visitor. After a read they go through SetMaterials,
  // which drops the own copies.
  std::vector<Material*> shared = sharedMaterials();
  v.Field("materials", shared);
  if (v.IsReading()) SetMaterials(shared);
}

}  // namespace engine
