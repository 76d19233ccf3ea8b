#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/FieldAttribute.h"
#include "engine/FieldVisitor.h"
#include "fennick/ConditionalAttribute/QbBoolShowAttribute.h"
#include "fennick/ConditionalAttribute/QbEnumShowAttribute.h"
#include "fennick/ConditionalAttribute/QbFieldInspector.h"
#include "fennick/ConditionalAttribute/QbFlagShowAttribute.h"
#include "fennick/ConditionalAttribute/QbPredicateShowAttribute.h"
#include "fennick/ConditionalAttribute/QbReadOnlyAttribute.h"
#include "fennick/ConditionalAttribute/QbTagSelectorAttribute.h"
#include "fennick/QBConfig.h"

namespace {

using fennick::QbFieldDisplay;
using fennick::QbFieldInspector;
using fennick::QbInspectedField;

QbFieldDisplay DisplayOf(const std::vector<QbInspectedField>& fields, const std::string& name) {
  for (const QbInspectedField& f : fields)
    if (f.name == name) return f.display;
  ADD_FAILURE() << "no field " << name;
  return QbFieldDisplay::Editable;
}

TEST(QbFieldInspector, SettingsAssetFieldsFollowTheirSwitches) {
  struct Case {
    bool vibration, useBanners, customDelay, overrideWindow;
  };
  for (const Case c :
       {Case{false, false, false, false}, Case{true, true, true, true}, Case{true, false, true, false}}) {
    SCOPED_TRACE(testing::Message() << c.vibration << c.useBanners << c.customDelay << c.overrideWindow);
    fennick::QBConfig config;
    config.Vibration = c.vibration;
    config.UseBanners = c.useBanners;
    config.useCustomFirstInterDelay = c.customDelay;
    config.overrideSettingsWindow = c.overrideWindow;
    const auto fields = QbFieldInspector::List(config, "QBConfig");
    auto shown = [](bool on) { return on ? QbFieldDisplay::Editable : QbFieldDisplay::Hidden; };
    EXPECT_EQ(DisplayOf(fields, "VibrationDebugLog"), shown(c.vibration));
    for (const char* banner : {"UseBannersInEditor", "TransparentBannerBackground", "displayBannerOnStart"})
      EXPECT_EQ(DisplayOf(fields, banner), shown(c.useBanners)) << banner;
    EXPECT_EQ(DisplayOf(fields, "firstInterstitialDelay"), shown(c.customDelay));
    EXPECT_EQ(DisplayOf(fields, "newSettingsWindowTemplate"), shown(c.overrideWindow));
    // The switches themselves and unconditioned fields stay editable; imported identifiers are locked.
    EXPECT_EQ(DisplayOf(fields, "Vibration"), QbFieldDisplay::Editable);
    EXPECT_EQ(DisplayOf(fields, "InterstitialInterval"), QbFieldDisplay::Editable);
    EXPECT_EQ(DisplayOf(fields, "IosBanner"), QbFieldDisplay::ReadOnly);
    EXPECT_EQ(DisplayOf(fields, "gameQbId"), QbFieldDisplay::ReadOnly);
  }
  fennick::Notification notification;
  notification.optionBadge = false;
  EXPECT_EQ(DisplayOf(QbFieldInspector::List(notification, "Notification"), "numberBadge"), QbFieldDisplay::Hidden);
  notification.optionBadge = true;
  EXPECT_EQ(DisplayOf(QbFieldInspector::List(notification, "Notification"), "numberBadge"), QbFieldDisplay::Editable);
}

// A record of every kind of source field, with one conditioned field per attribute under test.
struct Probe {
  bool on = false;
  int mode = 0;   // an enumeration, stored as its integer
  int flags = 0;  // a flags field
  std::string label;
  void VisitFields(engine::FieldVisitor& v) {
    v.Field("on", on);
    v.Field("mode", mode);
    v.Field("flags", flags);
    v.Field("label", label);
  }
};

TEST(QbFieldInspector, ShowConditionsOfEveryKind) {
  using namespace fennick;
  const char* type = "InspectorProbe";
  const std::string field = "label";
  struct Case {
    const char* name;
    std::shared_ptr<const engine::FieldAttribute> attribute;
    bool on;
    int mode, flags;
    QbFieldDisplay expected;
  };
  const std::vector<Case> cases = {
      {"bool equal", std::make_shared<QbBoolShowAttribute>("on", true), true, 0, 0, QbFieldDisplay::Editable},
      {"bool differs", std::make_shared<QbBoolShowAttribute>("on", true), false, 0, 0, QbFieldDisplay::Hidden},
      {"bool shown when false", std::make_shared<QbBoolShowAttribute>("on", false), false, 0, 0,
       QbFieldDisplay::Editable},
      {"bool differs, read-only", std::make_shared<QbBoolShowAttribute>("on", true, true), false, 0, 0,
       QbFieldDisplay::ReadOnly},
      {"bool source missing", std::make_shared<QbBoolShowAttribute>("absent", true), false, 0, 0,
       QbFieldDisplay::Editable},
      {"bool source of another kind", std::make_shared<QbBoolShowAttribute>("mode", true), false, 0, 0,
       QbFieldDisplay::Editable},
      {"enum listed", std::make_shared<QbEnumShowAttribute>("mode", std::vector<std::string>{"1", "3"}), false, 3, 0,
       QbFieldDisplay::Editable},
      {"enum not listed", std::make_shared<QbEnumShowAttribute>("mode", std::vector<std::string>{"1", "3"}), false, 2,
       0, QbFieldDisplay::Hidden},
      {"flags all bits", std::make_shared<QbFlagShowAttribute>("flags", std::vector<int>{6}), false, 0, 7,
       QbFieldDisplay::Editable},
      {"flags some bits", std::make_shared<QbFlagShowAttribute>("flags", std::vector<int>{6}), false, 0, 2,
       QbFieldDisplay::Hidden},
      {"flags zero matches zero", std::make_shared<QbFlagShowAttribute>("flags", std::vector<int>{0}), false, 0, 0,
       QbFieldDisplay::Editable},
      {"flags zero against bits", std::make_shared<QbFlagShowAttribute>("flags", std::vector<int>{0}), false, 0, 1,
       QbFieldDisplay::Hidden},
      {"predicate holds", std::make_shared<QbPredicateShowAttribute>("ModeAboveOne"), false, 2, 0,
       QbFieldDisplay::Editable},
      {"predicate fails", std::make_shared<QbPredicateShowAttribute>("ModeAboveOne"), false, 1, 0,
       QbFieldDisplay::Hidden},
      {"predicate undefined", std::make_shared<QbPredicateShowAttribute>("Unknown"), false, 0, 0,
       QbFieldDisplay::Editable},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string owner = std::string(type) + "." + c.name;  // one owner per case: attributes stay apart
    engine::FieldAttribute::Attach(owner, field, c.attribute);
    QbFieldValues values;
    Probe holder{.on = c.on, .mode = c.mode, .flags = c.flags, .label = ""};
    holder.VisitFields(values);
    // Predicates are looked up under the owner's type.
    if (dynamic_cast<const QbPredicateShowAttribute*>(c.attribute.get()))
      QbPredicateShowAttribute::Define(owner, "ModeAboveOne",
                                       [](const QbFieldValues& v) { return v.Integer("mode") > 1; });
    EXPECT_EQ(QbFieldInspector::Display(owner, field, values), c.expected);
  }
}

TEST(QbFieldInspector, AttributesOnOneFieldCombine) {
  using namespace fennick;
  const char* type = "InspectorCombined";
  engine::FieldAttribute::Attach(type, "label", std::make_shared<QbReadOnlyAttribute>());
  engine::FieldAttribute::Attach(type, "label", std::make_shared<QbBoolShowAttribute>("on", true));
  engine::FieldAttribute::Attach(type, "mode", std::make_shared<QbTagSelectorAttribute>());
  Probe holder;
  holder.on = true;
  auto fields = QbFieldInspector::List(holder, type);
  EXPECT_EQ(DisplayOf(fields, "label"), QbFieldDisplay::ReadOnly);
  holder.on = false;
  fields = QbFieldInspector::List(holder, type);
  EXPECT_EQ(DisplayOf(fields, "label"), QbFieldDisplay::Hidden);
  EXPECT_TRUE(fields[1].tagPicker);  // "mode"
  EXPECT_FALSE(fields[0].tagPicker);
}

}  // namespace
