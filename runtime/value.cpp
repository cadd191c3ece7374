/*
 * Builds, converts, compares and copies dynamic values, keeps the key index of records, and
 * translates values to and from JSON. Most functions switch on the type tag and then read the
 * payload as that type, so the tag, the held byte and the payload have to change together. A
 * record keeps its entries in one vector and, once large enough, an index of positions into it, so
 * code that moves entries must also renew the index. Lookups go through find, single writes
 * through set, and bulk fills through settle, which removes repeated keys. Deep copy and debug
 * rendering recurse through private helpers that carry a memo or a depth.
 */
#include "runtime/value.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <iterator>
#include <limits>
#include <unordered_map>
#include <nlohmann/json.hpp>

namespace bc {

const char* valueTypeName(ValueType t) {
  switch (t) {
    case ValueType::Undefined: return "undefined";
    case ValueType::Null: return "null";
    case ValueType::Boolean: return "boolean";
    case ValueType::Integer: return "integer";
    case ValueType::Number: return "number";
    case ValueType::Text: return "text";
    case ValueType::Date: return "date";
    case ValueType::List: return "list";
    case ValueType::Record: return "record";
    case ValueType::ByteArray: return "bytes";
  }
  // Reached only when the tag holds a number outside the enumeration.
  return "?";
}

// Overwrites the bytes without releasing anything, so the value must hold no heap text or handle
// when this is called.
template <class T>
void Value::setHandle(ValueType t, std::shared_ptr<T> h) {
  // A null pointer becomes a null value, so a value built here with a container tag has a
  // container behind it. toText relies on that when it dereferences listIf() and bytesIf()
  // unchecked.
  if (!h) {
    setScalar(ValueType::Null, 0);
    return;
  }
  clearBits();
  new (b_) std::shared_ptr<T>(std::move(h));
  b_[kHeldByte] = kHeld;
  b_[kTypeByte] = static_cast<unsigned char>(t);
}

Value::Value(ListPtr l) { setHandle(ValueType::List, std::move(l)); }
Value::Value(RecordPtr r) { setHandle(ValueType::Record, std::move(r)); }
Value::Value(BytesPtr b) { setHandle(ValueType::ByteArray, std::move(b)); }

// Like setHandle, this frees nothing and expects a value that holds nothing yet. A text of 22
// bytes still fits in place, with 22 in the held byte; one of 23 bytes goes to the heap and the
// held byte becomes kHeld.
void Value::setText(std::string_view s) {
  clearBits();
  b_[kTypeByte] = static_cast<unsigned char>(ValueType::Text);
  if (s.size() <= kInlineText) {
    // An empty view may carry a null data pointer, which memcpy must not be given even for zero
    // bytes.
    if (!s.empty()) std::memcpy(b_, s.data(), s.size());
    b_[kHeldByte] = static_cast<unsigned char>(s.size());
    return;
  }
  auto* data = new char[s.size()];
  std::memcpy(data, s.data(), s.size());
  new (b_) HeapText{data, s.size()};
  b_[kHeldByte] = kHeld;
}

// A heap text is duplicated, because each value deletes its own buffer, while a container only
// gains another handle. Copying a container value whose handle was moved away gives null, through
// the null check in setHandle.
void Value::copyHeld(const Value& o) {
  switch (o.type()) {
    case ValueType::Text: setText(o.asText()); break;
    case ValueType::List: setHandle(ValueType::List, o.handle<List>()); break;
    case ValueType::Record: setHandle(ValueType::Record, o.handle<Record>()); break;
    case ValueType::ByteArray: setHandle(ValueType::ByteArray, o.handle<Bytes>()); break;
    default: std::memcpy(b_, o.b_, sizeof b_); break;
  }
}

// The held byte and the tag are written first; the cases then fill only the front of the storage
// with the text descriptor or the handle.
void Value::moveHeld(Value& o) noexcept {
  b_[kHeldByte] = kHeld;
  b_[kTypeByte] = o.b_[kTypeByte];
  switch (o.type()) {
    case ValueType::Text:  // the heap text changes hands; o is left ""
      std::memcpy(b_, o.b_, sizeof(HeapText));
      // Without this, both values would point to the same buffer and both destructors would delete
      // it.
      o.clearBits();
      o.b_[kTypeByte] = static_cast<unsigned char>(ValueType::Text);
      break;
    // Moving the shared_ptr leaves a null handle in o, whose tag and held byte stay. Its
    // destructor therefore still runs destroyHeld, on a handle that releases nothing.
    case ValueType::List: new (b_) std::shared_ptr<List>(std::move(o.handle<List>())); break;
    case ValueType::Record: new (b_) std::shared_ptr<Record>(std::move(o.handle<Record>())); break;
    case ValueType::ByteArray: new (b_) std::shared_ptr<Bytes>(std::move(o.handle<Bytes>())); break;
    default: std::memcpy(b_, o.b_, sizeof b_); break;
  }
}

// The bytes are left as they were, still marked as held. The caller must overwrite them at once,
// as move assignment does, or be ending the value's life.
void Value::destroyHeld() noexcept {
  switch (type()) {
    case ValueType::Text: delete[] heapText().data; break;
    case ValueType::List: handle<List>().~shared_ptr(); break;
    case ValueType::Record: handle<Record>().~shared_ptr(); break;
    case ValueType::ByteArray: handle<Bytes>().~shared_ptr(); break;
    default: break;
  }
}

// 2147483647 stays an integer, while 2147483648 becomes a number. Beyond 2^53 the double may round
// to a neighbouring integer.
Value Value::fromInt64(std::int64_t i) {
  if (i >= std::numeric_limits<std::int32_t>::min() && i <= std::numeric_limits<std::int32_t>::max())
    return Value(static_cast<std::int32_t>(i));
  return Value(static_cast<double>(i));
}

Value Value::newList() { return Value(makeList()); }
Value Value::newRecord() { return Value(makeRecord()); }

// A value that is not a date gives NaN milliseconds, which can't be mistaken for the real date 0.
Date Value::asDate() const {
  return Date{isDate() ? scalarDouble() : std::numeric_limits<double>::quiet_NaN()};
}
ListPtr Value::asList() const { return isList() ? handle<List>() : nullptr; }
RecordPtr Value::asRecord() const { return isRecord() ? handle<Record>() : nullptr; }
BytesPtr Value::asBytes() const { return isBytes() ? handle<Bytes>() : nullptr; }

namespace {
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }
}  // namespace

