// Writes values as an AMF 3 stream, with the three reference tables of the format.
//
// Mapping (the reverse of the decoder's, see decoder.h):
// - undefined 0x00, null 0x01, false 0x02, true 0x03;
// - an integer within -2^28 .. 2^28 - 1 as 0x04 (U29); any other integer, and every number
//   (even a whole one), as 0x05 (big-endian IEEE-754 double);
// - a text as 0x06, through the string table: the second time a text is written it goes by
//   reference; the empty text is written `06 01` and never enters the table;
// - a date as 0x08 with its milliseconds. bc::Date is a plain value without identity, so every
//   date is written inline (each one still takes its index in the object table);
// - a list as a dense array 0x09: its `assoc` record, when it has members, is written as the
//   array's associative part (a member named "" cannot be written there and is left out);
// - a record as an object 0x0A with dynamic members in its key order. The first record of a
//   given class name ("" for the game's anonymous records) writes inline traits - for the
//   anonymous ones `0A 0B 01 <members> 01` - and later ones a traits reference (`0A 01 ...`).
//   A record read from a typed object keeps its class name and is written back as a dynamic
//   object of that class with no sealed members. A member named "" cannot be a dynamic member
//   (the empty name ends the list), so a record that has one writes the members up to and
//   including it as sealed members of its traits, the rest as dynamic members;
// - bytes as a byte array 0x0C.
// Lists, records and byte arrays seen before in the same stream (the same shared object, not an
// equal one) are written as object references; cycles are therefore written finitely.
//
// The encoder does not recurse: nesting depth is limited only by memory. Texts and byte arrays
// longer than the format's 2^28 - 1 bytes cannot be expressed; they are written cut to that
// length (far beyond anything the game keeps).
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "runtime/value.h"

namespace bc::amf3 {

// Grows an array whose room is never cleared (each element is written before it is read) to hold
// at least `needed` elements, to twice its capacity or more, keeping its first `size`.
template <class T>
void growUncleared(std::unique_ptr<T[]>& data, std::size_t size, std::size_t& capacity, std::size_t needed) {
  const std::size_t more = std::max(capacity * 2, needed);
  std::unique_ptr<T[]> bigger(new T[more]);
  if (size) std::memcpy(bigger.get(), data.get(), size * sizeof(T));
  data = std::move(bigger);
  capacity = more;
}

// The hash of the traits table's class names.
struct TextKeyHash {
  std::size_t operator()(std::string_view s) const { return static_cast<std::size_t>(textHash(s)); }
};
struct IdentityHash {
  std::size_t operator()(const void* p) const {  // addresses share their low bits: spread them
    return static_cast<std::size_t>((reinterpret_cast<std::uintptr_t>(p) >> 4) * 0x9E3779B97F4A7C15ull >> 17);
  }
};

// Grows an open-addressing table of slots that each keep their hash and an index (kFreeSlot where
// free): to `firstSlots` the first time, by four after (a table grows twice on its way to a save's
// size and moves each entry about once). No key is hashed again.
inline constexpr std::uint32_t kFreeSlot = 0xFFFFFFFFu;  // no stream index reaches it (at most 2^28)
template <class Slot>
void growSlots(std::vector<Slot>& slots, std::size_t firstSlots) {
  std::vector<Slot> old = std::move(slots);
  slots.assign(old.empty() ? firstSlots : old.size() * 4, Slot{});
  const std::size_t mask = slots.size() - 1;
  for (const Slot& o : old) {
    if (o.index == kFreeSlot) continue;
    std::size_t s = o.hash & mask;
    while (slots[s].index != kFreeSlot) s = (s + 1) & mask;
    slots[s] = o;
  }
}

// An open-addressing map from a key to the index the stream gave it, for the reference tables: one
// flat array, no node per key, each key hashed once per lookup and never again as the table grows.
template <class TableKey, class Hash, std::size_t kFirstSlots = 256, class Equal = std::equal_to<TableKey>>
class RefTable {
 public:
  // The index `key` already has (and false), or `next` given to it now (and true).
  std::pair<std::uint32_t, bool> findOrAdd(const TableKey& key, std::uint32_t next) {
    if ((count_ + 1) * 2 > slots_.size()) grow();
    const auto h = static_cast<std::uint32_t>(Hash{}(key));
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t s = h & mask;; s = (s + 1) & mask) {
      Slot& slot = slots_[s];
      if (slot.index == kFree) {
        slot = Slot{key, h, next};
        ++count_;
        return {next, true};
      }
      if (slot.hash == h && Equal{}(slot.key, key)) return {slot.index, false};
    }
  }
  std::size_t size() const { return count_; }

