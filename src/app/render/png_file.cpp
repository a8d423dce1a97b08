/*
 * Checks that a picture's buffer matches its stated size, then writes it as a four-channel PNG.
 */
#include "app/render/png_file.h"

#include <stb_image_write.h>

platform::Status WritePng(const std::filesystem::path& file, const RgbaImage& image) {
  // The encoder reads this many bytes whatever the buffer holds, so the two sizes must agree.
  const std::size_t expected = static_cast<std::size_t>(image.width) * image.height * 4;
  if (image.width <= 0 || image.height <= 0 || image.pixels.size() != expected)
    return platform::Fail("cannot write " + file.string() + ": the picture is empty or malformed");
  if (!stbi_write_png(file.c_str(), image.width, image.height, 4, image.pixels.data(),
                      image.width * 4))
    return platform::Fail("cannot write the picture to " + file.string());
  return {};
}
