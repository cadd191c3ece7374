// Base64 text of keys and signatures, and the one-time start of libsodium.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "runtime/result.h"

namespace bc::signing {

// Starts libsodium once per process (safe from any thread).
void ensureSodium();

// Base64, standard alphabet with padding, no line breaks.
std::string encodeBase64(const std::uint8_t* data, std::size_t size);

// Decodes exactly `size` bytes; surrounding blanks and line ends are ignored, anything else wrong
// (bad characters, missing padding, another length) is an error.
Status decodeBase64Exact(std::string_view text, std::uint8_t* out, std::size_t size);

}  // namespace bc::signing
