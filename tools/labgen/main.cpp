// labgen: writes the laboratory made of primitives: the stations (pumps and growth machines with their pads
// and signs), the laboratory's structure (stack zones, door, fight button, kiosks, respawn volumes), the
// room of every level map (floor, walls, partitions) with that map's coins, and the main scene's fields
// that follow the layout (the laboratory's pump list, the human view's framing).
//   labgen [--out DIR]
// DIR defaults to the project's assets/Resources.
//
// Layout: the spawn point is the world origin and the human view looks up the room (+z) from behind and
// above it. Stations stand in four rows across the room, cheapest first; every pad lies in front of its
// station (towards the spawn point) and the station's sign (what the pad buys and its price) stands where
// the station appears once bought, right behind the pad. At the spawn point the view shows every row, so a new player sees each
// pad, price and sign, and the way to the first pump and the first machine crosses no other pad. The kiosks,
// the stack zones, the fight button and the door are behind the spawn point, towards the front.
//
// Sections: [LAYOUT] numbers shared by the room and the stations, [SIGNS] pads' signs and labels,
// [STATIONS] pumps and machines, [STRUCTURE] the laboratory object, [MAPS] rooms and coins, [SCENE] the
// scene's fields.
#include <cmath>
#include <numbers>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/TemplateJson.h"

namespace fs = std::filesystem;

