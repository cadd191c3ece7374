// Reads one value from an AMF 3 stream that may come from anywhere: every failure is an error
// value, never an exception, a crash or an allocation beyond what the input and the limits allow.
//
// Mapping (the reverse of the encoder's, see encoder.h):
// - undefined, null, false, true as such; an integer (0x04, signed 29 bits) as an integer; a
//   double (0x05) as a number, even when it is whole (the save-file reader converts to the
//   field's type);
// - a string as text, through the string table (the empty string never enters it);
// - xml-doc (0x07) and xml (0x0B) as text; they take an object-table index, and a later
//   reference to them gives the same text;
// - a date as bc::Date;
// - an array as a List: the dense part as items, named members of the associative part in the
//   list's `assoc` record (null when there are none);
// - an object as a Record: sealed members first (in trait order), then dynamic members. A class
//   name in the traits is kept in Record::className and nothing else is done with it: no class
//   is looked up or made from a name in a file. A member name met twice keeps its first place and
//   its last value. Externalizable objects are refused: their bytes are readable only by their
//   class's own code;
// - a byte array as bytes;
// - a vector of int, uint or double as a List of integers (uint above 2^31 - 1 as numbers) or
//   numbers; a vector of objects as a List of its values (the element type name is dropped);
// - a dictionary as a Record keyed by the text form of each key: a text as it is; undefined,
//   null, booleans, integers and numbers as Value::toText() prints them; a date by its
//   milliseconds; and, since the format keys dictionaries by object identity, a record, list or
//   byte array key as "[object Object]", "[object Array]" or "[object ByteArray]" (such keys
//   collide and the last value wins). The game never writes dictionaries: this only keeps files
//   written elsewhere readable, and such a record is written back as an anonymous object.
// Objects, arrays, vectors and dictionaries enter the object table before their members are
// read, so a member may refer back to its container: cycles decode as cycles. A value with a
// cycle holds itself through its shared pointers; the caller breaks the cycle (clears one of
// its lists or records) to free it. The game's own files have none. (Containers that were read
// but are not part of the result - a member's value replaced by a later one of the same name, a
// dictionary's object key - are cleared by the decoder, so their cycles cannot leak.)
//
// Refused, each with a message naming the byte offset: empty input, truncated data, an unknown
// marker, a string/traits/object reference out of range, an object reference to an entry of
// another type (a date reference must hit a date, an array reference an array, ...), a length
// or count beyond the remaining bytes (checked before anything is reserved), an externalizable
// object, nesting deeper than `maxDepth`, more values than `maxItems`, more text than
// `maxTextBytes`, and bytes left after the value.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/result.h"
#include "runtime/value.h"

namespace bc::amf3 {

struct DecodeOptions {
  // Lists, records and other containers nested deeper than this are refused (the top-level one is
  // depth 1). Chains built through object references count as well: no container may have a
  // longer chain of containers below it, so that walking or freeing a decoded value stays within
  // this depth.
  std::size_t maxDepth = 256;
  // Values read in all: every item, member value, dictionary key and vector element, references
  // included. Each needs at least one byte of input, so this only bites on huge inputs.
  std::size_t maxItems = 1'000'000;
  // Bytes of text made in all: texts, member names and class names, each copy counted. A string
  // or traits reference is a few bytes that copies a whole earlier string, so this is what bounds
  // the memory a small hostile input can ask for.
  std::size_t maxTextBytes = 16u << 20;
};

class Decoder {
 public:
  explicit Decoder(std::span<const std::uint8_t> data, DecodeOptions options = {});
  Decoder(const Decoder&) = delete;
  Decoder& operator=(const Decoder&) = delete;

  // Reads exactly one value from the whole input; bytes after it are an error. Call once.
  Result<Value> decodeOne();

 private:
  // What an object-table entry is; a reference must name the type its marker reads.
  enum class Kind : std::uint8_t {
    Object, Array, Date, Xml, XmlDoc, ByteArray, VectorInt, VectorUint, VectorDouble, VectorObject, Dictionary
  };
  struct Entry {
    Kind kind;
    bool complete;         // false while its members are being read (a reference to it is a cycle)
    std::uint32_t height;  // longest chain of containers from it down, itself included
    Value value;
  };
  struct Traits {
    std::string_view className;
    std::vector<std::string_view> sealed;
    bool dynamic;
  };

  static const char* kindName(Kind k);

