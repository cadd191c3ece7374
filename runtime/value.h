// One dynamic value type for everything the game keeps loosely typed: save records, dynamic
// properties of display objects, server documents and package tables.
//
// Lists and records are shared by reference, as the game expects: copying a Value that holds a
// record copies the handle, so a write through one handle is seen by every other. `deepCopy()`
// makes an independent copy where the game asks for "a copy".
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <iosfwd>
#include <memory>
#include <new>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "runtime/key.h"
#include "runtime/record_block.h"

namespace bc {

class Value;
class List;
class Record;

using ListPtr = std::shared_ptr<List>;
using RecordPtr = std::shared_ptr<Record>;
using Bytes = std::vector<std::uint8_t>;
using BytesPtr = std::shared_ptr<Bytes>;

struct Undefined {
  bool operator==(const Undefined&) const = default;
};
struct Null {
  bool operator==(const Null&) const = default;
};
// A point in time: milliseconds since 1970-01-01 UTC.
struct Date {
  double ms = 0;
  bool operator==(const Date&) const = default;
};

enum class ValueType { Undefined, Null, Boolean, Integer, Number, Text, Date, List, Record, ByteArray };

const char* valueTypeName(ValueType t);

class Value {
 public:
  Value() { clearBits(); }  // undefined
  Value(Undefined) { clearBits(); }
  Value(Null) { setScalar(ValueType::Null, 0); }
  Value(bool b) { setScalar(ValueType::Boolean, b ? 1 : 0); }
  Value(std::int32_t i) { setScalar(ValueType::Integer, static_cast<std::uint32_t>(i)); }
  Value(double d) { setScalar(ValueType::Number, std::bit_cast<std::uint64_t>(d)); }
  Value(const char* s) { setText(s); }
  Value(const std::string& s) { setText(s); }
  Value(std::string_view s) { setText(s); }
  Value(Date d) { setScalar(ValueType::Date, std::bit_cast<std::uint64_t>(d.ms)); }
  Value(ListPtr l);
  Value(RecordPtr r);
  Value(BytesPtr b);

  Value(const Value& o) {
    if (o.isPlain()) std::memcpy(b_, o.b_, sizeof b_);
    else copyHeld(o);
  }
  Value(Value&& o) noexcept {
    if (o.isPlain()) std::memcpy(b_, o.b_, sizeof b_);
    else moveHeld(o);
  }
  Value& operator=(const Value& o) {
    if (isPlain() && o.isPlain()) {
      std::memcpy(b_, o.b_, sizeof b_);
    } else if (this != &o) {
      Value copy(o);  // first, so that a failed copy leaves this value as it was
      *this = std::move(copy);
    }
    return *this;
  }
  Value& operator=(Value&& o) noexcept {
    if (this == &o) return *this;
    if (!isPlain()) destroyHeld();
    if (o.isPlain()) std::memcpy(b_, o.b_, sizeof b_);
    else moveHeld(o);
    return *this;
  }
  ~Value() {
    if (!isPlain()) destroyHeld();
  }

  // Integers that fit in 32 bits stay integers; anything wider becomes a number.
  static Value fromInt64(std::int64_t i);
  static Value null() { return Value(Null{}); }
  static Value newList();
  static Value newRecord();

  ValueType type() const { return static_cast<ValueType>(b_[kTypeByte]); }
  bool isUndefined() const { return type() == ValueType::Undefined; }
  bool isNull() const { return type() == ValueType::Null; }
  bool isNullish() const { return isUndefined() || isNull(); }
  bool isBool() const { return type() == ValueType::Boolean; }
  bool isInt() const { return type() == ValueType::Integer; }
  bool isDouble() const { return type() == ValueType::Number; }
  bool isNumeric() const { return isInt() || isDouble(); }
  bool isText() const { return type() == ValueType::Text; }
  bool isDate() const { return type() == ValueType::Date; }
  bool isList() const { return type() == ValueType::List; }
  bool isRecord() const { return type() == ValueType::Record; }
  bool isBytes() const { return type() == ValueType::ByteArray; }

