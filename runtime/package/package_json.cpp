#include "runtime/package/package_json.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <unordered_map>
#include <utility>

#include <locale.h>

#include <nlohmann/json.hpp>

namespace bc {

// ---------------------------------------------------------------------------------------------
// Reading

namespace {

// The bytes a text holds as they stand: printable ASCII but the quote and the backslash.
constexpr auto kPlainText = [] {
  std::array<bool, 256> plain{};
  for (int c = 0x20; c < 0x80; ++c) plain[static_cast<std::size_t>(c)] = c != '"' && c != '\\';
  return plain;
}();

// A vector filled at its end through a pointer of its own, so that adding is a compare and a
// store: the vector is kept at its full capacity while it is filled and cut to what was added
// when the appender ends.
template <typename T>
class Appender {
 public:
  Appender(std::vector<T>& v, std::size_t capacity) : v_(v) {
    v_.resize(capacity < 16 ? 16 : capacity);
    data_ = v_.data();
    cap_ = v_.size();
  }
  ~Appender() { v_.resize(size_); }
  Appender(const Appender&) = delete;
  Appender& operator=(const Appender&) = delete;

  [[gnu::always_inline]] void push(const T& x) {
    if (size_ == cap_) grow(size_ + 1);
    data_[size_++] = x;
  }
  void append(const T* first, const T* last) {
    const auto n = static_cast<std::size_t>(last - first);
    if (size_ + n > cap_) grow(size_ + n);
    std::copy(first, last, data_ + size_);
    size_ += n;
  }
  std::size_t size() const { return size_; }
  T* data() { return data_; }
  T& operator[](std::size_t i) { return data_[i]; }
  const T& operator[](std::size_t i) const { return data_[i]; }
  T& back() { return data_[size_ - 1]; }
  bool empty() const { return size_ == 0; }
  void pop() { --size_; }
  void cut(std::size_t n) { size_ = n; }  // drops what was added after the first n

 private:
  void grow(std::size_t atLeast) {
    std::size_t cap = cap_ * 2;
    if (cap < atLeast) cap = atLeast;
    v_.resize(cap);
    data_ = v_.data();
    cap_ = cap;
  }

  std::vector<T>& v_;
  T* data_ = nullptr;
  std::size_t size_ = 0, cap_ = 0;
};

}  // namespace

class JsonReader {
 public:
  // The appenders start at rough shares of a package's text, so that they rarely grow while it is
  // read. The block of text never needs more than the document's own length: unescaping only
  // shortens.
  JsonReader(std::string_view text, JsonDocument& doc)
      : p_(text.data()),
        end_(text.data() + text.size()),
        doc_(doc),
        nodes_(doc.nodes_, text.size() / 6),
        items_(doc.items_, text.size() / 12),
        members_(doc.members_, text.size() / 16),
        values_(valueStore_, 64),
        keys_(keyStore_, 64),
        open_(openStore_, 16) {
    doc_.text_.resize(text.size());
    out_ = doc_.text_.data();
  }

  // Drops the unused end of the block of text.
  ~JsonReader() { doc_.text_.resize(static_cast<std::size_t>(out_ - doc_.text_.data())); }

  bool run() {
    if (!readDocument()) return false;
    doc_.root_ = values_[0];
    return true;
  }

 private:
  bool readDocument() {
    // A byte order mark may open the text, as nlohmann allows; a partial one is refused.
    if (p_ != end_ && static_cast<unsigned char>(*p_) == 0xEF) {
      if (end_ - p_ < 3 || static_cast<unsigned char>(p_[1]) != 0xBB || static_cast<unsigned char>(p_[2]) != 0xBF) return false;
      p_ += 3;
    }
    for (;;) {
      // A value starts here.
      skipSpace();
      if (p_ == end_) return false;
      const char c = *p_;
      if (c == '{' || c == '[') {
        ++p_;
        open(c == '{');
        skipSpace();
        if (p_ != end_ && *p_ == (c == '{' ? '}' : ']')) {
          ++p_;
          close();
        } else {
          if (c == '{' && !readKey()) return false;
          continue;
        }
      } else if (!readScalar()) {
        return false;
      }
      // After a value: the next member or item, or the end of the containers it closes.
      for (;;) {
        if (open_.empty()) {
          skipSpace();
          return p_ == end_;
        }
        skipSpace();
        if (p_ == end_) return false;
        const bool object = open_.back().object;
        if (*p_ == ',') {
          ++p_;
          if (object && !readKey()) return false;
          break;
        }
        if (*p_ != (object ? '}' : ']')) return false;
        ++p_;
        close();
      }
    }
  }

