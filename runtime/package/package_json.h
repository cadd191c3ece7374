// The JSON reader of package documents. It reads exactly what nlohmann's strict parser reads (the
// same values and the same refusals: UTF-8 checked, escapes and surrogate pairs, a number that
// overflows a double refused, no trailing text), and a repeated key keeps its first place and its
// last value as nlohmann's ordered objects do. The document is kept flat: one vector of values,
// one of list items, one of object members and one block of text, so reading a package costs a
// few allocations in all instead of one or more per value, and dropping it costs as few frees.
// Objects are searched in place: a package's objects hold a handful of keys each.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace bc {

// Integer: written with a minus sign and within int64; Unsigned: without one and within uint64
// (nlohmann's two integer kinds); Float: any other number.
enum class JsonType : std::uint8_t { Missing, Null, Boolean, Integer, Unsigned, Float, Text, List, Object };

class JsonDocument;

// One value of a document, or a missing one (what `find` gives for an absent key). Cheap to copy;
// valid while its document lives.
class JsonView {
 public:
  JsonView() = default;

  JsonType type() const;
  bool exists() const { return doc_ != nullptr; }
  bool isNull() const { return type() == JsonType::Null; }
  bool isBoolean() const { return type() == JsonType::Boolean; }
  bool isText() const { return type() == JsonType::Text; }
  bool isList() const { return type() == JsonType::List; }
  bool isObject() const { return type() == JsonType::Object; }
  bool isInteger() const { return type() == JsonType::Integer || type() == JsonType::Unsigned; }
  bool isNumber() const { return isInteger() || type() == JsonType::Float; }

  bool boolean() const;                // false unless a boolean
  std::int64_t integer() const;        // an integer as int64 (an unsigned above its range wraps, as a cast does)
  std::uint64_t unsignedInteger() const;  // an integer as uint64 (a negative one wraps, as a cast does)
  double number() const;               // any number as a double; 0 otherwise
  std::string_view text() const;       // empty unless text

  // Items of a list or members of an object; 0 for anything else.
  std::size_t size() const;
  bool empty() const { return size() == 0; }
  JsonView operator[](std::size_t item) const;  // a list's item; missing past the end
  std::string_view key(std::size_t member) const;
  JsonView value(std::size_t member) const;
  // The value of `name` in an object; missing when absent or when this is not an object.
  JsonView find(std::string_view name) const;
  bool contains(std::string_view name) const { return find(name).exists(); }

  // The value as compact JSON text (for messages).
  std::string dump() const;

 private:
  friend class JsonDocument;
  JsonView(const JsonDocument* doc, std::uint32_t node) : doc_(doc), node_(node) {}

  const JsonDocument* doc_ = nullptr;
  std::uint32_t node_ = 0;
};

class JsonDocument {
 public:
  // The document, or nothing when `text` is not one JSON value (trailing text included).
  static std::optional<JsonDocument> read(std::string_view text);
  // The same document built from one nlohmann already holds.
  static JsonDocument fromJson(const nlohmann::ordered_json& j);

  JsonView root() const { return JsonView(this, root_); }
  // Moving a document keeps its views valid only if they are taken afresh from `root()`.
  JsonDocument(JsonDocument&&) noexcept = default;
  JsonDocument& operator=(JsonDocument&&) noexcept = default;
  JsonDocument(const JsonDocument&) = delete;
  JsonDocument& operator=(const JsonDocument&) = delete;

 private:
  friend class JsonView;
  friend class JsonReader;
  friend class JsonImporter;
  JsonDocument() = default;

  struct Node {
    std::uint64_t bits = 0;  // the number; or where a text, a list's items or an object's members start
    std::uint32_t size = 0;  // a text's bytes, a list's items, an object's members
    JsonType type = JsonType::Null;
  };
  struct Member {
    std::uint32_t keyAt = 0, keySize = 0;  // in text_
    std::uint32_t value = 0;               // a node
  };

  std::vector<Node> nodes_;
  std::vector<std::uint32_t> items_;  // nodes
  std::vector<Member> members_;
  std::string text_;                  // every text and key, unescaped, one after another
  std::uint32_t root_ = 0;
};

// The value as nlohmann holds it (the same types, members in the same order).
nlohmann::ordered_json toOrderedJson(JsonView v);

// The views' reads are a few instructions each, and the symbol library makes many of them.

inline JsonType JsonView::type() const { return doc_ ? doc_->nodes_[node_].type : JsonType::Missing; }

inline bool JsonView::boolean() const { return isBoolean() && doc_->nodes_[node_].bits != 0; }

inline std::int64_t JsonView::integer() const {
  return isInteger() ? static_cast<std::int64_t>(doc_->nodes_[node_].bits) : 0;
}

inline std::uint64_t JsonView::unsignedInteger() const { return isInteger() ? doc_->nodes_[node_].bits : 0; }

inline double JsonView::number() const {
  switch (type()) {
    case JsonType::Integer: return static_cast<double>(static_cast<std::int64_t>(doc_->nodes_[node_].bits));
    case JsonType::Unsigned: return static_cast<double>(doc_->nodes_[node_].bits);
    case JsonType::Float: return std::bit_cast<double>(doc_->nodes_[node_].bits);
    default: return 0;
  }
}

inline std::string_view JsonView::text() const {
  if (!isText()) return {};
  const auto& n = doc_->nodes_[node_];
  return std::string_view(doc_->text_.data() + n.bits, n.size);
}

inline std::size_t JsonView::size() const {
  const JsonType t = type();
  return t == JsonType::List || t == JsonType::Object ? doc_->nodes_[node_].size : 0;
}

inline JsonView JsonView::operator[](std::size_t item) const {
  if (!isList() || item >= size()) return {};
  return JsonView(doc_, doc_->items_[doc_->nodes_[node_].bits + item]);
}

inline std::string_view JsonView::key(std::size_t member) const {
  if (!isObject() || member >= size()) return {};
  const auto& m = doc_->members_[doc_->nodes_[node_].bits + member];
  return std::string_view(doc_->text_.data() + m.keyAt, m.keySize);
}

inline JsonView JsonView::value(std::size_t member) const {
  if (!isObject() || member >= size()) return {};
  return JsonView(doc_, doc_->members_[doc_->nodes_[node_].bits + member].value);
}

inline JsonView JsonView::find(std::string_view name) const {
  if (!isObject()) return {};
  const auto& n = doc_->nodes_[node_];
  const char* text = doc_->text_.data();
  const JsonDocument::Member* m = doc_->members_.data() + n.bits;
  for (const JsonDocument::Member* end = m + n.size; m != end; ++m) {
    // Keys of one object mostly differ in length or in their first letters.
    if (m->keySize != name.size()) continue;
    const char* key = text + m->keyAt;
    std::size_t i = 0;
    while (i < name.size() && key[i] == name[i]) ++i;
    if (i == name.size()) return JsonView(doc_, m->value);
  }
  return {};
}

}  // namespace bc