  // Typed access without conversion; the wrong type gives the fallback.
  bool asBool(bool fallback = false) const { return isBool() ? scalar() != 0 : fallback; }
  std::int32_t asInt(std::int32_t fallback = 0) const {
    return isInt() ? static_cast<std::int32_t>(static_cast<std::uint32_t>(scalar())) : fallback;
  }
  double asDouble(double fallback = 0) const {
    if (isDouble()) return scalarDouble();
    return isInt() ? asInt() : fallback;
  }
  // "" unless text. The view is valid while this value holds the text unchanged.
  std::string_view asText() const {
    if (!isText()) return {};
    if (b_[kHeldByte] != kHeld) return {reinterpret_cast<const char*>(b_), b_[kHeldByte]};
    const HeapText& t = heapText();
    return {t.data, t.size};
  }
  Date asDate() const;
  ListPtr asList() const;      // nullptr unless a list
  RecordPtr asRecord() const;  // nullptr unless a record
  BytesPtr asBytes() const;    // nullptr unless bytes
  // The same without sharing them, for code that only reads them while this value holds them.
  const List* listIf() const { return isList() ? handle<List>().get() : nullptr; }
  const Record* recordIf() const { return isRecord() ? handle<Record>().get() : nullptr; }
  const Bytes* bytesIf() const { return isBytes() ? handle<Bytes>().get() : nullptr; }
  // Whether another handle than this value's shares its list, record or bytes; false for any other
  // value. A container no other handle shares appears once in a tree of values.
  bool handleShared() const {
    switch (type()) {
      case ValueType::List: return handle<List>().use_count() > 1;
      case ValueType::Record: return handle<Record>().use_count() > 1;
      case ValueType::ByteArray: return handle<Bytes>().use_count() > 1;
      default: return false;
    }
  }

  // Conversions of the game's scripting rules.
  // Number: undefined is NaN, null 0, booleans 0/1, text "" (or only blanks) is 0, numeric text its
  // value, any other text NaN; a date its milliseconds; lists, records and bytes NaN.
  double toNumber() const;
  // 32-bit integer field: the number with its fraction dropped, wrapped modulo 2^32 into the signed
  // range; NaN and infinities are 0 (a missing key read into an integer field is therefore 0).
  std::int32_t toInt32() const;
  // Unsigned 32-bit field, wrapped modulo 2^32.
  std::uint32_t toUint32() const;
  // Truth: undefined, null, false, 0, NaN and "" are false; everything else true.
  bool toBoolean() const;
  // Text: whole numbers print without a fraction ("3", not "3.0"); NaN prints "NaN"; undefined
  // prints "undefined" and null "null"; a list joins its items with ","; a record is "[object Object]".
  std::string toText() const;

  // Strict equality: same type and value; lists, records and bytes by identity; an integer and a
  // number are equal when their values are; NaN equals nothing.
  bool strictEquals(const Value& other) const;
  // Loose equality of the scripting rules: undefined == null, numbers compared with numeric text
  // and booleans by value.
  bool looseEquals(const Value& other) const;
  // Structural equality for tests and change detection: compares lists and records by content.
  bool deepEquals(const Value& other) const;

  // An independent copy of lists, records and bytes, recursively (shared sub-values are copied
  // once and stay shared within the copy; cycles are preserved).
  Value deepCopy() const;

  // Record and list conveniences: a missing key, an index out of range or a value that is not a
  // record/list reads as undefined.
  Value get(std::string_view key) const;
  Value at(std::size_t index) const;

  // A readable one-line rendering for logs and the driver: records as {a: 1, b: "x"}.
  std::string debugString() const;

 private:
  // A value is 24 bytes. Undefined, null, booleans, integers and numbers keep their bits in the
  // first word, and a text of up to kInlineText bytes its bytes in place: such a value is copied,
  // moved and destroyed as plain bytes, without a call. A longer text keeps a copy of its own on
  // the heap, and lists, records and bytes their shared handle in the first two words; only these
  // have a constructor and a destructor of their own.
  //
  //   b_[0, 22)  the scalar's bits, the text's bytes, the heap text or the handle
  //   b_[22]     an inline text's length (0 for scalars), or kHeld
  //   b_[23]     the ValueType
  static constexpr std::size_t kInlineText = 22;
  static constexpr std::size_t kHeldByte = 22;
  static constexpr std::size_t kTypeByte = 23;
  static constexpr unsigned char kHeld = 0xFF;
  struct HeapText {
    char* data;
    std::size_t size;
  };

