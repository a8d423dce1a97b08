/*
 * Makes a framebuffer from a colour and a depth-stencil renderbuffer, and reads its picture back
 * into memory as an opaque image. Draws land in it only after Bind. Create ends with framebuffer 0
 * bound, whatever was bound before, while Read leaves this one bound for reading, so a caller that
 * goes on to another target must bind that itself.
 */
#include "app/render/offscreen_target.h"

#include <cstring>

#include "app/render/gl.h"

platform::Result<std::unique_ptr<OffscreenTarget>> OffscreenTarget::Create(glm::ivec2 size) {
  if (size.x <= 0 || size.y <= 0)
    return platform::Fail("an off-screen frame needs a positive size, not " +
                          std::to_string(size.x) + " x " + std::to_string(size.y));
  // Held by the pointer from here on, so that a failed check below still frees the GL objects
  // through the destructor.
  std::unique_ptr<OffscreenTarget> target(new OffscreenTarget());
  target->_size = size;
  glGenFramebuffers(1, &target->_framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, target->_framebuffer);
  glGenRenderbuffers(1, &target->_color);
  glBindRenderbuffer(GL_RENDERBUFFER, target->_color);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.x, size.y);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, target->_color);
  glGenRenderbuffers(1, &target->_depth);
  glBindRenderbuffer(GL_RENDERBUFFER, target->_depth);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, size.x, size.y);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                            target->_depth);
  const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  glBindRenderbuffer(GL_RENDERBUFFER, 0);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (status != GL_FRAMEBUFFER_COMPLETE)
    return platform::Fail("the GL cannot make an off-screen frame of " + std::to_string(size.x) +
                          " x " + std::to_string(size.y) + " (status " + std::to_string(status) +
                          ")");
  return target;
}

OffscreenTarget::~OffscreenTarget() {
  glDeleteRenderbuffers(1, &_depth);
  glDeleteRenderbuffers(1, &_color);
  glDeleteFramebuffers(1, &_framebuffer);
}

void OffscreenTarget::Bind() const { glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer); }

RgbaImage OffscreenTarget::Read() const {
  RgbaImage image;
  image.width = _size.x;
  image.height = _size.y;
  // Widened before multiplying, so that the byte count of a large frame is not worked out in int.
  image.pixels.resize(static_cast<std::size_t>(_size.x) * _size.y * 4);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, _framebuffer);
  // Rows must follow each other without padding, as the buffer's size assumes. The setting stays
  // in force after the call.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, _size.x, _size.y, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
  // GL rows run from the bottom.
  const std::size_t row = static_cast<std::size_t>(_size.x) * 4;
  std::vector<std::uint8_t> swap(row);
  // Swaps each row with its mirror up to the middle: of 5 rows, 0 changes places with 4 and 1 with
  // 3, and row 2 stays.
  for (int y = 0; y < _size.y / 2; ++y) {
    std::uint8_t* a = image.pixels.data() + y * row;
    std::uint8_t* b = image.pixels.data() + (_size.y - 1 - y) * row;
    std::memcpy(swap.data(), a, row);
    std::memcpy(a, b, row);
    std::memcpy(b, swap.data(), row);
  }
  // The frame is opaque whatever the blending left in its alpha.
  for (std::size_t i = 3; i < image.pixels.size(); i += 4) image.pixels[i] = 255;
  return image;
}
