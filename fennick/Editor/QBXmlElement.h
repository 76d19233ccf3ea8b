#pragma once
// An element of the manifest as the manifest editor finds, creates or deletes it: its parent's path, its
// name and the attributes that identify it.
#include <string>
#include <vector>

#include "fennick/Editor/QBXmlAttribute.h"

namespace fennick {

struct QBXmlElement {
  std::string rootPath;  // XPath of the parent from the document's root element; "" for the root element
  std::string elementName;
  std::vector<QBXmlAttribute> attributes;
};

}  // namespace fennick
