#pragma once
// One attribute of a manifest element as the manifest editor writes or matches it.
#include <string>

#include "fennick/Editor/QBAttributeType.h"

namespace fennick {

struct QBXmlAttribute {
  std::string name;  // local name, without prefix
  QBAttributeType qbAttributeType = QBAttributeType::None;
  std::string qbAttributeTypeName;  // "" when built from a type value; a type name otherwise (type left None)
  std::string value;

  QBXmlAttribute() = default;
  QBXmlAttribute(std::string name, QBAttributeType type, std::string value)
      : name(std::move(name)), qbAttributeType(type), value(std::move(value)) {}
  QBXmlAttribute(std::string name, std::string typeName, std::string value)
      : name(std::move(name)), qbAttributeTypeName(std::move(typeName)), value(std::move(value)) {}
};

}  // namespace fennick
