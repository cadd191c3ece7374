#include "runtime/amf3/encoder.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "runtime/amf3/format.h"

namespace bc::amf3 {

std::pair<std::uint32_t, bool> TextTable::findOrAddLong(std::string_view text) {
  const auto h = static_cast<std::uint32_t>(textHash(text));
  for (std::size_t s = h & mask_;; s = (s + 1) & mask_) {
    const Slot slot = slots_[s];
    if (slot.index == kFree) {
      const ShortKey entry{long_.size(), kLongTag};
      long_.push_back(text);
      return {add(h, entry), true};
    }
    if (slot.hash == h && words_[slot.index].w1 == kLongTag && long_[words_[slot.index].w0] == text)
      return {slot.index, false};
  }
}

std::uint32_t TextTable::add(std::uint32_t h, const ShortKey& k) {
  if (count_ == limit_) grow();
  std::size_t s = h & mask_;
  while (slots_[s].index != kFree) s = (s + 1) & mask_;
  return place(slots_[s], h, k);
}

void TextTable::grow() {
  const std::size_t size = slots_ ? (mask_ + 1) * 4 : kFirstSlots;
  std::unique_ptr<Slot[]> slots(new Slot[size]);
  const std::size_t mask = size - 1;
  for (std::size_t i = 0; i <= mask_ && slots_; ++i) {
    const Slot& o = slots_[i];
    if (o.index == kFree) continue;
    std::size_t s = o.hash & mask;
    while (slots[s].index != kFree) s = (s + 1) & mask;
    slots[s] = o;
  }
  slots_ = std::move(slots);
  mask_ = mask;
  limit_ = size / 2;
  std::unique_ptr<ShortKey[]> words(new ShortKey[limit_]);
  if (count_) std::memcpy(words.get(), words_.get(), count_ * sizeof(ShortKey));
  words_ = std::move(words);
}

namespace {
// The longest text or byte array the format can carry; longer ones are cut (see encoder.h).
std::size_t clampLength(std::size_t n) { return std::min<std::size_t>(n, kMaxLength); }
}  // namespace

// Written for every tag, length and reference: the one-byte form inline in the writers below, the
// longer ones in a call.
inline void Encoder::writeU29(std::uint32_t v) {
  if (v < 0x80) [[likely]] {
    out_[size_++] = static_cast<char8_t>(v);
    return;
  }
  writeLongU29(v);
}

void Encoder::writeLongU29(std::uint32_t v) {
  // Bits above 29 are dropped here: only a negative integer has them, and it takes four bytes.
  v &= kU29Max;
  char8_t* p = out_.get() + size_;
  if (v < 0x4000) {
    p[0] = static_cast<char8_t>((v >> 7) | 0x80);
    p[1] = static_cast<char8_t>(v & 0x7F);
    size_ += 2;
  } else if (v < 0x200000) {
    p[0] = static_cast<char8_t>((v >> 14) | 0x80);
    p[1] = static_cast<char8_t>(((v >> 7) & 0x7F) | 0x80);
    p[2] = static_cast<char8_t>(v & 0x7F);
    size_ += 3;
  } else {
    p[0] = static_cast<char8_t>((v >> 22) | 0x80);
    p[1] = static_cast<char8_t>(((v >> 15) & 0x7F) | 0x80);
    p[2] = static_cast<char8_t>(((v >> 8) & 0x7F) | 0x80);
    p[3] = static_cast<char8_t>(v & 0xFF);
    size_ += 4;
  }
}

void Encoder::write(const Value& v) {
  room(64 << 10);  // a save without growing: room that is not written is never touched
  begin(v);
  while (!stack_.empty()) step();
}

Bytes Encoder::take() {
  const auto* p = reinterpret_cast<const std::uint8_t*>(out_.get());
  Bytes out(p, p + size_);
  size_ = 0;
  return out;
}

void Encoder::grow(std::size_t n) { growUncleared(out_, size_, capacity_, size_ + n); }

void Encoder::writeDouble(double d) {
  std::uint64_t bits = std::bit_cast<std::uint64_t>(d);
  if constexpr (std::endian::native == std::endian::little) bits = __builtin_bswap64(bits);  // big-endian
  std::memcpy(out_.get() + size_, &bits, 8);
  size_ += 8;
}

void Encoder::writeBytes(const void* p, std::size_t n) {
  room(n);
  if (n) std::memcpy(out_.get() + size_, p, n);
  size_ += n;
}

namespace {
// Copies n bytes (W <= n <= 2W) as two words of W bytes, the second ending where the text ends.
template <class Word>
inline void copyAsTwoWords(char8_t* to, const char* p, std::size_t n) {
  Word a;
  Word b;
  std::memcpy(&a, p, sizeof a);
  std::memcpy(&b, p + n - sizeof b, sizeof b);
  std::memcpy(to, &a, sizeof a);
  std::memcpy(to + n - sizeof b, &b, sizeof b);
}
}  // namespace

// Most texts of a save are a few bytes long: copied here as one or two words (overlapping where the
// text is shorter) instead of through a call.
inline void Encoder::writeText(const char* p, std::size_t n) {
  if (n > 16 || n < 4) {
    writeBytes(p, n);
    return;
  }
  room(16);
  if (n >= 8)
    copyAsTwoWords<std::uint64_t>(out_.get() + size_, p, n);
  else
    copyAsTwoWords<std::uint32_t>(out_.get() + size_, p, n);
  size_ += n;
}

std::uint32_t Encoder::writeString(std::string_view s) {
  s = s.substr(0, clampLength(s.size()));
  room(4);
  if (s.empty()) {
    put(0x01);
    return 0;
  }
  auto [index, inserted] = strings_.findOrAdd(s);
  if (!inserted) {
    writeU29(index << 1);
    return index;
  }
  writeU29(static_cast<std::uint32_t>(s.size() << 1) | 1);
  writeText(s.data(), s.size());
  return index;
}

// Most texts of a save are short: looked up and written by their words, inline where they are met.
inline std::uint32_t Encoder::writeShort(const ShortKey& k) {
  auto [index, inserted] = strings_.findOrAdd(k);
  if (!inserted) {
    writeU29(index << 1);
    return index;
  }
  const auto n = static_cast<std::uint32_t>(k.w1 >> 56);
  put(static_cast<std::uint8_t>(n << 1 | 1));
  std::memcpy(out_.get() + size_, &k.w0, 8);
  std::memcpy(out_.get() + size_ + 8, &k.w1, 8);
  size_ += n;
  return index;
}

inline void Encoder::writeTextValue(std::string_view s) {
  ShortKey k;
  if (s.empty())
    put(0x01);
  else if (ShortKey::of(s, k))
    writeShort(k);
  else
    writeString(s);
}

bool Encoder::firstTime(const void* object, std::uint8_t marker, bool shared) {
  room(5);
  put(marker);
  if (!shared) {  // held by one handle only: met once, never written by reference
    ++objectCount_;
    return true;
  }
  auto [index, inserted] = objects_.findOrAdd(object, objectCount_);
  if (!inserted) {
    writeU29(index << 1);
    return false;
  }
  ++objectCount_;
  return true;
}

inline bool Encoder::writeScalar(const Value& v) {
  switch (v.type()) {
    case ValueType::Undefined: put(kUndefined); return true;
    case ValueType::Null: put(kNull); return true;
    case ValueType::Boolean: put(v.asBool() ? kTrue : kFalse); return true;
    case ValueType::Integer: {
      const std::int32_t i = v.asInt();
      if (i < kIntMin || i > kIntMax) [[unlikely]] {
        put(kDouble);
        writeDouble(static_cast<double>(i));
      } else {
        put(kInteger);
        writeU29(static_cast<std::uint32_t>(i));
      }
      return true;
    }
    case ValueType::Number:
      put(kDouble);
      writeDouble(v.asDouble());
      return true;
    case ValueType::Text:
      put(kString);
      writeTextValue(v.asText());
      return true;
    case ValueType::Date:
      put(kDate);
      put(0x01);
      writeDouble(v.asDate().ms);
      ++objectCount_;  // the reader gives every inline date an object-table index
      return true;
    default: return false;
  }
}

bool Encoder::begin(const Value& v) {
  room(kScalarRoom);
  return !writeScalar(v) && beginHeld(v);
}

bool Encoder::beginHeld(const Value& v) {
  switch (v.type()) {
    case ValueType::ByteArray: {
      const Bytes& b = *v.bytesIf();
      if (!firstTime(&b, kByteArray, v.handleShared())) return false;
      std::size_t n = clampLength(b.size());
      writeU29(static_cast<std::uint32_t>(n << 1) | 1);
      writeBytes(b.data(), n);
      return false;
    }
    case ValueType::List: return beginList(*v.listIf(), v.handleShared());
    case ValueType::Record: return beginRecord(*v.recordIf(), v.handleShared());
    default: return false;  // written by writeScalar
  }
}

bool Encoder::beginList(const List& list, bool shared) {
  if (!firstTime(&list, kArray, shared)) return false;
  const std::size_t n = std::min<std::size_t>(list.items.size(), kMaxLength);
  writeU29(static_cast<std::uint32_t>(n << 1) | 1);
  if (list.assoc && !list.assoc->empty()) {
    stack_.push_back(Frame{Frame::Kind::ListAssoc, &list, nullptr, 0, 0});
    return true;
  }
  // The usual list: no named members, and items that are scalars, written here without a frame
  // of its own up to the first item that needs one.
  room(1);
  put(0x01);  // end of the (empty) associative part
  const Value* items = list.items.data();
  for (std::size_t i = 0; i < n; ++i) {
    room(kScalarRoom);
    if (writeScalar(items[i])) continue;
    stack_.push_back(Frame{Frame::Kind::ListDense, &list, nullptr, i, 0});
    return true;
  }
  return false;
}

bool Encoder::beginRecord(const Record& record, bool shared) {
  if (!firstTime(&record, kObject, shared)) return false;
  // The members up to a member named "" (if any) must be sealed: "" would end the dynamic part.
  std::size_t sealedEnd = 0;
  if (record.hasEmptyKey()) {
    const auto& entries = record.entries();
    for (std::size_t i = 0; i < entries.size(); ++i)
      if (entries[i].first.empty()) sealedEnd = i + 1;
  }
  const std::string_view className = record.className;
  if (sealedEnd == 0) {
    // The game's records are anonymous: their traits' index is kept at hand.
    auto [index, inserted] = className.empty() && anonymousTraits_ != kNoTraits
                                 ? std::pair{anonymousTraits_, false}
                                 : dynamicTraits_.findOrAdd(className, traitsCount_);
    if (className.empty()) anonymousTraits_ = index;
    if (inserted) {
      ++traitsCount_;
      writeU29(kObjectInline | kTraitsInline | kTraitsDynamic);  // 0x0B: inline, dynamic, 0 sealed
      writeString(className);
    } else {
      writeU29((index << 2) | kObjectInline);
    }
  } else {
    std::vector<std::string_view> signature;
    signature.reserve(sealedEnd + 1);
    signature.push_back(className);
    for (std::size_t i = 0; i < sealedEnd; ++i) signature.push_back(record.entries()[i].first);
    auto [it, inserted] = sealedTraits_.try_emplace(std::move(signature), traitsCount_);
    if (inserted) {
      ++traitsCount_;
      writeU29(static_cast<std::uint32_t>(sealedEnd << kSealedCountShift) | kObjectInline | kTraitsInline |
               kTraitsDynamic);
      writeString(className);
      for (std::size_t i = 0; i < sealedEnd; ++i) writeString(record.entries()[i].first);
    } else {
      writeU29((it->second << 2) | kObjectInline);
    }
  }
  Frame f{Frame::Kind::RecordMembers, nullptr, &record, 0, sealedEnd};
  const std::size_t n = record.size();
  if (sealedEnd == 0 && n < kShapeKeys) {
    if (lastOfSize_.size() <= n) lastOfSize_.resize(n + 1, {nullptr, 0});
    f.previous = lastOfSize_[n].first;
    f.previousKeys = lastOfSize_[n].second;
    f.keys = static_cast<std::uint32_t>(keyIndexes_.size());
    keyIndexes_.grow(n);
  }
  stack_.push_back(f);
  return true;
}

void Encoder::step() {
  // `begin` may push a frame, which can move the stack: `f` is not used after it returns true.
  Frame& f = stack_.back();
  switch (f.kind) {
    case Frame::Kind::ListAssoc: {
      const List& list = *f.list;
      if (list.assoc) {
        const auto& entries = list.assoc->entries();
        while (f.next < entries.size()) {
          const auto& [key, value] = entries[f.next++];
          if (key.empty()) continue;  // cannot be written
          writeString(key);
          if (begin(value)) return;
        }
      }
      room(1);
      put(0x01);  // end of the associative part
      f.kind = Frame::Kind::ListDense;
      f.next = 0;
      [[fallthrough]];
    }
    case Frame::Kind::ListDense: {
      const Value* items = f.list->items.data();
      const std::size_t n = std::min<std::size_t>(f.list->items.size(), kMaxLength);
      // `f` stays valid while nothing is pushed, up to a container's frame (and the return).
      for (std::size_t i = f.next; i < n; ++i) {
        room(kScalarRoom);
        if (writeScalar(items[i])) continue;
        f.next = i + 1;
        if (beginHeld(items[i])) return;
      }
      stack_.pop_back();
      return;
    }
    case Frame::Kind::RecordMembers: {
      const Record::Entry* entries = f.record->entries().data();
      const std::size_t n = f.record->size();
      std::size_t i = f.next;
      for (; i < f.sealedEnd; ++i) {
        f.next = i + 1;
        if (begin(entries[i].second)) return;
      }
      // Records of one shape (the game's level records) have the same keys in the same order: a
      // key equal to the one at its place in the last record of as many keys is written by the
      // index that one had, without looking it up. Only non-empty keys reach here (a member named
      // "" is sealed), so every key has an index.
      const bool shaped = f.sealedEnd == 0 && n < kShapeKeys;
      const Record::Entry* previous = shaped && f.previous ? f.previous->entries().data() : nullptr;
      const std::uint32_t keys = f.keys;
      const std::uint32_t previousKeys = f.previousKeys;
      for (; i < n; ++i) {
        const auto& [key, value] = entries[i];
        room(kShortRoom + kScalarRoom);  // a key (a short one's words written whole) and a scalar
        if (previous && previous[i].first == key) {
          const std::uint32_t index = keyIndexes_[previousKeys + i];
          writeU29(index << 1);
          keyIndexes_[keys + i] = index;
        } else {
          std::uint32_t index;
          if (key.isShort()) {
            index = writeShort(key.shortKey());  // takes at most kShortRoom - 1 of the room made above
          } else {
            index = writeString(key);
            room(kScalarRoom);  // the key may have taken what was made above
          }
          if (shaped) keyIndexes_[keys + i] = index;
        }
        if (writeScalar(value)) continue;
        f.next = i + 1;
        if (beginHeld(value)) return;
      }
      room(1);
      put(0x01);  // end of the dynamic members
      if (shaped) lastOfSize_[n] = {f.record, f.keys};
      stack_.pop_back();
      return;
    }
  }
}

}  // namespace bc::amf3
