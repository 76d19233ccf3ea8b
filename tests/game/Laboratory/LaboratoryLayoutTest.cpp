// The laboratory as a new player first sees it: the shipped scene drawn in a portrait window from a fresh
// store, measured as it is drawn. Every pad, sign and station is on the screen, no sign hides a pad or
// another sign, prices are large and contrasted, and the way to the first pump and machine crosses no other
// pad.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/Camera/Camera.h"
#include "engine/LogCapture.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/Scene/GameWindow.h"
#include "engine/UI/OverlayDrawList.h"
#include "engine/UI/TextMesh.h"
#include "engine/UI/UIScreen.h"
#include "fennick/I18n/I18nElement.h"
#include "fennick/I18n/I18nManager.h"
#include "fennick/I18n/I18nResourcesManager.h"
#include "fennick/QBManager.h"
#include "game/GameSession.h"
#include "game/Laboratory/Ovitron.h"
#include "game/Laboratory/Pump.h"
#include "game/Laboratory/OvitronConnector.h"
#include "game/Map/Money.h"
#include "support/TestKit.h"

namespace {

using engine::Vector2;
using engine::Vector3;

struct Rect {
  glm::vec2 lo{1e9f}, hi{-1e9f};
  void Add(glm::vec2 p) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  bool Overlaps(const Rect& o) const { return lo.x < o.hi.x && o.lo.x < hi.x && lo.y < o.hi.y && o.lo.y < hi.y; }
  bool Inside(glm::vec2 size, float margin) const {
    return lo.x >= margin && lo.y >= margin && hi.x <= size.x - margin && hi.y <= size.y - margin;
  }
};

// Records what a 3D text draws (its plate and its lines), measuring with the window's font.
struct MeasuringList final : engine::ui::UIDrawList {
  explicit MeasuringList(const engine::ui::UIDrawList& measuring) : font(measuring) {}
  void Triangles(std::span<const engine::ui::UIVertex> vertices, const engine::ui::Sprite*, glm::vec4 c) override {
    for (const auto& v : vertices) plate.Add(v.position);
    plateColor = c;
  }
  void Text(std::string_view, glm::vec2, float size, glm::vec4, engine::render::TextAlign) override { lineSize = size; }
  glm::vec2 MeasureText(std::string_view text, float size) const override { return font.MeasureText(text, size); }
  const engine::ui::UIDrawList& font;
  Rect plate;
  glm::vec4 plateColor{0};
  float lineSize = 0;  // pixels
};

// WCAG relative luminance and contrast ratio.
float Luminance(glm::vec4 c) {
  auto lin = [](float v) { return v <= 0.03928f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
  return 0.2126f * lin(c.r) + 0.7152f * lin(c.g) + 0.0722f * lin(c.b);
}
float Contrast(glm::vec4 a, glm::vec4 b) {
  const float la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

class FirstView : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    oldScreen = Vector2(engine::Screen::width(), engine::Screen::height());
    engine::LogCapture quiet;
    if (!window.Open(engine::render::WindowDesc{.vsync = false, .hidden = true})) GTEST_SKIP() << "no window can open here";
    session = std::make_unique<game::GameSession>(game::SessionOptions{.seed = 5, .window = &window});
    ASSERT_TRUE(session->Start());
    for (int i = 0; i < 120; ++i) session->Step();
    font.SetTarget(&window.GetOverlay(), &window.GetRenderer());
  }
  void TearDown() override {
    font.SetTarget(nullptr, nullptr);
    if (session) session->Quit();
    session.reset();
    window.Close();
    engine::Screen::SetSize(static_cast<int>(oldScreen.x), static_cast<int>(oldScreen.y));
  }

  engine::World& world() { return session->World(); }
  glm::vec2 ScreenSize() const { return {engine::Screen::width(), engine::Screen::height()}; }
  // The window rectangle of a world box.
  Rect Project(const engine::Bounds& b) {
    const engine::Camera* camera = engine::Camera::MainIn(world());
    Rect r;
    for (int i = 0; i < 8; ++i) {
      const Vector3 corner((i & 1) ? b.max().x : b.min().x, (i & 2) ? b.max().y : b.min().y,
                           (i & 4) ? b.max().z : b.min().z);
      const Vector3 p = camera->WorldToScreenPoint(corner);
      r.Add({p.x, p.y});
    }
    return r;
  }
  // What a 3D text draws this frame.
  MeasuringList Measure(const engine::ui::TextMesh& mesh) {
    MeasuringList list(font);
    mesh.Draw(list, engine::ui::UIScreen::Of(world()));
    return list;
  }
  engine::GameObject* Named(const std::string& name) {
    for (engine::GameObject* root : world().RootObjects())
      for (engine::Transform* t : root->GetComponentsInChildren<engine::Transform>(true))
        if (t->gameObject->name == name) return t->gameObject;
    return nullptr;
  }
  template <class T>
  std::vector<T*> All() {
    std::vector<T*> out;
    for (engine::GameObject* root : world().RootObjects())
      for (T* c : root->GetComponentsInChildren<T>(true)) out.push_back(c);
    return out;
  }

  struct Holder {
    std::string name;
    engine::GameObject* display;  // the pad's sign and plate (buyCanvas)
    Rect pad, station;
  };
  std::vector<Holder> Holders() {
    std::vector<Holder> out;
    auto add = [&](game::PayPadHolder* h, engine::GameObject* elements) {
      auto* pad = h->gameObject->GetComponent<engine::BoxCollider>();
      auto* solid = elements ? elements->GetComponent<engine::BoxCollider>() : nullptr;
      EXPECT_TRUE(pad && solid) << h->gameObject->name << " has a pad trigger and a solid station";
      if (!pad || !solid) return;
      // The pad as drawn: its trigger's footprint on the floor.
      engine::Bounds floor = pad->bounds();
      floor.center.y = 0.02f;
      floor.extents.y = 0.02f;
      out.push_back({h->gameObject->name, h->buyCanvas.Get(), Project(floor), Project(solid->bounds())});
    };
    for (game::Pump* p : All<game::Pump>()) add(p, p->elements.empty() ? nullptr : p->elements[0].Get());
    for (game::Ovitron* o : All<game::Ovitron>()) add(o, o->elements.empty() ? nullptr : o->elements[0].Get());
    return out;
  }

  testkit::BuildFlags flags;
  engine::LogCapture logs;
  Vector2 oldScreen;
  engine::GameWindow window;
  engine::ui::OverlayDrawList font;
  std::unique_ptr<game::GameSession> session;
};

// In every language: each pad, sign and station on the screen; no sign over a pad or another sign; the
// kiosks' names on the screen.
TEST_F(FirstView, EveryPadSignAndStationIsOnTheScreenAndNoSignHidesAPadOrAnotherSign) {
  fennick::I18nManager* i18n = fennick::I18nManager::OfRoot();
  ASSERT_TRUE(i18n && i18n->i18NResourcesManager);
  const std::vector<Holder> holders = Holders();
  ASSERT_EQ(holders.size(), 14u) << "twelve pumps and two growth machines";
  for (const auto& [language, table] : i18n->i18NResourcesManager->i18ns) {
    SCOPED_TRACE(language);
    i18n->SetLanguage(language);
    struct Sign {
      std::string holder;
      Rect plate;
    };
    std::vector<Sign> signs;
    for (const Holder& h : holders) {
      SCOPED_TRACE(h.name);
      EXPECT_TRUE(h.pad.Inside(ScreenSize(), 4)) << "pad at " << h.pad.lo.x << "," << h.pad.lo.y;
      EXPECT_TRUE(h.station.Inside(ScreenSize(), 4)) << "station at " << h.station.lo.x << "," << h.station.lo.y;
      ASSERT_NE(h.display, nullptr);
      int texts = 0;
      for (auto* mesh : h.display->GetComponentsInChildren<engine::ui::TextMesh>()) {
        const MeasuringList drawn = Measure(*mesh);
        ASSERT_GT(drawn.lineSize, 0) << mesh->text << " is drawn";
        EXPECT_TRUE(drawn.plate.Inside(ScreenSize(), 2)) << mesh->text << " at " << drawn.plate.lo.x << "," << drawn.plate.lo.y;
        signs.push_back({h.name, drawn.plate});
        ++texts;
      }
      EXPECT_EQ(texts, 2) << "a caption and a price";
    }
    for (size_t i = 0; i < signs.size(); ++i) {
      for (size_t j = i + 1; j < signs.size(); ++j)
        if (signs[i].holder != signs[j].holder) {
          EXPECT_FALSE(signs[i].plate.Overlaps(signs[j].plate)) << signs[i].holder << " and " << signs[j].holder;
        }
      for (const Holder& h : holders)
        EXPECT_FALSE(signs[i].plate.Overlaps(h.pad)) << signs[i].holder << " over the pad of " << h.name;
    }
    // The computer's name is on the screen; no 3D text anywhere is cut by the window's edge.
    engine::GameObject* computer = Named("Computeur");
    ASSERT_NE(computer, nullptr);
    for (auto* mesh : computer->GetComponentsInChildren<engine::ui::TextMesh>())
      EXPECT_TRUE(Measure(*mesh).plate.Inside(ScreenSize(), 2)) << mesh->text;
    for (auto* mesh : engine::ui::UIScreen::Of(world()).TextMeshes()) {
      const Rect plate = Measure(*mesh).plate;
      const bool outside = plate.hi.x < 0 || plate.hi.y < 0 || plate.lo.x > ScreenSize().x || plate.lo.y > ScreenSize().y;
      EXPECT_TRUE(outside || plate.Inside(ScreenSize(), 0)) << mesh->text << " is cut at " << plate.lo.x << ","
                                                            << plate.lo.y << " - " << plate.hi.x << "," << plate.hi.y;
    }
  }
}

// The prices drew 11-12 pixels tall in a 1170-pixel window: now over three times as large, on an opaque plate
// of at least 4.5:1 contrast, and every caption is a translated text key.
TEST_F(FirstView, PricesAreLargeAndContrastedAndCaptionsAreTranslated) {
  ASSERT_EQ(engine::Screen::height(), 1170);
  for (const Holder& h : Holders()) {
    SCOPED_TRACE(h.name);
    game::PayPadHolder* holder = nullptr;
    for (auto* c : h.display->transform()->parent()->gameObject->GetComponents<game::PayPadHolder>()) holder = c;
    ASSERT_NE(holder, nullptr);
    engine::ui::TextMesh* price = holder->tCost.Get();
    ASSERT_NE(price, nullptr);
    EXPECT_EQ(price->text, std::to_string(holder->cost));
    const MeasuringList drawn = Measure(*price);
    const float digit = font.MeasureText("0", drawn.lineSize).y * 0.63f;  // a digit's height in the font's line
    EXPECT_GE(digit, 3 * 12.0f) << "digits " << digit << " px";
    EXPECT_EQ(drawn.plateColor.a, 1.0f);
    EXPECT_GE(Contrast(price->color.ToVec4(), drawn.plateColor), 4.5f);
    for (auto* mesh : h.display->GetComponentsInChildren<engine::ui::TextMesh>()) {
      if (mesh == price) continue;
      auto* element = mesh->gameObject->GetComponent<fennick::I18nElement>();
      ASSERT_NE(element, nullptr) << mesh->text;
      EXPECT_TRUE(element->usingRichText);
      EXPECT_NE(element->key(), mesh->text) << "the caption shows its translation, not its key";
      EXPECT_GE(Contrast(mesh->color.ToVec4(), Measure(*mesh).plateColor), 4.5f);
    }
  }
  EXPECT_EQ(logs.Count(engine::LogLevel::Error, ""), 0);
}

}  // namespace