  using Node = JsonDocument::Node;

  struct Open {
    std::uint32_t node;
    std::size_t valuesFrom, keysFrom;
    bool object;
  };
  struct Key {
    std::uint32_t at, size;
    std::uint32_t sign;  // the size and the first and last bytes: two keys that differ mostly differ here
  };

  // Package files are written without white space: the first byte mostly settles it.
  [[gnu::always_inline]] void skipSpace() {
    const char* p = p_;
    if (p == end_ || static_cast<unsigned char>(*p) > ' ') return;
    while (p != end_ && (*p == ' ' || *p == '\n' || *p == '\r' || *p == '\t')) ++p;
    p_ = p;
  }

  [[gnu::always_inline]] std::uint32_t addNode(JsonType type, std::uint64_t bits, std::uint32_t size = 0) {
    nodes_.push(Node{bits, size, type});
    return static_cast<std::uint32_t>(nodes_.size() - 1);
  }

  // A value read: it waits among the values of the container it is in (the document's one value
  // waits there too, first of all).
  [[gnu::always_inline]] void emit(std::uint32_t node) { values_.push(node); }

  void open(bool object) {
    const std::uint32_t node = addNode(object ? JsonType::Object : JsonType::List, 0);
    open_.push(Open{node, values_.size(), keys_.size(), object});
  }

  void close() {
    const Open o = open_.back();
    open_.pop();
    std::uint64_t at = 0, size = 0;
    if (!o.object) {
      at = items_.size();
      size = values_.size() - o.valuesFrom;
      items_.append(values_.data() + o.valuesFrom, values_.data() + values_.size());
    } else {
      at = members_.size();
      closeObject(o);
      size = members_.size() - at;
    }
    nodes_[o.node].bits = at;
    nodes_[o.node].size = static_cast<std::uint32_t>(size);
    values_.cut(o.valuesFrom);
    keys_.cut(o.keysFrom);
    emit(o.node);
  }

  std::string_view keyText(Key k) const { return std::string_view(doc_.text_.data() + k.at, k.size); }

  bool sameKey(Key a, Key b) const {
    if (a.size != b.size) return false;
    const char* x = doc_.text_.data() + a.at;
    const char* y = doc_.text_.data() + b.at;
    for (std::uint32_t i = 0; i < a.size; ++i)
      if (x[i] != y[i]) return false;
    return true;
  }

  // A repeated key keeps the place of its first and the value of its last. A small object is
  // searched in place; a large one (a symbol library) through a table of its keys.
  void closeObject(const Open& o) {
    const std::size_t count = values_.size() - o.valuesFrom;
    constexpr std::size_t kSearchedInPlace = 16;
    if (count <= kSearchedInPlace) {
      // Each key against the ones before it in this object (at most 15).
      const Key* keys = keys_.data() + o.keysFrom;
      const std::uint32_t* values = values_.data() + o.valuesFrom;
      std::uint32_t kept[kSearchedInPlace];  // positions in `keys` of the members made so far
      std::size_t made = 0;
      const std::size_t first = members_.size();
      for (std::size_t i = 0; i < count; ++i) {
        const Key k = keys[i];
        std::size_t m = 0;
        while (m < made && !(keys[kept[m]].sign == k.sign && sameKey(keys[kept[m]], k))) ++m;
        if (m < made) {
          members_[first + m].value = values[i];
        } else {
          kept[made++] = static_cast<std::uint32_t>(i);
          members_.push({k.at, k.size, values[i]});
        }
      }
      return;
    }
    std::unordered_map<std::string_view, std::size_t> where;
    where.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
      const Key k = keys_[o.keysFrom + i];
      const std::uint32_t value = values_[o.valuesFrom + i];
      auto [at, added] = where.emplace(keyText(k), members_.size());
      if (added) members_.push({k.at, k.size, value});
      else members_[at->second].value = value;
    }
  }

  bool readKey() {
    skipSpace();
    if (p_ == end_ || *p_ != '"') return false;
    ++p_;
    Key k{};
    if (!readText(k)) return false;
    const char* text = doc_.text_.data() + k.at;
    k.sign = k.size == 0 ? 0 : (k.size << 16) ^ (static_cast<unsigned char>(text[0]) << 8) ^ static_cast<unsigned char>(text[k.size - 1]);
    skipSpace();
    if (p_ == end_ || *p_ != ':') return false;
    ++p_;
    keys_.push(k);
    return true;
  }