// Works inward on views: blanks are trimmed, one sign is split off, then "Infinity", hexadecimal
// and decimal are tried in turn. For example " -0x1F " leaves the body "0x1F", which sums to 1 *
// 16 + 15 = 31 and returns -31.
double textToNumber(std::string_view s) {
  while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
  if (s.empty()) return 0;
  const double nan = std::numeric_limits<double>::quiet_NaN();
  bool negative = false;
  std::string_view body = s;
  // The sign is taken off here because from_chars does not accept a leading plus.
  if (body.front() == '+' || body.front() == '-') {
    negative = body.front() == '-';
    body.remove_prefix(1);
  }
  if (body == "Infinity") return negative ? -INFINITY : INFINITY;
  // A bare "0x" is too short for this branch and falls through to the decimal check, where the x
  // makes it NaN.
  if (body.size() > 2 && body[0] == '0' && (body[1] == 'x' || body[1] == 'X')) {
    // Summing in a double keeps long digit strings from wrapping as an integer would; past 2^53
    // the result is rounded instead.
    double v = 0;
    for (char c : body.substr(2)) {
      int d;
      if (c >= '0' && c <= '9') d = c - '0';
      else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
      else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
      else return nan;
      v = v * 16 + d;
    }
    return negative ? -v : v;
  }
  // Only digits, one point and an exponent are numeric; from_chars alone would accept "inf", "nan".
  bool digits = false;
  for (char c : body) {
    if (c >= '0' && c <= '9') digits = true;
    else if (c != '.' && c != 'e' && c != 'E' && c != '+' && c != '-') return nan;
  }
  if (!digits) return nan;
  double v = 0;
  auto [ptr, ec] = std::from_chars(body.data(), body.data() + body.size(), v);
  // Parsing must consume the whole body. "1.2.3" stops after "1.2" and "1e" stops after "1", so
  // both are NaN although their characters passed the loop above.
  if (ptr != body.data() + body.size()) return nan;
  // "1e999" ends as infinity and "1e-999" as zero. The std::string supplies the terminating null
  // that strtod needs and a view does not promise.
  if (ec == std::errc::result_out_of_range) {
    // from_chars leaves v unchanged on overflow or underflow: read it with strtod instead.
    v = std::strtod(std::string(body).c_str(), nullptr);
  } else if (ec != std::errc()) {
    return nan;
  }
  return negative ? -v : v;
}

