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
  QBXmlAttribute(std::string localName, QBAttributeType type, std::string text)
      : name(std::move(localName)), qbAttributeType(type), value(std::move(text)) {}
  QBXmlAttribute(std::string localName, std::string typeName, std::string text)
      : name(std::move(localName)), qbAttributeTypeName(std::move(typeName)), value(std::move(text)) {}
};

}  // namespace fennick