  // Each reader returns false after recording the first error; `height` is set to the value's
  // container height (0 for scalars).
  // `out` is a fresh (undefined) value.
  bool readValue(std::size_t depth, Value& out, std::uint32_t& height);
  bool readMarked(std::size_t depth, Value& out, std::uint32_t& height);  // readValue past its count
  // A text at p given by a reference to the string table (five bytes readable there): its text and
  // how many bytes it took. False for anything else, which the readers above then read.
  bool textReferenceAt(const std::uint8_t* p, std::size_t& used, std::string_view& text) const;
  bool readObject(std::size_t depth, Value& out, std::uint32_t& height);
  // Reads the usual dynamic members into `record` without a check per byte: each named by
  // reference to a name already made a key, or by a short name inline, with a scalar or a text;
  // and the empty name that ends them. Stops before any other member, which readObject reads:
  // Other where it begins, Named past its name when that is a name made a key (its index in
  // `named`). `firstName` is the string index of the record's first dynamic member name, or
  // kNoName before it.
  enum class MemberRun { Failed, Other, Named, Ended };
  MemberRun readPlainMembers(Record& record, std::uint32_t& firstName, std::uint32_t& named);
  void firstMember(Record& record, std::uint32_t name, std::uint32_t& firstName);
  bool readArray(std::size_t depth, Value& out, std::uint32_t& height);
  bool readVectorObject(std::size_t depth, Value& out, std::uint32_t& height);
  bool readItems(std::size_t depth, std::uint32_t count, List& list, std::uint32_t& below);
  bool readDictionary(std::size_t depth, Value& out, std::uint32_t& height);
  bool readNumericVector(std::size_t depth, std::uint8_t marker, Value& out, std::uint32_t& height);
  bool readDate(Value& out, std::uint32_t& height);
  bool readXml(std::uint8_t marker, Value& out, std::uint32_t& height);
  bool readByteArray(Value& out, std::uint32_t& height);

  // Reads a U29 whose low bit tells a reference (0) from a literal (1); `rest` is the U29 shifted
  // right by one: the reference index, or the literal's length or count.
  bool readRefOrValue(const char* what, bool& isRef, std::uint32_t& rest);
  bool resolve(std::uint32_t index, Kind kind, Value& out, std::uint32_t& height);
  bool enterContainer(std::size_t depth, std::size_t& index, Kind kind, Value v);
  bool leaveContainer(std::size_t index, std::uint32_t height);

  bool readByte(std::uint8_t& b, const char* what);
  bool readU29(std::uint32_t& v, const char* what);
  bool readU29Near(std::uint32_t& v, const char* what);  // within 4 bytes of the end
  bool readDouble(double& d, const char* what);
  bool readString(std::string_view& s, const char* what);  // UTF-8-vr with the string table
  // Likewise for a member name, made a key in the table: `name` is its index there, or kNoName
  // for the empty string.
  bool readKey(std::uint32_t& name, const char* what);
  static constexpr std::uint32_t kNoName = 0xFFFFFFFFu;
  bool failStringReference(std::size_t at, std::uint32_t index, const char* what);
  bool readBytes(std::size_t n, const char* what, const std::uint8_t*& p);
  bool needBytes(std::uint64_t n, const char* what);  // n bytes must remain, for a count
  bool chargeText(std::size_t n);
  bool countItem();
  bool failTextLimit();
  bool failTruncated(const char* what);
  bool failBeyond(std::size_t n, const char* what);
  bool failItemLimit();

  bool fail(std::string message);
  bool failAt(std::size_t offset, const std::string& message);
  std::size_t remaining() const { return data_.size() - pos_; }
  // Frees partly built values: clears every container so that cycles do not keep them alive.
  void breakContainers();
  // Record::set that notes when a value is dropped (a member name met twice).
  void setMember(Record& record, std::string_view key, Value v);
  // Clears the containers the result does not reach (dropped values may hold cycles).
  void freeUnreachable(const Value& root);

  // A record or list made in block_, whose containers carve their memory from it while it lasts
  // (RecordBlock); on the heap when there is no block or no room left.
  RecordPtr newRecord();
  ListPtr newList();

  // Inputs this small make their records on the heap; no block is larger than kBlockMax.
  static constexpr std::size_t kBlockFrom = 256;
  static constexpr std::size_t kBlockMax = 64u << 20;

  std::span<const std::uint8_t> data_;
  DecodeOptions options_;
  std::shared_ptr<RecordBlock> block_;  // null for small inputs
  // The allocators that make records and lists in block_, made once (each holds the block).
  std::optional<OwningRecordAllocator<Record>> recordsIn_;
  std::optional<OwningRecordAllocator<List>> listsIn_;
  std::size_t pos_ = 0;
  std::size_t items_ = 0;
  std::size_t textBytes_ = 0;
  // The string table: texts point into data_; a text that names a member is made a key once.
  struct TableString {
    TableString(std::string_view s, Key k)
        : data(s.data()), size(static_cast<std::uint32_t>(s.size())), key(std::move(k)) {}
    std::string_view text() const { return {data, size}; }
    const char* data;    // in data_
    std::uint32_t size;  // a U29 length: at most kMaxLength
    // Dynamic members of the last record whose first dynamic member this names: the room the next
    // such record starts with (it grows as usual past it).
    std::uint32_t room = 0;
    Key key;  // empty until first used as a key (no text in the table is empty)
  };

  std::vector<TableString> strings_;
  std::vector<Traits> traits_;
  std::vector<Entry> objects_;
  // By member count (indexed records below kShapeMembers members): the last record read with that
  // many, whose index the next one may share (Record::settle). The table keeps each one alive.
  static constexpr std::size_t kShapeMembers = 256;
  std::vector<const Record*> lastOfSize_;
  std::string error_;
  bool used_ = false;
  bool dropped_ = false;  // some container read may not be reachable from the result
};

}  // namespace bc::amf3
