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
  growSlots(slots_, kFirstSlots);
  mask_ = slots_.size() - 1;
  std::size_t capacity = limit_;
  limit_ = slots_.size() / 2;
  growUncleared(words_, count_, capacity, limit_);
}

namespace {
// The longest text or byte array the format can carry; longer ones are cut (see encoder.h).
std::size_t clampLength(std::size_t n) { return std::min<std::size_t>(n, kMaxLength); }
}  // namespace

// Written for every tag, length and reference: the one-byte form inline in the writers below, the
// longer ones in a call.
inline void Encoder::writeU29(Out& o, std::uint32_t v) {
  if (v < 0x80) [[likely]] {
    put(o, static_cast<std::uint8_t>(v));
    return;
  }
  o.at = writeLongU29(o.at, v);
}

char8_t* Encoder::writeLongU29(char8_t* p, std::uint32_t v) {
  // Bits above 29 are dropped here: only a negative integer has them, and it takes four bytes.
  v &= kU29Max;
  if (v < 0x4000) {
    p[0] = static_cast<char8_t>((v >> 7) | 0x80);
    p[1] = static_cast<char8_t>(v & 0x7F);
    return p + 2;
  }
  if (v < 0x200000) {
    p[0] = static_cast<char8_t>((v >> 14) | 0x80);
    p[1] = static_cast<char8_t>(((v >> 7) & 0x7F) | 0x80);
    p[2] = static_cast<char8_t>(v & 0x7F);
    return p + 3;
  }
  p[0] = static_cast<char8_t>((v >> 22) | 0x80);
  p[1] = static_cast<char8_t>(((v >> 15) & 0x7F) | 0x80);
  p[2] = static_cast<char8_t>(((v >> 8) & 0x7F) | 0x80);
  p[3] = static_cast<char8_t>(v & 0xFF);
  return p + 4;
}

void Encoder::write(const Value& v) {
  Out o = here();
  room(o, 64 << 10);  // a save without growing: room that is not written is never touched
  keep(o);
  begin(v);
  while (!stack_.empty()) step();
}

Bytes Encoder::take() {
  const auto* p = reinterpret_cast<const std::uint8_t*>(out_.get());
  Bytes out(p, p + (at_ - out_.get()));
  at_ = out_.get();
  return out;
}

void Encoder::grow(std::size_t n) {
  const auto size = static_cast<std::size_t>(at_ - out_.get());
  auto capacity = static_cast<std::size_t>(end_ - out_.get());
  growUncleared(out_, size, capacity, size + n);
  at_ = out_.get() + size;
  end_ = out_.get() + capacity;
}

inline void Encoder::writeDouble(Out& o, double d) {
  std::uint64_t bits = std::bit_cast<std::uint64_t>(d);
  if constexpr (std::endian::native == std::endian::little) bits = __builtin_bswap64(bits);  // big-endian
  std::memcpy(o.at, &bits, 8);
  o.at += 8;
}

inline void Encoder::writeBytes(Out& o, const void* p, std::size_t n) {
  room(o, n);
  if (n) std::memcpy(o.at, p, n);
  o.at += n;
}

// Most texts of a save are short: looked up and written by their words, inline where they are met.
[[gnu::always_inline]] inline std::uint32_t Encoder::writeShort(Out& o, const ShortKey& k) {
  auto [index, inserted] = strings_.findOrAdd(k);
  if (!inserted) {
    writeU29(o, index << 1);
    return index;
  }
  const auto n = static_cast<std::uint32_t>(k.w1 >> 56);
  put(o, static_cast<std::uint8_t>(n << 1 | 1));
  std::memcpy(o.at, &k.w0, 8);
  std::memcpy(o.at + 8, &k.w1, 8);
  o.at += n;
  return index;
}

[[gnu::always_inline]] inline void Encoder::writeTextValue(Out& o, std::string_view s) {
  ShortKey k;
  if (s.empty()) {
    put(o, 0x01);
  } else if (ShortKey::of(s, k)) {
    writeShort(o, k);
  } else {
    keep(o);
    writeString(s);
    o = here();
  }
}