std::string numberToText(double d) {
  if (std::isnan(d)) return "NaN";
  if (std::isinf(d)) return d > 0 ? "Infinity" : "-Infinity";
  // Negative zero also compares equal to 0, so it prints without a sign.
  if (d == 0) return "0";
  // Below 1e21 a whole number has at most 21 digits, so with a sign and the terminator it fits the
  // buffer. From 1e21 on, to_chars below writes the exponent form "1e+21".
  if (std::trunc(d) == d && std::fabs(d) < 1e21) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.0f", d);
    return buf;
  }
  char buf[32];
  // The shortest form of a double always fits in 32 characters, which is why the error code is
  // ignored. to_chars writes no terminator, so the string is built from the end pointer.
  auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, d);
  (void)ec;
  return std::string(buf, ptr);
}

double Value::toNumber() const {
  switch (type()) {
    case ValueType::Undefined: return std::numeric_limits<double>::quiet_NaN();
    case ValueType::Null: return 0;
    case ValueType::Boolean: return scalar() ? 1 : 0;
    case ValueType::Integer: return asInt();
    case ValueType::Number: return scalarDouble();
    case ValueType::Text: return textToNumber(asText());
    case ValueType::Date: return scalarDouble();
    default: return std::numeric_limits<double>::quiet_NaN();
  }
}

std::uint32_t Value::toUint32() const {
  // An integer is stored as its 32 bits zero-extended, so the low word is already the wrapped
  // result: -1 gives 4294967295.
  if (isInt()) return static_cast<std::uint32_t>(scalar());
  double d = toNumber();
  if (!std::isfinite(d)) return 0;
  d = std::trunc(d);
  // The remainder takes the sign of d, hence the correction below. For -1.5, trunc gives -1, fmod
  // gives -1, and adding 2^32 gives 4294967295. Reducing first matters because converting an
  // out-of-range double to an integer is undefined.
  double m = std::fmod(d, 4294967296.0);
  if (m < 0) m += 4294967296.0;
  return static_cast<std::uint32_t>(m);
}

std::int32_t Value::toInt32() const {
  if (isInt()) return asInt();
  // The unsigned result is reinterpreted as signed: 3000000000 becomes 3000000000 - 4294967296 =
  // -1294967296.
  return static_cast<std::int32_t>(toUint32());
}

bool Value::toBoolean() const {
  switch (type()) {
    case ValueType::Undefined:
    case ValueType::Null: return false;
    case ValueType::Boolean: return scalar() != 0;
    case ValueType::Integer: return asInt() != 0;
    case ValueType::Number: {
      double d = scalarDouble();
      return d != 0 && !std::isnan(d);
    }
    // Only the length counts, so the texts "0" and "false" are true.
    case ValueType::Text: return !asText().empty();
    // Dates and containers are true whatever they hold, including an empty list or a date of 0.
    default: return true;
  }
}

