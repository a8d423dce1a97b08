/*
 * Keeps a depth texture behind a framebuffer without colour, to be drawn into and then read by a
 * shader. Create puts back the framebuffer it found bound. The two ways to begin drawing instead
 * leave the map's own framebuffer and viewport set, so the caller draws straight after and then
 * binds its own target again; neither switches on the depth test.
 */
#include "app/render/shadow_map.h"

#include <string>

#include "app/render/gl.h"

platform::Result<std::unique_ptr<ShadowMap>> ShadowMap::Create(int size) {
  std::unique_ptr<ShadowMap> map(new ShadowMap());
  map->_size = size;
  glGenTextures(1, &map->_texture);
  glBindTexture(GL_TEXTURE_2D, map->_texture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT,
               GL_UNSIGNED_INT, nullptr);
  // Read a texel at a time by its number (texelFetch), which ignores filters and edges: the
  // reader compares the depth itself and takes what lies beyond the map to be in the sun.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_NONE);
  glBindTexture(GL_TEXTURE_2D, 0);

  GLint previous = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
  glGenFramebuffers(1, &map->_framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, map->_framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, map->_texture, 0);
  // With no colour attached, desktop GL 3.3 would call the framebuffer incomplete if it still
  // named a colour buffer.
  glDrawBuffer(GL_NONE);
  glReadBuffer(GL_NONE);
  const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
  if (status != GL_FRAMEBUFFER_COMPLETE)
    return platform::Fail("the GL cannot make a shadow map of " + std::to_string(size) +
                          " texels (status " + std::to_string(status) + ")");
  return map;
}

ShadowMap::~ShadowMap() {
  glDeleteFramebuffers(1, &_framebuffer);
  glDeleteTextures(1, &_texture);
}

void ShadowMap::BeginDrawing() const {
  glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
  glViewport(0, 0, _size, _size);
  // glClear leaves the depth alone while its mask is off.
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
}

void ShadowMap::BeginDrawingOver(const ShadowMap& base,
                                 const std::vector<PixelRect>& copied) const {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, base._framebuffer);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, _framebuffer);
  glDepthMask(GL_TRUE);
  // Each rectangle lands where it came from, its max corner left out: 0 to 64 copies texels 0 to
  // 63. A depth blit needs the same depth format on both sides, which Create gives every map.
  for (const PixelRect& r : copied)
    glBlitFramebuffer(r.min.x, r.min.y, r.max.x, r.max.y, r.min.x, r.min.y, r.max.x, r.max.y,
                      GL_DEPTH_BUFFER_BIT, GL_NEAREST);
  // Takes the base map off the read binding as well.
  glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
  glViewport(0, 0, _size, _size);
}

void ShadowMap::BindTexture(int unit) const {
  // The unit stays active, so later texture binds act on it.
  glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
  glBindTexture(GL_TEXTURE_2D, _texture);
}