std::uint32_t Encoder::writeString(std::string_view s) {
  s = s.substr(0, clampLength(s.size()));
  Out o = here();
  room(o, kShortRoom);
  std::uint32_t index = 0;
  ShortKey k;
  if (s.empty()) {
    put(o, 0x01);
  } else if (ShortKey::of(s, k)) {
    index = writeShort(o, k);
  } else if (auto [found, inserted] = strings_.findOrAddLong(s); !inserted) {
    writeU29(o, found << 1);
    index = found;
  } else {
    writeU29(o, static_cast<std::uint32_t>(s.size() << 1) | 1);
    writeBytes(o, s.data(), s.size());
    index = found;
  }
  keep(o);
  return index;
}

inline bool Encoder::firstTime(Out& o, const void* object, std::uint8_t marker, bool shared) {
  put(o, marker);
  if (!shared) {  // held by one handle only: met once, never written by reference
    ++objectCount_;
    return true;
  }
  auto [index, inserted] = objects_.findOrAdd(object, objectCount_);
  if (!inserted) {
    writeU29(o, index << 1);
    return false;
  }
  ++objectCount_;
  return true;
}

[[gnu::always_inline]] inline bool Encoder::writeScalar(Out& o, const Value& v) {
  switch (v.type()) {
    case ValueType::Undefined: put(o, kUndefined); return true;
    case ValueType::Null: put(o, kNull); return true;
    case ValueType::Boolean: put(o, v.asBool() ? kTrue : kFalse); return true;
    case ValueType::Integer: {
      const std::int32_t i = v.asInt();
      if (i < kIntMin || i > kIntMax) [[unlikely]] {
        put(o, kDouble);
        writeDouble(o, static_cast<double>(i));
      } else {
        put(o, kInteger);
        writeU29(o, static_cast<std::uint32_t>(i));
      }
      return true;
    }
    case ValueType::Number:
      put(o, kDouble);
      writeDouble(o, v.asDouble());
      return true;
    case ValueType::Text:
      put(o, kString);
      writeTextValue(o, v.asText());
      return true;
    case ValueType::Date:
      put(o, kDate);
      put(o, 0x01);
      writeDouble(o, v.asDate().ms);
      ++objectCount_;  // the reader gives every inline date an object-table index
      return true;
    default: return false;
  }
}

bool Encoder::begin(const Value& v) {
  Out o = here();
  room(o, kScalarRoom);
  const bool written = writeScalar(o, v);
  keep(o);
  return !written && beginHeld(v);
}

bool Encoder::beginHeld(const Value& v) {
  switch (v.type()) {
    case ValueType::ByteArray: {
      const Bytes& b = *v.bytesIf();
      Out o = here();
      room(o, 5);
      if (firstTime(o, &b, kByteArray, v.handleShared())) {
        std::size_t n = clampLength(b.size());
        writeU29(o, static_cast<std::uint32_t>(n << 1) | 1);
        writeBytes(o, b.data(), n);
      }
      keep(o);
      return false;
    }
    case ValueType::List: return beginList(*v.listIf(), v.handleShared());
    case ValueType::Record: return beginRecord(*v.recordIf(), v.handleShared());
    default: return false;  // written by writeScalar
  }
}

bool Encoder::beginList(const List& list, bool shared) {
  Out o = here();
  room(o, 5 + 4 + 1);
  if (!firstTime(o, &list, kArray, shared)) {
    keep(o);
    return false;
  }
  const std::size_t n = std::min<std::size_t>(list.items.size(), kMaxLength);
  writeU29(o, static_cast<std::uint32_t>(n << 1) | 1);
  if (list.assoc && !list.assoc->empty()) {
    keep(o);
    stack_.push_back(Frame{Frame::Kind::ListAssoc, &list, nullptr, 0, 0});
    return true;
  }
  // The usual list: no named members, and items that are scalars, written here without a frame
  // of its own up to the first item that needs one.
  put(o, 0x01);  // end of the (empty) associative part
  const Value* items = list.items.data();
  for (std::size_t i = 0; i < n; ++i) {
    room(o, kScalarRoom);
    if (writeScalar(o, items[i])) continue;
    keep(o);
    stack_.push_back(Frame{Frame::Kind::ListDense, &list, nullptr, i, 0});
    return true;
  }
  keep(o);
  return false;
}

