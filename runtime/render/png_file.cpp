#include "runtime/render/png_file.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <filesystem>

namespace bc::render {

namespace {

struct PngError {
  char message[256] = "out of memory";
};

void onError(png_structp png, png_const_charp message) {
  auto* e = static_cast<PngError*>(png_get_error_ptr(png));
  std::snprintf(e->message, sizeof e->message, "%s", message);
  png_longjmp(png, 1);
}

void onWarning(png_structp, png_const_charp) {}

// Encodes the image into an open file. Rows are filtered with SUB and compressed at zlib level 1:
// a shot is read back by a person or a test, and at the default filter and level libpng spends
// three times as long for a file a quarter smaller. libpng leaves by longjmp on an error, so only
// plain data lives here.
bool encode(std::FILE* file, const Image& image, PngError& error) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &error, onError, onWarning);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, static_cast<png_uint_32>(image.width()), static_cast<png_uint_32>(image.height()), 8,
               PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
  png_set_compression_level(png, 1);
  png_write_info(png, info);
  const std::size_t pitch = static_cast<std::size_t>(image.pitch());
  for (int y = 0; y < image.height(); ++y) png_write_row(png, image.data() + static_cast<std::size_t>(y) * pitch);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

Status writePng(const std::string& path, const Image& image) {
  if (image.empty()) return fail("png: nothing to write (empty image)");
  std::string temp = path + ".part";
  std::error_code ec;
  std::FILE* file = std::fopen(temp.c_str(), "wb");
  if (!file) return fail("png: cannot write " + path + ": cannot create " + temp);
  PngError error;
  bool encoded = encode(file, image, error);
  bool closed = std::fclose(file) == 0;
  if (!encoded || !closed) {
    std::filesystem::remove(temp, ec);
    return fail("png: cannot write " + path + ": " + (encoded ? std::string("write error") : error.message));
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
    png_image_free(&info);
    return fail("png: " + path + " has an unsupported size");
  }
  info.format = PNG_FORMAT_RGBA;
  Image image(static_cast<int>(info.width), static_cast<int>(info.height));
  if (!png_image_finish_read(&info, nullptr, image.data(), image.pitch(), nullptr)) {
    std::string why = info.message;
    png_image_free(&info);
    return fail("png: cannot read " + path + ": " + why);
  }
  return image;
}

}  // namespace bc::render
