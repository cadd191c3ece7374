// AMF 3: the serialisation format of the game's save files (each file is one AMF 3 value, an
// anonymous dynamic object, with nothing before or after it).
//
// encode() writes a value as the original writer did: strings, traits and objects by reference
// where the format allows. decode() reads any AMF 3 value, resolving all three reference tables
// (files written elsewhere use them), and treats its input as hostile. The mapping between AMF 3
// types and bc::Value is documented in encoder.h and decoder.h; the format's facts in
// AMF3.md of the project's shared notes (with byte vectors to test against).
#pragma once

#include <cstdint>
#include <span>

#include "runtime/amf3/decoder.h"
#include "runtime/amf3/encoder.h"
#include "runtime/result.h"
#include "runtime/value.h"

namespace bc::amf3 {

// Encodes one value as an AMF 3 stream (nothing before or after it).
Bytes encode(const Value& v);

// Decodes exactly one value; trailing bytes after it are an error. Never throws, never crashes.
// The first form uses the default DecodeOptions (decoder.h): depth 256, 1,000,000 values,
// 16 MiB of text.
Result<Value> decode(std::span<const std::uint8_t> data);
Result<Value> decode(std::span<const std::uint8_t> data, const DecodeOptions& options);

}  // namespace bc::amf3