  bool isPlain() const { return b_[kHeldByte] != kHeld; }
  void clearBits() { std::memset(b_, 0, sizeof b_); }
  void setScalar(ValueType t, std::uint64_t bits) {
    clearBits();
    std::memcpy(b_, &bits, sizeof bits);
    b_[kTypeByte] = static_cast<unsigned char>(t);
  }
  void setText(std::string_view s);
  std::uint64_t scalar() const {
    std::uint64_t bits;
    std::memcpy(&bits, b_, sizeof bits);
    return bits;
  }
  double scalarDouble() const { return std::bit_cast<double>(scalar()); }
  template <class T>
  const std::shared_ptr<T>& handle() const {
    return *std::launder(reinterpret_cast<const std::shared_ptr<T>*>(b_));
  }
  template <class T>
  std::shared_ptr<T>& handle() {
    return *std::launder(reinterpret_cast<std::shared_ptr<T>*>(b_));
  }
  const HeapText& heapText() const { return *std::launder(reinterpret_cast<const HeapText*>(b_)); }
  template <class T>
  void setHandle(ValueType t, std::shared_ptr<T> h);
  void copyHeld(const Value& o);  // this holds nothing yet; o holds a heap text or a handle
  // Likewise; o keeps its type, emptied (a text becomes ""). Out of line, so that moving a plain
  // value stays a few instructions wherever a value is moved.
  void moveHeld(Value& o) noexcept;
  void destroyHeld() noexcept;  // this holds a heap text or a handle

  alignas(8) unsigned char b_[24];
};

static_assert(sizeof(Value) == 24);

// Number formatting of the scripting rules (shortest text that reads back as the same number).
std::string numberToText(double d);
// Parses numeric text as the scripting rules do; non-numeric text gives NaN, blank text 0.
double textToNumber(std::string_view s);

// A dense list of values, shared by reference. The associative part is kept only for values read
// from files that carry one (AMF 3 arrays with named members); the game itself never writes it.
//
// A list read from a file takes the room for its items from the file's block (RecordBlock).
class List {
 public:
  using Items = std::vector<Value, RecordAllocator<Value>>;

  List() = default;
  explicit List(std::vector<Value> values)
      : items(std::make_move_iterator(values.begin()), std::make_move_iterator(values.end())) {}
  // A list whose items are carved from `block` while it has room. It must be made in the block
  // itself (std::allocate_shared with an OwningRecordAllocator), whose shared count holds the
  // block for as long as the list lives, and a little longer.
  explicit List(RecordBlock* block) : items(RecordAllocator<Value>(block)) {}
  // A copy takes its memory from the heap.
  List(const List& o) : items(o.items), assoc(o.assoc) {}
  List& operator=(const List& o) {
    if (this != &o) {
      items = o.items;
      assoc = o.assoc;
    }
    return *this;
  }

  Items items;
  RecordPtr assoc;  // usually null

  std::size_t size() const { return items.size(); }
  bool empty() const { return items.empty(); }
  Value at(std::size_t i) const { return i < items.size() ? items[i] : Value(); }
  void push(Value v) { items.push_back(std::move(v)); }
  // Index of the first strictly equal value, or -1.
  std::int32_t indexOf(const Value& v) const;
};

// A record with string keys in insertion order, shared by reference. `className` is empty for the
// anonymous records the game writes; a record read from a typed object keeps its class name.
//
// The entries are one flat vector of keys (see Key) and values. A small record is searched in
// place; from `kIndexFrom` keys on an open-addressing index of entry positions (hashes of the keys,
// no second copy of them) finds a key at once.
class Record {
 public:
  using Entry = std::pair<Key, Value>;
  using Entries = std::vector<Entry, RecordAllocator<Entry>>;

  Record() = default;
  // A record whose entries and index are carved from `block` while it has room (RecordBlock). It
  // must be made in the block itself (std::allocate_shared with an OwningRecordAllocator), whose
  // shared count holds the block for as long as the record lives, and a little longer.
  explicit Record(RecordBlock* block)
      : entries_(RecordAllocator<Entry>(block)), slots_(RecordAllocator<Slot>(block)) {}
  // A copy takes its memory from the heap.
  Record(const Record& o)
      : className(o.className), entries_(o.entries_), slots_(o.slots_), emptyKey_(o.emptyKey_) {}
  Record& operator=(const Record& o) {
    if (this != &o) {
      className = o.className;
      entries_ = o.entries_;
      slots_ = o.slots_;
      emptyKey_ = o.emptyKey_;
    }
    return *this;
  }

  // Records with this many keys or more are indexed.
  static constexpr std::size_t kIndexFrom = 12;

  std::string className;

