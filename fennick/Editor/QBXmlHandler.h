#pragma once
// Editor-time editing of an XML file under the data folder (the Android manifest) by element and attribute.
//
//   QBXmlHandler::UpdateDocument("/Plugins/Android/AndroidManifest.xml", [](pugi::xml_document&, pugi::xml_node root) {
//     QBXmlHandler::CreateElement(root, {"/manifest", "uses-permission",
//                                        {{"name", QBAttributeType::Android, "android.permission.INTERNET"}}});
//   });
//
// Elements are found under the parent that their rootPath selects: a direct child with that exact name whose
// attributes include every attribute of the element by local name and value (namespace prefixes and namespace
// declarations play no part in the match). Android and tools attributes are written "prefix:name" with the
// prefix that is bound to their namespace where the element sits; the namespace is declared on the document's
// root element when no prefix is bound to it.
#include <functional>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "fennick/Editor/QBXmlElement.h"

namespace fennick {

class QBXmlHandler {
 public:
  static constexpr std::string_view kAndroidNamespace = "http://schemas.android.com/apk/res/android";
  static constexpr std::string_view kToolsNamespace = "http://schemas.android.com/tools";

  using Updates = std::function<void(pugi::xml_document& document, pugi::xml_node root)>;

  // The folder that UpdateDocument's paths are appended to (default: the assets folder).
  static const std::string& DataFolder();
  static void SetDataFolder(std::string folder);

  // Loads the file at DataFolder() + filePath, runs updates (when set) with the document and its root
  // element, and saves the file back. A file that is missing or does not parse is logged and left as it is:
  // no update runs and nothing is written. False when nothing was saved.
  static bool UpdateDocument(const std::string& filePath, const Updates& updates);

  // Adds e under its parent unless a matching element exists: beside the parent's own children of that name
  // (before the first with insertBefore, else after the last), or as the parent's last child when it has
  // none. Returns the matching or new element; empty when e has no parent.
  static pugi::xml_node CreateElement(pugi::xml_node root, const QBXmlElement& e, bool insertBefore = false);
  // Writes newAttributes onto the element matching e; without a match and with createIfNotFound, creates e
  // with newAttributes in place of its own attributes. Returns the element written; empty when none.
  static pugi::xml_node UpdateElement(pugi::xml_node root, const QBXmlElement& e,
                                      const std::vector<QBXmlAttribute>& newAttributes, bool createIfNotFound = false,
                                      bool insertBefore = false);
  // Removes the element matching e from its parent; false when there is none.
  static bool DeleteNode(pugi::xml_node root, const QBXmlElement& e);
  // The first direct child of e's parent that matches e; empty when none.
  static pugi::xml_node GetExistingNode(pugi::xml_node root, const QBXmlElement& e);
  // e's parent: the document's root element for an empty rootPath, else the first element the path selects
  // (it must start with "/"); empty, logged, when there is none.
  static pugi::xml_node GetElementRoot(pugi::xml_node root, const QBXmlElement& e);

  static void SetAttributes(pugi::xml_node element, const std::vector<QBXmlAttribute>& attributes);
  // Writes one attribute by its type (see the header comment); an existing attribute of that name (in that
  // namespace) takes the new value.
  static void SetAttribute(pugi::xml_node element, const QBXmlAttribute& attribute);
};

}  // namespace fennick
