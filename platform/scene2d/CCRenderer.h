// Draws the frame into the host's current GL ES 1.1 context. Nodes hand it triangles in world
// points; it batches consecutive ones that share a texture and a blend into one client-array draw.
#pragma once

#include <GLES/gl.h>

#include <cstddef>
#include <vector>

#include "platform/scene2d/CCGeometry.h"
#include "platform/scene2d/CCTypes.h"

namespace cocos2d {

// One vertex: position in world points, colour, texture coordinates.
struct ccV2F_C4B_T2F {
  float x, y;
  GLubyte r, g, b, a;
  float u, v;
};

class CCRenderer {
 public:
  // The renderer of the frame being drawn; null outside a frame, so nodes draw nothing headless.
  static CCRenderer* active();

  // Viewport in pixels, projection in points, the engine's blending and depth state, clear colour
  // black; every frame applies it again.
  static void applyView(const CCSize& pixels, const CCSize& points);
  // The view as above, cleared to opaque black.
  static void beginFrame(const CCSize& pixels, const CCSize& points);
  static void endFrame();

  // `count` vertices, three per triangle. Texture 0 draws untextured.
  void addTriangles(const ccV2F_C4B_T2F* vertices, std::size_t count, GLuint texture,
                    const ccBlendFunc& blend);
  // Corners bottom-left, bottom-right, top-left, top-right.
  void addQuad(const ccV2F_C4B_T2F corners[4], GLuint texture, const ccBlendFunc& blend);
  void flush();
  // Draw calls made in the current frame (for batching checks).
  unsigned int drawCalls() const { return m_drawCalls; }
  static unsigned int lastFrameDrawCalls();

 private:
  std::vector<ccV2F_C4B_T2F> m_vertices;
  GLuint m_texture = 0;
  ccBlendFunc m_blend;
  unsigned int m_drawCalls = 0;
};

// Colour of a vertex from a node's colour and opacity; with premultiplied alpha the colour is
// scaled by the opacity too.
ccV2F_C4B_T2F ccVertex(const CCPoint& world, const ccColor3B& color, GLubyte opacity,
                       bool premultiplied, float u, float v);

}  // namespace cocos2d