std::string Value::toText() const {
  switch (type()) {
    case ValueType::Undefined: return "undefined";
    case ValueType::Null: return "null";
    case ValueType::Boolean: return scalar() ? "true" : "false";
    case ValueType::Integer: return std::to_string(asInt());
    case ValueType::Number: return numberToText(scalarDouble());
    case ValueType::Text: return std::string(asText());
    case ValueType::Date: return numberToText(scalarDouble());
    case ValueType::List: {
      std::string out;
      const auto& items = listIf()->items;
      for (std::size_t i = 0; i < items.size(); ++i) {
        if (i) out += ',';
        // Undefined and null items leave an empty place here, though they print as words on their
        // own: [1, null, 3] gives "1,,3". Nested lists are flattened by the same join, so [1, [2,
        // 3]] gives "1,2,3".
        if (!items[i].isNullish()) out += items[i].toText();
      }
      return out;
    }
    case ValueType::Record: return "[object Object]";
    // The bytes become the text unchanged, with no decoding or check of their encoding.
    case ValueType::ByteArray: {
      const auto& b = *bytesIf();
      return std::string(b.begin(), b.end());
    }
  }
  return "";
}

bool Value::strictEquals(const Value& other) const {
  // Has to precede the type comparison, since integer 3 and number 3.0 carry different tags yet
  // are equal.
  if (isNumeric() && other.isNumeric()) return toNumber() == other.toNumber();
  if (type() != other.type()) return false;
  switch (type()) {
    case ValueType::Undefined:
    case ValueType::Null: return true;
    case ValueType::Boolean: return scalar() == other.scalar();
    case ValueType::Text: return asText() == other.asText();
    case ValueType::Date: return scalarDouble() == other.scalarDouble();
    case ValueType::List: return listIf() == other.listIf();
    case ValueType::Record: return recordIf() == other.recordIf();
    case ValueType::ByteArray: return bytesIf() == other.bytesIf();
    default: return false;
  }
}

bool Value::looseEquals(const Value& other) const {
  if (isNullish() && other.isNullish()) return true;
  // Decided before any conversion: null would convert to 0, but it is not equal to 0 or false.
  if (isNullish() || other.isNullish()) return false;
  if (type() == other.type() || (isNumeric() && other.isNumeric())) return strictEquals(other);
  auto scalar = [](const Value& v) {
    return v.isNumeric() || v.isBool() || v.isText() || v.isDate();
  };
  if (scalar(*this) && scalar(other)) {
    if (isText() && other.isText()) return asText() == other.asText();
    // Mixed scalars meet as numbers: true equals "1", and 16 equals "0x10". Non-numeric text
    // becomes NaN and so equals no number. A container against a scalar is false, as no container
    // is converted to text here.
    return toNumber() == other.toNumber();
  }
  return false;
}

bool Value::deepEquals(const Value& other) const {
  if (isList() && other.isList()) {
    const auto& a = *asList();
    const auto& b = *other.asList();
    // The same list is equal to itself without a walk through its items.
    if (&a == &b) return true;
    if (a.items.size() != b.items.size()) return false;
    for (std::size_t i = 0; i < a.items.size(); ++i)
      if (!a.items[i].deepEquals(b.items[i])) return false;
    // A missing associative part and an empty one count as the same.
    bool aAssoc = a.assoc && !a.assoc->empty();
    bool bAssoc = b.assoc && !b.assoc->empty();
    if (aAssoc != bAssoc) return false;
    return !aAssoc || Value(a.assoc).deepEquals(Value(b.assoc));
  }
  if (isRecord() && other.isRecord()) {
    const auto& a = *asRecord();
    const auto& b = *other.asRecord();
    if (&a == &b) return true;
    // Entries are then compared position by position, so {a: 1, b: 2} and {b: 2, a: 1} differ even
    // though they hold the same pairs.
    if (a.size() != b.size() || a.className != b.className) return false;
    for (std::size_t i = 0; i < a.entries().size(); ++i) {
      const auto& [ka, va] = a.entries()[i];
      const auto& [kb, vb] = b.entries()[i];
      if (ka != kb || !va.deepEquals(vb)) return false;
    }
    return true;
  }
  if (isBytes() && other.isBytes()) return *asBytes() == *other.asBytes();
  // Unlike strictEquals, two NaN numbers match here, so a NaN that stayed NaN is not seen as a
  // change. Dates holding NaN still go to strictEquals and differ.
  if (isDouble() && other.isDouble() && std::isnan(asDouble()) && std::isnan(other.asDouble())) return true;
  return strictEquals(other);
}

