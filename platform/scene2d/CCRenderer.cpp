/*
 * Gathers triangles into one vertex array and submits it when the texture or blend changes or the
 * frame ends. A single shared renderer serves all frames: beginFrame sets the GL state and empties
 * the batch, nodes reach the renderer through active while the frame is open, and endFrame submits
 * the rest. Triangles are drawn in the order they were added. Code that changes GL state during a
 * frame must flush first, or pending triangles are drawn with the new state.
 */
#include "platform/scene2d/CCRenderer.h"

namespace cocos2d {
namespace {
CCRenderer g_renderer;
bool g_inFrame = false;
unsigned int g_lastDrawCalls = 0;
}  // namespace

CCRenderer* CCRenderer::active() { return g_inFrame ? &g_renderer : nullptr; }

unsigned int CCRenderer::lastFrameDrawCalls() { return g_lastDrawCalls; }

void CCRenderer::beginFrame(const CCSize& pixels, const CCSize& points) {
  applyView(pixels, points);
  glTexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  glEnableClientState(GL_VERTEX_ARRAY);
  glEnableClientState(GL_COLOR_ARRAY);
  glClear(GL_COLOR_BUFFER_BIT);
  g_renderer.m_vertices.clear();
  g_renderer.m_drawCalls = 0;
  g_inFrame = true;
}

void CCRenderer::applyView(const CCSize& pixels, const CCSize& points) {
  glViewport(0, 0, static_cast<GLsizei>(pixels.width), static_cast<GLsizei>(pixels.height));
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrthof(0, points.width, 0, points.height, -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glClearColor(0, 0, 0, 1);
}

void CCRenderer::endFrame() {
  if (!g_inFrame) return;
  g_renderer.flush();
  // Copied after the flush, so the last batch is counted.
  g_lastDrawCalls = g_renderer.m_drawCalls;
  g_inFrame = false;
}

void CCRenderer::addTriangles(const ccV2F_C4B_T2F* vertices, std::size_t count, GLuint texture,
                              const ccBlendFunc& blend) {
  if (count < 3) return;
  // Pending triangles must go out with their own texture and blend before these are replaced
  // below.
  if (!m_vertices.empty() && (texture != m_texture || !(blend == m_blend))) flush();
  m_texture = texture;
  m_blend = blend;
  // Copies whole triangles only: of 8 vertices 6 are kept.
  m_vertices.insert(m_vertices.end(), vertices, vertices + count - count % 3);
}

void CCRenderer::addQuad(const ccV2F_C4B_T2F c[4], GLuint texture, const ccBlendFunc& blend) {
  // The two triangles share the edge from bottom-right to top-left.
  const ccV2F_C4B_T2F triangles[6] = {c[0], c[1], c[2], c[2], c[1], c[3]};
  addTriangles(triangles, 6, texture, blend);
}

void CCRenderer::flush() {
  if (m_vertices.empty()) return;
  if (m_texture != 0) {
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, m_texture);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
  } else {
    glDisable(GL_TEXTURE_2D);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
  }
  glBlendFunc(m_blend.src, m_blend.dst);
  const GLsizei stride = sizeof(ccV2F_C4B_T2F);
  // These pointers lead into m_vertices, which must not grow or be cleared until glDrawArrays has
  // read it.
  glVertexPointer(2, GL_FLOAT, stride, &m_vertices[0].x);
  glColorPointer(4, GL_UNSIGNED_BYTE, stride, &m_vertices[0].r);
  if (m_texture != 0) glTexCoordPointer(2, GL_FLOAT, stride, &m_vertices[0].u);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(m_vertices.size()));
  ++m_drawCalls;
  m_vertices.clear();
}

ccV2F_C4B_T2F ccVertex(const CCPoint& world, const ccColor3B& color, GLubyte opacity,
                       bool premultiplied, float u, float v) {
  ccV2F_C4B_T2F out{world.x, world.y, color.r, color.g, color.b, opacity, u, v};
  if (premultiplied) {
    // Scaled as an int and rounded down: 200 at opacity 128 becomes 100.
    out.r = static_cast<GLubyte>(color.r * opacity / 255);
    out.g = static_cast<GLubyte>(color.g * opacity / 255);
    out.b = static_cast<GLubyte>(color.b * opacity / 255);
  }
  return out;
}

}  // namespace cocos2d
