// One frame of the game screen with the shipped SheetStyle skin at 480 x 320 on Mesa's surfaceless
// ES 1.1 pbuffer, mid-song: notes fed and falling, lane presses, judgements and bursts firing.
// Each iteration pumps the feed, draws the frame, waits for it and reads it back. Wall time per
// frame is the benchmark's time; its CPU time is the whole process's (llvmpipe's threads included).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "base/files/AppPaths.h"
#include "base/files/AppResource.h"
#include "platform/gfx/FontMatch.h"
#include "platform/scene2d/CCRandom.h"
#include "platform/scene2d/cocos2d.h"
#include "scene/ScenePort.h"
#include "scene/game/PlayView.h"
#include "songs/CurrentSong.h"
#include "tests/platform/scene2d/GlContext.h"
#include "ui/DeviceMetrics.h"
#include "ui/images/ImageCache.h"

namespace {

using namespace cocos2d;

// A player that is always playing and never ends.
class LoopPlayer : public GamePlayer {
 public:
  int Play() override { return 1; }
  int Pause() override { return 1; }
  int Stop() override { return 1; }
  void AllSoundOff() override {}
  bool IsPlaying() override { return true; }
  int SetSong(YMidiSong*) override { return 1; }
  uint32_t GetDurationMs() override { return 600000; }
  uint32_t GetLeadInMs() override { return 2060; }
  uint32_t GetAudioPositionMs() override { return 1000; }
  bool HasEnded() override { return false; }
  void NoteOn(int, int, int) override {}
  void NoteOff(int, int, int) override {}
};

void BM_GameScreenFrame(benchmark::State& state) {
  scene_test::GlContext gl;
  if (!gl.ok()) {
    state.SkipWithError(gl.error().c_str());
    return;
  }
  InstallScenePort();
  char folder[] = "/tmp/tinkla_bench_XXXXXX";
  if (mkdtemp(folder) == nullptr) {
    state.SkipWithError("no temporary folder");
    return;
  }
  std::u16string wide(folder, folder + sizeof folder - 1);
  SetAppFolder(wide.c_str());
  plat::SetCaptionFamily("DejaVu Sans");
  SetDefaultDeviceMetrics();
  RegisterBuiltInResources();
  RegisterBuiltInStringTable();
  InitImages(nullptr);
  CCDirector* director = CCDirector::sharedDirector();
  director->initViewSize(480, 320);
  director->setIsViewReady(true);
  CCScene* scene = CCScene::node();
  director->runWithScene(scene);
  director->tick(0);
  ccSeedRandom(7);

  SongInfo song;
  SetCurrentSong(&song);
  YMidiSong midi{};
  YMidiEventList list{0, 0, 2, 0, 0, nullptr, 0, 0, 0, 1};
  CMgMidiNotePool ring;
  LoopPlayer player;
  PlayView* view = PlayView::Create();
  scene->addChild(view);
  view->AttachPlayer(&midi, &player, &ring);
  if (view->LoadSkin() != 1) {
    state.SkipWithError("SheetStyle not read");
    CCDirector::shutdown();
    return;
  }
  for (int i = 0; i < 120; ++i) director->tick(0.015f);  // intro and start

  std::vector<YMidiEvent> events(64);
  for (size_t i = 0; i < events.size(); ++i)
    events[i] = YMidiEvent{static_cast<uint32_t>(120 * i),
                           0x92,
                           static_cast<uint8_t>(48 + (i * 7) % 36),
                           90,
                           0,
                           nullptr};
  std::vector<uint8_t> frame;
  uint32_t n = 0, feedTime = 0;
  for (auto _ : state) {
    ++n;
    if (n % 8 == 0) ring.Push(&events[n / 8 % events.size()], &list, nullptr, feedTime += 120, 480);
    if (n % 10 == 0) {
      view->SetLaneState(static_cast<int>(n / 10 % 5), 1);
      view->FireEmitter(240, 130, kHitPerfect, ccc3(0, 255, 255));
    }
    if (n % 10 == 3) view->SetLaneState(static_cast<int>(n / 10 % 5), 0);
    view->PumpMidiEvents();
    director->tick(0.015f);
    gl.readFrame(&frame);
    benchmark::DoNotOptimize(frame.data());
  }
  state.counters["draws"] = CCRenderer::lastFrameDrawCalls();
  state.counters["notes"] = view->Pool()->FallingNotes()->count();
  view->AttachPlayer(nullptr, nullptr, nullptr);
  SetCurrentSong(nullptr);
  CCDirector::shutdown();
  ShutdownImages();
  rmdir(folder);
}
BENCHMARK(BM_GameScreenFrame)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