bool Encoder::beginRecord(const Record& record, bool shared) {
  Out o = here();
  room(o, 5 + 4);
  if (!firstTime(o, &record, kObject, shared)) {
    keep(o);
    return false;
  }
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
      writeU29(o, kObjectInline | kTraitsInline | kTraitsDynamic);  // 0x0B: inline, dynamic, 0 sealed
      keep(o);
      writeString(className);
    } else {
      writeU29(o, (index << 2) | kObjectInline);
      keep(o);
    }
  } else {
    std::vector<std::string_view> signature;
    signature.reserve(sealedEnd + 1);
    signature.push_back(className);
    for (std::size_t i = 0; i < sealedEnd; ++i) signature.push_back(record.entries()[i].first);
    auto [it, inserted] = sealedTraits_.try_emplace(std::move(signature), traitsCount_);
    if (inserted) {
      ++traitsCount_;
      writeU29(o, static_cast<std::uint32_t>(sealedEnd << kSealedCountShift) | kObjectInline | kTraitsInline |
                      kTraitsDynamic);
      keep(o);
      writeString(className);
      for (std::size_t i = 0; i < sealedEnd; ++i) writeString(record.entries()[i].first);
    } else {
      writeU29(o, (it->second << 2) | kObjectInline);
      keep(o);
    }
  }
  // Made in place: a frame made apart and copied in would be read back as wider words than it was
  // stored in, which the processor cannot forward from the stores.
  Frame& f = stack_.emplace_back();
  f.kind = Frame::Kind::RecordMembers;
  f.record = &record;
  f.sealedEnd = sealedEnd;
  const std::size_t n = record.size();
  if (sealedEnd == 0 && n < kShapeKeys) {
    if (lastOfSize_.size() <= n) lastOfSize_.resize(n + 1, {nullptr, 0});
    f.previous = lastOfSize_[n].first;
    f.previousKeys = lastOfSize_[n].second;
    f.keys = static_cast<std::uint32_t>(keyIndexes_.size());
    keyIndexes_.grow(n);
  }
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
      Out o = here();
      room(o, 1);
      put(o, 0x01);  // end of the associative part
      keep(o);
      f.kind = Frame::Kind::ListDense;
      f.next = 0;
      [[fallthrough]];
    }
    case Frame::Kind::ListDense: {
      const Value* items = f.list->items.data();
      const std::size_t n = std::min<std::size_t>(f.list->items.size(), kMaxLength);
      // `f` stays valid while nothing is pushed, up to a container's frame (and the return).
      Out o = here();
      for (std::size_t i = f.next; i < n; ++i) {
        room(o, kScalarRoom);
        if (writeScalar(o, items[i])) continue;
        f.next = i + 1;
        keep(o);
        if (beginHeld(items[i])) return;
        o = here();
      }
      keep(o);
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
      Out o = here();
      for (; i < n; ++i) {
        const auto& [key, value] = entries[i];
        room(o, kShortRoom + kScalarRoom);  // a key (a short one's words written whole) and a scalar
        std::uint32_t index;
        if (previous && previous[i].first.sameWords(key) && key.isShort()) {
          index = keyIndexes_[previousKeys + i];
          writeU29(o, index << 1);
        } else if (key.isShort()) {
          index = writeShort(o, key.shortKey());  // takes at most kShortRoom of the room made above
        } else {
          keep(o);
          index = writeString(key);
          o = here();
          room(o, kScalarRoom);  // the key may have taken what was made above
        }
        if (shaped) keyIndexes_[keys + i] = index;
        if (writeScalar(o, value)) continue;
        f.next = i + 1;
        keep(o);
        if (beginHeld(value)) return;
        o = here();
      }
      room(o, 1);
      put(o, 0x01);  // end of the dynamic members
      keep(o);
      if (shaped) lastOfSize_[n] = {f.record, f.keys};
      stack_.pop_back();
      return;
    }
  }
}

}  // namespace bc::amf3