namespace {
// Maps the address of each source container already met to its copy. The addresses stay distinct
// because the source tree remains alive for the whole copy.
struct CopyMemo {
  std::unordered_map<const void*, Value> done;
};

Value deepCopyImpl(const Value& v, CopyMemo& memo) {
  if (auto l = v.asList()) {
    auto it = memo.done.find(l.get());
    if (it != memo.done.end()) return it->second;
    auto copy = makeList();
    Value result(copy);
    // The copy is registered while still empty, before its children are visited. If a list
    // contains itself, the recursion finds this entry and links to the copy; registering it later
    // would recurse without end.
    memo.done.emplace(l.get(), result);
    copy->items.reserve(l->items.size());
    for (const auto& item : l->items) copy->items.push_back(deepCopyImpl(item, memo));
    // Wrapping the associative record in a Value sends it through the memo too, so a record also
    // referenced elsewhere in the tree stays shared in the copy.
    if (l->assoc) copy->assoc = deepCopyImpl(Value(l->assoc), memo).asRecord();
    return result;
  }
  if (auto r = v.asRecord()) {
    auto it = memo.done.find(r.get());
    if (it != memo.done.end()) return it->second;
    auto copy = makeRecord();
    Value result(copy);
    memo.done.emplace(r.get(), result);
    copy->className = r->className;
    for (const auto& [k, item] : r->entries()) copy->set(k, deepCopyImpl(item, memo));
    return result;
  }
  if (auto b = v.asBytes()) {
    auto it = memo.done.find(b.get());
    if (it != memo.done.end()) return it->second;
    // Bytes have no children that could lead back to them, so registering the finished copy is
    // early enough.
    Value result(makeBytes(*b));
    memo.done.emplace(b.get(), result);
    return result;
  }
  // Scalars and texts need no memo, as copying the value already makes them independent.
  return v;
}

void debugImpl(const Value& v, std::string& out, int depth) {
  // The root is depth 0, so levels 0 to 8 are printed and anything at depth 9 becomes "...". This
  // is also what ends the output for a record that contains itself.
  if (depth > 8) {
    out += "...";
    return;
  }
  if (v.isText()) {
    out += '"';
    // Quotes and line breaks inside the text are not escaped, so the output is for reading and not
    // for parsing back.
    out += v.asText();
    out += '"';
  } else if (auto l = v.asList()) {
    out += '[';
    for (std::size_t i = 0; i < l->items.size(); ++i) {
      if (i) out += ", ";
      debugImpl(l->items[i], out, depth + 1);
    }
    out += ']';
  } else if (auto r = v.asRecord()) {
    out += '{';
    bool first = true;
    for (const auto& [k, item] : r->entries()) {
      if (!first) out += ", ";
      first = false;
      out += k;
      out += ": ";
      debugImpl(item, out, depth + 1);
    }
    out += '}';
  } else if (auto b = v.asBytes()) {
    out += "<" + std::to_string(b->size()) + " bytes>";
  } else if (v.isDate()) {
    out += "Date(" + numberToText(v.asDate().ms) + ")";
  } else {
    out += v.toText();
  }
}
}  // namespace

Value Value::deepCopy() const {
  CopyMemo memo;
  return deepCopyImpl(*this, memo);
}

Value Value::get(std::string_view key) const {
  if (auto r = asRecord()) return r->get(key);
  return Value();
}

