/*
 * Joins a song, its player and the game layer into one running game. LoadDefaults makes the event
 * ring and the player, RunGameScene makes the layer once there is a surface, and StartSong loads a
 * song into them. The layer can be made before or after a song is loaded, so both paths set the
 * lead-in and attach the player. The container holds its own reference on the ring, the player and
 * the layer and gives each back at teardown.
 */
#include "app/CPlayGameContainer.h"

#include "app/AppAlert.h"
#include "app/PlayScreenPlayer.h"
#include "platform/scene2d/CCDirector.h"
#include "platform/scene2d/CCScene.h"
#include "scene/game/NoteFallTime.h"
#include "scene/game/PlayView.h"
#include "songs/CurrentSong.h"
#include "songs/SongFiles.h"
#include "ui/views/CYView.h"
#include "ui/views/ViewStack.h"

using namespace cocos2d;

namespace {

// The game's Exit button: the game has stopped and stored the score; back to the main screen.
void CloseOnGameExit(void* container) {
  if (CYView* view = static_cast<CPlayGameContainer*>(container)->GetView()) view->Close();
}

}  // namespace

// The song is unloaded explicitly because Release only drops this reference, while m_song dies
// with the container.
CPlayGameContainer::~CPlayGameContainer() {
  if (m_player) {
    m_player->UnloadSong();
    m_player->Release();
    m_player = nullptr;
  }
  if (m_ring) {
    m_ring->Release();
    m_ring = nullptr;
  }
}

void CPlayGameContainer::LoadDefaults(uint32_t style) {
  CYCocosContainer::LoadDefaults(style);
  // The null checks let a repeated call keep the ring and player already made.
  if (!m_ring) {
    m_ring = new CMgMidiNotePool();
    m_ring->EnableRefCount();
    m_ring->AddRef();
  }
  if (!m_player) {
    m_player = MakePlayScreenPlayer();
    if (m_player) {
      // Without a synthesizer the player still exists; SetSong reports it for each song.
      (void)m_player->OpenSynth();
      m_player->SetNotePool(m_ring);
    }
  }
}

int CPlayGameContainer::OnCreate() {
  CYCocosContainer::OnCreate();
  return 1;
}

void CPlayGameContainer::OnDestroy() {
  if (m_layer) {
    // Detached first, because a scene may still hold the layer after this reference is gone.
    m_layer->AttachPlayer(nullptr, nullptr, nullptr);
    m_layer->release();
    m_layer = nullptr;
  }
  CYCocosContainer::OnDestroy();
}

void CPlayGameContainer::OnCommand(uint32_t id, int code, intptr_t param) {
  CYWindow::OnCommand(id, code, param);
}

void CPlayGameContainer::OnTitleCommand(intptr_t param) { (void)param; }

int CPlayGameContainer::OnBack() {
  if (CYView* view = GetView()) view->Close();
  return 1;
}

void CPlayGameContainer::SetLeadInFromSong() {
  if (!m_player) return;
  const bool lanes = m_layer && m_layer->getChildByTag(kLaneBackgroundsTag) != nullptr;
  const float seconds = NoteFallTime(GetCurrentSong(), lanes);
  // Seconds become whole milliseconds, so a fall time of 2.5 gives 2500. Without a layer the time
  // is taken as for a skin without lanes.
  m_player->SetLeadIn(static_cast<uint32_t>(seconds * 1000.0f));
}

void CPlayGameContainer::OnSurfaceReady() {
  CYCocosContainer::OnSurfaceReady();
  RunGameScene();
}

void CPlayGameContainer::RunGameScene() {
  CCDirector* director = GetDirector();
  if (!director) return;
  director->setAnimationInterval(1.0 / 60.0);
  if (!m_layer) {
    m_layer = PlayView::Create();
    if (!m_layer) return;
    // This reference keeps the layer alive when a scene lets go of it.
    m_layer->retain();
    m_layer->SetExitHook(CloseOnGameExit, this);
    m_layer->LoadSkin();
    // The skin sets the fall distance: the lead-in set by StartSong used the one before it.
    SetLeadInFromSong();
    m_layer->AttachPlayer(&m_song, m_player, m_ring);
  }
  CCScene* scene = CCScene::node();
  if (!scene) return;
  scene->addChild(m_layer);
  director->runWithScene(scene);
}

void CPlayGameContainer::DropPurgedLayer() {
  CCDirector* director = GetDirector();
  // A running scene means the layer is still in use, so it is kept.
  if (!m_layer || (director && director->getRunningScene())) return;
  m_layer->AttachPlayer(nullptr, nullptr, nullptr);
  m_layer->release();
  m_layer = nullptr;
}

void CPlayGameContainer::OnSurfaceLost() { CYCocosContainer::OnSurfaceLost(); }

void CPlayGameContainer::OnSurfaceSize(int width, int height) {
  CYCocosContainer::OnSurfaceSize(width, height);
  if (m_layer) m_layer->UpdateScreenSize();
}

void CPlayGameContainer::StartRendering(int reason) {
  CYCocosContainer::StartRendering(reason);
  if (m_layer) m_layer->OnAnimationStarted();
}

void CPlayGameContainer::StopRendering(int reason) {
  CYCocosContainer::StopRendering(reason);
  if (m_layer) m_layer->PauseOnStop();
}

void CPlayGameContainer::OnDrawFrame() {
  // Events are pumped before the base class draws, so the frame already reflects them.
  if (m_layer) m_layer->PumpMidiEvents();
  CYCocosContainer::OnDrawFrame();
}

int CPlayGameContainer::StartSong(SongInfo* song) {
  // Set before the file is looked up, so the current song changes even when the start fails.
  // SetLeadInFromSong reads it further down.
  SetCurrentSong(song);
  YWCHAR path[YMAX_PATH] = {};
  if (!song || !ResolveSongFile(song->fileName, path)) {
    ShowAppAlert(u"The song file was not found.", u"Load file Error");
    return 0;
  }
  // A paused player's wave thread may still read the old song's tables.
  if (m_player) m_player->UnloadSong();
  // After the engine's scenes were purged the layer is made again, with its scene.
  DropPurgedLayer();
  if (m_layer) m_layer->ResetForNextSong();
  if (!m_song.LoadFile(path)) {
    ShowAppAlert(path, u"Load file Error");
    return 0;
  }
  if (!m_player || !m_player->SetSong(&m_song)) {
    ShowAppAlert(path, u"Create wave device error!");
    return 0;
  }
  SetLeadInFromSong();
  if (m_layer) {
    m_layer->AttachPlayer(&m_song, m_player, m_ring);
    // With neither a layer nor a surface nothing is started here; OnSurfaceReady runs the scene
    // later.
    m_layer->PlayIntro();
  } else if (IsSurfaceReady()) {
    RunGameScene();
  }
  return ShowViewById(kPlayViewId);
}
