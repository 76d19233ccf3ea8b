/*
 * Edits an XML file through pugixml nodes. UpdateDocument loads the file, runs the callback and
 * saves, and the element methods are meant to be called inside that callback. Lookups go through
 * GetElementRoot for the parent and Matches for the child, and writes end in SetAttribute, which
 * chooses a plain or a namespaced form. Nodes are handles into the loaded document, so one kept
 * after UpdateDocument returns is no longer valid.
 */
#include "fennick/Editor/QBXmlHandler.h"

#include "engine/Debug.h"

namespace fennick {

namespace {

std::string& Folder() {
  static std::string folder = OVITRON_ASSETS_DIR;
  return folder;
}

// Cuts at the first colon: "android:name" gives "name", and a name without a colon is returned
// whole.
std::string_view LocalName(std::string_view qualified) {
  const size_t colon = qualified.find(':');
  return colon == std::string_view::npos ? qualified : qualified.substr(colon + 1);
}

// The root element of the document that node belongs to.
pugi::xml_node DocumentElement(pugi::xml_node node) {
  for (pugi::xml_node c : node.root().children())
    if (c.type() == pugi::node_element) return c;
  return {};
}

bool IsNamespaceDeclaration(std::string_view name) { return name == "xmlns" || name.starts_with("xmlns:"); }

// The prefix is ignored, so android:name and tools:name with the same value both satisfy a search
// for name. Declarations are skipped, or xmlns:tools would pass for an attribute called tools.
bool HasAttribute(pugi::xml_node element, std::string_view localName, std::string_view value) {
  for (pugi::xml_attribute a : element.attributes()) {
    const std::string_view name = a.name();
    if (!IsNamespaceDeclaration(name) && LocalName(name) == localName && value == a.value()) return true;
  }
  return false;
}

// Extra attributes on the node do not prevent a match, and an element described without attributes
// matches on its name alone.
bool Matches(pugi::xml_node node, const QBXmlElement& e) {
  if (node.type() != pugi::node_element || e.elementName != node.name()) return false;
  for (const QBXmlAttribute& a : e.attributes)
    if (!HasAttribute(node, a.name, a.value)) return false;
  return true;
}

// The URI bound to prefix where element sits; "" when unbound.
std::string_view BoundUri(pugi::xml_node element, std::string_view prefix) {
  // The walk goes from the element outwards, so the nearest declaration wins, as XML scoping
  // requires.
  const std::string declaration = "xmlns:" + std::string(prefix);
  for (pugi::xml_node n = element; n && n.type() == pugi::node_element; n = n.parent())
    if (pugi::xml_attribute a = n.attribute(declaration.c_str())) return a.value();
  return {};
}

// The prefix bound to uri where element sits; declares preferred (or a free variant of it) on the document's
// root element when none is.
std::string PrefixFor(pugi::xml_node element, std::string_view uri, std::string_view preferred) {
  for (pugi::xml_node n = element; n && n.type() == pugi::node_element; n = n.parent())
    for (pugi::xml_attribute a : n.attributes()) {
      const std::string_view name = a.name();
      if (name.starts_with("xmlns:") && uri == a.value()) {
        // Drops the six characters of "xmlns:".
        const std::string prefix(name.substr(6));
        // A nearer declaration may rebind the prefix to another namespace.
        if (BoundUri(element, prefix) == uri) return prefix;
      }
    }
  std::string prefix(preferred);
  // If android is already bound to another URI, android1 is tried, then android2. Testing from the
  // element, not from the root, also rules out a prefix that an ancestor in between would shadow.
  for (int i = 1; !BoundUri(element, prefix).empty(); ++i) prefix = std::string(preferred) + std::to_string(i);
  pugi::xml_node top = DocumentElement(element);
  top.append_attribute(("xmlns:" + prefix).c_str()).set_value(std::string(uri).c_str());
  return prefix;
}

void SetInNamespace(pugi::xml_node element, const QBXmlAttribute& attribute, std::string_view uri,
                    std::string_view preferredPrefix) {
  // An attribute of that name already in the namespace, under whatever prefix, takes the value.
  for (pugi::xml_attribute a : element.attributes()) {
    // An attribute without a prefix is in no namespace, so it is passed over even when its name is
    // the same.
    const std::string_view name = a.name();
    const size_t colon = name.find(':');
    if (colon == std::string_view::npos || IsNamespaceDeclaration(name) || name.substr(colon + 1) != attribute.name)
      continue;
    if (BoundUri(element, name.substr(0, colon)) == uri) {
      a.set_value(attribute.value.c_str());
      return;
    }
  }
  const std::string prefix = PrefixFor(element, uri, preferredPrefix);
  element.append_attribute((prefix + ":" + attribute.name).c_str()).set_value(attribute.value.c_str());
}

void SetPlain(pugi::xml_node element, const std::string& name, const std::string& value) {
  pugi::xml_attribute a = element.attribute(name.c_str());
  if (!a) a = element.append_attribute(name.c_str());
  a.set_value(value.c_str());
}

}  // namespace

const std::string& QBXmlHandler::DataFolder() { return Folder(); }
void QBXmlHandler::SetDataFolder(std::string folder) { Folder() = std::move(folder); }

bool QBXmlHandler::UpdateDocument(const std::string& filePath, const Updates& updates) {
  // The two parts are joined without a separator, so filePath brings its own leading slash when
  // the folder does not end in one.
  const std::string path = DataFolder() + filePath;
  pugi::xml_document document;
  // The default flags drop the XML declaration and comments, and saving would then erase them from
  // the file.
  const pugi::xml_parse_result parsed =
      document.load_file(path.c_str(), pugi::parse_default | pugi::parse_declaration | pugi::parse_comments);
  if (!parsed) {
    engine::Debug::LogError("[Fennick] QBXmlHandler : cannot read '" + path + "' (" + parsed.description() +
                            " at offset " + std::to_string(parsed.offset) + "); the file is left as it is");
    return false;
  }
  pugi::xml_node root = document.document_element();
  if (!root) {
    engine::Debug::LogError("[Fennick] QBXmlHandler : '" + path + "' has no root element; the file is left as it is");
    return false;
  }
  // The file is saved afterwards even if updates is empty or changes nothing.
  if (updates) updates(document, root);
  if (!document.save_file(path.c_str(), "    ", pugi::format_default, pugi::encoding_utf8)) {
    engine::Debug::LogError("[Fennick] QBXmlHandler : cannot write '" + path + "'");
    return false;
  }
  return true;
}

pugi::xml_node QBXmlHandler::GetElementRoot(pugi::xml_node root, const QBXmlElement& e) {
  // Any node of the document serves as root: this branch climbs to the document first, and a path
  // starting with "/" is evaluated from there too.
  if (e.rootPath.empty()) return DocumentElement(root);
  if (e.rootPath.front() != '/') {
    engine::Debug::LogError("Root Path must start with a'/'");
    return {};
  }
  pugi::xml_node parent;
  // pugixml throws on a malformed XPath expression; here that becomes a logged, empty result.
  try {
    parent = root.select_node(e.rootPath.c_str()).node();
  } catch (const pugi::xpath_exception& ex) {
    engine::Debug::LogError("[Fennick] QBXmlHandler : Root Path '" + e.rootPath +
                            "' is not a valid path: " + ex.what());
    return {};
  }
  if (!parent || parent.type() != pugi::node_element)
    engine::Debug::LogError("[Fennick] QBXmlHandler : Root Path '" + e.rootPath + "' selects no element");
  // A null node has type node_null, so it comes out empty here as well. The path "/" selects the
  // document itself, which is not an element, and is refused too.
  return parent.type() == pugi::node_element ? parent : pugi::xml_node();
}

pugi::xml_node QBXmlHandler::GetExistingNode(pugi::xml_node root, const QBXmlElement& e) {
  pugi::xml_node parent = GetElementRoot(root, e);
  // An empty parent has no children, so a failed parent lookup falls through to the empty result.
  for (pugi::xml_node child : parent.children())
    if (Matches(child, e)) return child;
  return {};
}

pugi::xml_node QBXmlHandler::CreateElement(pugi::xml_node root, const QBXmlElement& e, bool insertBefore) {
  pugi::xml_node parent = GetElementRoot(root, e);
  if (!parent) return {};
  // An existing match is returned unchanged.
  for (pugi::xml_node child : parent.children())
    if (Matches(child, e)) return child;
  pugi::xml_node first = parent.child(e.elementName.c_str());
  pugi::xml_node last;
  // Finds the last child of that name, even with others in between: for children a, b, a, a new a
  // goes after the third, or before the first with insertBefore.
  for (pugi::xml_node n = first; n; n = n.next_sibling(e.elementName.c_str())) last = n;
  pugi::xml_node created = !first         ? parent.append_child(e.elementName.c_str())
                           : insertBefore ? parent.insert_child_before(e.elementName.c_str(), first)
                                          : parent.insert_child_after(e.elementName.c_str(), last);
  // The node must already be in the tree, because the prefix search reads the declarations of its
  // ancestors.
  SetAttributes(created, e.attributes);
  return created;
}

pugi::xml_node QBXmlHandler::UpdateElement(pugi::xml_node root, const QBXmlElement& e,
                                           const std::vector<QBXmlAttribute>& newAttributes, bool createIfNotFound,
                                           bool insertBefore) {
  if (pugi::xml_node existing = GetExistingNode(root, e)) {
    // Attributes not named in newAttributes keep their values.
    SetAttributes(existing, newAttributes);
    return existing;
  }
  if (!createIfNotFound) return {};
  // CreateElement searches again by newAttributes. If an earlier run changed the value that e is
  // identified by, this can find the updated element instead of adding a second one.
  return CreateElement(root, QBXmlElement{e.rootPath, e.elementName, newAttributes}, insertBefore);
}

bool QBXmlHandler::DeleteNode(pugi::xml_node root, const QBXmlElement& e) {
  pugi::xml_node node = GetExistingNode(root, e);
  // Removal destroys the node and its subtree, so handles to them must not be used afterwards.
  return node && node.parent().remove_child(node);
}

void QBXmlHandler::SetAttributes(pugi::xml_node element, const std::vector<QBXmlAttribute>& attributes) {
  // List order matters: an Xmlns entry placed before an Android one can supply the prefix it is
  // written with.
  for (const QBXmlAttribute& a : attributes) SetAttribute(element, a);
}

void QBXmlHandler::SetAttribute(pugi::xml_node element, const QBXmlAttribute& attribute) {
  // The empty result of a failed lookup can be passed in and is ignored.
  if (!element) return;
  switch (attribute.qbAttributeType) {
    case QBAttributeType::Tools:
      SetInNamespace(element, attribute, kToolsNamespace, "tools");
      break;
    case QBAttributeType::Android:
      SetInNamespace(element, attribute, kAndroidNamespace, "android");
      break;
    case QBAttributeType::Xmlns:
      // Name "tools" writes xmlns:tools; a declaration of that prefix already on the element is
      // bound to the new value.
      SetPlain(element, "xmlns:" + attribute.name, attribute.value);
      break;
    case QBAttributeType::None:
      SetPlain(element, attribute.name, attribute.value);
      break;
  }
}

}  // namespace fennick
