/*
 * Draws small scenes into a GL context and checks the pixels that come back. Textures are built in
 * memory, shown by sprites, timers or particle systems in the running scene, and drawn by a tick
 * of the director before the frame is read. Shapes and positions are chosen so that the colour at
 * a sampled point can be worked out by hand, and the larger pictures are also compared with a
 * golden image. Other tests look at texture bookkeeping, draw call counts and the timing of
 * progress and emission.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/scene2d/cocos2d.h"
#include "tests/platform/scene2d/GlFrame.h"
#include "tests/platform/scene2d/SceneTestSupport.h"

namespace {

using namespace cocos2d;
using scene_test::GlContext;
using scene_test::MatchesGolden;
using scene_test::PixelAt;
using scene_test::Rgba;

// RGBA rows, top row first.
CCTexture2D* MakeTexture(const std::vector<uint8_t>& rgba, unsigned w, unsigned h,
                         CCTexture2DPixelFormat format = kCCTexture2DPixelFormat_RGBA8888, float contentW = 0,
                         float contentH = 0) {
  CCTexture2D* t = new CCTexture2D();
  // A content size of 0 stands for the full width or height. A smaller one marks the rest of the
  // texture as padding, as with a 3 x 2 picture stored in 4 x 2.
  CCSize content(contentW > 0 ? contentW : float(w), contentH > 0 ? contentH : float(h));
  EXPECT_TRUE(t->initWithData(rgba.data(), format, w, h, content));
  // The caller gets no reference of its own, so a texture has to be handed to a sprite or another
  // owner to last.
  t->autorelease();
  return t;
}

// Four solid quadrants: top-left red, top-right green, bottom-left blue, bottom-right white.
CCTexture2D* Quadrants() {
  const unsigned n = 64;
  std::vector<uint8_t> px(n * n * 4);
  for (unsigned y = 0; y < n; ++y) {
    for (unsigned x = 0; x < n; ++x) {
      // Row 0 is the top. White needs all three channels, so bottom-right appears in the red and
      // green conditions and gets its blue from being in the bottom half.
      bool top = y < n / 2, left = x < n / 2;
      uint8_t r = (top && left) || (!top && !left) ? 255 : 0;
      uint8_t g = (top && !left) || (!top && !left) ? 255 : 0;
      uint8_t b = !top ? 255 : 0;
      uint8_t* p = &px[(y * n + x) * 4];
      p[0] = r, p[1] = g, p[2] = b, p[3] = 255;
    }
  }
  return MakeTexture(px, n, n);
}

CCTexture2D* Solid(unsigned n, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
  std::vector<uint8_t> px(n * n * 4);
  for (unsigned i = 0; i < n * n; ++i) px[i * 4] = r, px[i * 4 + 1] = g, px[i * 4 + 2] = b, px[i * 4 + 3] = a;
  return MakeTexture(px, n, n);
}

// A round soft dot, white with alpha falling off to the rim.
CCTexture2D* Dot() {
  const int n = 32;
  std::vector<uint8_t> px(n * n * 4);
  for (int y = 0; y < n; ++y) {
    for (int x = 0; x < n; ++x) {
      // Distances are taken from pixel centres, in units of the radius. The corner pixel has dx =
      // dy = -15.5 / 16, so d is about 1.37 and is clamped to 1. Without the clamp the alpha would
      // be negative, which has no defined conversion to a byte.
      float dx = (x + 0.5f - n / 2.0f) / (n / 2.0f), dy = (y + 0.5f - n / 2.0f) / (n / 2.0f);
      float d = std::min(1.0f, std::sqrt(dx * dx + dy * dy));
      uint8_t* p = &px[(y * n + x) * 4];
      p[0] = p[1] = p[2] = 255;
      p[3] = static_cast<uint8_t>(255 * (1 - d));
    }
  }
  return MakeTexture(px, n, n);
}

class DrawingTest : public scene_test::SceneTest {
 protected:
  void SetUp() override {
    // A fatal failure in SetUp makes the framework skip the test body, so no test draws without a
    // context.
    ASSERT_TRUE(gl.ok()) << gl.error();
    SceneTest::SetUp();
    director()->setIsViewReady(true);
    scene = runScene();
  }
  std::vector<uint8_t> frame() {
    // A tick of zero length draws the scene as it stands, without moving actions or particles on.
    director()->tick(0);
    return gl.readFrame();
  }
  // Counts x from the left and y from the bottom, like node positions, so a sprite's coordinates
  // can be used for sampling directly.
  Rgba at(const std::vector<uint8_t>& f, int x, int y) { return PixelAt(f, gl.width(), gl.height(), x, y); }
  // Compares the three colour channels and leaves alpha out. The tolerance absorbs the rounding of
  // blended values.
  static void near(const Rgba& got, const Rgba& want, int tolerance) {
    EXPECT_NEAR(got.r, want.r, tolerance) << got;
    EXPECT_NEAR(got.g, want.g, tolerance) << got;
    EXPECT_NEAR(got.b, want.b, tolerance) << got;
  }

  // Constructed before SetUp and destroyed after TearDown, so the context exists for as long as
  // the scene does.
  GlContext gl;
  CCScene* scene = nullptr;
};

TEST_F(DrawingTest, TextureSizesDensityAndName) {
  std::vector<uint8_t> px(128 * 64 * 4, 255);
  CCTexture2D* t = MakeTexture(px, 128, 64, kCCTexture2DPixelFormat_RGBA8888, 100, 60);
  EXPECT_NE(t->getName(), 0u);
  // The texture coordinates stop where the content ends: 100 / 128 = 0.78125 and 60 / 64 = 0.9375.
  EXPECT_FLOAT_EQ(t->getMaxS(), 100.0f / 128);
  EXPECT_FLOAT_EQ(t->getMaxT(), 60.0f / 64);
  // Density turns pixels into points by division, so 100 x 60 pixels at density 2 measure 50 x 30
  // points. The conversion below goes the other way and multiplies by 1.5.
  t->setDensityScale(2);
  EXPECT_EQ(t->getContentSize(), CCSize(50, 30));
  t->setDensityScale(1.5f);
  EXPECT_EQ(t->rectPointsToPixels({10, 20, 30, 40}), CCRect(15, 30, 45, 60));
  // A name the context no longer knows is dropped without being deleted again.
  GLuint name = t->getName();
  glDeleteTextures(1, &name);
  t->releaseGLTexture();
  EXPECT_EQ(t->getName(), 0u);
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  CCTexture2D* none = new CCTexture2D();
  EXPECT_TRUE(none->initWithData(px.data(), kCCTexture2DPixelFormat_I8, 4, 4, {4, 4}));
  EXPECT_EQ(none->getName(), 0u);  // I8 is not uploaded
  // An empty width is refused, even on an object that was initialised before.
  EXPECT_FALSE(none->initWithData(px.data(), kCCTexture2DPixelFormat_RGBA8888, 0, 4, {0, 4}));
  none->release();
}

// Six distinct pixels, three wide, in a four-wide texture: drawn 1:1 they read back in place.
TEST_F(DrawingTest, ThreeByTwoDrawnOneToOneReadsBackUnflipped) {
  const uint8_t pixels[2][3][3] = {{{255, 0, 0}, {0, 255, 0}, {0, 0, 255}},
                                   {{255, 255, 0}, {0, 255, 255}, {255, 0, 255}}};
  struct Format {
    CCTexture2DPixelFormat format;
    int bytes;
  };
  int x = 10;
  for (Format f : {Format{kCCTexture2DPixelFormat_RGBA8888, 4}, Format{kCCTexture2DPixelFormat_RGB888, 3}}) {
    // The fourth column stays zero and lies outside the content width of 3, so it must not show up
    // in the drawn sprite.
    std::vector<uint8_t> data(4 * 2 * f.bytes, 0);
    for (int row = 0; row < 2; ++row)
      for (int col = 0; col < 3; ++col) {
        // The stride is the stored width of 4 pixels, not the 3 that are visible.
        uint8_t* p = &data[(row * 4 + col) * f.bytes];
        std::copy_n(pixels[row][col], 3, p);
        if (f.bytes == 4) p[3] = 255;
      }
    CCSprite* s = CCSprite::spriteWithTexture(MakeTexture(data, 4, 2, f.format, 3, 2));
    s->setAnchorPoint({0, 0});
    // Whole-number positions with the anchor at the corner put each texel on one screen pixel,
    // which is what allows exact comparison below.
    s->setPosition(ccp(float(x), 10));
    scene->addChild(s);
    x += 10;
  }
  std::vector<uint8_t> f = frame();
  for (int sprite = 0; sprite < 2; ++sprite)
    for (int row = 0; row < 2; ++row)
      for (int col = 0; col < 3; ++col) {
        const uint8_t* want = pixels[row][col];
        // The sprites stand on y = 10 and are two pixels high, so the top row, row 0, lands on y =
        // 11 and row 1 on y = 10.
        EXPECT_EQ(at(f, 10 + sprite * 10 + col, 11 - row), (Rgba{want[0], want[1], want[2], 255}))
            << "sprite " << sprite << " row " << row << " col " << col;
      }
}

TEST_F(DrawingTest, Sprites) {
  CCLayerColor* left = CCLayerColor::layerWithColorWidthHeight(ccc4(40, 40, 80, 255), 240, 320);
  scene->addChild(left, -1);
  CCLayerColor* tint = CCLayerColor::layerWithColorWidthHeight(ccc4(255, 0, 0, 128), 100, 60);
  tint->setPosition({10, 10});
  scene->addChild(tint, 5);
  // A full-screen layer placed at the screen's height is out of sight.
  scene->addChild(CCLayerColor::layerWithColor(ccc4(255, 0, 0, 255)), 6);
  // The layer just added also has the highest z so far, so it is the last child whether children
  // are kept by z or by insertion. It starts at y = 320, one above the top visible row.
  scene->getChildren()->getLastObject()->setPosition({0, 320});

  CCTexture2D* quads = Quadrants();
  CCSprite* plain = CCSprite::spriteWithTexture(quads);
  // Centred here, the 64 x 64 sprite covers x 88 to 152 and y 168 to 232, which puts the quadrant
  // centres at x 104 and 136 and y 184 and 216.
  plain->setPosition({120, 200});
  scene->addChild(plain);
  CCSprite* skewed = CCSprite::spriteWithTexture(quads);
  skewed->setAnchorPoint({0, 0});
  skewed->setPosition({130, 60});
  skewed->setScaleX(1.5f);
  skewed->setScaleY(0.75f);
  skewed->setSkewX(30);
  scene->addChild(skewed);
  CCSprite* faded = CCSprite::spriteWithTexture(quads, {32, 0, 32, 32});  // the green quadrant
  faded->setPosition({60, 270});
  // The tint multiplies the texel, so green 255 becomes 128. At half opacity that gives about 128
  // * 128/255 + 40 * 127/255 = 84, while red and blue keep only the dimmed background.
  faded->setColor(ccc3(255, 128, 0));
  faded->setOpacity(128);
  faded->setScale(2);
  scene->addChild(faded);
  // Additive squares of grey 100 over the black right half: their overlap sums to 200.
  CCTexture2D* grey = Solid(32, 100, 100, 100, 255);
  for (int i = 0; i < 2; ++i) {
    CCSprite* s = CCSprite::spriteWithTexture(grey);
    s->setBlendFunc(kCCBlendAdditive);
    s->setScale(2);
    // The scaled squares are 64 wide and cover x 298 to 362 and 330 to 394, so 310 lies in one of
    // them and 346 in both. Over the left layer its colour would be added too.
    s->setPosition({330.0f + 32 * i, 200});
    scene->addChild(s);
  }

  std::vector<uint8_t> f = frame();
  // The centre of each quadrant of the plain sprite is its texel.
  EXPECT_EQ(at(f, 104, 216), (Rgba{255, 0, 0, 255}));
  EXPECT_EQ(at(f, 136, 216), (Rgba{0, 255, 0, 255}));
  EXPECT_EQ(at(f, 104, 184), (Rgba{0, 0, 255, 255}));
  EXPECT_EQ(at(f, 136, 184), (Rgba{255, 255, 255, 255}));
  // Additive: one square alone, then the overlap.
  near(at(f, 310, 200), {100, 100, 100, 255}, 0);
  near(at(f, 346, 200), {200, 200, 200, 255}, 0);
  // Half-opaque red over the background: 255 * 128/255 + 40 * 127/255.
  near(at(f, 20, 20), {148, 20, 40, 255}, 1);
  // Nothing of the layer above the screen, and the background where nothing else is.
  near(at(f, 240, 319), {0, 0, 0, 255}, 0);
  near(at(f, 5, 150), {40, 40, 80, 255}, 0);
  // The skewed sprite: bottom-left at (130, 60), 96 x 48, top edge shifted right by 48 tan 30.
  near(at(f, 131, 61), {0, 0, 255, 255}, 0);                // bottom-left quadrant
  near(at(f, 130 + 28 + 5, 60 + 47), {255, 0, 0, 255}, 0);  // top-left, shifted right
  near(at(f, 131, 107), {40, 40, 80, 255}, 0);              // left of the slanted edge: background
  // Green quadrant tinted orange (green 128) at half opacity over the background.
  near(at(f, 60, 270), {20, 84, 40, 255}, 1);
  // The samples above pin down the values that can be calculated; the golden image covers edges
  // and everything between them.
  EXPECT_TRUE(MatchesGolden("sprites", f, gl.width(), gl.height()));
}

TEST_F(DrawingTest, SpritesOfOneTextureAreOneDraw) {
  CCTexture2D* dot = Dot();
  for (int i = 0; i < 40; ++i) {
    CCSprite* s = CCSprite::spriteWithTexture(dot);
    s->setPosition({float(10 + i * 11), 100});
    scene->addChild(s);
  }
  frame();
  // The count describes the last drawn frame, so it is read after frame(). Sharing one texture and
  // one blend mode lets the 40 sprites go out together, even though they overlap.
  EXPECT_EQ(CCRenderer::lastFrameDrawCalls(), 1u);
  CCLayerColor* between = CCLayerColor::layerWithColorWidthHeight(ccc4(0, 0, 255, 255), 10, 10);
  scene->addChild(between);
  CCSprite* last = CCSprite::spriteWithTexture(dot);
  scene->addChild(last);
  frame();
  // The layer is drawn between the dots and the new sprite, so that sprite cannot join the earlier
  // batch without changing the order: 40 dots, layer, last dot.
  EXPECT_EQ(CCRenderer::lastFrameDrawCalls(), 3u);
}

TEST_F(DrawingTest, ProgressTimersOfEveryTypeAt30And70) {
  CCTexture2D* quads = Quadrants();
  for (int type = 0; type < 6; ++type) {
    for (int row = 0; row < 2; ++row) {
      CCProgressTimer* p = CCProgressTimer::progressWithTexture(quads);
      // The loop relies on the numeric order of the enum, because the column checked for each
      // direction below follows from it.
      p->setType(static_cast<CCProgressTimerType>(type));
      p->setPercentage(row == 0 ? 30 : 70);
      p->setPosition({45.0f + 78 * type, row == 0 ? 240.0f : 90.0f});
      scene->addChild(p);
    }
  }
  std::vector<uint8_t> f = frame();
  // Horizontal left to right at 30 %: x up to 13 + 19.2 drawn. Timer 2's box: 90..154 x 208..272.
  int x0 = 45 + 78 * 2 - 32, y0 = 240 - 32;
  // The box starts at x = 169 and 30 % of 64 is 19.2, so the fill ends near 188: 179 is drawn and
  // 194 is not.
  near(at(f, x0 + 10, y0 + 50), {255, 0, 0, 255}, 0);
  near(at(f, x0 + 25, y0 + 50), {0, 0, 0, 255}, 0);
  // Vertical bottom to top at 70 %: drawn up to 44.8.
  x0 = 45 + 78 * 4 - 32, y0 = 90 - 32;
  near(at(f, x0 + 50, y0 + 40), {0, 255, 0, 255}, 0);
  near(at(f, x0 + 50, y0 + 50), {0, 0, 0, 255}, 0);
  // Radial clockwise at 30 % covers the top-right quadrant's upper part, not the top-left.
  x0 = 45 + 78 - 32, y0 = 240 - 32;
  // 30 % is a sweep of 108 degrees from the top. This point is 8 right of and 28 above the centre,
  // about 16 degrees clockwise, so it is covered. The next one lies about 337 degrees round and is
  // not.
  near(at(f, x0 + 40, y0 + 60), {0, 255, 0, 255}, 0);
  near(at(f, x0 + 20, y0 + 60), {0, 0, 0, 255}, 0);
  // Counter-clockwise: the mirror image.
  x0 = 45 - 32;
  near(at(f, x0 + 20, y0 + 60), {255, 0, 0, 255}, 0);
  near(at(f, x0 + 40, y0 + 60), {0, 0, 0, 255}, 0);
  EXPECT_TRUE(MatchesGolden("progress", f, gl.width(), gl.height()));
}

TEST_F(DrawingTest, ProgressToRunsThePercentage) {
  CCProgressTimer* p = CCProgressTimer::progressWithTexture(Quadrants());
  scene->addChild(p);
  p->runAction(CCProgressTo::actionWithDuration(2, 100));
  step(1, 0.5f);
  EXPECT_FLOAT_EQ(p->getPercentage(), 0);
  step(2, 0.5f);
  EXPECT_FLOAT_EQ(p->getPercentage(), 50);
  step(3, 0.5f);
  // After the starting tick five half seconds have passed, 0.5 s more than the action lasts, and
  // the value stops at 100 without reaching 125.
  EXPECT_FLOAT_EQ(p->getPercentage(), 100);
}

TEST_F(DrawingTest, ParticlesAtAFixedSeed) {
  // Must come before any particle is made. The golden image depends on the order in which random
  // numbers are drawn, so another emitter started earlier would change it.
  ccSeedRandom(12345);
  CCTexture2D* dot = Dot();
  const ccColor4F colors[2] = {{1, 0.2f, 0.2f, 0.9f}, {0.2f, 0.6f, 1, 0.9f}};
  CCParticleSystemQuad* systems[2];
  for (int i = 0; i < 2; ++i) {
    CCParticleSystemQuad* p = CCParticleSystemQuad::particleWithTotalParticles(50);
    p->setDuration(0.1f);
    // Radial acceleration, speed and gravity belong to gravity mode, so the mode is set before
    // them.
    p->setEmitterMode(kCCParticleModeGravity);
    p->setRadialAccel(0);
    p->setRadialAccelVar(0);
    p->setSpeed(90);
    p->setSpeedVar(10);
    p->setAngle(90);
    p->setAngleVar(40);
    p->setGravity({0, -150});
    // With a variance of 1 a particle lives at least about 6 s, far longer than the 0.7 s
    // simulated after the reset, so none dies and the count can be compared later.
    p->setLife(7);
    p->setLifeVar(1);
    p->setStartSize(20);
    p->setStartSizeVar(2);
    p->setEndSize(kCCParticleStartSizeEqualToEndSize);
    p->setStartColor(colors[i]);
    p->setEndColor({0, 0, 0, 0});
    p->setTexture(dot);
    p->setIsBlendAdditive(i == 1);
    p->setPosition({160.0f + 160 * i, 100});
    p->setEmissionRate(300);
    // Stopped before joining the scene, so the two ticks below emit nothing and both systems start
    // together at resetSystem().
    p->stopSystem();
    scene->addChild(p, 100);
    systems[i] = p;
  }
  step(2, 1 / 60.0f);
  EXPECT_EQ(systems[0]->getParticleCount(), 0u);
  for (CCParticleSystemQuad* p : systems) p->resetSystem();
  step(12, 1 / 60.0f);  // 0.2 s: emission stopped after 0.1 s at 300 a second
  unsigned emitted = systems[0]->getParticleCount();
  EXPECT_GE(emitted, 30u);
  // A frame emits 300 / 60 = 5 particles: six frames make 30, and the one that crosses the limit
  // can add 5.
  EXPECT_LE(emitted, 35u);  // the frame that passes 0.1 s still emits
  EXPECT_FALSE(systems[0]->getIsActive());
  step(30, 1 / 60.0f);
  std::vector<uint8_t> f = frame();
  // The systems differ only in colour, blending and position, so their counts agree, and the 30
  // further frames have added nothing.
  EXPECT_EQ(systems[1]->getParticleCount(), emitted);
  EXPECT_TRUE(MatchesGolden("particles", f, gl.width(), gl.height()));
}

}  // namespace