 private:
  static constexpr std::uint32_t kFree = kFreeSlot;
  struct Slot {
    TableKey key{};
    std::uint32_t hash = 0;
    std::uint32_t index = kFree;
  };
  void grow() { growSlots(slots_, kFirstSlots); }
  std::vector<Slot> slots_;
  std::size_t count_ = 0;
};

// The string table: the index the stream gave each text, looked up by the text. The slots hold
// only a hash and an index (8 bytes, so that a save's table stays within the first-level cache).
// Behind them each index keeps its text's two words, for a text of up to ShortKey::kMax bytes (most
// of a save's, compared as two words), or where a longer text is kept.
class TextTable {
 public:
  TextTable() { grow(); }

  // The index a text of up to ShortKey::kMax bytes, given as its words, already has (and false),
  // or the next one given to it now (and true).
  [[gnu::always_inline]] std::pair<std::uint32_t, bool> findOrAdd(const ShortKey& k) {
    const std::uint32_t h = k.hash();
    for (std::size_t s = h & mask_;; s = (s + 1) & mask_) {
      Slot& slot = slots_[s];
      if (slot.index == kFree) return {count_ < limit_ ? place(slot, h, k) : add(h, k), true};
      if (slot.hash == h && words_[slot.index] == k) return {slot.index, false};
    }
  }
  // The same for a longer text.
  std::pair<std::uint32_t, bool> findOrAddLong(std::string_view text);
  std::size_t size() const { return count_; }

 private:
  static constexpr std::uint32_t kFree = kFreeSlot;
  // A save holds several hundred distinct texts: its table is made once at this size.
  static constexpr std::size_t kFirstSlots = 2048;
  // The last word of a longer text's entry, which no short text has (its last byte is at most
  // ShortKey::kMax); the first word is where the text is in long_.
  static constexpr std::uint64_t kLongTag = std::uint64_t{0xFF} << 56;
  struct Slot {
    std::uint32_t hash = 0;
    std::uint32_t index = kFree;
  };
  // Gives the next index to a text not in the table, in a free slot found for it (the table
  // holding fewer than limit_ texts).
  std::uint32_t place(Slot& slot, std::uint32_t h, const ShortKey& k) {
    const auto index = static_cast<std::uint32_t>(count_++);
    slot = Slot{h, index};
    words_[index] = k;
    return index;
  }
  // The same where the table may have to grow first.
  std::uint32_t add(std::uint32_t h, const ShortKey& k);
  // Four times the slots (kFirstSlots the first time), and room for as many texts as keeps the
  // table half free.
  void grow();
  std::vector<Slot> slots_;
  std::size_t mask_ = 0;
  std::unique_ptr<ShortKey[]> words_;  // by index, up to count_
  std::size_t count_ = 0;
  std::size_t limit_ = 0;
  std::vector<std::string_view> long_;
};

class Encoder {
 public:
  Encoder() = default;
  Encoder(const Encoder&) = delete;
  Encoder& operator=(const Encoder&) = delete;

  // Appends one value to the stream. The reference tables live as long as the encoder: values
  // written by later calls may refer to earlier ones. The values written must stay alive and
  // unchanged for the encoder's lifetime (the tables point into them).
  void write(const Value& v);

  std::span<const std::uint8_t> bytes() const {
    return {reinterpret_cast<const std::uint8_t*>(out_.get()), static_cast<std::size_t>(at_ - out_.get())};
  }
  // Hands over the stream written so far.
  Bytes take();

 private:
  // Work left on a list or record whose header has been written.
  struct Frame {
    enum class Kind : std::uint8_t { ListAssoc, ListDense, RecordMembers };
    Kind kind = Kind::ListAssoc;
    const List* list = nullptr;
    const Record* record = nullptr;
    std::size_t next = 0;        // next entry or item to write
    std::size_t sealedEnd = 0;   // records: entries before this index are sealed members
    // Records: the last record written before with as many keys (or null), where its key indexes
    // start in keyIndexes_, and where this record's start.
    const Record* previous = nullptr;
    std::uint32_t previousKeys = 0;
    std::uint32_t keys = 0;
  };

  // Where the next byte goes, and where the room made for it ends. The functions that write many
  // values (the member loops) take one of their own, kept in registers, and give it back before
  // anything out of line that writes through the encoder: the calls below that take no Out begin
  // from the encoder's place (here) and leave theirs in it (keep).
  struct Out {
    char8_t* at;
    char8_t* end;
  };
  Out here() const { return {at_, end_}; }
  void keep(const Out& o) { at_ = o.at; }

