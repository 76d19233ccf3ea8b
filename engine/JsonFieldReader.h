#pragma once
// Reads fields from a JSON object into a FieldVisitor walk. Missing fields keep their values; a value of
// the wrong kind, or a number outside the field's range, is logged with its place and skipped.
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/FieldVisitor.h"

namespace engine {

class JsonFieldReader final : public FieldVisitor {
 public:
  // Resolves {"ref": id} to an object; may be empty when the file has no objects (data assets).
  using RefResolver = std::function<Object*(const std::string& id)>;

  JsonFieldReader(const nlohmann::json& fields, std::string context, RefResolver resolver);
  // Reads another object with the same resolver, reusing the reader's buffers (many components in a row).
  void Reset(const nlohmann::json& fields, std::string_view context);

  void Field(std::string_view name, bool& v) override;
  void Field(std::string_view name, int& v) override;
  void Field(std::string_view name, unsigned& v) override;
  void Field(std::string_view name, float& v) override;
  void Field(std::string_view name, double& v) override;
  void Field(std::string_view name, std::string& v) override;
  void Field(std::string_view name, Vector2& v) override;
  void Field(std::string_view name, Vector3& v) override;
  void Field(std::string_view name, Quaternion& v) override;
  void Field(std::string_view name, Color& v) override;
  void Link(std::string_view name, LinkSlot& slot) override;
  void Asset(std::string_view name, AssetSlot& slot) override;
  bool BeginList(std::string_view name, size_t& size) override;
  void BeginElement(size_t index) override;
  void EndElement() override;
  void EndList() override;
  bool BeginRecord(std::string_view name) override;
  void EndRecord() override;
  bool IsReading() const override { return true; }

  using FieldVisitor::Field;

 private:
  const nlohmann::json* Get(std::string_view name) const;
  void Bad(std::string_view name, const char* expected) const;
  void OutOfRange(std::string_view name, const nlohmann::json& j, const char* type) const;
  std::string Place(std::string_view name) const;

  const nlohmann::json* Top() const { return stack.empty() ? root : stack.back(); }

  const nlohmann::json* root;
  std::vector<const nlohmann::json*> stack;  // lists, elements and records entered below root
  std::vector<std::string> names;
  std::string context;
  RefResolver resolver;
};

// Lists every field's name and kind (tools).
class FieldLister final : public FieldVisitor {
 public:
  struct Entry {
    std::string name;
    std::string kind;
  };
  std::vector<Entry> entries;

  void Field(std::string_view name, bool&) override { Add(name, "bool"); }
  void Field(std::string_view name, int&) override { Add(name, "int"); }
  void Field(std::string_view name, unsigned&) override { Add(name, "uint"); }
  void Field(std::string_view name, float&) override { Add(name, "float"); }
  void Field(std::string_view name, double&) override { Add(name, "double"); }
  void Field(std::string_view name, std::string&) override { Add(name, "string"); }
  void Field(std::string_view name, Vector2&) override { Add(name, "vector2"); }
  void Field(std::string_view name, Vector3&) override { Add(name, "vector3"); }
  void Field(std::string_view name, Quaternion&) override { Add(name, "rotation"); }
  void Field(std::string_view name, Color&) override { Add(name, "color"); }
  void Link(std::string_view name, LinkSlot&) override { Add(name, "object"); }
  void Asset(std::string_view name, AssetSlot& s) override { Add(name, s.kind); }
  bool BeginList(std::string_view name, size_t&) override {
    Add(name, "list");
    prefix.push_back(std::string(name) + "[]");
    return true;
  }
  void BeginElement(size_t) override { skipElements = true; }
  void EndElement() override {}
  void EndList() override {
    prefix.pop_back();
    skipElements = false;
  }
  bool BeginRecord(std::string_view name) override {
    Add(name, "record");
    prefix.push_back(std::string(name));
    return true;
  }
  void EndRecord() override { prefix.pop_back(); }
  bool IsReading() const override { return false; }
  using FieldVisitor::Field;

 private:
  void Add(std::string_view name, const char* kind);
  std::vector<std::string> prefix;
  bool skipElements = false;
};

}  // namespace engine
