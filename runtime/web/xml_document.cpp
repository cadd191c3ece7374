/*
 * Parses XML with pugixml and copies the root's name and its direct child elements into plain
 * strings, so nothing refers to the parser's tree or the input afterwards. The lookups all go
 * through find and read that flat copy.
 */
#include "runtime/web/xml_document.h"

#include <pugixml.hpp>

namespace bc::web {

Result<XmlDocument> XmlDocument::parse(std::string_view text) {
  pugi::xml_document doc;
  // The default options neither fetch nor expand external entities, so a document cannot make the
  // parser reach outside the bytes it was given.
  pugi::xml_parse_result parsed = doc.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_auto);
  if (!parsed) {
    return fail(std::string("XML: ") + parsed.description() + " at offset " + std::to_string(parsed.offset));
  }
  pugi::xml_node root = doc.document_element();
  if (!root) return fail("XML: no root element");
  XmlDocument out;
  out.rootName_ = root.name();
  for (pugi::xml_node child : root.children()) {
    // Text directly under the root is skipped: `<r>hi<a/></r>` keeps only `a`.
    if (child.type() != pugi::node_element) continue;
    Element e;
    e.name = child.name();
    for (pugi::xml_attribute a : child.attributes()) e.attributes.emplace_back(a.name(), a.value());
    // Takes the first text node only, so `<a>x<b/>y</a>` gives "x"; elements nested deeper are not
    // kept.
    e.text = child.text().get();
    out.children_.push_back(std::move(e));
  }
  return out;
}

// Names must match exactly, including case. The pointer refers into `children_` and lasts only as
// long as this document is unchanged.
const XmlDocument::Element* XmlDocument::find(std::string_view child) const {
  for (const auto& e : children_) {
    if (e.name == child) return &e;
  }
  return nullptr;
}

std::string XmlDocument::attribute(std::string_view child, std::string_view attribute) const {
  const Element* e = find(child);
  if (!e) return "";
  for (const auto& [name, value] : e->attributes) {
    if (name == attribute) return value;
  }
  return "";
}

std::string XmlDocument::childText(std::string_view child) const {
  const Element* e = find(child);
  return e ? e->text : "";
}

}  // namespace bc::web
