// One game-like frame of the scene engine on Mesa's surfaceless ES 1.1 pbuffer, 480 x 320: two
// full-screen backgrounds, ten keys and ten highlights, 40 falling notes, labels, a progress bar
// and 8 x 50 particles; each iteration draws the frame, waits for it (glFinish) and reads it back.
// Wall time per frame is the benchmark's time; its CPU time is the whole process's (llvmpipe's
// threads included).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "platform/scene2d/cocos2d.h"
#include "tests/platform/scene2d/GlContext.h"

namespace {

using namespace cocos2d;

// Fills the pixels in memory, then uploads them. With round, alpha is 0 outside an ellipse that
// fills the texture. The result is autoreleased, so it lasts only if something retains it, as a
// sprite does.
CCTexture2D* Texture(unsigned w, unsigned h, uint8_t r, uint8_t g, uint8_t b, bool round) {
  std::vector<uint8_t> px(w * h * 4);
  for (unsigned y = 0; y < h; ++y) {
    for (unsigned x = 0; x < w; ++x) {
      uint8_t* p = &px[(y * w + x) * 4];
      // Pixel centres scaled to -0.5..0.5 on both axes, so 0.25 is the squared radius. At 64 x 64,
      // pixel (0, 31) gives about 0.242 and is inside; the corner (0, 0) gives about 0.484 and is
      // outside.
      float dx = (x + 0.5f) / w - 0.5f, dy = (y + 0.5f) / h - 0.5f;
      bool in = !round || dx * dx + dy * dy < 0.25f;
      // The xor changes the low four bits only, so the value stays within a byte and the pattern
      // repeats every 16 pixels.
      p[0] = static_cast<uint8_t>(r ^ (x & 15));
      p[1] = static_cast<uint8_t>(g ^ (y & 15));
      p[2] = b;
      p[3] = in ? 255 : 0;
    }
  }
  CCTexture2D* t = new CCTexture2D();
  t->initWithData(px.data(), kCCTexture2DPixelFormat_RGBA8888, w, h, CCSize(float(w), float(h)));
  t->autorelease();
  return t;
}

// The z values set the drawing order: backgrounds 0, highlights 1, notes 2, keys 15, labels and
// bar 20, particles 100. The two backgrounds share a z, so the translucent one must be added
// second.
void BuildScene(CCScene* scene) {
  CCTexture2D* back1 = Texture(512, 512, 30, 40, 90, false);
  CCTexture2D* back2 = Texture(512, 512, 90, 40, 30, false);
  for (CCTexture2D* t : {back1, back2}) {
    CCSprite* s = CCSprite::spriteWithTexture(t, {0, 0, 480, 320});
    s->setAnchorPoint({0, 0});
    s->setOpacity(t == back2 ? 128 : 255);
    scene->addChild(s, 0);
  }
  CCTexture2D* key = Texture(64, 64, 200, 200, 200, false);
  CCTexture2D* glow = Texture(64, 64, 255, 220, 120, true);
  for (int i = 0; i < 10; ++i) {
    CCSprite* k = CCSprite::spriteWithTexture(key);
    k->setScaleX(0.7f);
    k->setPosition({24.0f + 48 * i, 30});
    scene->addChild(k, 15);
    CCSprite* h = CCSprite::spriteWithTexture(glow);
    h->setBlendFunc(kCCBlendAdditive);
    h->setPosition({24.0f + 48 * i, 60});
    scene->addChild(h, 1);
  }
  CCTexture2D* note = Texture(64, 32, 250, 250, 250, true);
  for (int i = 0; i < 40; ++i) {
    CCSprite* n = CCSprite::spriteWithTexture(note);
    n->setBlendFunc(kCCBlendAdditive);
    n->setColor(ccc3(static_cast<GLubyte>(i * 6), 128, 255));
    n->setSkewX(-30.0f + 15 * (i % 5));
    n->setPosition({80.0f + 80 * (i % 5), 80.0f + 6 * i});
    // Each fall lasts one second whatever its height: the first covers 20 for note 0 and 254 for
    // note 39, later ones 260 after the instant jump to 320. The nullptr ends the argument list.
    n->runAction(CCRepeatForever::actionWithAction(CCSequence::actions(
        CCMoveTo::actionWithDuration(1, ccp(80.0f + 80 * (i % 5), 60)),
        CCMoveTo::actionWithDuration(0, ccp(80.0f + 80 * (i % 5), 320)), nullptr)));
    scene->addChild(n, 2);
  }
  CCTexture2D* glyphs = Texture(256, 32, 255, 255, 255, false);
  for (int i = 0; i < 6; ++i) {
    CCSprite* label = CCSprite::spriteWithTexture(glyphs, {float(i * 20), 0, 120, 24});
    label->setPosition({60.0f + 70 * i, 300});
    scene->addChild(label, 20);
  }
  CCProgressTimer* bar = CCProgressTimer::progressWithTexture(Texture(256, 16, 80, 255, 80, false));
  bar->setType(kCCProgressTimerTypeHorizontalBarLR);
  bar->setPercentage(60);
  bar->setPosition({240, 280});
  scene->addChild(bar, 20);
  CCTexture2D* dot = Texture(32, 32, 255, 255, 255, true);
  ccSeedRandom(7);
  for (int i = 0; i < 8; ++i) {
    CCParticleSystemQuad* p = CCParticleSystemQuad::particleWithTotalParticles(50);
    p->setTexture(dot);
    p->setSpeed(60);
    p->setSpeedVar(10);
    p->setAngle(90);
    p->setAngleVar(40);
    p->setGravity({0, -20});
    p->setLife(100);
    p->setStartSize(20);
    p->setStartSizeVar(2);
    p->setStartColor({1, 0.5f, 0.2f, 0.9f});
    p->setEndColor({0, 0, 0, 0.5f});
    // 1000 a second is about 17 per tick of 1/60 s, so 50 particles are reached in about three
    // ticks; with a life of 100 s they then last some 6000 ticks.
    p->setEmissionRate(1000);
    p->setPosition({40.0f + 55 * i, 120});
    scene->addChild(p, 100);
  }
}

void BM_GameFrame(benchmark::State& state) {
  scene_test::GlContext gl;
  if (!gl.ok()) {
    state.SkipWithError(gl.error().c_str());
    return;
  }
  CCDirector* director = CCDirector::sharedDirector();
  director->setViewSize(480, 320);
  director->setIsViewReady(true);
  CCScene* scene = CCScene::node();
  director->runWithScene(scene);
  director->tick(0);
  BuildScene(scene);
  for (int i = 0; i < 10; ++i) director->tick(1 / 60.0f);  // every particle system full
  std::vector<uint8_t> frame;
  for (auto _ : state) {
    // A fixed step, not the measured time, so the animation advances equally per frame on a slow
    // or a fast machine.
    director->tick(1 / 60.0f);
    frame = gl.readFrame();
    benchmark::DoNotOptimize(frame.data());
  }
  state.counters["draws"] = CCRenderer::lastFrameDrawCalls();
  // Done while gl is still in scope, so the scene is torn down before its context goes.
  CCDirector::shutdown();
}
BENCHMARK(BM_GameFrame)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