  bool has(std::string_view key) const { return find(key) != kMissing; }
  // has(""), known without a search (a writer asks it of every record).
  bool hasEmptyKey() const { return emptyKey_; }
  // Undefined when missing.
  Value get(std::string_view key) const;
  // Replaces the value in place (keeping the key's position) or appends a new key.
  void set(std::string_view key, Value v);
  // Sets every pair in order, as set() would one by one, in one step: the pairs are appended and
  // the record settles (see below), so the entries grow once and the index is sized once. The keys
  // and values are moved from. Returns how many pairs replaced the value of a key already present,
  // which keeps its first place. `sameKeys` is as for settle.
  std::size_t setAll(std::span<std::pair<Key, Value>> members, const Record* sameKeys = nullptr);
  // For a reader that fills a new (empty) record from a file, one member at a time in the file's
  // order. `append` adds a key without looking for it and makes its value in place from `value`
  // (undefined when none is given); it returns that value, to be read into until the next append.
  // The entries grow as usual, past the room `reserve` made. The record is neither read nor
  // changed otherwise until `settle`, which gives it its index and leaves each key once, in its
  // first place with its last value, as set() one by one would; it returns how many values it
  // dropped so. `sameKeys` may name a record likely to have exactly these keys in this order (a
  // reader's last record of the same shape): when it does, its index is copied and no key is
  // looked for.
  template <class... V>
  Value& append(const Key& key, V&&... value) {
    if (key.empty()) emptyKey_ = true;
    return entries_
        .emplace_back(std::piecewise_construct, std::forward_as_tuple(key), std::forward_as_tuple(std::forward<V>(value)...))
        .second;
  }
  std::size_t settle(const Record* sameKeys = nullptr);
  // Returns whether the key was present.
  bool erase(std::string_view key);
  void clear();
  // Room for `n` keys without moving the entries.
  void reserve(std::size_t n) { entries_.reserve(n); }
  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  std::vector<std::string> keys() const;
  const Entries& entries() const { return entries_; }

 private:
  static constexpr std::uint32_t kMissing = 0xFFFFFFFFu;
  // The entry position of a key, or kMissing.
  std::uint32_t find(std::string_view key) const;
  // Builds the index afresh for the current entries (none below kIndexFrom).
  void reindex();
  // Sizes the index for `keys` keys and fills it with the current entries (the hashes kept when
  // it already has them).
  void resizeIndex(std::size_t keys);
  static std::size_t indexSizeFor(std::size_t keys);  // slots for `keys` keys: at most half full
  void indexEntry(std::uint32_t position, std::uint32_t hash);

  struct Slot {
    std::uint32_t position = kMissing;  // kMissing where free
    std::uint32_t hash = 0;
  };
  // The index's slots, made free or copied as a whole (a record of a file's shape takes a copy of
  // its neighbour's). A copy takes its memory from the heap, as a container's copy does.
  class Slots {
   public:
    Slots() = default;
    explicit Slots(RecordAllocator<Slot> alloc) : alloc_(alloc) {}
    Slots(const Slots& o) { copyFrom(o); }
    Slots(Slots&& o) noexcept
        : alloc_(o.alloc_), data_(std::exchange(o.data_, nullptr)), size_(std::exchange(o.size_, 0)) {}
    Slots& operator=(const Slots& o) {
      if (this != &o) copyFrom(o);
      return *this;
    }
    ~Slots() { clear(); }

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    Slot& operator[](std::size_t i) { return data_[i]; }
    const Slot& operator[](std::size_t i) const { return data_[i]; }
    void clear() noexcept {
      if (data_) alloc_.deallocate(data_, size_);
      data_ = nullptr;
      size_ = 0;
    }
    // `n` free slots (every byte set: the position is kMissing).
    void assignFree(std::size_t n) {
      resize(n);
      if (n) std::memset(static_cast<void*>(data_), 0xFF, n * sizeof(Slot));
    }

   private:
    void copyFrom(const Slots& o) {
      resize(o.size_);
      if (size_) std::memcpy(data_, o.data_, size_ * sizeof(Slot));
    }
    void resize(std::size_t n) {  // the slots' contents are left to the caller
      if (n == size_) return;
      Slot* p = n ? alloc_.allocate(n) : nullptr;
      clear();
      data_ = p;
      size_ = n;
    }
    RecordAllocator<Slot> alloc_;
    Slot* data_ = nullptr;
    std::size_t size_ = 0;
  };
  static_assert(std::is_trivially_copyable_v<Slot>);
  Entries entries_;
  Slots slots_;  // size a power of two, at most half full
  bool emptyKey_ = false;  // whether one of the keys is ""
};

inline ListPtr makeList(std::vector<Value> items = {}) { return std::make_shared<List>(std::move(items)); }
inline RecordPtr makeRecord() { return std::make_shared<Record>(); }
inline BytesPtr makeBytes(Bytes b = {}) { return std::make_shared<Bytes>(std::move(b)); }

// Conversions between values and JSON documents (server documents, package tables, settings).
// JSON integers that fit 32 bits become integers, other numbers become numbers; objects become
// records in document order.
}  // namespace bc

#include <nlohmann/json_fwd.hpp>

namespace bc {
Value valueFromJson(const nlohmann::ordered_json& j);
nlohmann::ordered_json valueToJson(const Value& v);
}  // namespace bc