namespace {

using tooljson::Add;
using tooljson::Component;
using tooljson::J;
using tooljson::Node;
using tooljson::Shape;
using tooljson::V3;
using tooljson::Vec;
using tooljson::Write;

J Ref(const std::string& id) { return J{{"ref", id}}; }

J Box(V3 center, V3 size, bool trigger = false) {
  J f;
  if (trigger) f["isTrigger"] = true;
  if (center.x != 0 || center.y != 0 || center.z != 0) f["center"] = Vec(center);
  f["size"] = Vec(size);
  return Component("BoxCollider", f);
}

// A solid block drawn as a cube of the same size (walls, partitions, desks): the collider is the unit cube
// under the object's scale.
J Block(std::string_view name, std::string_view color, V3 position, V3 size, std::string_view material = "") {
  J o = Node(name, position, {}, size);
  J fields{{"mesh", "Cube"}};
  if (material.empty())
    fields["color"] = color;
  else
    fields["material"] = material;
  o["components"] = J::array({Component("MeshRenderer", fields), Box({}, {1, 1, 1})});
  return o;
}

// ------------------------------------------------------------------------------------------[LAYOUT]
// The room: floor x in [-kHalfWidth, kHalfWidth], z in [kFront, kBack]; walls on the sides and at the back,
// the front wall open at the door.
constexpr double kHalfWidth = 7.5;
constexpr double kFront = -13;
constexpr double kBack = 22.5;
constexpr double kWallHeight = 3;
constexpr double kWallThickness = 0.5;
constexpr double kDoorX = 3;          // centre of the door in the front wall
constexpr double kDoorWidth = 4.4;    // the door panel; the opening is as wide
constexpr double kPartitionZ = -7;    // partitions frame the front part (stack zones, fight button, door)
constexpr double kPartitionLength = 3.5;

// The human view: where it follows the scientist from and where it looks, relative to him; its vertical
// field of view (degrees) and the portrait window's height (pixels) it is laid out for.
constexpr V3 kViewFollowOffset{0, 19, -8};
constexpr V3 kViewLookAtOffset{0, 0, 5};
constexpr double kViewFieldOfView = 60;
constexpr double kViewHeight = 1170;

constexpr double kPadHalf = 0.8;         // pads are 1.6 m squares
constexpr double kPumpBehindPad = 1.8;   // pump centre behind its pad centre
constexpr double kMachineBehindPad = 2.1;

// -------------------------------------------------------------------------------------------[SIGNS]
constexpr const char* kSignPlate = "#1B2631";    // behind every sign's texts
constexpr const char* kPriceColor = "#FFFFFF";   // 15:1 on the plate
constexpr const char* kCaptionColor = "#FFD23F"; // 10:1 on the plate
constexpr double kSignHeight = 0.05;             // the sign's point above the floor, just behind its pad
constexpr double kSignBehindPad = 1.2;           // from the pad's centre
constexpr double kCaptionScale = 0.36;           // caption line height over price line height
constexpr double kPlatePadding = 0.08;           // plate margin around a text, in its line heights
constexpr double kPricePixels = 58;              // price line at the spawn point's view: digits of 37 px

// The view's up direction: a sign's caption sits above its price along it, at the same depth.
V3 ViewUp() {
  const double fy = kViewLookAtOffset.y - kViewFollowOffset.y, fz = kViewLookAtOffset.z - kViewFollowOffset.z;
  const double n = std::sqrt(fy * fy + fz * fz);
  return {0, fz / n, -fy / n};
}

// A 3D text line with a plate: line height in metres, anchor as TextAnchor (1 upper centre, 4 middle
// centre, 7 lower centre).
J TextLine(std::string_view name, std::string_view text, double line, std::string_view color, int anchor,
           V3 position, bool translated) {
  J o = Node(name, position);
  J fields{{"text", text},        {"fontSize", 10},         {"characterSize", line},
           {"color", color},      {"anchor", anchor},       {"background", kSignPlate},
           {"backgroundPadding", kPlatePadding}};
  o["components"] = J::array({Component("TextMesh", fields)});
  if (translated) o["components"].push_back(Component("I18nElement", nullptr));
  return o;
}

// Where a station stands: its column, its pad's z and its sign's price line height (metres).
struct Slot {
  double x, padZ, priceLine;
};

// A pad's sign at local position `at`: the caption (a text key) above the price (tCost, id priceId).
J Sign(V3 at, double priceLine, std::string_view captionKey, const std::string& priceId, int price) {
  J sign = Node("Sign", at);
  J caption = TextLine("Caption", captionKey, priceLine * kCaptionScale, kCaptionColor, 7, {}, true);
  J value = TextLine("Price", std::to_string(price), priceLine, kPriceColor, 7, {}, false);
  value["id"] = priceId;
  // The price stands on the sign's point; the caption's plate begins where the price's ends.
  const V3 up = ViewUp();
  const double rise = priceLine * (1 + kPlatePadding) + priceLine * kCaptionScale * kPlatePadding;
  caption["position"] = Vec({0, up.y * rise, up.z * rise});
  Add(sign, std::move(caption));
  Add(sign, std::move(value));
  return sign;
}

// A kiosk's or button's name, translated, floating above it.
J NameLabel(std::string_view key, V3 position, double line) {
  return TextLine("Label", key, line, kCaptionColor, 4, position, true);
}

// ----------------------------------------------------------------------------------------[STATIONS]
enum class Family { Plain, Electric, Tesla };

struct PumpSpec {
  std::string id;      // local id ("pumpForce"), also the prefix of its parts' ids
  std::string name;    // the station's name ("PumpForce")
  std::string caption; // the text key of its sign
  Family family;
  int faculty;         // FacultyType number (0 Placebo)
  int dna;             // DnaType number (0 Placebo)
  int cost;
  int fluidSpeed;
  std::string color;   // ingredient colour: tank, hose, fluid, pad
};

struct MachineSpec {
  std::string id, name, caption;
  int version;
  int cost;
  int sockets;
};


constexpr const char* kSteel = "#5D6D7E";
constexpr const char* kCapGrey = "#D5D8DC";
constexpr const char* kMachinePad = "#7F8C9D";

// The holder's pad, behindPad metres in front of it: its trigger volume (a component of the holder) and its
// display (buyCanvas: the plate on the floor and the sign behind it).
J PadTrigger(double behindPad) { return Box({0, 0.5, -behindPad}, {2 * kPadHalf, 1, 2 * kPadHalf}, true); }
J PadDisplay(const std::string& id, double behindPad, const std::string& plate, const Slot& s, std::string_view caption,
             int cost) {
  J display = Node("PadDisplay", {0, 0, -behindPad});
  display["id"] = id + "_display";
  Add(display, Shape("Plate", "Cube", plate, {0, 0.02, 0}, {2 * kPadHalf, 0.04, 2 * kPadHalf}));
  Add(display, Sign({0, kSignHeight, kSignBehindPad}, s.priceLine, caption, id + "_price", cost));
  return display;
}

J PumpTemplate(const PumpSpec& p, const Slot& s) {
  const std::string& id = p.id;
  J root = Node(p.name, {s.x, 0, s.padZ + kPumpBehindPad});
  root["id"] = id;
  J fields{{"pumpToolTarget", Ref(id + "_home")},
           {"pumpTool", Ref(id + "_tool")},
           {"isElectric", p.family == Family::Electric},
           {"isTesla", p.family == Family::Tesla},
           {"hoseRope", Ref(id + "_hose")},
           {"cost", p.cost},
           {"tCost", Ref(id + "_price")},
           {"buyCanvas", Ref(id + "_display")},
           {"elements", J::array({Ref(id + "_elements")})},
           {"facultyType", p.faculty},
           {"dnaType", p.dna},
           {"fluidSpeed", p.fluidSpeed}};
  root["components"] = J::array({PadTrigger(kPumpBehindPad), Component("Pump", fields)});
  if (p.family != Family::Plain) root["components"].push_back(Component("ElectricityPump", J{{"pumpTool", Ref(id + "_tool")}}));

  Add(root, PadDisplay(id, kPumpBehindPad, p.color, s, p.caption, p.cost));

  J elements = Node("Elements");
  elements["id"] = id + "_elements";
  elements["components"] = J::array({Box({0, 1.05, 0}, {1.2, 2.1, 1.2})});
  Add(elements, Shape("Base", "Cylinder", kSteel, {0, 0.15, 0}, {1.2, 0.15, 1.2}));
  Add(elements, Shape("Tank", "Cylinder", p.color, {0, 1.1, 0}, {0.9, 0.8, 0.9}));
  Add(elements, Shape("Cap", "Sphere", kCapGrey, {0, 1.95, 0}, {0.7, 0.35, 0.7}));
  if (p.family == Family::Electric) Add(elements, Shape("Coil", "Cylinder", "#F4D03F", {0, 2.2, 0}, {0.25, 0.25, 0.25}));
  if (p.family == Family::Tesla) {
    Add(elements, Shape("Mast", "Cylinder", "#B0B8C1", {0, 2.35, 0}, {0.12, 0.35, 0.12}));
    Add(elements, Shape("Coil", "Sphere", "#B388FF", {0, 2.75, 0}, {0.42, 0.42, 0.42}));
  }
  J outlet = Node("Outlet", {0.5, 0.9, -0.35});
  outlet["id"] = id + "_outlet";
  Add(elements, std::move(outlet));
  J home = Node("ToolSocket", {0.75, 1.0, -0.6});
  home["id"] = id + "_home";
  J tool = Node("PumpTool", {}, {-90, 0, 0});
  tool["id"] = id + "_tool";
  tool["tag"] = "PumpTool";
  tool["components"] = J::array({Component("SphereCollider", J{{"isTrigger", true}, {"radius", 0.35}}),
                                 Component("PumpTool", J{{"pump", Ref(id)},
                                                         {"ropeSolver", Ref(id + "_hose")},
                                                         {"fxFluid", Ref(id + "_fluid")}})});
  Add(tool, Shape("Nozzle", "Cylinder", "#34495E", {}, {0.18, 0.22, 0.18}));
  Add(tool, Shape("Tip", "Cylinder", p.color, {0, 0.25, 0}, {0.1, 0.06, 0.1}));
  J fluid = Shape("Fluid", "Sphere", p.color, {0, 0.35, 0}, {0.15, 0.15, 0.15});
  fluid["active"] = false;
  fluid["id"] = id + "_fluid";
  Add(tool, std::move(fluid));
  Add(home, std::move(tool));
  Add(elements, std::move(home));
  J hose = Node("Hose");
  hose["id"] = id + "_hose";
  hose["components"] = J::array({Component("Rope", J{{"startAnchor", Ref(id + "_outlet")},
                                                     {"endAnchor", Ref(id + "_tool")},
                                                     {"restLength", 1},
                                                     {"segmentCount", 14},
                                                     {"radius", 0.06},
                                                     {"color", p.color},
                                                     {"flowSpacing", 0.6}})});
  Add(elements, std::move(hose));
  Add(root, std::move(elements));
  return root;
}

J Screen(const std::string& prefix) {
  J screen = Node("Screen", {0, 0.75, 0.1});
  screen["id"] = prefix;
  struct Logo {
    const char* field;
    const char* name;
    const char* color;
  };
  const Logo logos[] = {{"forceFacultyTypeLogo", "ForceLogo", "#00BAFF"}, {"speedFacultyTypeLogo", "SpeedLogo", "#50C878"},
                        {"lifeFacultyTypeLogo", "LifeLogo", "#FF1200"},   {"moneyFacultyTypeLogo", "MoneyLogo", "#FFD23F"},
                        {"dinoDnaTypeLogo", "DinoLogo", "#FFBE7A"},       {"monsterDnaTypeLogo", "MonsterLogo", "#A56AFA"}};
  J fields{{"iFill", Ref(prefix + "_fill")}};
  for (const Logo& l : logos) fields[l.field] = Ref(prefix + "_" + l.field);
  screen["components"] = J::array({Component("OvitronScreen", fields)});
  J fill = Shape("Fill", "Cube", "#6F7381", {}, {0.45, 0.35, 0.04});
  fill["id"] = prefix + "_fill";
  Add(screen, std::move(fill));
  for (const Logo& l : logos) {
    J logo = Shape(l.name, "Cube", l.color, {0, 0, -0.03}, {0.25, 0.25, 0.05});
    logo["active"] = false;
    logo["id"] = prefix + "_" + l.field;
    Add(screen, std::move(logo));
  }
  return screen;
}

J MachineTemplate(const MachineSpec& m, const Slot& s) {
  const std::string& id = m.id;
  J root = Node(m.name, {s.x, 0, s.padZ + kMachineBehindPad});
  root["id"] = id;
  J sockets = J::array(), screens = J::array(), bubbles = J::array();
  for (int i = 0; i < m.sockets; ++i) {
    sockets.push_back(Ref(id + "_socket" + std::to_string(i)));
    screens.push_back(Ref(id + "_screen" + std::to_string(i)));
  }
  for (int i = 0; i < 3; ++i) bubbles.push_back(Ref(id + "_bubble" + std::to_string(i)));
  J fields{{"ovitronVersion", m.version},     {"fetusTarget", Ref(id + "_fetusTarget")},
           {"spawner", Ref(id + "_spawner")}, {"ovitronConnectors", sockets},
           {"ovitronScreens", screens},       {"fxsBubble", bubbles},
           {"cost", m.cost},                  {"tCost", Ref(id + "_price")},
           {"buyCanvas", Ref(id + "_display")}, {"elements", J::array({Ref(id + "_elements")})}};
  root["components"] = J::array({PadTrigger(kMachineBehindPad), Component("Ovitron", fields)});
  Add(root, PadDisplay(id, kMachineBehindPad, kMachinePad, s, m.caption, m.cost));

  J machine = Node("Machine");
  machine["id"] = id + "_elements";
  machine["components"] = J::array({Box({0, 1.4, 0}, {1.8, 2.8, 1.8})});
  Add(machine, Shape("Base", "Cylinder", kSteel, {0, 0.25, 0}, {1.8, 0.25, 1.8}));
  Add(machine, Shape("Glass", "Cylinder", "#9FE3FF55", {0, 1.55, 0}, {1.3, 1.05, 1.3}));
  Add(machine, Shape("Lid", "Cylinder", kCapGrey, {0, 2.7, 0}, {1.4, 0.1, 1.4}));
  J target = Node("FetusTarget", {0, 1.5, 0});
  target["id"] = id + "_fetusTarget";
  Add(machine, std::move(target));
  // Creatures are born beside the machine, clear of its sockets and of the pads.
  J spawner = Node("Spawner", {1.45, 0, 0});
  spawner["id"] = id + "_spawner";
  Add(machine, std::move(spawner));
  const V3 bubbleAt[] = {{-0.3, 1.2, 0}, {0.25, 1.6, 0}, {0, 2.0, 0}};
  for (int i = 0; i < 3; ++i) {
    J bubble = Shape("Bubble" + std::to_string(i), "Sphere", "#DFF6FF", bubbleAt[i], {0.12, 0.12, 0.12});
    bubble["active"] = false;
    bubble["id"] = id + "_bubble" + std::to_string(i);
    Add(machine, std::move(bubble));
  }
  for (int i = 0; i < m.sockets; ++i) {
    const double x = m.sockets == 1 ? 0 : (i - (m.sockets - 1) / 2.0) * 1.2;
    J socket = Node("Socket" + std::to_string(i), {x, 1.0, -0.95});
    socket["id"] = id + "_socket" + std::to_string(i);
    socket["tag"] = "OvitronConnector";
    socket["components"] = J::array({Component("SphereCollider", J{{"isTrigger", true}, {"radius", 0.45}}),
                                     Component("OvitronConnector", J{{"ovitron", Ref(id)}})});
    Add(socket, Shape("Ring", "Cylinder", "#34495E", {}, {0.3, 0.08, 0.3}, {90, 0, 0}));
    Add(socket, Screen(id + "_screen" + std::to_string(i)));
    Add(machine, std::move(socket));
  }
  Add(root, std::move(machine));
  return root;
}

// The four rows, nearest first: the pads' z and the x of each station.
struct Row {
  double padZ;
  std::vector<double> xs;
};
const Row kRows[] = {
    {1.8, {-4.2, -1.4, 1.4, 4.2}},
    {7.0, {-4.5, -1.5, 1.5, 4.5}},
    {12.8, {-3.6, 0, 3.6}},
    {19.8, {-3.8, 0, 3.8}},
};

// The price line height (metres) that draws kPricePixels tall at the spawn point's view, from the depth
// of the sign's point: farther rows write larger, so every price reads alike.
double PriceLine(V3 at) {
  const V3 eye = kViewFollowOffset, look = kViewLookAtOffset;
  const double fx = look.x - eye.x, fy = look.y - eye.y, fz = look.z - eye.z;
  const double n = std::sqrt(fx * fx + fy * fy + fz * fz);
  const double depth = ((at.x - eye.x) * fx + (at.y - eye.y) * fy + (at.z - eye.z) * fz) / n;
  return kPricePixels * 2 * depth * std::tan(kViewFieldOfView / 2 * std::numbers::pi / 180) / kViewHeight;
}

// Pumps in the order of the scene's laboratory list; each with its row and column.
struct Placed {
  PumpSpec pump;
  int row, column;
};
std::vector<Placed> Pumps() {
  constexpr int kForce = 1, kSpeed = 2, kLife = 3, kMoney = 7, kDino = 2, kMonster = 4;
  using F = Family;
  return {
      {{"pumpForce", "PumpForce", "PAD_PUMP_FORCE", F::Plain, kForce, 0, 20, 5, "#00BAFF"}, 0, 1},
      {{"pumpSpeed", "PumpSpeed", "PAD_PUMP_SPEED", F::Plain, kSpeed, 0, 60, 5, "#50C878"}, 0, 0},
      {{"pumpLife", "PumpLife", "PAD_PUMP_LIFE", F::Plain, kLife, 0, 80, 5, "#FF1200"}, 0, 3},
      {{"pumpMoney", "PumpMoney", "PAD_PUMP_MONEY", F::Plain, kMoney, 0, 100, 5, "#FFD23F"}, 1, 0},
      {{"pumpDino", "PumpDino", "PAD_PUMP_DINO", F::Plain, 0, kDino, 150, 8, "#FFBE7A"}, 1, 2},
      {{"pumpMonster", "PumpMonster", "PAD_PUMP_MONSTER", F::Plain, 0, kMonster, 200, 10, "#A56AFA"}, 1, 3},
      {{"electricForce", "ElectricPumpForce", "PAD_ELECTRIC_PUMP_FORCE", F::Electric, kForce, 0, 250, 3, "#00BAFF"}, 2, 0},
      {{"electricSpeed", "ElectricPumpSpeed", "PAD_ELECTRIC_PUMP_SPEED", F::Electric, kSpeed, 0, 300, 3, "#50C878"}, 2, 1},
      {{"electricLife", "ElectricPumpLife", "PAD_ELECTRIC_PUMP_LIFE", F::Electric, kLife, 0, 350, 3, "#FF1200"}, 2, 2},
      {{"teslaForce", "TeslaPumpForce", "PAD_TESLA_PUMP_FORCE", F::Tesla, kForce, 0, 400, 2, "#00BAFF"}, 3, 0},
      {{"teslaSpeed", "TeslaPumpSpeed", "PAD_TESLA_PUMP_SPEED", F::Tesla, kSpeed, 0, 450, 2, "#50C878"}, 3, 1},
      {{"teslaLife", "TeslaPumpLife", "PAD_TESLA_PUMP_LIFE", F::Tesla, kLife, 0, 500, 2, "#FF1200"}, 3, 2},
  };
}

struct PlacedMachine {
  MachineSpec machine;
  int row, column;
};
std::vector<PlacedMachine> Machines() {
  return {
      {{"ovitronV1", "OvitronV1", "PAD_OVITRON_V1", 1, 40, 1}, 0, 2},
      {{"ovitronV2", "OvitronV2", "PAD_OVITRON_V2", 2, 120, 2}, 1, 1},
  };
}

Slot SlotOf(int row, int column) {
  const Row& r = kRows[row];
  const double x = r.xs[static_cast<size_t>(column)];
  return {x, r.padZ, PriceLine({x, kSignHeight, r.padZ + kSignBehindPad})};
}

J Stations() {
  J root = Node("Stations");
  for (const Placed& p : Pumps()) Add(root, PumpTemplate(p.pump, SlotOf(p.row, p.column)));
  for (const PlacedMachine& m : Machines()) Add(root, MachineTemplate(m.machine, SlotOf(m.row, m.column)));
  return J{{"root", root}};
}

// ---------------------------------------------------------------------------------------[STRUCTURE]
J Disc(std::string_view name, std::string_view color, double size) {
  return Shape(name, "Cylinder", color, {0, 0.02, 0}, {size, 0.02, size});
}

J StackZone(int level, int slots) {
  const std::string id = "stack" + std::to_string(level);
  J zone = Node("StackFightZone" + std::to_string(level), {-4, 0, -10});
  zone["id"] = id;
  J stacks = J::array();
  for (int i = 0; i < slots; ++i) stacks.push_back(Ref("slot" + std::to_string(level) + "_" + std::to_string(i)));
  zone["components"] = J::array(
      {Component("StackFightZone", J{{"prepareFightZone", Ref("prepareFightZone")}, {"stacks", stacks}})});
  for (int i = 0; i < slots; ++i) {
    J slot = Node("Slot" + std::to_string(i), {-2.5 + 1.55 * i, 0, 0});
    slot["id"] = "slot" + std::to_string(level) + "_" + std::to_string(i);
    Add(slot, Disc("Disc", "#3B8FD9", 1.2));
    Add(zone, std::move(slot));
  }
  return zone;
}

J Respawner(std::string_view name, V3 position, V3 size) {
  J o = Node(name, position);
  o["tag"] = "Respawner";
  o["components"] = J::array({Box({}, size, true)});
  return o;
}

J Structure() {
  const double depth = kBack - kFront, middle = (kBack + kFront) / 2;
  J root = Node("Laboratory");
  root["id"] = "laboratory";
  root["components"] = J::array(
      {Box({0, 1.5, middle}, {2 * kHalfWidth, 3, depth}, true),
       Component("Laboratory", J{{"fetusHumanPref", "Creatures/FetusHuman"},
                                 {"fetusDinoPref", "Creatures/FetusDino"},
                                 {"gate", Ref("gate")},
                                 {"worldButton", Ref("fightButton")},
                                 {"prepareFightZone", Ref("prepareFightZone")}})});

  J zones = Node("PrepareFightZone");
  zones["id"] = "prepareFightZone";
  zones["components"] = J::array({Component(
      "PrepareFightZone",
      J{{"stackFightZones", J::array({Ref("stack1"), Ref("stack2"), Ref("stack3")})}, {"tCreatureQuantity", Ref("stackCounter")}})});
  for (int level = 1; level <= 3; ++level) Add(zones, StackZone(level, level + 2));
  J counter = TextLine("StackCounter", "0/3", 0.8, "#FFFFFF", 4, {-4, 2.2, -11.2}, false);
  counter["id"] = "stackCounter";
  Add(zones, std::move(counter));
  Add(root, std::move(zones));

  J gate = Node("Gate", {kDoorX, 0, kFront});
  gate["id"] = "gate";
  gate["components"] = J::array({Box({0, 1.5, 0}, {kDoorWidth, 3, 4}, true), Component("Gate", J{{"door", Ref("gateDoor")}})});
  J door = Node("Door");
  door["id"] = "gateDoor";
  Add(door, Block("DoorPanel", "#8A9BB0", {0, 1.5, 0}, {kDoorWidth, 3, 0.3}));
  Add(gate, std::move(door));
  Add(root, std::move(gate));

  J button = Node("WorldFightButton", {5.2, 0, -9.8});
  button["id"] = "fightButton";
  button["components"] = J::array({Box({0, 1, 0}, {2, 2, 2}, true),
                                   Component("WorldFightButton", J{{"buttonTransform", Ref("fightButtonTop")}, {"isActive", false}})});
  Add(button, Shape("Base", "Cylinder", "#2B2B2B", {0, 0.05, 0}, {1.8, 0.05, 1.8}));
  J top = Node("Top", {0, -0.3, 0});
  top["id"] = "fightButtonTop";
  Add(top, Shape("Cap", "Cylinder", "#E03C31", {0, 0.4, 0}, {1.4, 0.1, 1.4}));
  Add(button, std::move(top));
  Add(button, NameLabel("FIGHT", {0, 1.4, 0}, 0.55));
  Add(root, std::move(button));

  // Kiosks: the player stands in front of the desk (towards the room's middle) inside the trigger volume.
  J computer = Node("Computeur", {-3.6, 0, -2.4});
  computer["id"] = "computeur";
  computer["components"] = J::array({Box({0, 1, 0}, {3, 2, 3}, true), Component("Computeur", nullptr)});
  Add(computer, Block("Desk", "#8A8F99", {-0.7, 0.4, 0}, {0.8, 0.8, 1.6}));
  Add(computer, Shape("Screen", "Cube", "#1E2A38", {-0.9, 1.2, 0}, {0.08, 0.7, 1.0}));
  Add(computer, Shape("Glow", "Cube", "#4FD1FF", {-0.85, 1.2, 0}, {0.02, 0.6, 0.9}));
  Add(computer, NameLabel("COMPUTER", {0.7, 2.3, 0}, 0.36));
  Add(root, std::move(computer));

  J assistant = Node("PnjAssistante", {3.6, 0, -2.4});
  assistant["id"] = "pnjAssistante";
  assistant["components"] = J::array({Box({0, 1, 0}, {3, 2, 3}, true), Component("PnjAssistante", J{{"level", 2}})});
  Add(assistant, Shape("Body", "Capsule", "#F2F2F2", {0.9, 0.9, 0}, {0.5, 0.45, 0.5}));
  Add(assistant, Shape("Head", "Sphere", "#F1C27D", {0.9, 1.6, 0}, {0.4, 0.4, 0.4}));
  Add(assistant, Block("Counter", "#6C5B7B", {0.3, 0.5, 0}, {0.6, 1.0, 1.6}));
  Add(assistant, NameLabel("ASSISTANT", {-0.7, 2.3, 0}, 0.36));
  Add(root, std::move(assistant));

  // Under every edge of the floor; only the door lets the scientist fall into one.
  const double sideLength = depth + 12;
  Add(root, Respawner("RespawnerLeft", {-kHalfWidth - 3, -3, middle}, {6, 4, sideLength}));
  Add(root, Respawner("RespawnerRight", {kHalfWidth + 3, -3, middle}, {6, 4, sideLength}));
  Add(root, Respawner("RespawnerFront", {0, -3, kFront - 3}, {2 * kHalfWidth + 12, 4, 6}));
  Add(root, Respawner("RespawnerBack", {0, -3, kBack + 3}, {2 * kHalfWidth + 12, 4, 6}));
  return J{{"root", root}};
}

// --------------------------------------------------------------------------------------------[MAPS]
std::vector<J> Room() {
  const double depth = kBack - kFront, middle = (kBack + kFront) / 2;
  const double t = kWallThickness, h = kWallHeight;
  std::vector<J> parts;
  // The Plane mesh is 10 m square; the floor's collider is a slab whose top is the floor.
  J floor = Node("Floor", {0, 0, middle}, {}, {2 * kHalfWidth / 10, 1, depth / 10});
  floor["components"] = J::array({Component("MeshRenderer", J{{"mesh", "Plane"}, {"material", "Materials/LabFloor"}}),
                                  Box({0, -0.5, 0}, {10, 1, 10})});
  parts.push_back(std::move(floor));
  const char* wall = "Materials/LabWall";
  parts.push_back(Block("WallBack", "", {0, h / 2, kBack + t / 2}, {2 * kHalfWidth + 2 * t, h, t}, wall));
  parts.push_back(Block("WallLeft", "", {-kHalfWidth - t / 2, h / 2, middle}, {t, h, depth + 2 * t}, wall));
  parts.push_back(Block("WallRight", "", {kHalfWidth + t / 2, h / 2, middle}, {t, h, depth + 2 * t}, wall));
  // The front wall, open at the door.
  const double doorLeft = kDoorX - kDoorWidth / 2, doorRight = kDoorX + kDoorWidth / 2;
  const double leftLength = doorLeft + kHalfWidth + t, rightLength = kHalfWidth + t - doorRight;
  parts.push_back(Block("WallFrontLeft", "", {-kHalfWidth - t + leftLength / 2, h / 2, kFront - t / 2}, {leftLength, h, t}, wall));
  parts.push_back(Block("WallFrontRight", "", {doorRight + rightLength / 2, h / 2, kFront - t / 2}, {rightLength, h, t}, wall));
  const double px = kHalfWidth - kPartitionLength / 2;
  parts.push_back(Block("PartitionLeft", "#E8A33D", {-px, 0.75, kPartitionZ}, {kPartitionLength, 1.5, 0.4}));
  parts.push_back(Block("PartitionRight", "#E8A33D", {px, 0.75, kPartitionZ}, {kPartitionLength, 1.5, 0.4}));
  return parts;
}

// The coins of each level map (x, z), 10 money each: 100 on the first map.
const std::vector<std::vector<V3>>& MapCoins() {
  static const std::vector<std::vector<V3>> coins = {
      {{-2, 0, -3}, {-1, 0, -3}, {0, 0, -3}, {1, 0, -3}, {2, 0, -3}, {-2, 0, -4.5}, {-1, 0, -4.5}, {0, 0, -4.5}, {1, 0, -4.5}, {2, 0, -4.5}},
      {{3, 0, -5}, {2.12, 0, -2.88}, {0, 0, -2}, {-2.12, 0, -2.88}, {-3, 0, -5}, {-2.12, 0, -7.12}, {-0.0, 0, -8}, {2.12, 0, -7.12}},
      {{-4, 0, -8}, {-2.4, 0, -8}, {-0.8, 0, -8}, {0.8, 0, -8}, {2.4, 0, -8}, {4, 0, -8}},
      {{-3, 0, -3}, {3, 0, -3}, {-3, 0, -9}, {3, 0, -9}, {0, 0, -6}},
      {{-1.5, 0, -10}, {0, 0, -10}, {1.5, 0, -10}, {0, 0, -11.5}},
  };
  return coins;
}

J Map(int index) {
  J root = Node("Map" + std::to_string(index));
  root["components"] = J::array({Component("Map", nullptr)});
  for (J& part : Room()) Add(root, std::move(part));
  J coins = Node("Coins");
  int n = 0;
  for (const V3& at : MapCoins()[static_cast<size_t>(index)]) {
    J coin = J::object();
    coin["template"] = "Pickups/Money";
    coin["name"] = "Money" + std::to_string(n++);
    coin["position"] = Vec(at);
    Add(coins, std::move(coin));
  }
  Add(root, std::move(coins));
  // The first map walks a new player through the first purchases; its steps stand on the pads above.
  if (index == 0) {
    J tutorial = J::object();
    tutorial["name"] = "Tutorial";
    tutorial["template"] = "Tutorial/TutorialMap0";
    Add(root, std::move(tutorial));
  }
  return J{{"root", root}};
}

// -------------------------------------------------------------------------------------------[SCENE]
// Sets the laboratory's pump list and the human view's framing in the scene, keeping everything else.
bool PatchScene(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  J scene = J::parse(in, nullptr, false);
  in.close();
  if (scene.is_discarded() || !scene.contains("roots")) {
    std::fprintf(stderr, "labgen: %s is not a scene\n", file.string().c_str());
    return false;
  }
  J pumps = J::array();
  for (const Placed& p : Pumps()) pumps.push_back(Ref("stations/" + p.pump.id));
  bool lab = false, view = false;
  double rigPitch = 0;  // the camera rig's own pitch, which its views inherit
  for (const J& root : scene["roots"])
    if (root.value("name", "") == "Cam" && root.contains("rotation")) rigPitch = root["rotation"][0].get<double>();
  auto visit = [&](auto& self, J& node) -> void {
    if (node.value("template", "") == "Laboratory/Structure" && node.contains("set")) {
      for (J& s : node["set"])
        if (s.value("type", "") == "Laboratory") {
          s["fields"]["pumps"] = pumps;
          lab = true;
        }
    }
    if (node.value("id", "") == "humanCam" && node.contains("components")) {
      for (J& c : node["components"])
        if (c.value("type", "") == "VirtualCamera") {
          c["fields"]["followOffset"] = Vec(kViewFollowOffset);
          c["fields"]["lookAtOffset"] = Vec(kViewLookAtOffset);
          view = true;
        }
    }
    // The tutorial view follows the current step and keeps its own rotation under the rig. At the first
    // step (the coins, Tutorial/TutorialMap0's StepCoins) it stands and looks as the human view does at
    // the spawn point, so a new player's first view shows the whole laboratory too.
    if (node.value("id", "") == "tutoCam" && node.contains("components")) {
      constexpr V3 kFirstStep{0, 0, -5};
      const double pitch = std::atan2(kViewFollowOffset.y - kViewLookAtOffset.y,
                                      kViewLookAtOffset.z - kViewFollowOffset.z) * 180.0 / 3.14159265358979323846;
      node["rotation"] = Vec({pitch - rigPitch, 0, 0});
      for (J& c : node["components"])
        if (c.value("type", "") == "VirtualCamera") {
          c["fields"]["followOffset"] =
              Vec({kViewFollowOffset.x - kFirstStep.x, kViewFollowOffset.y, kViewFollowOffset.z - kFirstStep.z});
          c["fields"].erase("lookAtOffset");
        }
    }
    if (node.contains("children"))
      for (J& child : node["children"]) self(self, child);
  };
  for (J& root : scene["roots"]) visit(visit, root);
  if (!lab || !view) {
    std::fprintf(stderr, "labgen: %s lacks the laboratory instance or the human view\n", file.string().c_str());
    return false;
  }
  std::ofstream(file, std::ios::binary) << scene.dump(2);
  std::printf("%s\n", file.string().c_str());
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const std::optional<fs::path> out = tooljson::OutputDir(argc, argv, "labgen");
  if (!out) return 2;
  Write(*out / "Laboratory" / "Stations.template.json", Stations());
  Write(*out / "Laboratory" / "Structure.template.json", Structure());
  for (int i = 0; i < static_cast<int>(MapCoins().size()); ++i)
    Write(*out / "Maps" / ("Map" + std::to_string(i) + ".template.json"), Map(i));
  return PatchScene(*out / "Scenes" / "Main.scene.json") ? 0 : 1;
}