Value Value::at(std::size_t index) const {
  if (auto l = asList()) return l->at(index);
  return Value();
}

std::string Value::debugString() const {
  std::string out;
  debugImpl(*this, out, 0);
  return out;
}

// Matching follows strictEquals: integer 3 finds number 3.0, containers match by identity, and NaN
// is never found.
std::int32_t List::indexOf(const Value& v) const {
  for (std::size_t i = 0; i < items.size(); ++i)
    if (items[i].strictEquals(v)) return static_cast<std::int32_t>(i);
  return -1;
}

// Scans the entries while there is no index, otherwise probes the slots linearly from the key's
// hash. The scan returns the first match.
std::uint32_t Record::find(std::string_view key) const {
  if (slots_.empty()) {
    if (key.size() <= Key::kInlineMax) {  // compared as two words with each key
      const Key probe(key);
      for (std::size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].first == probe) return static_cast<std::uint32_t>(i);
      return kMissing;
    }
    for (std::size_t i = 0; i < entries_.size(); ++i)
      if (entries_[i].first == key) return static_cast<std::uint32_t>(i);
    return kMissing;
  }
  // hashOf must agree with the hash() of a stored key, since the slots were filled from the
  // latter.
  const std::uint32_t h = Key::hashOf(key);
  const std::size_t mask = slots_.size() - 1;
  // Wraps at the end: with 32 slots, hash 63 starts at slot 31 and continues at slot 0. The loop
  // needs a free slot to stop on for a missing key, which the half-full limit provides.
  for (std::size_t s = h & mask;; s = (s + 1) & mask) {
    const Slot& slot = slots_[s];
    if (slot.position == kMissing) return kMissing;
    // Comparing the stored hash first spares most key comparisons; the key itself still decides,
    // because different keys can share a hash.
    if (slot.hash == h && entries_[slot.position].first == key) return slot.position;
  }
}

// Checks neither for a duplicate nor for room: the caller must know that the key is not indexed
// yet and that a slot is free.
void Record::indexEntry(std::uint32_t position, std::uint32_t hash) {
  const std::size_t mask = slots_.size() - 1;
  std::size_t s = hash & mask;
  while (slots_[s].position != kMissing) s = (s + 1) & mask;
  slots_[s] = Slot{position, hash};
}

void Record::reindex() {
  // Emptying the slots first makes resizeIndex hash the current entries instead of carrying over
  // old positions.
  slots_.clear();
  if (entries_.size() >= kIndexFrom) resizeIndex(entries_.size());
}

// Doubling from 32 keeps the size a power of two, which the masks depend on: 12 keys get 32 slots,
// 17 keys need 34 and get 64.
std::size_t Record::indexSizeFor(std::size_t keys) {
  std::size_t n = 32;
  while (n < keys * 2) n *= 2;
  return n;
}

void Record::resizeIndex(std::size_t keys) {
  // The old slots are moved aside so that they can still be read while the new ones are filled.
  // Every slot must be placed again because the larger mask changes where a hash starts.
  auto old = std::move(slots_);
  slots_.assignFree(indexSizeFor(keys));
  if (old.empty()) {
    for (std::size_t i = 0; i < entries_.size(); ++i)
      indexEntry(static_cast<std::uint32_t>(i), entries_[i].first.hash());
    return;
  }
  // Only entries that were in the old index are carried over. One appended since then is not, and
  // set adds it itself.
  for (std::size_t i = 0; i < old.size(); ++i)  // no key is hashed again
    if (old[i].position != kMissing) indexEntry(old[i].position, old[i].hash);
}

Value Record::get(std::string_view key) const {
  std::uint32_t at = find(key);
  return at == kMissing ? Value() : entries_[at].second;
}

