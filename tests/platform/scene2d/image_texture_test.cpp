/*
 * Checks how pictures, fonts and rendered text travel from the host to the screen. A fake backend
 * of plain functions serves pixels from memory by path; the library turns them into images,
 * textures and nodes, and the drawn frame is read back and compared with the source pixels. The
 * fixture sets the shared picture store before installing the backend and removes the backend
 * after the scene is torn down. Most pictures are handed over bottom row first in blue-green-red
 * order, while the expected tables are written top row first in RGB, so flips and channel swaps
 * show up.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/scene2d/cocos2d.h"
#include "tests/platform/scene2d/GlFrame.h"
#include "tests/platform/scene2d/SceneTestSupport.h"

namespace {

using namespace cocos2d;
using scene_test::PixelAt;
using scene_test::Rgba;

// Six distinct pixels, top row first, as RGB.
const uint8_t kPixels[2][3][3] = {{{255, 0, 0}, {0, 255, 0}, {0, 0, 255}},
                                  {{255, 255, 0}, {0, 255, 255}, {255, 0, 255}}};

// The host's pictures: the 3 x 2 image bottom-up in BGRA and in padded BGR rows.
// Also a 16 x 16 picture of distinct pixels for nine slices and a 40 x 8 map of ten digit cells.
uint8_t NineRed(int x, int) { return static_cast<uint8_t>(x * 16); }
uint8_t NineGreen(int, int y) { return static_cast<uint8_t>(y * 16); }
// The low bits keep blue at 15 or more, so even pixel (0, 0) differs from the black background.
// Red carries the column and green the row, which makes each of the 256 pixels unique.
uint8_t NineBlue(int x, int y) { return static_cast<uint8_t>(((x ^ y) * 16) | 15); }
// Red identifies the cell, from 0 for cell 0 to 225 for cell 9. The map's constant green of 255
// keeps cell 0 apart from the background.
uint8_t DigitRed(int cell) { return static_cast<uint8_t>(cell * 25); }

struct Pictures {
  // Load hands out pointers into these vectors, so they must not be changed or freed while an
  // image may still use them.
  std::vector<uint8_t> bgra, bgr, nine, digits;
  // Counts the Release calls, from which the tests tell how many pictures were loaded and given
  // back.
  int released = 0;
  // Copied into each picture at load time, so a test has to set it before loading.
  int densityKind = 0;
  Pictures() {
    for (int row = 0; row < 2; ++row) {
      const auto& src = kPixels[1 - row];  // bottom row first
      for (int col = 0; col < 3; ++col) {
        bgra.insert(bgra.end(), {src[col][2], src[col][1], src[col][0], 255});
        bgr.insert(bgr.end(), {src[col][2], src[col][1], src[col][0]});
      }
      // Three BGR pixels take 9 bytes. The filler is not zero, so a reader that ignored the
      // padding would produce visibly wrong colours in the second row.
      bgr.insert(bgr.end(), {0xEE, 0xEE, 0xEE});  // the row's padding to 12 bytes
    }
    for (int row = 0; row < 16; ++row)
      for (int x = 0; x < 16; ++x) {
        int y = 15 - row;  // rows bottom-up, y counted from the top
        nine.insert(nine.end(), {NineBlue(x, y), NineGreen(x, y), NineRed(x, y), 255});
      }
    // All rows are alike, so this map says nothing about orientation; it only tells which cell was
    // drawn.
    for (int row = 0; row < 8; ++row)
      for (int x = 0; x < 40; ++x) digits.insert(digits.end(), {0, 255, DigitRed(x / 4), 255});
  }
};
// The backend's functions take no context argument, so they reach the fixture's pictures through
// this pointer. Load uses it unchecked, hence it is set before the backend is installed.
Pictures* g_pictures = nullptr;

// The common fields are filled in first and special sizes override them below. An unknown path
// returns false, which is how the tests get their missing files.
bool Load(const char* path, CCPortImage* out) {
  Pictures& p = *g_pictures;
  out->height = 2;
  out->width = 3;
  out->owner = &p;
  out->densityKind = p.densityKind;
  if (std::strcmp(path, "bgra.png") == 0) {
    out->bitsPerPixel = 32;
    out->bottomUpRows = p.bgra.data();
  } else if (std::strcmp(path, "bgr.png") == 0) {
    out->bitsPerPixel = 24;
    out->bottomUpRows = p.bgr.data();
  } else if (std::strcmp(path, "nine.png") == 0) {
    out->width = out->height = 16;
    out->bitsPerPixel = 32;
    out->bottomUpRows = p.nine.data();
  } else if (std::strcmp(path, "digits.png") == 0 || std::strcmp(path, "fonts/digits.png") == 0) {
    // The map answers to two paths: the atlas label asks for the bare name, while the font's page
    // is looked up in the folder of the font file.
    out->width = 40;
    out->height = 8;
    out->bitsPerPixel = 32;
    out->bottomUpRows = p.digits.data();
  } else if (std::strcmp(path, "huge.png") == 0) {
    out->width = 70000;  // past any GL maximum; never read
    out->height = 1;
    out->bitsPerPixel = 32;
    out->bottomUpRows = p.bgra.data();
  } else {
    return false;
  }
  return true;
}
// Only counts, because the pixels belong to the fixture and nothing has to be freed.
void Release(void* owner) { ++static_cast<Pictures*>(owner)->released; }

// A bitmap font over the digit map: '0' to '9' in its cells, kerning between '1' and '2'.
std::string DigitFont() {
  // Character lines end in CR LF and the others in LF, so the parser meets both. Digit i sits at x
  // = 4 * i and advances by 5, one more than its width, which leaves a blank column between
  // neighbours.
  std::string fnt =
      "info face=\"Digits\" size=8\ncommon lineHeight=10 base=8 scaleW=64 scaleH=8 pages=1\n"
      "page id=0 file=\"digits.png\"\nchars count=10\n";
  for (int i = 0; i < 10; ++i)
    fnt += "char id=" + std::to_string('0' + i) + " x=" + std::to_string(i * 4) +
           " y=0 width=4 height=8 xoffset=0 yoffset=1 xadvance=5 page=0 chnl=15\r\n";
  // 49 and 50 are the codes of '1' and '2'.
  fnt += "kerning first=49 second=50 amount=-1\n";
  return fnt;
}
// Text as blocks: each character a 5 x 10 white block and a transparent column, bottom-up BGRA.
std::vector<uint8_t> g_text;
// The result points into g_text, so it holds only until the next call overwrites the buffer.
bool RenderText(const char* text, int width, int height, int, const char*, float, CCPortImage* out) {
  // A size of 0 means measured: "Hi" gives 2 * 6 = 12 by 10.
  int w = width >= 1 ? width : 6 * static_cast<int>(std::strlen(text));
  int h = height >= 1 ? height : 10;
  // Empty text without a fixed width has nothing to draw and is reported as a failure.
  if (w == 0) return false;
  g_text.assign(static_cast<size_t>(w) * h * 4, 0);
  // Columns 0 to 4 of each group of six become opaque white and column 5 stays transparent. White
  // makes the drawn colour equal to the label's tint.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (x % 6 < 5) std::fill_n(&g_text[(static_cast<size_t>(y) * w + x) * 4], 4, 255);
  out->width = static_cast<unsigned>(w);
  out->height = static_cast<unsigned>(h);
  out->bitsPerPixel = 32;
  out->bottomUpRows = g_text.data();
  return true;
}

bool ReadFile(const char* path, std::vector<uint8_t>* out) {
  if (std::strcmp(path, "fonts/digits.fnt") != 0) return false;
  std::string fnt = DigitFont();
  out->assign(fnt.begin(), fnt.end());
  return true;
}

class ImageTextureTest : public scene_test::SceneTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(gl.ok()) << gl.error();
    SceneTest::SetUp();
    g_pictures = &pictures;
    CCPortBackend backend;
    backend.loadImageFile = &Load;
    backend.releaseImage = &Release;
    backend.readFile = &ReadFile;
    backend.renderText = &RenderText;
    CCSetPortBackend(&backend);
    director()->setIsViewReady(true);
    scene = runScene();
  }
  void TearDown() override {
    // The scene goes first, while the backend is still installed to take back pictures.
    SceneTest::TearDown();
    CCSetPortBackend(nullptr);
    // The default format is shared by all textures and one test changes it, so it is restored here
    // for the tests that follow.
    CCTexture2D::setDefaultAlphaPixelFormat(kCCTexture2DPixelFormat_RGBA8888);
  }
  CCTexture2D* textureOf(const char* path) {
    CCImage* image = new CCImage();
    EXPECT_TRUE(image->initWithImageFile(path));
    CCTexture2D* t = new CCTexture2D();
    EXPECT_TRUE(t->initWithImage(image));
    // The texture keeps its own copy of the pixels in GL, so the image can go as soon as the
    // upload is done.
    image->release();
    t->autorelease();
    return t;
  }

  scene_test::GlContext gl;
  // Destroyed with the fixture, after TearDown has removed the backend, so the pointers handed out
  // stay valid for as long as it can be called.
  Pictures pictures;
  CCScene* scene = nullptr;
};

TEST_F(ImageTextureTest, PicturesDrawnOneToOneReadBackUnflippedWithChannelsInPlace) {
  const char* paths[] = {"bgra.png", "bgr.png", "bgra.png"};
  for (int i = 0; i < 3; ++i) {
    // Set before loading, since the format is applied when the texture is made. The last round
    // repeats the first file with four bits per channel, which hold 0 and 255 exactly, so the
    // comparison can stay exact.
    if (i == 2) CCTexture2D::setDefaultAlphaPixelFormat(kCCTexture2DPixelFormat_RGBA4444);
    CCTexture2D* t = textureOf(paths[i]);
    // The width of 3 is stored as 4, the next power of two, while the content size keeps the
    // picture's 3 x 2.
    EXPECT_EQ(t->getPixelsWide(), 4u);
    EXPECT_EQ(t->getPixelsHigh(), 2u);
    EXPECT_EQ(t->getContentSize(), CCSize(3, 2));
    CCSprite* s = CCSprite::spriteWithTexture(t);
    s->setAnchorPoint({0, 0});
    s->setPosition(ccp(10.0f + 10 * i, 10));
    scene->addChild(s);
  }
  // One release for each load shows that no picture is held once its texture exists.
  EXPECT_EQ(pictures.released, 3);
  director()->tick(0);
  std::vector<uint8_t> f = gl.readFrame();
  for (int i = 0; i < 3; ++i)
    for (int row = 0; row < 2; ++row)
      for (int col = 0; col < 3; ++col) {
        const uint8_t* want = kPixels[row][col];
        EXPECT_EQ(PixelAt(f, gl.width(), gl.height(), 10 + 10 * i + col, 11 - row),
                  (Rgba{want[0], want[1], want[2], 255}))
            << paths[i] << " row " << row << " col " << col;
      }
}

TEST_F(ImageTextureTest, DensityKindsAndRefusals) {
  const struct {
    int kind;
    float density;
  } kinds[] = {{0, 1}, {1, 1}, {2, 1.5f}, {3, 2}, {9, 2}};
  // Kinds 0 and 1 must stay at density 1 even though the director's factor is 2.
  director()->setContentScaleFactor(2);
  for (const auto& k : kinds) {
    pictures.densityKind = k.kind;
    CCTexture2D* t = textureOf("bgra.png");
    EXPECT_FLOAT_EQ(t->getDensityScale(), k.density) << k.kind;
    // The picture is 3 pixels wide, so density 1.5 gives 2 points and density 2 gives 1.5.
    EXPECT_FLOAT_EQ(t->getContentSize().width, 3 / k.density) << k.kind;
  }
  CCImage* image = new CCImage();
  EXPECT_FALSE(image->initWithImageFile("missing.png"));
  ASSERT_TRUE(image->initWithImageFile("huge.png"));
  CCTexture2D* t = new CCTexture2D();
  // Only a few bytes stand behind the claimed 70000 x 1 pixels, so the size has to be refused
  // before anything is read.
  EXPECT_FALSE(t->initWithImage(image));
  t->release();
  // Raw RGBA rows, top row first, keep their colours and orientation.
  const uint8_t raw[2 * 4] = {255, 0, 0, 255, 0, 0, 255, 255};                 // red above blue, 1 x 2
  // A 1 x 2 picture needs 1 * 2 * 4 = 8 bytes.
  EXPECT_FALSE(image->initWithImageData(raw, 4, CCImage::kFmtRawData, 1, 2));  // too short
  ASSERT_TRUE(image->initWithImageData(raw, 8, CCImage::kFmtRawData, 1, 2));
  EXPECT_EQ(image->getData()[0], 255);  // bottom row first: blue, in B, G, R, A order
  // The top row starts at byte 4, and red is the third byte of a B, G, R, A pixel: 4 + 2 = 6.
  EXPECT_EQ(image->getData()[6], 255);  // top row: red
  // Raw pixels declared as PNG are refused, although the length fits.
  EXPECT_FALSE(image->initWithImageData(raw, 8, CCImage::kFmtPng, 1, 2));
  image->release();
}

TEST_F(ImageTextureTest, CacheKeepsOneTexturePerFileAndRebuildsThemInANewContext) {
  CCTextureCache* cache = CCTextureCache::sharedTextureCache();
  CCTexture2D* a = cache->addImage("bgra.png");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(cache->addImage("bgra.png"), a);
  EXPECT_EQ(cache->addImage("missing.png"), nullptr);
  CCTexture2D* b = cache->addImage("bgr.png");
  ASSERT_NE(b, nullptr);
  // Four requests but two pictures read: the repeated path came from the cache and the missing one
  // loaded nothing.
  EXPECT_EQ(pictures.released, 2);
  // Context lost: names released. A name the new context does not know is dropped, not deleted.
  cache->invalidateAllTextures();
  // The texture object survives and only its GL name is gone, so pointers held by sprites stay
  // valid across the loss.
  EXPECT_EQ(a->getName(), 0u);
  cache->reloadAllTextures();
  ASSERT_NE(a->getName(), 0u);
  GLuint stale = b->getName();
  glDeleteTextures(1, &stale);
  cache->reloadAllTextures();
  // The second reload starts from a name that was deleted behind the texture's back, and still has
  // to end with a usable one.
  EXPECT_NE(b->getName(), 0u);
  EXPECT_EQ(b->getContentSize(), CCSize(3, 2));
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  CCSprite* s = CCSprite::spriteWithFile("bgr.png");
  ASSERT_NE(s, nullptr);
  s->setAnchorPoint({0, 0});
  s->setPosition({10, 10});
  scene->addChild(s);
  director()->tick(0);
  std::vector<uint8_t> f = gl.readFrame();
  // Two columns in and on the bottom row, which is the magenta pixel of the source.
  EXPECT_EQ(PixelAt(f, gl.width(), gl.height(), 12, 10), (Rgba{255, 0, 255, 255}));
  // The sprite made above holds the second texture and keeps it in the cache. The first is freed
  // here, so its pointer must not be used afterwards.
  cache->removeUnusedTextures();
  EXPECT_EQ(cache->textureForKey("bgra.png"), nullptr);  // only the cache held it
  EXPECT_EQ(cache->textureForKey("bgr.png"), b);
}

TEST_F(ImageTextureTest, AnimationShowsEachFrameAndKeepsTheLast) {
  CCTexture2D* t = CCTextureCache::sharedTextureCache()->addImage("bgra.png");
  ASSERT_NE(t, nullptr);
  CCAnimation* animation = CCAnimation::animation();
  // Each frame is one column of the picture, 1 x 2 pixels, so the colours at x = 10 tell which
  // frame is showing.
  for (int col = 0; col < 3; ++col) animation->addFrame(CCSpriteFrame::frameWithTexture(t, {float(col), 0, 1, 2}));
  animation->setDelay(0.25f);
  CCSprite* s = CCSprite::spriteWithSpriteFrame(animation->getFrames()->getObjectAtIndex(0));
  s->setAnchorPoint({0, 0});
  s->setPosition({10, 10});
  scene->addChild(s);
  // With false the sprite keeps the last frame at the end and does not return to the one it had
  // before.
  s->runAction(CCAnimate::actionWithAnimation(animation, false));
  // Reads the frame that the last step drew and does not tick, so looking at it costs no animation
  // time.
  auto shown = [&](int col) {
    std::vector<uint8_t> f = gl.readFrame();
    for (int row = 0; row < 2; ++row) {
      const uint8_t* want = kPixels[row][col];
      EXPECT_EQ(PixelAt(f, gl.width(), gl.height(), 10, 11 - row), (Rgba{want[0], want[1], want[2], 255}))
          << "frame of column " << col;
    }
  };
  step(1, 0.25f);  // the start: first frame
  shown(0);
  step(2, 0.25f);  // 0.5 s: the third frame
  shown(2);
  EXPECT_EQ(s->getTextureRect(), CCRect(2, 0, 1, 2));
  step(4, 0.25f);
  // Three frames of 0.25 s end at 0.75 s, and by now 1.5 s have passed, so the action has been
  // removed.
  EXPECT_EQ(s->numberOfRunningActions(), 0u);
  shown(2);
}

TEST_F(ImageTextureTest, MenuItemFromPictureFiles) {
  CCMenuItemImage* item = CCMenuItemImage::itemFromNormalImage("bgra.png", "bgr.png");
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->getContentSize(), CCSize(3, 2));
  // Without its normal picture no item is made, although the selected one exists.
  EXPECT_EQ(CCMenuItemImage::itemFromNormalImage("missing.png", "bgr.png"), nullptr);
  item->selected();
  // Selecting swaps the visibility of the two pictures, so they are not drawn over each other.
  EXPECT_FALSE(item->getNormalImage()->getIsVisible());
  EXPECT_TRUE(item->getSelectedImage()->getIsVisible());
}

// Cap insets (4, 3, 8, 9): corners of 4 x 3 (top) and 4 x 4 (bottom) points, at two sizes.
TEST_F(ImageTextureTest, NineSliceCornersStayByteEqualAtTwoSizes) {
  // Both sizes exceed the 16 x 16 source, so the middle has to stretch: at width 40 it grows from
  // 8 to 40 - 4 - 4 = 32, and the corners must stay as they were.
  const CCSize sizes[] = {{40, 24}, {64, 48}};
  float x = 10;
  std::vector<CCScale9Sprite*> nines;
  for (const CCSize& size : sizes) {
    CCScale9Sprite* s = CCScale9Sprite::spriteWithFile("nine.png", {4, 3, 8, 9});
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getOriginalSize(), CCSize(16, 16));
    s->setContentSize(size);
    s->setAnchorPoint({0, 0});
    s->setPosition({x, 10});
    scene->addChild(s);
    x += size.width + 10;
  }
  director()->tick(0);
  std::vector<uint8_t> f = gl.readFrame();
  x = 10;
  for (const CCSize& size : sizes) {
    int left = int(x), bottom = 10, w = int(size.width), h = int(size.height);
    auto source = [](int sx, int sy) { return Rgba{NineRed(sx, sy), NineGreen(sx, sy), NineBlue(sx, sy), 255}; };
    auto drawn = [&](int dx, int dyFromTop) {
      // Converts rows counted from the top into the frame's upward y. For height 24, row 0 is y =
      // 10 + 24 - 1 = 33.
      return PixelAt(f, gl.width(), gl.height(), left + dx, bottom + h - 1 - dyFromTop);
    };
    for (int cy = 0; cy < 3; ++cy)  // top corners
      for (int cx = 0; cx < 4; ++cx) {
        EXPECT_EQ(drawn(cx, cy), source(cx, cy)) << w << " top-left " << cx << "," << cy;
        // The right corners come from source columns 12 to 15 and sit in the last four drawn
        // columns, so at width 40 column 36 matches column 12.
        EXPECT_EQ(drawn(w - 4 + cx, cy), source(12 + cx, cy)) << w << " top-right";
      }
    for (int cy = 0; cy < 4; ++cy)  // bottom corners
      for (int cx = 0; cx < 4; ++cx) {
        // The bottom inset is 16 - 3 - 9 = 4, so the last four drawn rows match source rows 12 to
        // 15.
        EXPECT_EQ(drawn(cx, h - 4 + cy), source(cx, 12 + cy)) << w << " bottom-left";
        EXPECT_EQ(drawn(w - 4 + cx, h - 4 + cy), source(12 + cx, 12 + cy)) << w << " bottom-right";
      }
    x += size.width + 10;
  }
  EXPECT_EQ(CCScale9Sprite::spriteWithFile("missing.png", {1, 1, 1, 1}), nullptr);
}

TEST_F(ImageTextureTest, AtlasLabelDrawsCellsFromItsFirstCharacter) {
  CCLabelAtlas* label = CCLabelAtlas::labelWithString("0421", "digits.png", 4, 8, '0');
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->getContentSize(), CCSize(16, 8));
  label->setPosition({20, 20});
  scene->addChild(label);
  label->setString("90/7");  // '/' lies before the map's first character: a gap
  // The gap still takes up its cell: 4 characters * 4 = 16 points.
  EXPECT_EQ(label->getContentSize(), CCSize(16, 8));
  director()->tick(0);
  std::vector<uint8_t> f = gl.readFrame();
  const int cells[4] = {9, 0, -1, 7};
  for (int i = 0; i < 4; ++i) {
    Rgba want = cells[i] < 0 ? Rgba{0, 0, 0, 255} : Rgba{DigitRed(cells[i]), 255, 0, 255};
    // Samples the middle of each 4 x 8 cell, away from its edges: for the first character that is
    // x = 22 and y = 24.
    EXPECT_EQ(PixelAt(f, gl.width(), gl.height(), 20 + 4 * i + 2, 24), want) << i;
  }
}

TEST_F(ImageTextureTest, BitmapFontLabelLaysOutKernedLines) {
  CCLabelBMFont* label = CCLabelBMFont::labelWithString("12\n3", "fonts/digits.fnt");
  ASSERT_NE(label, nullptr);  // the page is found beside the font file
  // '1' advances 5, kerning takes 1 back and '2' adds 5, which makes 9. Two lines of 10 make the
  // height.
  EXPECT_EQ(label->getContentSize(), CCSize(9, 20));
  label->setAnchorPoint({0, 0});
  label->setPosition({50, 50});
  scene->addChild(label);
  director()->tick(0);
  std::vector<uint8_t> f = gl.readFrame();
  auto digit = [](int d) { return Rgba{DigitRed(d), 255, 0, 255}; };
  // The first line fills y 60 to 69. With the offset of 1 from the top its digits cover y 61 to
  // 68, so 64 is well inside.
  EXPECT_EQ(PixelAt(f, gl.width(), gl.height(), 51, 64), digit(1));
  EXPECT_EQ(PixelAt(f, gl.width(), gl.height(), 55, 64), digit(2));  // kerned one point closer
  // The second line lies one line height lower and starts again at the left edge.
  EXPECT_EQ(PixelAt(f, gl.width(), gl.height(), 51, 54), digit(3));
  EXPECT_EQ(PixelAt(f, gl.width(), gl.height(), 58, 54), (Rgba{0, 0, 0, 255}));
  // Asking twice returns the same object, so a font file is shared between labels.
  EXPECT_EQ(CCBMFontConfiguration::configurationWithFile("fonts/digits.fnt"),
            CCBMFontConfiguration::configurationWithFile("fonts/digits.fnt"));
  EXPECT_EQ(CCLabelBMFont::labelWithString("1", "fonts/missing.fnt"), nullptr);
}

TEST_F(ImageTextureTest, BitmapFontParserRefusesWhatItCannotUse) {
  // The first row is the smallest usable font, and it ends without a line break. Several of the
  // others take one needed piece away from it or spoil one value, such as a width too large for a
  // 32-bit integer.
  const struct {
    const char* text;
    bool usable;
  } cases[] = {
      {"common lineHeight=10\npage id=0 file=\"a.png\"\nchar id=65 x=0 y=0 width=4 height=8 "
       "xoffset=0 yoffset=0 xadvance=5",
       true},
      {"page id=0 file=\"a.png\"\nchar id=65 x=0 y=0 width=4 height=8 xoffset=0 yoffset=0 "
       "xadvance=5",
       false},  // no line height
      {"common lineHeight=10\nchar id=65 x=0 y=0 width=4 height=8 xoffset=0 yoffset=0 xadvance=5", false},  // no page
      {"common lineHeight=10\npage id=0 file=\"a.png\"\nchar id=65 x=-1 y=0 width=4 height=8 "
       "xoffset=0 yoffset=0 xadvance=5",
       false},  // the only glyph lies outside the page
      {"common lineHeight=10\npage id=0 file=\"a.png\"\nchar id=65 x=0 y=0 width=99999999999 "
       "height=8 xoffset=0 yoffset=0 xadvance=5",
       false},
      {"common lineHeight=10\npage id=0 file=\"a.png\nchar id=65", false},  // quote never closed
      {"", false},
      {"char id= x== y", false},
  };
  for (const auto& c : cases) {
    // A fresh object for each text, so nothing parsed earlier can make a later one look usable.
    CCBMFontConfiguration* config = new CCBMFontConfiguration();
    EXPECT_EQ(config->parse(c.text, std::strlen(c.text)), c.usable) << c.text;
    config->release();
  }
}

TEST_F(ImageTextureTest, TextLabelShowsTheRenderedTextTinted) {
  CCLabelTTF* label = CCLabelTTF::labelWithString("Hi", "Arial", 20);
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->getContentSize(), CCSize(12, 10));
  label->setString("abc");
  EXPECT_EQ(label->getContentSize(), CCSize(18, 10));
  // The rendered text is white, so multiplying by the tint gives exactly the tint colour.
  label->setColor(ccc3(255, 0, 0));
  label->setAnchorPoint({0, 0});
  label->setPosition({100, 100});
  scene->addChild(label);
  director()->tick(0);
  std::vector<uint8_t> f = gl.readFrame();
  EXPECT_EQ(PixelAt(f, gl.width(), gl.height(), 102, 105), (Rgba{255, 0, 0, 255}));
  EXPECT_EQ(PixelAt(f, gl.width(), gl.height(), 105, 105), (Rgba{0, 0, 0, 255}));  // the gap
  // x = 116 is column 16 of the text, and 16 % 6 = 4 makes it the last white column of the third
  // character.
  EXPECT_EQ(PixelAt(f, gl.width(), gl.height(), 116, 105), (Rgba{255, 0, 0, 255}));
  label->setString("");
  EXPECT_EQ(label->getContentSize(), CCSize(0, 0));
  // The old texture has to be dropped with the text, or the label would still show "abc".
  EXPECT_EQ(label->getTexture(), nullptr);
}

}  // namespace
