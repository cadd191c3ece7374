// PNG files of canvas images: screenshots of the driver and tests that look at pixels.
#pragma once

#include <string>

#include "runtime/render/image.h"
#include "runtime/render/png_encoder.h"
#include "runtime/result.h"

namespace bc::render {

// Writes the image as an 8-bit PNG (RGB when every pixel is opaque, else RGBA). The file is
// written beside the target and renamed over it, so a failed write never leaves a half-written
// picture under the target's name.
Status writePng(const std::string& path, const Image& image);
// The same through an encoder that keeps its buffers for the next file (a run of shots).
Status writePng(const std::string& path, const Image& image, PngEncoder& encoder);

// Reads any PNG libpng understands into RGBA; a missing or corrupt file is an error.
Result<Image> readPng(const std::string& path);

}  // namespace bc::render