// An existing key keeps its place and only its value changes. A new key is appended first and
// indexed afterwards, because the index stores its position.
void Record::set(std::string_view key, Value v) {
  std::uint32_t at = find(key);
  if (at != kMissing) {
    entries_[at].second = std::move(v);
    return;
  }
  if (entries_.capacity() == 0) entries_.reserve(8);
  entries_.emplace_back(Key(key), std::move(v));
  if (key.empty()) emptyKey_ = true;
  const auto position = static_cast<std::uint32_t>(entries_.size() - 1);
  if (slots_.empty()) {
    // The twelfth key triggers the first index. reindex covers all entries, the new one included,
    // so this path returns without calling indexEntry.
    if (entries_.size() >= kIndexFrom) reindex();
    return;
  }
  // With 32 slots, the 16th key still fits and the 17th makes 34 > 32, so the index grows to 64
  // before the new key goes in.
  if (entries_.size() * 2 > slots_.size()) resizeIndex(entries_.size());  // more than half full
  indexEntry(position, entries_.back().first.hash());
}

// Existing entries and new pairs are settled together, so a pair can replace a value from before
// the call or one from earlier in the same span.
std::size_t Record::setAll(std::span<std::pair<Key, Value>> members, const Record* sameKeys) {
  const std::size_t total = entries_.size() + members.size();
  if (entries_.capacity() < total) entries_.reserve(total);
  for (auto& member : members) {
    if (member.first.empty()) emptyKey_ = true;
    entries_.emplace_back(std::move(member));
  }
  return settle(sameKeys);
}

std::size_t Record::settle(const Record* sameKeys) {
  const std::size_t n = entries_.size();
  // The other record qualifies only if it has an index exactly when this size calls for one. One
  // that shrank from 12 entries to 11 by dropping a duplicate still has slots and is refused.
  if (sameKeys && sameKeys != this && sameKeys->entries_.size() == n && sameKeys->slots_.empty() == (n < kIndexFrom)) {
    const Entry* mine = entries_.data();
    const Entry* theirs = sameKeys->entries_.data();
    // The first loop stops at the first pair whose words differ; the second resumes there with
    // full equality, so reaching n means all keys match in order.
    std::size_t i = 0;
    while (i < n && mine[i].first.sameWords(theirs[i].first)) ++i;
    while (i < n && mine[i].first == theirs[i].first) ++i;  // the rest, should a long key differ in place
    if (i == n) {  // the keys of a record whose keys are unique: the same index serves
      // Slots hold only positions and hashes, so with equal keys at equal positions the copy is
      // valid for this record too.
      slots_ = sameKeys->slots_;
      return 0;
    }
  }
  // Each key is looked for among the keys kept before it: a key met again gives its value to the
  // first one and leaves its place, the entries after it moving up (`kept` trails `i`).
  std::size_t kept = 0;
  // Take a: 1, b: 2, a: 3. The first two are kept, the third finds a at position 0 and hands over
  // its 3, and kept stays 2. The result is a: 3, b: 2, with one value dropped.
  if (n < kIndexFrom) {  // a small record: searched in place
    for (std::size_t i = 0; i < n; ++i) {
      std::size_t at = 0;
      while (at < kept && !(entries_[at].first == entries_[i].first)) ++at;
      // The test against i below avoids moving an entry onto itself while no duplicate has been
      // met yet.
      if (at < kept) entries_[at].second = std::move(entries_[i].second);
      else if (kept++ != i) entries_[kept - 1] = std::move(entries_[i]);
    }
  } else {  // through the index, sized once for every key
    slots_.assignFree(indexSizeFor(n));
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = 0; i < n; ++i) {
      const std::uint32_t h = entries_[i].first.hash();
      for (std::size_t s = h & mask;; s = (s + 1) & mask) {
        Slot& slot = slots_[s];
        if (slot.position == kMissing) {
          // The slot records kept before it is incremented, which is the position the entry has
          // after moving up, not the one it was read from.
          slot = Slot{static_cast<std::uint32_t>(kept), h};
          if (kept++ != i) entries_[kept - 1] = std::move(entries_[i]);
          break;
        }
        if (slot.hash == h && entries_[slot.position].first == entries_[i].first) {
          entries_[slot.position].second = std::move(entries_[i].second);
          break;
        }
      }
    }
  }
  if (kept == n) return 0;
  // The tail holds only entries already moved from or whose value was passed on, so cutting it off
  // loses nothing.
  entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(kept), entries_.end());
  return n - kept;
}