  bool literal(std::string_view word) {
    if (static_cast<std::size_t>(end_ - p_) < word.size() || std::string_view(p_, word.size()) != word) return false;
    p_ += word.size();
    return true;
  }

  bool readScalar() {
    switch (*p_) {
      case '"': {
        ++p_;
        Key k{};
        if (!readText(k)) return false;
        emit(addNode(JsonType::Text, k.at, k.size));
        return true;
      }
      case 't':
        if (!literal("true")) return false;
        emit(addNode(JsonType::Boolean, 1));
        return true;
      case 'f':
        if (!literal("false")) return false;
        emit(addNode(JsonType::Boolean, 0));
        return true;
      case 'n':
        if (!literal("null")) return false;
        emit(addNode(JsonType::Null, 0));
        return true;
      default:
        return readNumber();
    }
  }

  static bool digit(char c) { return c >= '0' && c <= '9'; }

  bool readNumber() {
    const char* start = p_;
    bool negative = false, whole = true;
    if (*p_ == '-') {
      negative = true;
      ++p_;
    }
    if (p_ == end_ || !digit(*p_)) return false;
    // Up to 19 digits always fit a uint64: the usual number is read as it is scanned.
    std::uint64_t magnitude = 0;
    const char* digits = p_;
    if (*p_ == '0') {
      ++p_;
    } else {
      const char* p = p_;
      while (p != end_ && digit(*p)) magnitude = magnitude * 10 + static_cast<std::uint64_t>(*p++ - '0');
      p_ = p;
    }
    const bool shortEnough = p_ - digits <= 19;
    if (p_ != end_ && *p_ == '.') {
      whole = false;
      ++p_;
      if (p_ == end_ || !digit(*p_)) return false;
      while (p_ != end_ && digit(*p_)) ++p_;
    }
    if (p_ != end_ && (*p_ == 'e' || *p_ == 'E')) {
      whole = false;
      ++p_;
      if (p_ != end_ && (*p_ == '+' || *p_ == '-')) ++p_;
      if (p_ == end_ || !digit(*p_)) return false;
      while (p_ != end_ && digit(*p_)) ++p_;
    }
    // Whole numbers are integers while they fit one, as nlohmann reads them; beyond, floats.
    if (whole && shortEnough) {
      if (!negative) {
        emit(addNode(JsonType::Unsigned, magnitude));
        return true;
      }
      if (magnitude <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
        emit(addNode(JsonType::Integer, static_cast<std::uint64_t>(-static_cast<std::int64_t>(magnitude))));
        return true;
      }
    }
    if (whole) {
      if (negative) {
        std::int64_t v = 0;
        auto [at, ec] = std::from_chars(start, p_, v);
        if (ec == std::errc() && at == p_) {
          emit(addNode(JsonType::Integer, static_cast<std::uint64_t>(v)));
          return true;
        }
      } else {
        std::uint64_t v = 0;
        auto [at, ec] = std::from_chars(start, p_, v);
        if (ec == std::errc() && at == p_) {
          emit(addNode(JsonType::Unsigned, v));
          return true;
        }
      }
    }
    double d = 0;
    auto [at, ec] = std::from_chars(start, p_, d);
    if (ec == std::errc::result_out_of_range) {
      // Below the smallest double it rounds to zero, above the largest it is infinite: what
      // strtod says of it decides which, read in the "C" locale (a decimal point, whatever the
      // process's locale).
      static const locale_t plain = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
      const std::string token(start, p_);
      d = plain ? strtod_l(token.c_str(), nullptr, plain) : HUGE_VAL;
    } else if (ec != std::errc() || at != p_) {
      return false;
    }
    if (!std::isfinite(d)) return false;  // nlohmann refuses a number that overflows
    emit(addNode(JsonType::Float, std::bit_cast<std::uint64_t>(d)));
    return true;
  }

