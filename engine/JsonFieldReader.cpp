/*
 * Fills C++ fields from JSON values found by name. Reading calls fetch their value through Get,
 * which looks in the innermost list, element or record entered, and leave the field alone when
 * there is none. stack and names grow and shrink together: the first tells Get where to look, the
 * second lets Place spell the path for log lines. A Begin call that returned true therefore needs
 * its matching End. The lister's Add, at the end, collects names and kinds instead of values.
 */
#include "engine/JsonFieldReader.h"

#include "engine/Debug.h"
#include "engine/JsonRange.h"

namespace engine {

// Keeps a pointer to fields, not a copy, so the JSON must outlive the reading or be replaced
// through Reset.
JsonFieldReader::JsonFieldReader(const nlohmann::json& fields, std::string fileContext, RefResolver refResolver)
    : root(&fields), context(std::move(fileContext)), resolver(std::move(refResolver)) {}

void JsonFieldReader::Reset(const nlohmann::json& fields, std::string_view newContext) {
  root = &fields;
  stack.clear();
  names.clear();
  context.assign(newContext);
}

const nlohmann::json* JsonFieldReader::Get(std::string_view name) const {
  const nlohmann::json* top = Top();
  // Top is null inside an element whose index lies past the end of its list; whatever is read
  // there counts as missing.
  if (!top) return nullptr;
  // An empty name means the current value itself. That is how plain elements are read: in [5, 7],
  // after BeginElement(1), it yields 7.
  if (name.empty()) return top;
  if (!top->is_object()) return nullptr;
  // A component's few fields: a walk comparing lengths first beats the tree's full comparisons.
  if (top->size() <= 8) {
    for (auto it = top->begin(); it != top->end(); ++it)
      if (it.key().size() == name.size() && it.key() == name) return &*it;
    return nullptr;
  }
  auto it = top->find(name);
  return it == top->end() ? nullptr : &*it;
}

// "waves[0].hp": list elements and records read as list elements carry no name of their own.
std::string JsonFieldReader::Place(std::string_view name) const {
  std::string p;
  auto add = [&p](std::string_view part) {
    if (part.empty()) return;
    if (!p.empty() && part.front() != '[') p += '.';
    p += part;
  };
  for (const std::string& n : names) add(n);
  add(name);
  return p;
}

void JsonFieldReader::Bad(std::string_view name, const char* expected) const {
  Debug::LogError(context + ": field '" + Place(name) + "' should be " + expected + "; keeping its default");
}

// Integers are taken too, with nonzero as true. A number written as 1.0 is not an integer to the
// library and is reported.
void JsonFieldReader::Field(std::string_view name, bool& v) {
  const auto* j = Get(name);
  if (!j) return;
  if (j->is_boolean())
    v = j->get<bool>();
  else if (j->is_number_integer())
    v = j->get<int64_t>() != 0;
  else
    Bad(name, "a bool");
}

void JsonFieldReader::OutOfRange(std::string_view name, const nlohmann::json& j, const char* type) const {
  Debug::LogError(context + ": field '" + Place(name) + "' = " + j.dump() + " is outside the " + type +
                  " range; keeping its default");
}

// The range is tested before converting, since get<int> does not check it: 3000000000 is logged
// and v stays, while 2.9 gives 2 and true gives 1.
void JsonFieldReader::Field(std::string_view name, int& v) {
  const auto* j = Get(name);
  if (!j) return;
  if (j->is_boolean())
    v = j->get<bool>() ? 1 : 0;
  else if (!j->is_number())
    Bad(name, "an integer");
  else if (!JsonRange::Number<int>(*j))
    OutOfRange(name, *j, "int");
  else
    v = j->get<int>();  // a fraction is cut toward zero
}

void JsonFieldReader::Field(std::string_view name, unsigned& v) {
  const auto* j = Get(name);
  if (!j) return;
  // A non-negative integer may be stored as signed when the JSON was built in code, hence the sign
  // test. Fractions are refused here, 2.0 included, unlike for int.
  if (!j->is_number_integer() || (!j->is_number_unsigned() && j->get<int64_t>() < 0))
    Bad(name, "a non-negative integer");
  else if (!JsonRange::Number<unsigned>(*j))
    OutOfRange(name, *j, "unsigned");
  else
    v = j->get<unsigned>();
}

void JsonFieldReader::Field(std::string_view name, float& v) {
  // Starts from v, so a missing or bad field brings the same value back: float to double and back
  // loses nothing.
  double d = v;
  Field(name, d);
  v = static_cast<float>(d);
}

void JsonFieldReader::Field(std::string_view name, double& v) {
  const auto* j = Get(name);
  if (!j) return;
  if (j->is_number())
    v = j->get<double>();
  else
    Bad(name, "a number");
}

void JsonFieldReader::Field(std::string_view name, std::string& v) {
  const auto* j = Get(name);
  if (!j) return;
  // Null empties the string, while a missing field keeps it.
  if (j->is_string())
    v = j->get<std::string>();
  else if (j->is_null())
    v.clear();
  else
    Bad(name, "a string");
}

namespace {
// Fills out as it goes, so after a false return out may be partly written and n may be set.
// Callers read into a local array and touch the field only on true. out must have room for maxN
// floats.
bool ReadFloats(const nlohmann::json& j, float* out, size_t minN, size_t maxN, size_t& n) {
  if (!j.is_array() || j.size() < minN || j.size() > maxN) return false;
  n = j.size();
  for (size_t i = 0; i < n; ++i) {
    if (!j[i].is_number()) return false;
    out[i] = j[i].get<float>();
  }
  return true;
}
}  // namespace

void JsonFieldReader::Field(std::string_view name, Vector2& v) {
  const auto* j = Get(name);
  if (!j) return;
  float f[2];
  size_t n;
  if (ReadFloats(*j, f, 2, 2, n))
    v = {f[0], f[1]};
  else
    Bad(name, "[x, y]");
}

void JsonFieldReader::Field(std::string_view name, Vector3& v) {
  const auto* j = Get(name);
  if (!j) return;
  float f[3];
  size_t n;
  if (ReadFloats(*j, f, 3, 3, n))
    v = {f[0], f[1], f[2]};
  else
    Bad(name, "[x, y, z]");
}

void JsonFieldReader::Field(std::string_view name, Quaternion& v) {
  const auto* j = Get(name);
  if (!j) return;
  float f[4];
  size_t n;
  if (!ReadFloats(*j, f, 3, 4, n)) {
    Bad(name, "Euler degrees [x, y, z] or a quaternion [x, y, z, w]");
    return;
  }
  // Three numbers are Euler degrees, four a quaternion. The JSON puts w last but the constructor
  // takes it first. Normalizing makes a unit rotation of scaled input: [0, 0, 0, 2] becomes [0, 0,
  // 0, 1].
  v = n == 3 ? math::Euler(f[0], f[1], f[2]) : glm::normalize(Quaternion(f[3], f[0], f[1], f[2]));
}

void JsonFieldReader::Field(std::string_view name, Color& v) {
  const auto* j = Get(name);
  if (!j) return;
  if (j->is_string()) {
    if (std::optional<Color> c = Color::FromHtml(j->get_ref<const std::string&>())) {
      v = *c;
      return;
    }
    Bad(name, "a colour \"#RRGGBB[AA]\"");
    return;
  }
  float f[4];
  size_t n;
  // Without a fourth number alpha is 1, so [1, 0, 0] is opaque red.
  if (ReadFloats(*j, f, 3, 4, n))
    v = {f[0], f[1], f[2], n == 4 ? f[3] : 1.0f};
  else
    Bad(name, "a colour [r, g, b, a]");
}

// A missing field or a value of the wrong form keeps the old link. Null clears it, and so does an
// id that does not resolve or an object that the slot does not accept.
void JsonFieldReader::Link(std::string_view name, LinkSlot& slot) {
  const auto* j = Get(name);
  if (!j) return;
  if (j->is_null()) {
    slot.object = nullptr;
    return;
  }
  // A value that is not an object yields end() too, so the one test below covers both cases.
  auto ref = j->is_object() ? j->find("ref") : j->end();
  if (ref == j->end() || !ref->is_string()) {
    Bad(name, "{\"ref\": \"id\"} or null");
    return;
  }
  const std::string& id = ref->get_ref<const std::string&>();
  Object* target = resolver ? resolver(id) : nullptr;
  if (!target) {
    Debug::LogError(context + ": field '" + Place(name) + "' names '" + id + "', which is not in this file");
    slot.object = nullptr;
    return;
  }
  // accept may answer with a different object than the one named, so its result is stored, not
  // target.
  Object* fitted = slot.accept ? slot.accept(target) : target;
  if (!fitted)
    Debug::LogError(context + ": field '" + Place(name) + "' names '" + id + "', which is not of the field's type");
  slot.object = fitted;
}

// Takes a path as a plain string or as an object with the single key "asset" or "template". Null
// clears both path and asset.
void JsonFieldReader::Asset(std::string_view name, AssetSlot& slot) {
  const auto* j = Get(name);
  if (!j) return;
  if (j->is_null()) {
    slot.path.clear();
    slot.asset = nullptr;
    return;
  }
  std::string p;
  if (j->is_string())
    p = j->get<std::string>();
  else if (j->is_object() && j->size() == 1 && j->begin()->is_string() &&
           (j->contains("asset") || j->contains("template")))
    p = j->begin()->get<std::string>();
  else {
    Bad(name, "a resource path");
    return;
  }
  // The path is stored before loading and stays when loading fails, so the slot still tells what
  // was asked for.
  slot.path = p;
  slot.asset = slot.load ? slot.load(p) : nullptr;
  if (!slot.asset)
    Debug::LogError(context + ": field '" + Place(name) + "' names the " + slot.kind + " '" + p + "', which was not found");
}

// On false nothing was entered and size is untouched, so EndList must be called only after true.
bool JsonFieldReader::BeginList(std::string_view name, size_t& size) {
  const auto* j = Get(name);
  if (!j) return false;
  if (!j->is_array()) {
    Bad(name, "a list");
    return false;
  }
  size = j->size();
  stack.push_back(j);
  names.push_back(std::string(name));
  return true;
}

void JsonFieldReader::BeginElement(size_t index) {
  const nlohmann::json* list = Top();
  // An index past the end pushes null instead of nothing, which keeps the stack level for
  // EndElement.
  stack.push_back(list && index < list->size() ? &(*list)[index] : nullptr);
  names.push_back("[" + std::to_string(index) + "]");
}
void JsonFieldReader::EndElement() {
  stack.pop_back();
  names.pop_back();
}
void JsonFieldReader::EndList() {
  stack.pop_back();
  names.pop_back();
}

bool JsonFieldReader::BeginRecord(std::string_view name) {
  const auto* j = Get(name);
  if (!j) return false;
  if (!j->is_object()) {
    Bad(name, "an object");
    return false;
  }
  stack.push_back(j);
  // A record read as a list element has an empty name: Get answers with the element itself, and
  // the empty entry, which Place skips, keeps names in step with stack.
  names.push_back(std::string(name));
  return true;
}
void JsonFieldReader::EndRecord() {
  stack.pop_back();
  names.pop_back();
}

void FieldLister::Add(std::string_view name, const char* kind) {
  // Unnamed values inside a list get no entry of their own; the list's entry stands for them.
  if (skipElements && name.empty()) return;
  std::string full;
  // A field hp inside the record stats is listed as "stats.hp".
  for (const std::string& p : prefix) full += p + ".";
  entries.push_back({full + std::string(name), kind});
}

}  // namespace engine