  // Writes a scalar or a reference at once and returns false, or writes a container's header,
  // pushes its frame and returns true.
  bool begin(const Value& v);
  // The same for a list, record or byte array (what writeScalar does not write).
  bool beginHeld(const Value& v);
  // Writes a value that is not a list, record or byte array (the stream's objects), inline in the
  // loops that write members, and returns true; false (and nothing written) for one that is. A
  // text of more than ShortKey::kMax bytes makes room of its own; the rest need room for
  // kScalarRoom bytes.
  bool writeScalar(Out& o, const Value& v);
  // A short text's length and words, which a new one is written with.
  static constexpr std::size_t kShortRoom = 1 + 16;
  // A marker and a short text's words, the most a scalar takes (a double takes 9, a date 10).
  static constexpr std::size_t kScalarRoom = 1 + kShortRoom;
  // Writes the members of the frame on top up to the next container (whose frame it pushes), or
  // to its end (and pops it).
  void step();

  // `shared`: whether another handle than the one being written shares the container.
  bool beginList(const List& list, bool shared);
  bool beginRecord(const Record& record, bool shared);
  // Registers a list/record/bytes in the object table; false (and a reference written) when it
  // was seen before. One that no other handle shares cannot have been seen: it only takes its
  // index, without a lookup. Needs room for 5 bytes.
  bool firstTime(Out& o, const void* object, std::uint8_t marker, bool shared);

  // Room for `n` more bytes at o.at: every write below makes it first and then stores.
  void room(Out& o, std::size_t n) {
    if (static_cast<std::size_t>(o.end - o.at) < n) [[unlikely]] {
      keep(o);
      grow(n);
      o = here();
    }
  }
  void grow(std::size_t n);
  static void put(Out& o, std::uint8_t b) { *o.at++ = static_cast<char8_t>(b); }
  static void writeU29(Out& o, std::uint32_t v);          // needs room for 4 bytes
  static char8_t* writeLongU29(char8_t* at, std::uint32_t v);  // 0x80 and above; returns where it ends
  static void writeDouble(Out& o, double d);              // needs room for 8 bytes
  // UTF-8-vr: string table, "" never entered. Returns the text's index in the table (none for "").
  std::uint32_t writeString(std::string_view s);
  // The same for a text of 1 to ShortKey::kMax bytes, given as its words; needs room for
  // kShortRoom bytes (its words are stored whole, past the text's end).
  std::uint32_t writeShort(Out& o, const ShortKey& k);
  // A text value's text (after its marker); needs room for kShortRoom bytes.
  void writeTextValue(Out& o, std::string_view s);
  void writeBytes(Out& o, const void* p, std::size_t n);  // makes its own room

  // Written up to at_; the rest, up to end_, is room that nothing has written (and that is never
  // cleared). Its bytes are char8_t, which unlike the character types may not alias the encoder's
  // own members or the values written: a byte stored does not make the compiler read them again.
  // at_ and end_ are not side by side, so that here() reads them as two words: read as one pair,
  // at_ just stored by keep() could not be forwarded from the store, and the read would wait.
  char8_t* at_ = nullptr;
  std::unique_ptr<char8_t[]> out_;
  char8_t* end_ = nullptr;
  std::vector<Frame> stack_;
  TextTable strings_;
  RefTable<const void*, IdentityHash> objects_;
  std::uint32_t objectCount_ = 0;  // includes dates, which are not in objects_
  // Traits written so far: dynamic with no sealed members, by class name...
  RefTable<std::string_view, TextKeyHash, 8> dynamicTraits_;
  static constexpr std::uint32_t kNoTraits = 0xFFFFFFFFu;
  std::uint32_t anonymousTraits_ = kNoTraits;  // the index of "" in dynamicTraits_, once written
  // ...and (rare) dynamic with sealed members: class name followed by the sealed names.
  std::map<std::vector<std::string_view>, std::uint32_t> sealedTraits_;
  std::uint32_t traitsCount_ = 0;
  // String-table indexes of the dynamic member names of every record written, in order.
  // Each record's part is written before it is read, so growing it clears nothing.
  class Indexes {
   public:
    std::size_t size() const { return size_; }
    void grow(std::size_t n) {
      if (capacity_ - size_ < n) growUncleared(data_, size_, capacity_, std::max<std::size_t>(size_ + n, 4096));
      size_ += n;
    }
    std::uint32_t& operator[](std::size_t i) { return data_[i]; }

   private:
    std::unique_ptr<std::uint32_t[]> data_;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
  };
  Indexes keyIndexes_;
  // By key count (below kShapeKeys): the last record written with that many dynamic members, and
  // where its key indexes start.
  static constexpr std::size_t kShapeKeys = 256;
  std::vector<std::pair<const Record*, std::uint32_t>> lastOfSize_;
};

}  // namespace bc::amf3
