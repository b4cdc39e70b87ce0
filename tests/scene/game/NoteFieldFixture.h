// The note pool on a real Mesa pbuffer: the test port backend's pictures (a soft note disc, a
// chord bar, lane keys, an explode sheet) and block-letter texts, a recording owner, a running
// scene stepped by hand, and a current song.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "platform/scene2d/cocos2d.h"
#include "scene/game/NoteFallTime.h"
#include "scene/game/NotePool.h"
#include "songs/CurrentSong.h"
#include "tests/platform/scene2d/GlFrame.h"
#include "tests/platform/scene2d/SceneTestSupport.h"

namespace note_test {

using namespace cocos2d;

// A picture in the backend's form (bottom-up BGRA) from a function of (x, y from the top).
template <typename Fn>
std::vector<uint8_t> Picture(int w, int h, Fn rgba) {
  // The cast makes the whole product size_t, so it is not computed in int.
  std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
  for (int row = 0; row < h; ++row)
    for (int x = 0; x < w; ++x) {
      // Row 0 of the buffer is the bottom of the picture: with h = 32, row 0 asks the function for
      // y = 31 and row 31 for y = 0.
      int y = h - 1 - row;
      uint8_t c[4];
      rgba(x, y, c);
      uint8_t* p = &px[(static_cast<size_t>(row) * w + x) * 4];
      // The function writes R, G, B, A; swapping the first and third bytes gives B, G, R, A.
      p[0] = c[2], p[1] = c[1], p[2] = c[0], p[3] = c[3];
    }
  return px;
}

// Load hands out bare pointers into these buffers, so the object has to stay alive and unchanged
// for as long as the engine may read a picture. The fixture holds it as a member, which lasts
// beyond TearDown.
struct Pictures {
  std::vector<uint8_t> note, compound, key, explode;
  Pictures() {
    note = Picture(32, 32, [](int x, int y, uint8_t* c) {
      // The half pixel measures from pixel centres, which keeps the disc symmetric: x = 0 gives
      // -0.969 and x = 31 gives +0.969.
      float dx = (x + 0.5f - 16) / 16, dy = (y + 0.5f - 16) / 16;
      float d = std::sqrt(dx * dx + dy * dy);
      // Brightness falls with the square of the distance: 254 at the pixels next to the centre and
      // 0 from the rim outwards. Without the test for d >= 1 the corners would turn a negative
      // number into a byte. Alpha gets the same value, so the colour is already multiplied by it.
      uint8_t v = d >= 1 ? 0 : static_cast<uint8_t>(255 * (1 - d * d));
      c[0] = c[1] = c[2] = v, c[3] = v;
    });
    compound = Picture(48, 24, [](int x, int y, uint8_t* c) {
      // A border three pixels wide: columns 0 to 2 and 45 to 47, rows 0 to 2 and 21 to 23. The
      // limits belong to the 48 x 24 size and must change with it.
      bool edge = x < 3 || x >= 45 || y < 3 || y >= 21;
      c[0] = c[1] = c[2] = edge ? 255 : 120, c[3] = 255;
    });
    key = Picture(60, 40, [](int, int, uint8_t* c) { c[0] = c[1] = c[2] = 90, c[3] = 255; });
    // Eleven cells of 256 x 256, each filled with its own red value.
    explode = Picture(1024, 1024, [](int x, int y, uint8_t* c) {
      // Counting cells row by row from the top left, cell n has the red value 16n + 15, so a pixel
      // read back tells which cell was drawn. Cell 10, in column 2 of row 2, gives 32 + 128 + 15 =
      // 175.
      c[0] = static_cast<uint8_t>((x / 256) * 16 + (y / 256) * 64 + 15);
      c[1] = c[2] = 0, c[3] = 255;
    });
  }
};
// The backend takes plain functions, which cannot carry a fixture pointer, so Load finds the
// pictures through this. SetUp must point it at the current fixture before anything is loaded.
inline Pictures* g_pictures = nullptr;

// Names are matched exactly, without a folder. An unknown name returns false and leaves the output
// untouched. The sizes here repeat those in Pictures and have to agree with them, or the engine
// would read past the buffer.
inline bool Load(const char* path, CCPortImage* out) {
  const std::vector<uint8_t>* px = nullptr;
  unsigned w = 0, h = 0;
  if (std::strcmp(path, "note.png") == 0) px = &g_pictures->note, w = 32, h = 32;
  if (std::strcmp(path, "compound.png") == 0) px = &g_pictures->compound, w = 48, h = 24;
  if (std::strcmp(path, "key.png") == 0) px = &g_pictures->key, w = 60, h = 40;
  if (std::strcmp(path, "explode.png") == 0) px = &g_pictures->explode, w = 1024, h = 1024;
  if (px == nullptr) return false;
  out->width = w;
  out->height = h;
  out->bitsPerPixel = 32;
  out->bottomUpRows = px->data();
  out->owner = g_pictures;
  return true;
}
// Nothing to free: the pixels belong to the fixture's Pictures.
inline void Release(void*) {}

// Text as blocks: each byte a 5 x 10 white block and a clear column.
inline std::vector<uint8_t> g_text;
inline bool RenderText(const char* text, int width, int height, int, const char*, float, CCPortImage* out) {
  // A width or height below 1 means that the text decides: "abc" becomes 18 x 10. A given width
  // cuts the pattern off or carries it on, whatever the length of the text.
  int w = width >= 1 ? width : 6 * static_cast<int>(std::strlen(text));
  int h = height >= 1 ? height : 10;
  // Empty text without a given width has no picture, and this also keeps the fill below from
  // running on an empty buffer.
  if (w == 0) return false;
  g_text.assign(static_cast<size_t>(w) * h * 4, 0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (x % 6 < 5) std::fill_n(&g_text[(static_cast<size_t>(y) * w + x) * 4], 4, 255);
  out->width = static_cast<unsigned>(w);
  out->height = static_cast<unsigned>(h);
  out->bitsPerPixel = 32;
  // Points into the shared buffer, which the next call overwrites, so a picture is good only until
  // then.
  out->bottomUpRows = g_text.data();
  return true;
}

// Writes down what the pool asks of its owner, as text.
class RecordingOwner : public NotePoolOwner {
 public:
  CCNode* layer = nullptr;
  // The pool is built with its owner, so this link back can be set only after the pool exists;
  // SetLaneState allows for the time before that.
  NotePool* pool = nullptr;
  std::vector<std::string> log;
  int misses = 0;

  CCNode* GetNoteLayer() override { return layer; }
  void ShowJudgement(NoteJudgement judgement, int lane, bool late) override {
    // Indexed by the numeric value of the judgement, so the order of these names has to follow the
    // enum.
    static const char* const names[] = {"perfect", "good", "bad", "miss"};
    misses += judgement == NoteJudgement::kMiss ? 1 : 0;
    std::string line = std::string(names[static_cast<int>(judgement)]) + " " + std::to_string(lane);
    // Of the four judgements just this one records its side, as in "good 3 late"; for the others
    // the flag is dropped.
    if (judgement == NoteJudgement::kGood) line += late ? " late" : " early";
    log.push_back(line);
  }
  void FireEmitter(float, float, int kind, const ccColor3B& c) override {
    log.push_back("burst " + std::to_string(kind) + " " + std::to_string(c.r) + "," + std::to_string(c.g) + "," +
                  std::to_string(c.b));
  }
  void NoteOn(int channel, int key, int velocity) override {
    log.push_back("on " + std::to_string(channel) + " " + std::to_string(key) + " " + std::to_string(velocity));
  }
  void NoteOff(int channel, int key, int velocity) override {
    log.push_back("off " + std::to_string(channel) + " " + std::to_string(key) + " " + std::to_string(velocity));
  }
  // Logs first and then passes the change back to the pool, so anything the pool reports in answer
  // comes after the lane line. The pool is thus entered again from within its own call to the
  // owner.
  void SetLaneState(int lane, int pressed) override {
    log.push_back("lane " + std::to_string(lane) + (pressed ? " down" : " up"));
    if (pool != nullptr) pool->OnLane(lane, pressed);
  }
};

constexpr float kFrame = 1.0f / 60;

class NoteFieldTest : public scene_test::SceneTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(gl.ok()) << gl.error();
    SceneTest::SetUp();
    g_pictures = &pictures;
    CCPortBackend backend;
    backend.loadImageFile = &Load;
    backend.releaseImage = &Release;
    backend.renderText = &RenderText;
    CCSetPortBackend(&backend);
    director()->setIsViewReady(true);
    scene = runScene();
    layer = CCLayer::node();
    scene->addChild(layer);
    owner.layer = layer;
    pool = new NotePool(&owner);
    owner.pool = pool;
    song.prg = 19;
    song.track = 6;
    SetCurrentSong(&song);
    // The figures must be in place before CreateNotePool runs. By them a note has 190 units to go
    // from fallingStartY to judgeY and 60 more to fallingEndY.
    NoteSkin& skin = pool->Skin();
    skin.slidingScale = 1.0f;
    skin.slidingWidth = 40;
    skin.slidingY = 300;
    skin.fallingWidth = 60;
    skin.fallingStartY = 250;
    skin.judgeY = 60;
    skin.fallingEndY = 0;
    SetSkinFileName(skin.compoundImage, "compound.png");
    ASSERT_EQ(pool->CreateNotePool("note.png"), 1);
  }
  void TearDown() override {
    // The pool goes first, while the layer, the owner and the song it was set up with are still
    // there. The backend is removed last, after the base class has taken the engine down.
    delete pool;
    SetCurrentSong(nullptr);
    SceneTest::TearDown();
    CCSetPortBackend(nullptr);
  }

