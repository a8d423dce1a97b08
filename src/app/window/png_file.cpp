/*
 * Saves a four-channel picture as PNG, returning false with a message in `error`, which may be
 * null, on failure.
 */
#include "app/window/png_file.h"

#include <stb_image_write.h>

bool WritePng(const std::filesystem::path& file, const RgbaImage& image, std::string* error) {
  const std::size_t expected = static_cast<std::size_t>(image.width) * image.height * 4;
  // stb is given no buffer length, so the count must match first: 2 x 2 needs exactly 16 values.
  if (image.width <= 0 || image.height <= 0 || image.pixels.size() != expected) {
    if (error) *error = "cannot write " + file.string() + ": the picture is empty or malformed";
    return false;
  }
  if (!stbi_write_png(file.c_str(), image.width, image.height, 4, image.pixels.data(),
                      image.width * 4)) {
    if (error) *error = "cannot write the picture to " + file.string();
    return false;
  }
  return true;
}
