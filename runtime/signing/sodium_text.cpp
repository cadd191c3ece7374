/*
 * Wraps libsodium's base64 coder and its start. Both coders run the start themselves, so their
 * callers need no particular order. Decoding trims the text, decodes it into a scratch buffer and
 * writes to the caller's memory only once the length is right.
 */
#include "runtime/signing/sodium_text.h"

#include <cstdlib>
#include <mutex>
#include <vector>

#include <sodium.h>

#include "runtime/log.h"

namespace bc::signing {

namespace {

std::string_view trimmed(std::string_view s) {
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

}  // namespace

void ensureSodium() {
  static std::once_flag once;
  std::call_once(once, [] {
    // A repeated start gives 1, not an error, so only a negative result counts as failure.
    if (sodium_init() < 0) {
      // Without it no signature can be checked; refusing every package is the only safe outcome,
      // and that is not something the game could recover from.
      log::error("libsodium could not start");
      std::abort();
    }
  });
}

std::string encodeBase64(const std::uint8_t* data, std::size_t size) {
  ensureSodium();
  // For 64 bytes this is 89: 88 characters and the zero.
  const std::size_t len = sodium_base64_ENCODED_LEN(size, sodium_base64_VARIANT_ORIGINAL);
  std::string out(len, '\0');
  sodium_bin2base64(out.data(), len, data, size, sodium_base64_VARIANT_ORIGINAL);
  out.resize(len - 1);  // the encoder counts its terminating zero
  return out;
}

Status decodeBase64Exact(std::string_view text, std::uint8_t* out, std::size_t size) {
  ensureSodium();
  text = trimmed(text);
  if (text.empty()) return fail("empty");
  // The spare bytes let slightly too long text decode, so the length check can name the size: with
  // 64 expected, 66 bytes are reported as such, while 68 overflow the buffer and end as "not
  // base64 text".
  std::vector<std::uint8_t> buf(size + 3);
  std::size_t got = 0;
  const char* end = nullptr;
  // Given an end pointer, the decoder can stop at a foreign character and still return 0, so the
  // end is compared as well.
  if (sodium_base642bin(buf.data(), buf.size(), text.data(), text.size(), nullptr, &got, &end,
                        sodium_base64_VARIANT_ORIGINAL) != 0 ||
      end != text.data() + text.size()) {
    return fail("not base64 text");
  }
  if (got != size) return fail("expected " + std::to_string(size) + " bytes, got " + std::to_string(got));
  std::copy(buf.begin(), buf.begin() + static_cast<std::ptrdiff_t>(size), out);
  sodium_memzero(buf.data(), buf.size());
  return {};
}

}  // namespace bc::signing
