#include "runtime/amf3/encoder.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "runtime/amf3/format.h"

namespace bc::amf3 {

namespace {
// The longest text or byte array the format can carry; longer ones are cut (see encoder.h).
std::size_t clampLength(std::size_t n) { return std::min<std::size_t>(n, kMaxLength); }
}  // namespace

void Encoder::write(const Value& v) {
  if (out_.capacity() < 4096) out_.reserve(4096);
  begin(v);
  while (!stack_.empty()) step();
}

void Encoder::writeU29(std::uint32_t v) {
  v &= kU29Max;
  if (v < 0x80) {
    out_.push_back(static_cast<std::uint8_t>(v));
  } else if (v < 0x4000) {
    out_.push_back(static_cast<std::uint8_t>((v >> 7) | 0x80));
    out_.push_back(static_cast<std::uint8_t>(v & 0x7F));
  } else if (v < 0x200000) {
    out_.push_back(static_cast<std::uint8_t>((v >> 14) | 0x80));
    out_.push_back(static_cast<std::uint8_t>(((v >> 7) & 0x7F) | 0x80));
    out_.push_back(static_cast<std::uint8_t>(v & 0x7F));
  } else {
    out_.push_back(static_cast<std::uint8_t>((v >> 22) | 0x80));
    out_.push_back(static_cast<std::uint8_t>(((v >> 15) & 0x7F) | 0x80));
    out_.push_back(static_cast<std::uint8_t>(((v >> 8) & 0x7F) | 0x80));
    out_.push_back(static_cast<std::uint8_t>(v & 0xFF));
  }
}

void Encoder::writeDouble(double d) {
  auto bits = std::bit_cast<std::uint64_t>(d);
  for (int shift = 56; shift >= 0; shift -= 8) out_.push_back(static_cast<std::uint8_t>(bits >> shift));
}

void Encoder::writeInteger(std::int32_t i) {
  if (i >= kIntMin && i <= kIntMax) {
    out_.push_back(kInteger);
    writeU29(static_cast<std::uint32_t>(i));
  } else {
    out_.push_back(kDouble);
    writeDouble(static_cast<double>(i));
  }
}

void Encoder::writeString(std::string_view s) {
  s = s.substr(0, clampLength(s.size()));
  if (s.empty()) {
    out_.push_back(0x01);
    return;
  }
  auto [index, inserted] = strings_.findOrAdd(s, static_cast<std::uint32_t>(strings_.size()));
  if (!inserted) {
    writeU29(index << 1);
    return;
  }
  writeU29(static_cast<std::uint32_t>(s.size() << 1) | 1);
  out_.insert(out_.end(), s.begin(), s.end());
}

bool Encoder::firstTime(const void* object, std::uint8_t marker) {
  out_.push_back(marker);
  auto [index, inserted] = objects_.findOrAdd(object, objectCount_);
  if (!inserted) {
    writeU29(index << 1);
    return false;
  }
  ++objectCount_;
  return true;
}

void Encoder::begin(const Value& v) {
  switch (v.type()) {
    case ValueType::Undefined: out_.push_back(kUndefined); return;
    case ValueType::Null: out_.push_back(kNull); return;
    case ValueType::Boolean: out_.push_back(v.asBool() ? kTrue : kFalse); return;
    case ValueType::Integer: writeInteger(v.asInt()); return;
    case ValueType::Number:
      out_.push_back(kDouble);
      writeDouble(v.asDouble());
      return;
    case ValueType::Text:
      out_.push_back(kString);
      writeString(v.asText());
      return;
    case ValueType::Date:
      out_.push_back(kDate);
      out_.push_back(0x01);
      writeDouble(v.asDate().ms);
      ++objectCount_;  // the reader gives every inline date an object-table index
      return;
    case ValueType::ByteArray: {
      const Bytes& b = *v.asBytes();
      if (!firstTime(&b, kByteArray)) return;
      std::size_t n = clampLength(b.size());
      writeU29(static_cast<std::uint32_t>(n << 1) | 1);
      out_.insert(out_.end(), b.begin(), b.begin() + static_cast<std::ptrdiff_t>(n));
      return;
    }
    case ValueType::List: beginList(*v.asList()); return;
    case ValueType::Record: beginRecord(*v.asRecord()); return;
  }
}

void Encoder::beginList(const List& list) {
  if (!firstTime(&list, kArray)) return;
  writeU29(static_cast<std::uint32_t>(std::min<std::size_t>(list.items.size(), kMaxLength) << 1) | 1);
  stack_.push_back(Frame{Frame::Kind::ListAssoc, &list, nullptr, 0, 0});
}

void Encoder::beginRecord(const Record& record) {
  if (!firstTime(&record, kObject)) return;
  // The members up to a member named "" (if any) must be sealed: "" would end the dynamic part.
  std::size_t sealedEnd = 0;
  if (record.has("")) {
    const auto& entries = record.entries();
    for (std::size_t i = 0; i < entries.size(); ++i)
      if (entries[i].first.empty()) sealedEnd = i + 1;
  }
  const std::string_view className = record.className;
  if (sealedEnd == 0) {
    auto [it, inserted] = dynamicTraits_.try_emplace(className, traitsCount_);
    if (inserted) {
      ++traitsCount_;
      writeU29(kObjectInline | kTraitsInline | kTraitsDynamic);  // 0x0B: inline, dynamic, 0 sealed
      writeString(className);
    } else {
      writeU29((it->second << 2) | kObjectInline);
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
  stack_.push_back(Frame{Frame::Kind::RecordMembers, nullptr, &record, 0, sealedEnd});
}

void Encoder::step() {
  // `begin` may push a frame, which can move the stack: copy out what is needed first.
  Frame& f = stack_.back();
  switch (f.kind) {
    case Frame::Kind::ListAssoc: {
      const List& list = *f.list;
      if (list.assoc) {
        const auto& entries = list.assoc->entries();
        while (f.next < entries.size() && entries[f.next].first.empty()) ++f.next;  // cannot be written
        if (f.next < entries.size()) {
          const auto& [key, value] = entries[f.next++];
          writeString(key);
          begin(value);
          return;
        }
      }
      out_.push_back(0x01);  // end of the associative part
      f.kind = Frame::Kind::ListDense;
      f.next = 0;
      return;
    }
    case Frame::Kind::ListDense: {
      const List& list = *f.list;
      std::size_t n = std::min<std::size_t>(list.items.size(), kMaxLength);
      if (f.next < n) {
        const Value& item = list.items[f.next++];
        begin(item);
        return;
      }
      stack_.pop_back();
      return;
    }
    case Frame::Kind::RecordMembers: {
      const auto& entries = f.record->entries();
      if (f.next < f.sealedEnd) {
        const Value& value = entries[f.next++].second;
        begin(value);
        return;
      }
      if (f.next < entries.size()) {
        const auto& [key, value] = entries[f.next++];
        writeString(key);
        begin(value);
        return;
      }
      out_.push_back(0x01);  // end of the dynamic members
      stack_.pop_back();
      return;
    }
  }
}

}  // namespace bc::amf3