namespace {

// Whether the disc of radius r swept along a-b (on the floor) touches the box's footprint.
bool SweptDiscTouches(Vector3 a, Vector3 b, float r, const engine::Bounds& box) {
  for (int i = 0; i <= 100; ++i) {
    const Vector3 p = glm::mix(a, b, i / 100.0f);
    const float dx = std::max(std::abs(p.x - box.center.x) - box.extents.x, 0.0f);
    const float dz = std::max(std::abs(p.z - box.center.z) - box.extents.z, 0.0f);
    if (dx * dx + dz * dz < r * r) return true;
  }
  return false;
}

// The first level's coins, the first pump's pad and tool and the first machine's pad and socket: the
// straight way to each, from the spawn point or from the step before, crosses no other pad.
TEST(FirstGoals, TheWayToEachCrossesNoOtherPad) {
  testkit::BuildFlags flags;
  game::GameSession session(game::SessionOptions{.seed = 5});
  ASSERT_TRUE(session.Start());
  session.Step();
  std::vector<std::pair<std::string, engine::Bounds>> pads;
  game::Pump* force = nullptr;
  game::Ovitron* machine = nullptr;
  for (engine::GameObject* root : session.World().RootObjects()) {
    for (game::PayPadHolder* h : root->GetComponentsInChildren<game::PayPadHolder>(true))
      pads.emplace_back(h->gameObject->name, h->GetComponent<engine::BoxCollider>()->bounds());
    for (game::Pump* p : root->GetComponentsInChildren<game::Pump>(true))
      if (p->gameObject->name == "PumpForce") force = p;
    for (game::Ovitron* o : root->GetComponentsInChildren<game::Ovitron>(true))
      if (o->gameObject->name == "OvitronV1") machine = o;
  }
  ASSERT_TRUE(force && machine);
  auto padCentre = [](engine::Component* h) {
    Vector3 c = h->GetComponent<engine::BoxCollider>()->bounds().center;
    return Vector3(c.x, 0, c.z);
  };
  const float reach = 0.35f;  // the scientist's capsule
  struct Way {
    std::string to;
    Vector3 from, at;
    std::vector<std::string> own;  // pads the way may end on
  };
  const Vector3 spawn(0);
  const Vector3 tool = force->pumpToolTarget->position() * Vector3(1, 0, 1);
  const Vector3 socket = machine->ovitronConnectors.front()->transform->position() * Vector3(1, 0, 1);
  std::vector<Way> ways = {
      {"the first pump's pad", spawn, padCentre(force), {"PumpForce"}},
      {"the first machine's pad", spawn, padCentre(machine), {"OvitronV1"}},
      {"the first pump's tool", padCentre(force), tool, {"PumpForce"}},
      {"the first machine's socket", tool, socket, {"OvitronV1"}},
  };
  int coins = 0;
  for (engine::GameObject* root : session.World().RootObjects())
    for (game::Money* m : root->GetComponentsInChildren<game::Money>())
      ways.push_back({"coin " + std::to_string(++coins), spawn, m->transform->position() * Vector3(1, 0, 1), {}});
  EXPECT_EQ(coins, 10);
  for (const Way& w : ways)
    for (const auto& [name, box] : pads) {
      if (std::find(w.own.begin(), w.own.end(), name) != w.own.end()) continue;
      EXPECT_FALSE(SweptDiscTouches(w.from, w.at, reach, box)) << "the way to " << w.to << " crosses the pad of " << name;
    }
  session.Quit();
}

// Every station, once bought, stands clear of every pad by more than the scientist's radius: buying one
// while standing anywhere on a pad never puts him inside it.
TEST(FirstGoals, NoStationStandsOnAPad) {
  testkit::BuildFlags flags;
  game::GameSession session(game::SessionOptions{.seed = 5});
  ASSERT_TRUE(session.Start());
  session.Step();
  std::vector<std::pair<std::string, engine::Bounds>> pads, stations;
  for (engine::GameObject* root : session.World().RootObjects())
    for (game::PayPadHolder* h : root->GetComponentsInChildren<game::PayPadHolder>(true)) {
      pads.emplace_back(h->gameObject->name, h->GetComponent<engine::BoxCollider>()->bounds());
      std::vector<engine::Ref<engine::GameObject>> elements;
      if (auto* p = dynamic_cast<game::Pump*>(h)) elements = p->elements;
      if (auto* o = dynamic_cast<game::Ovitron*>(h)) elements = o->elements;
      for (const auto& e : elements)
        for (auto* solid : e->GetComponentsInChildren<engine::BoxCollider>(true))
          if (!solid->isTrigger) stations.emplace_back(h->gameObject->name, solid->bounds());
    }
  ASSERT_EQ(stations.size(), 14u);
  for (const auto& [name, station] : stations)
    for (const auto& [padName, pad] : pads) {
      const float gapX = std::abs(station.center.x - pad.center.x) - station.extents.x - pad.extents.x;
      const float gapZ = std::abs(station.center.z - pad.center.z) - station.extents.z - pad.extents.z;
      EXPECT_GT(std::max(gapX, gapZ), 0.35f) << name << " and the pad of " << padName;
    }
  session.Quit();
}

}  // namespace
