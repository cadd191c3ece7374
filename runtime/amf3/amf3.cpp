/*
 * Runs each encode or decode on a local object of its own, gone when the call returns.
 */
#include "runtime/amf3/amf3.h"

namespace bc::amf3 {

Bytes encode(const Value& v) {
  Encoder encoder;
  encoder.write(v);
  return encoder.take();
}

Result<Value> decode(std::span<const std::uint8_t> data) { return decode(data, DecodeOptions{}); }

Result<Value> decode(std::span<const std::uint8_t> data, const DecodeOptions& options) {
  // Made afresh per call: a second decodeOne() on the same Decoder fails.
  Decoder decoder(data, options);
  return decoder.decodeOne();
}

}  // namespace bc::amf3
