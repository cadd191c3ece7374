/*
 * Moves images between memory and PNG files, reporting failures as values. Writing encodes the
 * whole file in memory first, then puts it on disk under a temporary name that replaces the target
 * once complete. Reading uses libpng's simplified interface in two steps, header and then pixels,
 * with the size checked in between.
 */
#include "runtime/render/png_file.h"

#include <png.h>

#include <cstdio>
#include <filesystem>
#include <span>

namespace bc::render {

Status writePng(const std::string& path, const Image& image) {
  PngEncoder encoder;
  return writePng(path, image, encoder);
}

Status writePng(const std::string& path, const Image& image, PngEncoder& encoder) {
  if (image.empty()) return fail("png: nothing to write (empty image)");
  const std::span<const std::uint8_t> bytes = encoder.encode(image);
  std::string temp = path + ".part";
  std::error_code ec;
  std::FILE* file = std::fopen(temp.c_str(), "wb");
  if (!file) return fail("png: cannot write " + path + ": cannot create " + temp);
  // Both results count: stdio buffers its output, so a full disk may not show until fclose
  // flushes.
  bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  bool closed = std::fclose(file) == 0;
  if (!written || !closed) {
    std::filesystem::remove(temp, ec);
    return fail("png: cannot write " + path + ": write error");
  }
  std::filesystem::rename(temp, path, ec);
  if (ec) {
    std::filesystem::remove(temp, ec);
    return fail("png: cannot write " + path + ": " + ec.message());
  }
  return {};
}

Result<Image> readPng(const std::string& path) {
  png_image info{};
  info.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&info, path.c_str())) {
    std::string why = info.message;
    png_image_free(&info);
    return fail("png: cannot read " + path + ": " + why);
  }
  // Refuse absurd sizes before allocating for them.
  if (info.width == 0 || info.height == 0 || info.width > 16384 || info.height > 16384) {
    // The begun read holds libpng's state, which has to be freed when leaving before the finish.
    png_image_free(&info);
    return fail("png: " + path + " has an unsupported size");
  }
  info.format = PNG_FORMAT_RGBA;
  // The limits above cap this at 16384 x 16384 x 4 bytes, 1 GiB.
  Image image(static_cast<int>(info.width), static_cast<int>(info.height));
  if (!png_image_finish_read(&info, nullptr, image.data(), image.pitch(), nullptr)) {
    std::string why = info.message;
    png_image_free(&info);
    return fail("png: cannot read " + path + ": " + why);
  }
  return image;
}

}  // namespace bc::render