bool Record::erase(std::string_view key) {
  std::uint32_t at = find(key);
  if (at == kMissing) return false;
  if (key.empty()) emptyKey_ = false;  // keys are unique: it was the only one
  entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(at));
  // Rebuilding also avoids a hole in a probe chain, which would make find stop before a key placed
  // further along. Falling from 12 keys to 11 leaves the record without an index.
  reindex();  // the positions after it moved
  return true;
}

void Record::clear() {
  entries_.clear();
  slots_.clear();
  emptyKey_ = false;
}

std::vector<std::string> Record::keys() const {
  std::vector<std::string> out;
  out.reserve(entries_.size());
  for (const auto& e : entries_) out.push_back(e.first.str());
  return out;
}

// Recurses through arrays and objects, building fresh containers at each level.
Value valueFromJson(const nlohmann::ordered_json& j) {
  using nlohmann::ordered_json;
  switch (j.type()) {
    case ordered_json::value_t::null: return Value::null();
    case ordered_json::value_t::boolean: return Value(j.get<bool>());
    case ordered_json::value_t::number_integer: return Value::fromInt64(j.get<std::int64_t>());
    // Handled apart from signed integers because values above the signed 64-bit maximum would turn
    // negative on the way through fromInt64. 42 becomes an integer and 4294967296 a number.
    case ordered_json::value_t::number_unsigned: {
      auto u = j.get<std::uint64_t>();
      if (u <= static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()))
        return Value(static_cast<std::int32_t>(u));
      return Value(static_cast<double>(u));
    }
    case ordered_json::value_t::number_float: return Value(j.get<double>());
    case ordered_json::value_t::string: return Value(j.get<std::string>());
    case ordered_json::value_t::array: {
      auto l = makeList();
      l->items.reserve(j.size());
      for (const auto& item : j) l->items.push_back(valueFromJson(item));
      return Value(l);
    }
    case ordered_json::value_t::object: {
      auto r = makeRecord();
      for (auto it = j.begin(); it != j.end(); ++it) r->set(it.key(), valueFromJson(it.value()));
      return Value(r);
    }
    // JSON kinds without a case above, such as binary, read as undefined.
    default: return Value();
  }
}

// The result does not keep every distinction: undefined comes back as null, a date as a plain
// number, and bytes as a list.
nlohmann::ordered_json valueToJson(const Value& v) {
  using nlohmann::ordered_json;
  switch (v.type()) {
    case ValueType::Undefined:
    case ValueType::Null: return nullptr;
    case ValueType::Boolean: return v.asBool();
    case ValueType::Integer: return v.asInt();
    case ValueType::Number: {
      double d = v.asDouble();
      // JSON has no way to write NaN or infinity, so they become null.
      if (!std::isfinite(d)) return nullptr;
      return d;
    }
    case ValueType::Text: return v.asText();
    case ValueType::Date: return v.asDate().ms;
    // Only the items are written; an associative part is left out.
    case ValueType::List: {
      ordered_json out = ordered_json::array();
      for (const auto& item : v.asList()->items) out.push_back(valueToJson(item));
      return out;
    }
    // The class name is not written, so a typed record reads back as an anonymous one.
    case ValueType::Record: {
      ordered_json out = ordered_json::object();
      for (const auto& [k, item] : v.asRecord()->entries()) out[k] = valueToJson(item);
      return out;
    }
    case ValueType::ByteArray: {
      ordered_json out = ordered_json::array();
      for (auto b : *v.asBytes()) out.push_back(b);
      return out;
    }
  }
  return nullptr;
}

}  // namespace bc