  // A note record as the game layer's pump makes it.
  static FallingNote* Note(int key, uint32_t feedTime, uint32_t tick = 0, int program = 0, int channel = 2,
                           int velocity = 90, bool beat = true) {
    FallingNote* n = new FallingNote();
    n->key = static_cast<uint32_t>(key);
    n->feedTime = feedTime;
    // Derived from the key, so a test cannot make a record whose lane and key disagree.
    n->lane = static_cast<uint8_t>(LaneForKey(key));
    n->channel = static_cast<uint8_t>(channel);
    n->velocity = static_cast<uint8_t>(velocity);
    n->program = static_cast<uint8_t>(program);
    // The MIDI note-on status with its channel bits at zero; the channel travels in its own field.
    n->status = 0x90;
    n->beatFlag = beat ? 1 : 0;
    n->tick = tick;
    return n;
  }
  static FallingNote* Lyric(int type, const std::vector<uint8_t>* data, uint32_t tick, uint32_t feedTime) {
    FallingNote* n = new FallingNote();
    n->key = kLyricKey;
    n->status = static_cast<uint8_t>(type);
    // Borrowed from the caller's vector, which must outlive the record and must not be resized
    // meanwhile.
    n->text = data->data();
    n->tick = tick;
    n->feedTime = feedTime;
    return n;
  }
  // AddNote with the caller's duty: a refused record is freed.
  int Add(FallingNote* record) {
    // After a result of 0 the record is gone, so a test must not read it again through its own
    // pointer.
    int taken = pool->AddNote(record);
    if (!taken) delete record;
    return taken;
  }
  // Relies on the pool adding new sprites at the end of its array.
  CCSprite* Newest() { return pool->FallingNotes()->getLastObject(); }
  FallingNote* RecordOf(CCSprite* s) { return static_cast<FallingNote*>(s->getUserData()); }
  int Falling() { return static_cast<int>(pool->FallingNotes()->count()); }

  scene_test::GlContext gl;
  Pictures pictures;
  CCScene* scene = nullptr;
  CCLayer* layer = nullptr;
  RecordingOwner owner;
  NotePool* pool = nullptr;
  SongInfo song;
};

}  // namespace note_test
