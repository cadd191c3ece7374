// Constants of the published AMF 3 format shared by the encoder and the decoder.
#pragma once

#include <cstdint>

namespace bc::amf3 {

// One-byte type markers.
enum Marker : std::uint8_t {
  kUndefined = 0x00,
  kNull = 0x01,
  kFalse = 0x02,
  kTrue = 0x03,
  kInteger = 0x04,
  kDouble = 0x05,
  kString = 0x06,
  kXmlDoc = 0x07,
  kDate = 0x08,
  kArray = 0x09,
  kObject = 0x0A,
  kXml = 0x0B,
  kByteArray = 0x0C,
  kVectorInt = 0x0D,
  kVectorUint = 0x0E,
  kVectorDouble = 0x0F,
  kVectorObject = 0x10,
  kDictionary = 0x11,
};

// A U29 holds 29 bits (the published format's 0x3FFFFFFF for the 4-byte form is an erratum).
inline constexpr std::uint32_t kU29Max = 0x1FFFFFFF;
// Integers (0x04) are two's complement in those 29 bits.
inline constexpr std::int32_t kIntMin = -(1 << 28);
inline constexpr std::int32_t kIntMax = (1 << 28) - 1;
// Lengths, counts and reference indexes travel shifted left by one bit (the low bit tells a
// literal from a reference), so they are at most 2^28 - 1.
inline constexpr std::uint32_t kMaxLength = kU29Max >> 1;

// Low bits of the U29O header of an object (0x0A).
inline constexpr std::uint32_t kObjectInline = 0x01;        // 0 = object reference
inline constexpr std::uint32_t kTraitsInline = 0x02;        // 0 = traits reference
inline constexpr std::uint32_t kTraitsExternalizable = 0x04;
inline constexpr std::uint32_t kTraitsDynamic = 0x08;
inline constexpr unsigned kSealedCountShift = 4;

}  // namespace bc::amf3
