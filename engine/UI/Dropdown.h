#pragma once
// A choice among options: the caption shows the chosen option; a click opens a list of the options under
// the dropdown (built as objects under the root canvas, drawn over it, with a full-screen blocker behind it
// that closes the list when tapped); picking an item sets the value and closes the list. Setting the value
// from code or by a pick raises onValueChanged when, and only when, it changes.
#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/UI/Selectable.h"

namespace engine::ui {

class Image;
class Text;

struct OptionData {
  std::string text;
  std::string image;  // sprite resource path, "" for none
  void VisitFields(FieldVisitor& v);
};

class Dropdown : public Selectable, public IPointerClickHandler {
 public:
  std::vector<OptionData> options;
  Ref<Text> captionText;    // shows the chosen option's text
  Ref<Image> captionImage;  // shows its image, when set
  float itemHeight = 0;     // canvas units; 0 uses the dropdown's own height
  Color listColor{1, 1, 1, 1};
  Color itemColor{1, 1, 1, 1};
  Color selectedItemColor{0.8f, 0.8f, 0.8f, 1};
  Color itemTextColor{0.196f, 0.196f, 0.196f, 1};
  Event<int> onValueChanged;

  int value() const { return val; }
  // Clamped to the options (0 when there are none).
  void SetValue(int v) { Set(v, true); }
  void SetValueWithoutNotify(int v) { Set(v, false); }
  void AddOptions(const std::vector<std::string>& texts);
  void ClearOptions();
  // Puts the chosen option into the caption.
  void RefreshShownValue();

  void Show();
  void Hide();
  bool IsExpanded() const { return static_cast<bool>(list); }
  // The list object while expanded (its items are its children, in option order).
  GameObject* ListObject() const { return list.Get(); }

  void OnPointerClick(const PointerEventData& eventData) override;
  void VisitFields(FieldVisitor& v) override;

 protected:
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void Set(int v, bool notify);
  int val = 0;
  Ref<GameObject> list;
  Ref<GameObject> blocker;
};

}  // namespace engine::ui
