#pragma once
// The values of the top-level scalar fields of an object or record, by field name, as the conditions of the
// show attributes read them (bools, integers and enums, unsigned, floats, texts). Lists and records are
// skipped. Made by visiting the holder: `QbFieldValues values; config.VisitFields(values);`.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "engine/FieldVisitor.h"

namespace fennick {

class QbFieldValues final : public engine::FieldVisitor {
 public:
  // The field as a bool; nullopt when there is no bool field of that name.
  std::optional<bool> Bool(std::string_view name) const;
  // The field as an integer (int, unsigned or enum fields); nullopt otherwise.
  std::optional<long long> Integer(std::string_view name) const;
  bool Has(std::string_view name) const { return values.find(name) != values.end(); }

  void Field(std::string_view name, bool& v) override { Put(name, v); }
  void Field(std::string_view name, int& v) override { Put(name, static_cast<long long>(v)); }
  void Field(std::string_view name, unsigned& v) override { Put(name, static_cast<long long>(v)); }
  void Field(std::string_view name, float& v) override { Put(name, static_cast<double>(v)); }
  void Field(std::string_view name, double& v) override { Put(name, v); }
  void Field(std::string_view name, std::string& v) override { Put(name, v); }
  void Field(std::string_view, engine::Vector2&) override {}
  void Field(std::string_view, engine::Vector3&) override {}
  void Field(std::string_view, engine::Quaternion&) override {}
  void Field(std::string_view, engine::Color&) override {}
  void Link(std::string_view, engine::LinkSlot&) override {}
  void Asset(std::string_view, engine::AssetSlot&) override {}
  bool BeginList(std::string_view, size_t&) override { return false; }
  void BeginElement(size_t) override {}
  void EndElement() override {}
  void EndList() override {}
  bool BeginRecord(std::string_view) override { return false; }
  void EndRecord() override {}
  bool IsReading() const override { return false; }
  using engine::FieldVisitor::Field;

 private:
  using Value = std::variant<bool, long long, double, std::string>;
  void Put(std::string_view name, Value v) { values.insert_or_assign(std::string(name), std::move(v)); }
  std::map<std::string, Value, std::less<>> values;
};

}  // namespace fennick
