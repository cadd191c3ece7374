// A server document in XML, as the game reads one: the root element's children by name, and their
// attributes as text. A child or attribute that is missing reads as "", so a broken or partial
// document gives empty values rather than an error the game has to handle.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "runtime/result.h"

namespace bc::web {

class XmlDocument {
 public:
  // Parses a whole document. Text that is not well-formed XML, or has no root element, is an error.
  static Result<XmlDocument> parse(std::string_view text);

  const std::string& rootName() const { return rootName_; }
  bool hasChild(std::string_view child) const { return find(child) != nullptr; }
  // The attribute of the first root child of that name; "" when the child or attribute is missing.
  std::string attribute(std::string_view child, std::string_view attribute) const;
  // The text content of the first root child of that name; "" when missing.
  std::string childText(std::string_view child) const;

 private:
  struct Element {
    std::string name;
    std::vector<std::pair<std::string, std::string>> attributes;
    std::string text;
  };
  const Element* find(std::string_view child) const;

  std::string rootName_;
  std::vector<Element> children_;
};

}  // namespace bc::web
