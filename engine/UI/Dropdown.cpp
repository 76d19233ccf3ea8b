/*
 * Keeps a chosen index within a list of options, copies that option into a caption, and builds a
 * temporary list of buttons when clicked. Show puts two separate objects under the outermost
 * active canvas, a clear blocker and then the list panel, and stores both in refs that Hide uses
 * to destroy them. A pick runs SetValue and then Hide, while a press on the blocker only hides.
 * Because the list is not a child of the dropdown, OnDisable and OnDestroy must take it down too.
 */
#include "engine/UI/Dropdown.h"

#include <algorithm>

#include "engine/ComponentRegistry.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/UI/Button.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/Image.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Text.h"
#include "engine/World.h"

namespace engine::ui {

static const bool registered = RegisterComponent<Dropdown>("Dropdown");

void OptionData::VisitFields(FieldVisitor& v) {
  v.Field("text", text);
  v.Field("image", image);
}

void Dropdown::Set(int v, bool notify) {
  // With three options, 7 becomes 2 and -1 becomes 0. The empty case is split off because
  // std::clamp is undefined when its upper bound, here -1, is below the lower one.
  const int c = options.empty() ? 0 : std::clamp(v, 0, static_cast<int>(options.size()) - 1);
  if (c == val) return;
  val = c;
  // The caption is updated before the event, so listeners already see the new state.
  RefreshShownValue();
  if (notify) onValueChanged.Invoke(val);
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
  // The index stays as it is, but the caption may not: adding to an empty list makes index 0
  // valid.
  for (const std::string& t : texts) options.push_back({t, ""});
  RefreshShownValue();
}

void Dropdown::ClearOptions() {
  options.clear();
  // Written directly instead of through Set, so listeners are not called.
  val = 0;
  RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
  // options is public and can shrink under val, so the index is checked again; a null o blanks the
  // caption.
  const OptionData* o = val >= 0 && val < static_cast<int>(options.size()) ? &options[val] : nullptr;
  if (Text* t = captionText.Get()) t->text = o ? o->text : std::string();
  if (Image* i = captionImage.Get()) {
    i->sprite = o ? o->image : std::string();
    // An enabled Image without a sprite would draw a plain coloured rectangle.
    i->SetEnabled(!i->sprite.empty());
  }
}

void Dropdown::Start() {
  // A loaded value may lie outside the options; it is corrected here without raising the event.
  val = options.empty() ? 0 : std::clamp(val, 0, static_cast<int>(options.size()) - 1);
  RefreshShownValue();
}

void Dropdown::OnDisable() {
  Selectable::OnDisable();
  Hide();
}

void Dropdown::OnDestroy() { Hide(); }

void Dropdown::OnPointerClick(const PointerEventData& e) {
  if (IsClickFromHolder(e)) Show();
}

void Dropdown::Show() {
  if (IsExpanded() || !IsActiveAndEnabled() || !IsInteractable()) return;
  // The list goes under the root canvas, as its last children, so it draws over the rest of it.
  Canvas* root = nullptr;
  // The walk goes on to the top instead of stopping at the first hit, so the last canvas kept is
  // the outermost one.
  for (GameObject* o = gameObject; o; o = o->ParentObject())
    if (Canvas* c = o->GetComponent<Canvas>(); c && c->IsActiveAndEnabled()) root = c;
  RectTransform* self = gameObject->GetComponent<RectTransform>();
  if (!root || !self) return;
  World& world = *gameObject->world;
  Transform* rootTransform = root->transform;

  Ref<Dropdown> owner(this);
  GameObject* block = world.CreateGameObject("Blocker", rootTransform);
  RectTransform* blockRect = RectTransform::Of(block);
  blockRect->SetAnchors({0, 0}, {1, 1});
  blockRect->sizeDelta = {0, 0};
  // Alpha 0 draws nothing, yet the graphic still takes hits, which is what lets the Button catch
  // presses outside the list.
  block->AddComponent<Image>()->color = Color::Clear();
  block->AddComponent<Button>()->onClick.AddListener([owner] {
    if (Dropdown* d = owner.Get()) d->Hide();
  });

  // The dropdown's corners in the root canvas's space (its rect's origin is the root's pivot).
  const std::array<Vector3, 4> corners = self->WorldCorners();
  const Vector2 bottomLeft(rootTransform->InverseTransformPoint(corners[0]));
  const Vector2 bottomRight(rootTransform->InverseTransformPoint(corners[3]));
  const float width = glm::distance(bottomLeft, bottomRight);
  const float rowHeight = itemHeight > 0 ? itemHeight : std::max(self->size().y, 1.0f);

  GameObject* panel = world.CreateGameObject("Dropdown List", rootTransform);
  RectTransform* panelRect = RectTransform::Of(panel);
  // With the pivot at the top left, the panel hangs down from the dropdown's bottom left corner.
  panelRect->pivot = {0, 1};
  panelRect->sizeDelta = {width, rowHeight * options.size()};
  panelRect->SetAnchoredPosition(bottomLeft);  // anchored at the root's centre, which is its pivot
  panel->AddComponent<Image>()->color = listColor;
  const int fontSize = captionText ? captionText->fontSize : 14;
  for (size_t i = 0; i < options.size(); ++i) {
    GameObject* item = world.CreateGameObject("Item " + std::to_string(i) + ": " + options[i].text, panel->transform());
    RectTransform* r = RectTransform::Of(item);
    r->SetAnchors({0, 1}, {1, 1});
    r->pivot = {0.5f, 1};
    r->sizeDelta = {0, rowHeight};
    // Offsets run down from the panel's top: with rows of 30, item 2 sits at -60.
    r->SetAnchoredPosition({0, -rowHeight * static_cast<float>(i)});
    item->AddComponent<Image>()->color = static_cast<int>(i) == val ? selectedItemColor : itemColor;
    const int index = static_cast<int>(i);
    item->AddComponent<Button>()->onClick.AddListener([owner, index] {
      if (Dropdown* d = owner.Get()) {
        // The value is set before closing; picking the current item raises nothing but still
        // closes the list.
        d->SetValue(index);
        d->Hide();
      }
    });
    GameObject* label = world.CreateGameObject("Item Label", item->transform());
    RectTransform* lr = RectTransform::Of(label);
    lr->SetAnchors({0, 0}, {1, 1});
    lr->sizeDelta = {-20, 0};
    Text* text = label->AddComponent<Text>();
    text->text = options[i].text;
    text->fontSize = fontSize;
    text->color = itemTextColor;
    text->alignment = TextAnchor::MiddleLeft;
    text->raycastTarget = false;
  }
  blocker = block;
  list = panel;
}

void Dropdown::Hide() {
  // Empty refs are skipped, so calling this again, or before any Show, does nothing.
  for (Ref<GameObject>* r : {&list, &blocker})
    if (GameObject* go = r->Get()) {
      // Deactivating first takes the object out of drawing and hits, whenever Destroy takes
      // effect.
      go->SetActive(false);
      go->world->Destroy(go);
      r->Reset();
    }
}

void Dropdown::VisitFields(FieldVisitor& v) {
  Selectable::VisitFields(v);
  v.Field("options", options);
  v.Field("value", val);
  v.Field("captionText", captionText);
  v.Field("captionImage", captionImage);
  v.Field("itemHeight", itemHeight);
  v.Field("listColor", listColor);
  v.Field("itemColor", itemColor);
  v.Field("selectedItemColor", selectedItemColor);
  v.Field("itemTextColor", itemTextColor);
}

}  // namespace engine::ui