  static int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  }

  // Four hex digits after "\u"; -1 when they are not.
  int readHex4() {
    if (end_ - p_ < 4) return -1;
    int v = 0;
    for (int i = 0; i < 4; ++i) {
      const int d = hexDigit(p_[i]);
      if (d < 0) return -1;
      v = v * 16 + d;
    }
    p_ += 4;
    return v;
  }

  // A code point from an escape: at most 4 bytes, where the escape took 6 or 12.
  void appendUtf8(std::uint32_t cp) {
    char* out = out_;
    if (cp < 0x80) {
      *out++ = static_cast<char>(cp);
    } else if (cp < 0x800) {
      *out++ = static_cast<char>(0xC0 | (cp >> 6));
      *out++ = static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
      *out++ = static_cast<char>(0xE0 | (cp >> 12));
      *out++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      *out++ = static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      *out++ = static_cast<char>(0xF0 | (cp >> 18));
      *out++ = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
      *out++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      *out++ = static_cast<char>(0x80 | (cp & 0x3F));
    }
    out_ = out;
  }

  // The length of the well-formed UTF-8 sequence at p_ (its lead byte 0x80 or above), or 0.
  std::size_t utf8Length() const {
    const auto b = [&](std::ptrdiff_t i) { return static_cast<unsigned char>(p_[i]); };
    const std::ptrdiff_t left = end_ - p_;
    const unsigned char lead = b(0);
    std::size_t n = 0;
    unsigned char lo = 0x80, hi = 0xBF;  // the range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) n = 2;
    else if (lead == 0xE0) n = 3, lo = 0xA0;
    else if ((lead >= 0xE1 && lead <= 0xEC) || lead == 0xEE || lead == 0xEF) n = 3;
    else if (lead == 0xED) n = 3, hi = 0x9F;
    else if (lead == 0xF0) n = 4, lo = 0x90;
    else if (lead >= 0xF1 && lead <= 0xF3) n = 4;
    else if (lead == 0xF4) n = 4, hi = 0x8F;
    else return 0;
    if (left < static_cast<std::ptrdiff_t>(n)) return 0;
    if (b(1) < lo || b(1) > hi) return 0;
    for (std::size_t i = 2; i < n; ++i)
      if (b(static_cast<std::ptrdiff_t>(i)) < 0x80 || b(static_cast<std::ptrdiff_t>(i)) > 0xBF) return 0;
    return n;
  }

  // A text after its opening quote, unescaped into the document's block of text (which has room
  // for it: the text is never longer than where it was written).
  bool readText(Key& out) {
    const char* const base = doc_.text_.data();
    out.at = static_cast<std::uint32_t>(out_ - base);
    for (;;) {
      // Plain ASCII is copied byte by byte as it is checked: most texts are a few letters.
      {
        const char* p = p_;
        char* o = out_;
        const char* const end = end_;  // a local: the stores below could alias the member
        while (p != end && kPlainText[static_cast<unsigned char>(*p)]) *o++ = *p++;
        p_ = p;
        out_ = o;
      }
      if (p_ == end_) return false;
      const auto c = static_cast<unsigned char>(*p_);
      if (c == '"') {
        ++p_;
        break;
      }
      if (c < 0x20) return false;  // a control character must be escaped
      if (c >= 0x80) {
        const std::size_t n = utf8Length();
        if (n == 0) return false;
        for (std::size_t i = 0; i < n; ++i) *out_++ = p_[i];
        p_ += n;
        continue;
      }
      // An escape.
      ++p_;
      if (p_ == end_) return false;
      const char e = *p_++;
      switch (e) {
        case '"': *out_++ = '"'; break;
        case '\\': *out_++ = '\\'; break;
        case '/': *out_++ = '/'; break;
        case 'b': *out_++ = '\b'; break;
        case 'f': *out_++ = '\f'; break;
        case 'n': *out_++ = '\n'; break;
        case 'r': *out_++ = '\r'; break;
        case 't': *out_++ = '\t'; break;
        case 'u': {
          int cp = readHex4();
          if (cp < 0) return false;
          if (cp >= 0xDC00 && cp <= 0xDFFF) return false;  // a low surrogate must follow a high one
          if (cp >= 0xD800 && cp <= 0xDBFF) {
            if (end_ - p_ < 2 || p_[0] != '\\' || p_[1] != 'u') return false;
            p_ += 2;
            const int low = readHex4();
            if (low < 0xDC00 || low > 0xDFFF) return false;
            cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
          }
          appendUtf8(static_cast<std::uint32_t>(cp));
          break;
        }
        default: return false;
      }
    }
    out.size = static_cast<std::uint32_t>(out_ - base) - out.at;
    return true;
  }

  const char* p_;
  const char* end_;
  JsonDocument& doc_;
  char* out_ = nullptr;  // where the next text byte goes in doc_.text_
  std::vector<std::uint32_t> valueStore_;
  std::vector<Key> keyStore_;
  std::vector<Open> openStore_;
  Appender<Node> nodes_;
  Appender<std::uint32_t> items_;
  Appender<JsonDocument::Member> members_;
  Appender<std::uint32_t> values_;  // the values of the open containers, innermost last
  Appender<Key> keys_;              // the keys of the open objects, innermost last
  Appender<Open> open_;
};

