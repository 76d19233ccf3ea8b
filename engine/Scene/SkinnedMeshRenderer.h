#pragma once
// The renderer of a model made of pieces hung on bones: an array of material slots. It draws nothing by
// itself; every MeshRenderer on its object or below whose "slot" names one of its slots is drawn with the
// material of that slot (a piece whose slot is -1 or out of range draws its own material).
//
// Template fields: "materials" (a list of shared Material assets, one per slot).
//
// Materials: sharedMaterials() are the assets (or whatever was assigned); materials() gives every slot this
// renderer's own copy (made on first use, like MeshRenderer::material()), so changing them changes this
// renderer only. SetMaterials replaces the array: an own copy handed back (from materials()) stays this
// renderer's, any other material is drawn as it is and shared. An own copy dropped by SetMaterials, a
// template read or the renderer's destruction is freed, and the tweens on it die silently.
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Scene/Material.h"

namespace engine {

class SkinnedMeshRenderer final : public Component {
 public:
  int SlotCount() const { return static_cast<int>(slots.size()); }

  // What each slot draws when it has no own copy (entries may be nullptr).
  std::vector<Material*> sharedMaterials() const;
  // This renderer's own copy of every slot (copied from the shared ones the first time); a slot with no
  // material gets a white one.
  std::vector<Material*> materials();
  // Slot 0: its own copy; nullptr when the renderer has no slot.
  Material* material();
  // Slot 0 as sharedMaterials() gives it; nullptr when none.
  Material* sharedMaterial() const { return slots.empty() ? nullptr : slots.front().shared; }
  // Replaces the array (its length too): see above.
  void SetMaterials(const std::vector<Material*>& value);
  // What a slot draws this frame: its own copy, else its shared material; nullptr out of range or empty.
  const Material* DrawnMaterial(int index) const;
  bool HasOwnMaterial(int index) const;
  // Gives this renderer the slots of other as they are drawn now: the same shared materials, and copies of
  // other's own copies (object copies).
  void CopyMaterialsFrom(const SkinnedMeshRenderer& other);

  void VisitFields(FieldVisitor& v) override;

 private:
  struct Slot {
    Material* shared = nullptr;  // not owned (Resources, or another owner)
    std::unique_ptr<Material> own;
  };
  Material* OwnOf(Slot& s);
  std::vector<Slot> slots;
};

}  // namespace engine
