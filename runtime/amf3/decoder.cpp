#include "runtime/amf3/decoder.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstring>
#include <exception>
#include <limits>
#include <unordered_set>
#include <utility>

#include "runtime/amf3/format.h"

namespace bc::amf3 {

namespace {

// A name from the file, fit for an error message: at most 60 bytes, non-printable bytes as '?'.
std::string printable(std::string_view s) {
  std::string out;
  for (char c : s.substr(0, 60)) out += (c >= 0x20 && c < 0x7F) ? c : '?';
  if (s.size() > 60) out += "...";
  return out;
}

// The Record key a dictionary key becomes (see decoder.h). Never recurses into the key.
std::string dictionaryKeyText(const Value& key) {
  switch (key.type()) {
    case ValueType::Text: return std::string(key.asText());
    case ValueType::Record: return "[object Object]";
    case ValueType::List: return "[object Array]";
    case ValueType::ByteArray: return "[object ByteArray]";
    default: return key.toText();  // scalars: undefined, null, booleans, numbers, dates (ms)
  }
}

}  // namespace

Decoder::Decoder(std::span<const std::uint8_t> data, DecodeOptions options) : data_(data), options_(options) {
  // Room for the tables of a save of this size (a string every 18 bytes, an object every 56 in the
  // game's files), so that they seldom grow while read.
  strings_.reserve(data.size() / 16);
  objects_.reserve(data.size() / 48);
  // The records' entries and indexes take about 17 bytes for each byte of the game's files (the
  // first record of each kind grows to its size, leaving its smaller rooms behind); a block sized
  // so holds all of them. Pages of it that nothing is carved from are never touched.
  if (data.size() >= kBlockFrom) {
    block_ = std::make_shared<RecordBlock>(std::min(data.size() * 20, kBlockMax));
    recordsIn_.emplace(block_);
    listsIn_.emplace(block_);
  }
}

RecordPtr Decoder::newRecord() {
  return block_ ? std::allocate_shared<Record>(*recordsIn_, block_.get()) : makeRecord();
}

ListPtr Decoder::newList() {
  return block_ ? std::allocate_shared<List>(*listsIn_, block_.get()) : makeList();
}

const char* Decoder::kindName(Kind k) {
  switch (k) {
    case Kind::Object: return "object";
    case Kind::Array: return "array";
    case Kind::Date: return "date";
    case Kind::Xml: return "xml";
    case Kind::XmlDoc: return "xml-doc";
    case Kind::ByteArray: return "byte array";
    case Kind::VectorInt: return "vector of int";
    case Kind::VectorUint: return "vector of uint";
    case Kind::VectorDouble: return "vector of double";
    case Kind::VectorObject: return "vector of object";
    case Kind::Dictionary: return "dictionary";
  }
  return "?";
}

Result<Value> Decoder::decodeOne() {
  if (used_) return bc::fail("amf3: a Decoder reads one value; use a new one");
  used_ = true;
  // Whatever happens, nothing is carved from the block once the value is handed out.
  struct Seal {
    RecordBlock* block;
    ~Seal() {
      if (block) block->seal();
    }
  } seal{block_.get()};
  try {
    if (data_.empty()) return bc::fail("amf3: empty input: no value to read");
    Value v;
    std::uint32_t height = 0;
    bool ok = readValue(0, v, height);
    if (ok && pos_ != data_.size())
      ok = failAt(pos_, std::to_string(remaining()) + " trailing bytes after the value");
    if (!ok) {
      v = Value();
      breakContainers();
      return Error{error_};
    }
    if (dropped_) freeUnreachable(v);
    return v;
  } catch (const std::exception& e) {  // allocation failure: the limits should make it unreachable
    breakContainers();
    return bc::fail(std::string("amf3: ") + e.what());
  }
}

void Decoder::breakContainers() {
  // Every list and record the decoder made is in the table, so clearing them all frees cycles
  // without recursing: the table still holds each one while its members are dropped.
  for (auto& e : objects_) {
    if (auto l = e.value.asList()) {
      l->items.clear();
      l->assoc.reset();
    } else if (auto r = e.value.asRecord()) {
      r->clear();
    }
  }
  objects_.clear();
}

void Decoder::setMember(Record& record, std::string_view key, Value v) {
  std::size_t before = record.size();
  record.set(key, std::move(v));
  if (record.size() == before) dropped_ = true;  // a name met twice: the earlier value is dropped
}

void Decoder::freeUnreachable(const Value& root) {
  // Values dropped while reading (a member's earlier value, a dictionary's object key) may hold
  // cycles of their own that nothing outside can break: clear every container that the result
  // does not reach. The walk does not recurse.
  std::unordered_set<const void*> reached;
  std::vector<Value> work{root};
  while (!work.empty()) {
    Value v = std::move(work.back());
    work.pop_back();
    if (auto l = v.asList()) {
      if (!reached.insert(l.get()).second) continue;
      work.insert(work.end(), l->items.begin(), l->items.end());
      if (l->assoc)
        for (const auto& [k, item] : l->assoc->entries()) work.push_back(item);
    } else if (auto r = v.asRecord()) {
      if (!reached.insert(r.get()).second) continue;
      for (const auto& [k, item] : r->entries()) work.push_back(item);
    }
  }
  for (auto& e : objects_) {
    const void* id = e.value.isList() ? static_cast<const void*>(e.value.asList().get())
                     : e.value.isRecord() ? static_cast<const void*>(e.value.asRecord().get())
                                          : nullptr;
    if (!id || reached.count(id)) continue;
    if (auto l = e.value.asList()) {
      l->items.clear();
      l->assoc.reset();
    } else if (auto r = e.value.asRecord()) {
      r->clear();
    }
  }
}

bool Decoder::fail(std::string message) {
  if (error_.empty()) error_ = std::move(message);
  return false;
}

bool Decoder::failAt(std::size_t offset, const std::string& message) {
  return fail("amf3: " + message + " (at byte " + std::to_string(offset) + ")");
}

// The readers below run once or more per value: each has its checks inline and its failure out
// of line.
[[gnu::always_inline]] inline bool Decoder::countItem() {
  if (++items_ > options_.maxItems) [[unlikely]]
    return failItemLimit();
  return true;
}

bool Decoder::failItemLimit() {
  return failAt(pos_, "more than " + std::to_string(options_.maxItems) + " values");
}

[[gnu::always_inline]] inline bool Decoder::chargeText(std::size_t n) {
  textBytes_ += n;
  if (textBytes_ > options_.maxTextBytes) [[unlikely]]
    return failTextLimit();
  return true;
}

bool Decoder::failTextLimit() {
  return failAt(pos_, "more than " + std::to_string(options_.maxTextBytes) + " bytes of text");
}

inline bool Decoder::readByte(std::uint8_t& b, const char* what) {
  if (pos_ >= data_.size()) [[unlikely]]
    return failTruncated(what);
  b = data_[pos_++];
  return true;
}

bool Decoder::failTruncated(const char* what) {
  return failAt(pos_, std::string("truncated data: ") + what + " is missing");
}

namespace {
// A U29 at p, with at least four bytes readable there; returns how many it took.
[[gnu::always_inline]] inline std::size_t decodeU29(const std::uint8_t* p, std::uint32_t& v) {
  if (p[0] < 0x80) {
    v = p[0];
    return 1;
  }
  if (p[1] < 0x80) {
    v = (std::uint32_t{p[0] & 0x7Fu} << 7) | p[1];
    return 2;
  }
  if (p[2] < 0x80) {
    v = (std::uint32_t{p[0] & 0x7Fu} << 14) | (std::uint32_t{p[1] & 0x7Fu} << 7) | p[2];
    return 3;
  }
  v = (std::uint32_t{p[0] & 0x7Fu} << 22) | (std::uint32_t{p[1] & 0x7Fu} << 15) |
      (std::uint32_t{p[2] & 0x7Fu} << 8) | p[3];  // the fourth byte carries 8 bits
  return 4;
}

// A big-endian IEEE-754 double at p (eight bytes readable).
[[gnu::always_inline]] inline double decodeDouble(const std::uint8_t* p) {
  std::uint64_t bits;
  std::memcpy(&bits, p, sizeof bits);
  if constexpr (std::endian::native == std::endian::little) bits = __builtin_bswap64(bits);
  return std::bit_cast<double>(bits);
}

// The integer (0x04) a U29 holds: bit 28 sign-extended.
[[gnu::always_inline]] inline std::int32_t u29Integer(std::uint32_t u) {
  auto i = static_cast<std::int32_t>(u);
  if (u & 0x10000000u) i -= 0x20000000;
  return i;
}

// Markers of the values that hold no more than a U29 or a double: undefined up to double.
[[gnu::always_inline]] inline bool isScalarMarker(std::uint8_t marker) { return marker <= kDouble; }
// The longest such value: a marker and a double.
constexpr std::size_t kLongestScalar = 9;
// The empty text inline (a U29 of length 0, literal): it ends an object's or an array's names.
constexpr std::uint8_t kEmptyText = 0x01;

// Makes the scalar value at p (its marker passed isScalarMarker; kLongestScalar bytes readable
// there) by calling `make` with the value's constructor argument, so that the value is built in
// its place, and returns what `make` returns; `used` is how many bytes the value took.
template <class Make>
[[gnu::always_inline]] inline decltype(auto) scalarAt(const std::uint8_t* p, std::size_t& used, Make&& make) {
  switch (p[0]) {
    case kUndefined: used = 1; return make(Undefined{});
    case kNull: used = 1; return make(Null{});
    case kFalse: used = 1; return make(false);
    case kTrue: used = 1; return make(true);
    case kInteger: {
      std::uint32_t u;
      used = 1 + decodeU29(p + 1, u);
      return make(u29Integer(u));
    }
    default: used = kLongestScalar; return make(decodeDouble(p + 1));
  }
}
}  // namespace

inline bool Decoder::readU29(std::uint32_t& v, const char* what) {
  if (remaining() < 4) [[unlikely]]
    return readU29Near(v, what);
  // Four bytes remain, the most a U29 takes: no byte needs its own check.
  pos_ += decodeU29(data_.data() + pos_, v);
  return true;
}

bool Decoder::readU29Near(std::uint32_t& v, const char* what) {
  v = 0;
  for (int i = 0; i < 4; ++i) {
    std::uint8_t b;
    if (!readByte(b, what)) return false;
    if (i == 3) {
      v = (v << 8) | b;  // the fourth byte carries 8 bits
      break;
    }
    v = (v << 7) | (b & 0x7Fu);
    if (!(b & 0x80)) break;
  }
  return true;
}

inline bool Decoder::readDouble(double& d, const char* what) {
  const std::uint8_t* p;
  if (!readBytes(8, what, p)) return false;
  d = decodeDouble(p);
  return true;
}

bool Decoder::needBytes(std::uint64_t n, const char* what) {
  if (n <= remaining()) return true;
  return failAt(
      pos_, std::string(what) + " need at least " + std::to_string(n) + " bytes but only " +
                std::to_string(remaining()) + " remain");
}

inline bool Decoder::readBytes(std::size_t n, const char* what, const std::uint8_t*& p) {
  if (n > remaining()) [[unlikely]]
    return failBeyond(n, what);
  p = data_.data() + pos_;
  pos_ += n;
  return true;
}

bool Decoder::failBeyond(std::size_t n, const char* what) {
  if (n > 0 && remaining() == 0) return failTruncated(what);
  return failAt(pos_, std::string(what) + ": length " + std::to_string(n) + " is beyond the " +
                          std::to_string(remaining()) + " remaining bytes");
}

inline bool Decoder::readString(std::string_view& s, const char* what) {
  std::size_t at = pos_;
  std::uint32_t u;
  if (!readU29(u, what)) return false;
  if (!(u & 1)) {
    std::uint32_t index = u >> 1;
    if (index >= strings_.size()) [[unlikely]]
      return failStringReference(at, index, what);
    s = strings_[index].text();
    return true;
  }
  const std::uint8_t* p;
  if (!readBytes(u >> 1, what, p)) return false;
  s = std::string_view(reinterpret_cast<const char*>(p), u >> 1);
  if (!s.empty()) strings_.push_back(TableString{s, Key()});  // the empty string never enters the table
  return true;
}

inline bool Decoder::readKey(std::uint32_t& name, const char* what) {
  std::size_t at = pos_;
  std::uint32_t u;
  if (!readU29(u, what)) return false;
  std::uint32_t index = u >> 1;
  if (!(u & 1)) {
    if (index >= strings_.size()) [[unlikely]]
      return failStringReference(at, index, what);
  } else {
    const std::uint8_t* p;
    if (!readBytes(index, what, p)) return false;
    if (index == 0) {  // the empty string: never in the table
      name = kNoName;
      return true;
    }
    strings_.push_back(TableString{std::string_view(reinterpret_cast<const char*>(p), index), Key()});
    index = static_cast<std::uint32_t>(strings_.size() - 1);
  }
  // A name is made a key once, the first time it names a member; every later use copies it.
  TableString& t = strings_[index];
  if (t.key.empty()) t.key = Key(t.text());
  name = index;
  return true;
}

bool Decoder::failStringReference(std::size_t at, std::uint32_t index, const char* what) {
  return failAt(at, std::string(what) + ": string reference " + std::to_string(index) + " out of range (" +
                        std::to_string(strings_.size()) + " strings so far)");
}

bool Decoder::readRefOrValue(const char* what, bool& isRef, std::uint32_t& rest) {
  std::uint32_t u;
  if (!readU29(u, what)) return false;
  isRef = !(u & 1);
  rest = u >> 1;
  return true;
}

bool Decoder::resolve(std::uint32_t index, Kind kind, Value& out, std::uint32_t& height) {
  if (index >= objects_.size())
    return failAt(pos_, std::string(kindName(kind)) + " reference " + std::to_string(index) +
                            " out of range (" + std::to_string(objects_.size()) + " objects so far)");
  const Entry& e = objects_[index];
  if (e.kind != kind)
    return failAt(pos_, std::string(kindName(kind)) + " reference " + std::to_string(index) + " names a " +
                            kindName(e.kind));
  if (e.value.isText() && !chargeText(e.value.asText().size())) return false;
  out = e.value;
  // A reference to a container still being read closes a cycle; its height is counted where the
  // container itself is finished.
  height = e.complete ? e.height : 0;
  return true;
}

bool Decoder::enterContainer(std::size_t depth, std::size_t& index, Kind kind, Value v) {
  if (depth + 1 > options_.maxDepth)
    return failAt(pos_, "nesting deeper than " + std::to_string(options_.maxDepth) + " levels");
  index = objects_.size();
  Entry& e = objects_.emplace_back();  // made in its place: the value is moved once
  e.kind = kind;
  e.complete = false;
  e.height = 0;
  e.value = std::move(v);
  return true;
}

bool Decoder::leaveContainer(std::size_t index, std::uint32_t height) {
  if (height > options_.maxDepth)
    return failAt(pos_, "references chain containers deeper than " + std::to_string(options_.maxDepth) +
                            " levels");
  objects_[index].complete = true;
  objects_[index].height = height;
  return true;
}

inline bool Decoder::readValue(std::size_t depth, Value& out, std::uint32_t& height) {
  height = 0;
  if (!countItem()) return false;
  // A scalar whose longest form fits is read here without a check per byte, the rest below.
  if (remaining() >= kLongestScalar && isScalarMarker(data_[pos_])) [[likely]] {
    std::size_t used;
    scalarAt(data_.data() + pos_, used, [&out](auto v) __attribute__((always_inline)) { out = Value(v); });
    pos_ += used;
    return true;
  }
  return readMarked(depth, out, height);
}

[[gnu::always_inline]] inline bool Decoder::textReferenceAt(const std::uint8_t* p, std::size_t& used, std::string_view& text) const {
  if (p[0] != kString) return false;
  std::uint32_t u;
  used = 1 + decodeU29(p + 1, u);
  if ((u & 1) || (u >> 1) >= strings_.size()) return false;  // a literal, or an error to report below
  text = strings_[u >> 1].text();
  return true;
}

namespace {
// A text given inline at p (p at its marker, with six bytes or more readable there, `room` in
// all): the text and how many bytes it took, marker included. False for a reference or a length
// beyond the room, which readString then reads (and reports).
[[gnu::always_inline]] inline bool textLiteralAt(const std::uint8_t* p, std::size_t room, std::size_t& used,
                                                 std::string_view& text) {
  std::uint32_t u;
  const std::size_t n = 1 + decodeU29(p + 1, u);
  if (!(u & 1) || (u >> 1) > room - n) return false;
  text = std::string_view(reinterpret_cast<const char*>(p + n), u >> 1);
  used = n + text.size();
  return true;
}
}  // namespace

bool Decoder::readMarked(std::size_t depth, Value& out, std::uint32_t& height) {
  std::size_t at = pos_;
  std::uint8_t marker;
  if (!readByte(marker, "a value marker")) return false;
  switch (marker) {
    case kUndefined: out = Value(); return true;
    case kNull: out = Value::null(); return true;
    case kFalse: out = Value(false); return true;
    case kTrue: out = Value(true); return true;
    case kInteger: {
      std::uint32_t u;
      if (!readU29(u, "an integer")) return false;
      out = Value(u29Integer(u));
      return true;
    }
    case kDouble: {
      double d;
      if (!readDouble(d, "a double")) return false;
      out = Value(d);
      return true;
    }
    case kString: {
      std::string_view s;
      if (!readString(s, "a string") || !chargeText(s.size())) return false;
      out = Value(s);
      return true;
    }
    case kXmlDoc:
    case kXml: return readXml(marker, out, height);
    case kDate: return readDate(out, height);
    case kArray: return readArray(depth, out, height);
    case kObject: return readObject(depth, out, height);
    case kByteArray: return readByteArray(out, height);
    case kVectorInt:
    case kVectorUint:
    case kVectorDouble: return readNumericVector(depth, marker, out, height);
    case kVectorObject: return readVectorObject(depth, out, height);
    case kDictionary: return readDictionary(depth, out, height);
    default: {
      char hex[8];
      std::snprintf(hex, sizeof hex, "0x%02X", marker);
      return failAt(at, std::string("unknown marker ") + hex);
    }
  }
}

bool Decoder::readXml(std::uint8_t marker, Value& out, std::uint32_t& height) {
  Kind kind = marker == kXml ? Kind::Xml : Kind::XmlDoc;
  bool isRef;
  std::uint32_t n;
  if (!readRefOrValue(marker == kXml ? "an xml header" : "an xml-doc header", isRef, n)) return false;
  if (isRef) return resolve(n, kind, out, height);
  const std::uint8_t* p;
  if (!readBytes(n, marker == kXml ? "xml text" : "xml-doc text", p) || !chargeText(n)) return false;
  out = Value(std::string_view(reinterpret_cast<const char*>(p), n));
  objects_.push_back(Entry{kind, true, 0, out});
  return true;
}

bool Decoder::readDate(Value& out, std::uint32_t& height) {
  bool isRef;
  std::uint32_t n;
  if (!readRefOrValue("a date header", isRef, n)) return false;
  if (isRef) return resolve(n, Kind::Date, out, height);
  double ms;
  if (!readDouble(ms, "a date")) return false;
  out = Value(Date{ms});
  objects_.push_back(Entry{Kind::Date, true, 0, out});
  return true;
}

bool Decoder::readByteArray(Value& out, std::uint32_t& height) {
  bool isRef;
  std::uint32_t n;
  if (!readRefOrValue("a byte array header", isRef, n)) return false;
  if (isRef) return resolve(n, Kind::ByteArray, out, height);
  const std::uint8_t* p;
  if (!readBytes(n, "a byte array", p)) return false;
  out = Value(makeBytes(Bytes(p, p + n)));
  objects_.push_back(Entry{Kind::ByteArray, true, 0, out});
  return true;
}

bool Decoder::readArray(std::size_t depth, Value& out, std::uint32_t& height) {
  bool isRef;
  std::uint32_t denseCount;
  if (!readRefOrValue("an array header", isRef, denseCount)) return false;
  if (isRef) return resolve(denseCount, Kind::Array, out, height);
  auto list = newList();
  std::size_t index;
  if (!enterContainer(depth, index, Kind::Array, Value(list))) return false;
  std::uint32_t below = 0;
  // Associative part: name/value pairs up to the empty name, which usually comes at once.
  if (pos_ < data_.size() && data_[pos_] == kEmptyText) {
    ++pos_;
  } else {
    for (;;) {
      std::string_view key;
      if (!readString(key, "an array member name")) return false;
      if (key.empty()) break;
      Value v;
      std::uint32_t h;
      if (!readValue(depth + 1, v, h) || !chargeText(key.size())) return false;
      below = std::max(below, h);
      if (!list->assoc) list->assoc = newRecord();
      setMember(*list->assoc, key, std::move(v));
    }
  }
  if (!needBytes(denseCount, "the array's items")) return false;
  if (!readItems(depth, denseCount, *list, below)) return false;
  height = below + 1;
  if (!leaveContainer(index, height)) return false;
  out = Value(std::move(list));
  return true;
}

// Reads `count` values into the list (their byte count was checked by the caller), raising `below`
// to the tallest of them.
bool Decoder::readItems(std::size_t depth, std::uint32_t count, List& list, std::uint32_t& below) {
  // Each item is read into its place: nothing else adds to this list while it is read, and the
  // room is reserved, so the place does not move.
  list.items.reserve(count);
  for (std::uint32_t i = 0; i < count; ++i) {
    if (remaining() >= kLongestScalar) [[likely]] {
      const std::uint8_t* p = data_.data() + pos_;
      std::size_t used;
      std::string_view text;
      if (isScalarMarker(p[0])) {
        if (!countItem()) return false;
        scalarAt(p, used, [&list](auto v) __attribute__((always_inline)) -> Value& { return list.items.emplace_back(v); });
        pos_ += used;
        continue;
      }
      if (textReferenceAt(p, used, text)) {
        if (!countItem() || !chargeText(text.size())) return false;
        list.items.emplace_back(text);
        pos_ += used;
        continue;
      }
    }
    std::uint32_t h;
    if (!readValue(depth + 1, list.items.emplace_back(), h)) return false;
    below = std::max(below, h);
  }
  return true;
}

bool Decoder::readObject(std::size_t depth, Value& out, std::uint32_t& height) {
  std::size_t at = pos_;
  std::uint32_t u;
  if (!readU29(u, "an object header")) return false;
  if (!(u & kObjectInline)) return resolve(u >> 1, Kind::Object, out, height);

  std::size_t traitsIndex;
  if (!(u & kTraitsInline)) {
    traitsIndex = u >> 2;
    if (traitsIndex >= traits_.size())
      return failAt(at, "traits reference " + std::to_string(traitsIndex) + " out of range (" +
                            std::to_string(traits_.size()) + " traits so far)");
  } else if (u & kTraitsExternalizable) {
    std::string_view className;
    if (!readString(className, "a class name")) return false;
    return failAt(at, "externalizable object of class '" + printable(className) +
                          "' cannot be read (only that class knows its bytes)");
  } else {
    Traits t;
    t.dynamic = (u & kTraitsDynamic) != 0;
    std::uint32_t sealedCount = u >> kSealedCountShift;
    if (!readString(t.className, "a class name")) return false;
    if (!needBytes(sealedCount, "the sealed member names")) return false;
    t.sealed.reserve(sealedCount);
    for (std::uint32_t i = 0; i < sealedCount; ++i) {
      std::string_view name;
      if (!readString(name, "a sealed member name")) return false;
      t.sealed.push_back(name);
    }
    traits_.push_back(std::move(t));
    traitsIndex = traits_.size() - 1;
  }

  // Only the name is kept: nothing is looked up or made from it.
  auto record = newRecord();
  Record& r = *record;
  std::string_view className = traits_[traitsIndex].className;
  if (!chargeText(className.size())) return false;
  if (!className.empty()) r.className.assign(className);
  std::size_t index;
  if (!enterContainer(depth, index, Kind::Object, Value(record))) return false;

  // The members are read straight into the record's entries, each value in its place, and the
  // record settles once its last member has been read. Nothing else adds to it meanwhile: a member
  // that refers back to it only copies its handle.
  std::uint32_t below = 0;
  // traits_ may grow while members are read: index it afresh each time.
  const std::size_t sealedCount = traits_[traitsIndex].sealed.size();
  if (!needBytes(sealedCount, "the sealed member values")) return false;
  r.reserve(sealedCount);
  for (std::size_t i = 0; i < sealedCount; ++i) {
    std::uint32_t h;
    if (!readValue(depth + 1, r.append(Key(traits_[traitsIndex].sealed[i])), h)) return false;
    below = std::max(below, h);
    if (!chargeText(traits_[traitsIndex].sealed[i].size())) return false;
  }
  std::uint32_t firstName = kNoName;
  if (traits_[traitsIndex].dynamic) {
    for (;;) {
      std::uint32_t name;
      const MemberRun run = readPlainMembers(r, firstName, name);
      if (run == MemberRun::Failed) return false;
      if (run == MemberRun::Ended) break;
      if (run == MemberRun::Other) {
        if (!readKey(name, "a dynamic member name")) return false;
        if (name == kNoName) break;
      }
      if (firstName == kNoName) [[unlikely]]
        firstMember(r, name, firstName);
      std::uint32_t h;
      if (!readValue(depth + 1, r.append(strings_[name].key), h)) return false;
      // By index: the table may have grown while the value was read.
      if (!chargeText(strings_[name].key.size())) return false;
      below = std::max(below, h);
    }
  }
  // A name met twice keeps its first place and its last value; the earlier value is dropped.
  // Records of one shape (the game's level records) have the same keys in the same order: the
  // last one read with as many members lends its index when its keys match.
  const std::size_t count = r.size();
  if (firstName != kNoName) strings_[firstName].room = static_cast<std::uint32_t>(count - sealedCount);
  const Record* shape = count < lastOfSize_.size() ? lastOfSize_[count] : nullptr;
  if (r.settle(shape) != 0) dropped_ = true;
  if (r.size() >= Record::kIndexFrom && r.size() < kShapeMembers) {
    if (lastOfSize_.size() <= r.size()) lastOfSize_.resize(r.size() + 1, nullptr);
    lastOfSize_[r.size()] = &r;
  }
  height = below + 1;
  if (!leaveContainer(index, height)) return false;
  out = Value(std::move(record));
  return true;
}

// The first dynamic member's name gives room for as many members as the last record that began
// with it had (TableString::room). The room is taken once: a record inside this one that begins with the
// same name starts small, so what is reserved never exceeds what was read.
void Decoder::firstMember(Record& record, std::uint32_t name, std::uint32_t& firstName) {
  firstName = name;
  record.reserve(record.size() + std::max<std::size_t>(std::exchange(strings_[name].room, 0), 4));
}

Decoder::MemberRun Decoder::readPlainMembers(Record& record, std::uint32_t& firstName, std::uint32_t& named) {
  while (remaining() >= 4 + kLongestScalar) {
    const std::uint8_t* p = data_.data() + pos_;
    std::uint32_t ref;
    std::size_t n = decodeU29(p, ref);
    std::uint32_t name = ref >> 1;
    std::size_t used;
    if (ref & 1) {  // a name inline: the end of the members, or a short name before a scalar
      if (name == 0) {
        pos_ += n;
        return MemberRun::Ended;
      }
      if (name > Key::kInlineMax || remaining() < n + name + kLongestScalar || !isScalarMarker(p[n + name]))
        return MemberRun::Other;
      // As readObject reads it: the name enters the table as a key, then the value is read.
      const std::string_view text(reinterpret_cast<const char*>(p + n), name);
      strings_.push_back(TableString{text, Key(text)});
      name = static_cast<std::uint32_t>(strings_.size() - 1);
      pos_ += n + text.size();
      if (!countItem()) return MemberRun::Failed;
      if (firstName == kNoName) [[unlikely]]
        firstMember(record, name, firstName);
      const Key& key = strings_[name].key;
      scalarAt(p + n + text.size(), used, [&record, &key](auto v) __attribute__((always_inline)) -> Value& { return record.append(key, v); });
      pos_ += used;
      if (!chargeText(key.size())) return MemberRun::Failed;
      continue;
    }
    if (name >= strings_.size() || strings_[name].key.empty())
      return MemberRun::Other;  // not a name made a key yet (or out of range, reported there)
    const Key& key = strings_[name].key;
    std::string_view text;
    if (isScalarMarker(p[n])) {
      if (!countItem() || !chargeText(key.size())) return MemberRun::Failed;
      if (firstName == kNoName) [[unlikely]]
        firstMember(record, name, firstName);
      scalarAt(p + n, used, [&record, &key](auto v) __attribute__((always_inline)) -> Value& { return record.append(key, v); });
    } else if (textReferenceAt(p + n, used, text)) {
      if (!countItem() || !chargeText(text.size()) || !chargeText(key.size())) return MemberRun::Failed;
      if (firstName == kNoName) [[unlikely]]
        firstMember(record, name, firstName);
      record.append(key, text);
    } else if (p[n] == kString && textLiteralAt(p + n, remaining() - n, used, text)) {
      // As readObject reads it: counted past the name, the text enters the table, then it is charged.
      pos_ += n;
      if (!countItem()) return MemberRun::Failed;
      if (!text.empty()) strings_.push_back(TableString{text, Key()});
      pos_ += used;
      if (!chargeText(text.size())) return MemberRun::Failed;
      if (firstName == kNoName) [[unlikely]]
        firstMember(record, name, firstName);
      const Key& nameKey = strings_[name].key;  // afresh: the table may have moved
      record.append(nameKey, text);
      if (!chargeText(nameKey.size())) return MemberRun::Failed;
      continue;
    } else {  // another value (a container, most often) after a name made a key
      pos_ += n;
      named = name;
      return MemberRun::Named;
    }
    pos_ += n + used;
  }
  return MemberRun::Other;
}

bool Decoder::readNumericVector(std::size_t depth, std::uint8_t marker, Value& out, std::uint32_t& height) {
  const Kind kind = marker == kVectorInt ? Kind::VectorInt : marker == kVectorUint ? Kind::VectorUint : Kind::VectorDouble;
  bool isRef;
  std::uint32_t count;
  if (!readRefOrValue("a vector header", isRef, count)) return false;
  if (isRef) return resolve(count, kind, out, height);
  std::uint8_t fixed;
  if (!readByte(fixed, "a vector's fixed-length flag")) return false;
  const std::uint64_t width = kind == Kind::VectorDouble ? 8 : 4;
  if (!needBytes(count * width, "the vector's items")) return false;
  if (items_ > options_.maxItems || count > options_.maxItems - items_)
    return failAt(pos_, "more than " + std::to_string(options_.maxItems) + " values");
  items_ += count;
  auto list = newList();
  std::size_t index;
  if (!enterContainer(depth, index, kind, Value(list))) return false;
  list->items.reserve(count);
  const std::uint8_t* p = data_.data() + pos_;
  pos_ += static_cast<std::size_t>(count * width);
  for (std::uint32_t i = 0; i < count; ++i, p += width) {
    if (kind == Kind::VectorDouble) {
      list->items.emplace_back(decodeDouble(p));
      continue;
    }
    std::uint32_t bits = (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
    if (kind == Kind::VectorInt)
      list->items.emplace_back(static_cast<std::int32_t>(bits));
    else if (bits <= static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max()))
      list->items.emplace_back(static_cast<std::int32_t>(bits));
    else
      list->items.emplace_back(static_cast<double>(bits));
  }
  height = 1;
  if (!leaveContainer(index, height)) return false;
  out = Value(std::move(list));
  return true;
}

bool Decoder::readVectorObject(std::size_t depth, Value& out, std::uint32_t& height) {
  bool isRef;
  std::uint32_t count;
  if (!readRefOrValue("a vector header", isRef, count)) return false;
  if (isRef) return resolve(count, Kind::VectorObject, out, height);
  std::uint8_t fixed;
  std::string_view typeName;  // dropped: the items are read as they come
  if (!readByte(fixed, "a vector's fixed-length flag") || !readString(typeName, "a vector's type name"))
    return false;
  auto list = newList();
  std::size_t index;
  if (!enterContainer(depth, index, Kind::VectorObject, Value(list))) return false;
  if (!needBytes(count, "the vector's items")) return false;
  std::uint32_t below = 0;
  if (!readItems(depth, count, *list, below)) return false;
  height = below + 1;
  if (!leaveContainer(index, height)) return false;
  out = Value(std::move(list));
  return true;
}

bool Decoder::readDictionary(std::size_t depth, Value& out, std::uint32_t& height) {
  bool isRef;
  std::uint32_t count;
  if (!readRefOrValue("a dictionary header", isRef, count)) return false;
  if (isRef) return resolve(count, Kind::Dictionary, out, height);
  std::uint8_t weakKeys;
  if (!readByte(weakKeys, "a dictionary's weak-keys flag")) return false;
  if (!needBytes(std::uint64_t{count} * 2, "the dictionary's entries")) return false;
  auto record = newRecord();
  std::size_t index;
  if (!enterContainer(depth, index, Kind::Dictionary, Value(record))) return false;
  std::uint32_t below = 0;
  for (std::uint32_t i = 0; i < count; ++i) {
    Value key, v;
    std::uint32_t hk, hv;
    if (!readValue(depth + 1, key, hk) || !readValue(depth + 1, v, hv)) return false;
    below = std::max({below, hk, hv});
    std::string text = dictionaryKeyText(key);
    if (!chargeText(text.size())) return false;
    if (key.isList() || key.isRecord()) dropped_ = true;  // only its text is kept
    setMember(*record, text, std::move(v));
  }
  height = below + 1;
  if (!leaveContainer(index, height)) return false;
  out = Value(std::move(record));
  return true;
}

}  // namespace bc::amf3