std::optional<JsonDocument> JsonDocument::read(std::string_view text) {
  // Positions in the document are 32-bit: far beyond any package, which is a few hundred KB.
  if (text.size() >= std::numeric_limits<std::uint32_t>::max()) return std::nullopt;
  JsonDocument doc;
  if (!JsonReader(text, doc).run()) return std::nullopt;
  return doc;
}

// ---------------------------------------------------------------------------------------------
// From and to nlohmann's values

class JsonImporter {
 public:
  explicit JsonImporter(JsonDocument& doc) : doc_(doc) {}

  // Recursion depth is that of the value given, which its holder already built by recursion.
  std::uint32_t add(const nlohmann::ordered_json& j) {
    using T = nlohmann::ordered_json::value_t;
    auto& nodes = doc_.nodes_;
    const auto node = static_cast<std::uint32_t>(nodes.size());
    switch (j.type()) {
      case T::boolean: nodes.push_back({j.get<bool>() ? 1u : 0u, 0, JsonType::Boolean}); break;
      case T::number_integer: nodes.push_back({static_cast<std::uint64_t>(j.get<std::int64_t>()), 0, JsonType::Integer}); break;
      case T::number_unsigned: nodes.push_back({j.get<std::uint64_t>(), 0, JsonType::Unsigned}); break;
      case T::number_float: nodes.push_back({std::bit_cast<std::uint64_t>(j.get<double>()), 0, JsonType::Float}); break;
      case T::string: {
        const auto& s = j.get_ref<const std::string&>();
        nodes.push_back({doc_.text_.size(), static_cast<std::uint32_t>(s.size()), JsonType::Text});
        doc_.text_ += s;
        break;
      }
      case T::array: {
        nodes.push_back({0, 0, JsonType::List});
        std::vector<std::uint32_t> items;
        items.reserve(j.size());
        for (const auto& v : j) items.push_back(add(v));
        doc_.nodes_[node].bits = doc_.items_.size();
        doc_.nodes_[node].size = static_cast<std::uint32_t>(items.size());
        doc_.items_.insert(doc_.items_.end(), items.begin(), items.end());
        break;
      }
      case T::object: {
        nodes.push_back({0, 0, JsonType::Object});
        std::vector<JsonDocument::Member> members;
        members.reserve(j.size());
        for (auto it = j.begin(); it != j.end(); ++it) {
          JsonDocument::Member m;
          m.keyAt = static_cast<std::uint32_t>(doc_.text_.size());
          m.keySize = static_cast<std::uint32_t>(it.key().size());
          doc_.text_ += it.key();
          m.value = add(it.value());
          members.push_back(m);
        }
        doc_.nodes_[node].bits = doc_.members_.size();
        doc_.nodes_[node].size = static_cast<std::uint32_t>(members.size());
        doc_.members_.insert(doc_.members_.end(), members.begin(), members.end());
        break;
      }
      default: nodes.push_back({0, 0, JsonType::Null}); break;  // null, and nothing else a document holds
    }
    return node;
  }

 private:
  JsonDocument& doc_;
};

JsonDocument JsonDocument::fromJson(const nlohmann::ordered_json& j) {
  JsonDocument doc;
  doc.root_ = JsonImporter(doc).add(j);
  return doc;
}

nlohmann::ordered_json toOrderedJson(JsonView v) {
  using Json = nlohmann::ordered_json;
  switch (v.type()) {
    case JsonType::Boolean: return Json(v.boolean());
    case JsonType::Integer: return Json(v.integer());
    case JsonType::Unsigned: return Json(v.unsignedInteger());
    case JsonType::Float: return Json(v.number());
    case JsonType::Text: return Json(std::string(v.text()));
    case JsonType::List: {
      Json out = Json::array();
      for (std::size_t i = 0; i < v.size(); ++i) out.push_back(toOrderedJson(v[i]));
      return out;
    }
    case JsonType::Object: {
      Json out = Json::object();
      for (std::size_t i = 0; i < v.size(); ++i) out[std::string(v.key(i))] = toOrderedJson(v.value(i));
      return out;
    }
    default: return Json(nullptr);
  }
}

// ---------------------------------------------------------------------------------------------
// Views

std::string JsonView::dump() const { return toOrderedJson(*this).dump(); }

}  // namespace bc
