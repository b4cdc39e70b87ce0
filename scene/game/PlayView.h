// The falling-notes game: a layer that reads the skin, owns the note pool and the particle
// bursts, turns the game feed's events into falling notes every frame, shows judgements,
// counters and combos, runs the intro, the pause dialog and the summary, and keeps the score.
// UI thread only.
#pragma once

#include <cstdint>
#include <string>

#include "base/xml/CYXmlDelegator.h"
#include "platform/scene2d/CCLabelAtlas.h"
#include "platform/scene2d/CCLabelBMFont.h"
#include "platform/scene2d/CCLabelTTF.h"
#include "platform/scene2d/CCLayer.h"
#include "platform/scene2d/CCMenuItem.h"
#include "platform/scene2d/CCProgressTimer.h"
#include "platform/scene2d/CCSprite.h"
#include "scene/game/CMgMidiNotePool.h"
#include "scene/game/EmitterManager.h"
#include "scene/game/GamePlayer.h"
#include "scene/game/NotePool.h"
#include "scene/game/NotePoolOwner.h"

// Tags of the game layer's nodes.
enum PlayViewTag {
  kTagPauseButton = 100,
  kTagExitButton = 101,
  kTagContinueButton = 102,
  kTagRetryButton = 105,
  kTagScoreLabel = 111,
  kTagRatingLabel = 112,
  kTagCountsLabel = 113,
  kTagKeyMenu = 114,
  kTagFirstIntroKey = 115,
  kTagJudgeMarks = 500,
  kTagProgressMarker = 650,
  kTagTitleLabel = 651,
};

// The counters' digit labels.
enum PlayDigit { kDigitCombo, kDigitGood, kDigitBad, kDigitMiss, kDigitPerfect, kDigitCount };

// Sections of the skin file.
enum SkinSection { kSkinNone, kSkinBackground, kSkinNotes, kSkinButtons, kSkinStatus, kSkinSummary };

// Called by the Exit button once the game has stopped; the play screen closes its view.
using PlayViewExitFn = void (*)(void* user);

class PlayView : public cocos2d::CCLayer, public CYXmlDelegatorA, public NotePoolOwner {
 public:
  // Autoreleased; null on failure.
  static PlayView* Create();
  ~PlayView() override;

  // Reads the skin named by the user data ("skins/<name>/main.xml") and plays the intro. 1 when
  // the skin was read.
  int LoadSkin();
  // The same for a skin text and the folder its file names are relative to ("skins/x/").
  int LoadSkinText(char* text, int length, const char* skinFolder);
  // Replaces the song, the player and the ring (any may be null). The ring is reference counted;
  // the song and the player stay the caller's and must outlive the attachment.
  void AttachPlayer(YMidiSong* song, GamePlayer* player, CMgMidiNotePool* ring);
  // One frame of the feed; the play screen calls it before the scene is drawn.
  void PumpMidiEvents();
  // Before the play screen starts another song: notes cleared, bursts stopped, both dialogs hidden
  // above the screen, unpaused, every timed callback and the intro stopped, counters at 0.
  void ResetForNextSong();

  void PlayIntro();
  void BeginPlay();
  void ShowSummary();
  void ResetScores();
  void SetPaused(bool paused);
  void SetPauseControls(bool paused);
  // The menu callback of every skin button, by the sender's tag.
  void OnButton(cocos2d::CCObject* sender);
  // The scene stopped animating (covered, or the window deactivated).
  void PauseOnStop();
  // The scene animates again.
  void OnAnimationStarted();
  void UpdateScreenSize();
  void SetExitHook(PlayViewExitFn hook, void* user) { m_exitHook = hook, m_exitUser = user; }

  // NotePoolOwner
  cocos2d::CCNode* GetNoteLayer() override { return this; }
  void ShowJudgement(NoteJudgement judgement, int lane, bool late) override;
  void FireEmitter(float x, float y, int kind, const cocos2d::ccColor3B& colour) override;
  void NoteOn(int channel, int key, int velocity) override;
  void NoteOff(int channel, int key, int velocity) override;
  void SetLaneState(int lane, int pressed) override;

  // CYXmlDelegatorA: the skin reader.
  int OnStartElement(const char* name, const YXmlAttrA* attrs) override;
  int OnEndElement(const char*) override { return 1; }
  int OnText(const char*, const char*, int) override { return 1; }

  void onEnter() override;
  void onExit() override;

  // State for the play screen and tests.
  int Combo() const { return m_combo; }
  int Good() const { return m_good; }
  int Perfect() const { return m_perfect; }
  int Bad() const { return m_bad; }
  int Miss() const { return m_miss; }
  int PlacedNotes() const { return m_placed; }
  bool IsPaused() const { return m_paused; }
  NotePool* Pool() const { return m_pool; }
  EmitterManager& Emitters() { return m_emitters; }
  const std::string& SkinFolder() const { return m_skinFolder; }
  cocos2d::CCNode* PauseDialog() const { return m_pauseDialog; }
  cocos2d::CCNode* SummaryDialog() const { return m_summaryDialog; }
  cocos2d::CCMenuItem* PauseButton() const { return m_pauseButton; }
  cocos2d::CCSprite* Highlight(int lane) const { return m_highlights[lane]; }
  cocos2d::CCSprite* JudgementSprite(NoteJudgement j) const {
    return m_judgements[static_cast<int>(j)];
  }
  cocos2d::CCLabelAtlas* DigitLabel(PlayDigit d) const { return m_digits[d]; }
  cocos2d::CCProgressTimer* ProgressBar() const { return m_progress; }
  // The score in hundredths of a percent: (good x 8000 + perfect x 10000) / placed notes.
  int ScoreHundredths() const;

 private:
  PlayView() = default;
  bool init() override;
  int SetUpSkin();
  void AfterSkin();
  std::string SkinPath(const char* file) const;
  int ScreenW() const { return static_cast<int>(m_screen.width); }
  int ScreenH() const { return static_cast<int>(m_screen.height); }

  // The skin reader, by section.
  void ReadPicture(const YXmlAttrA* attrs);
  void ReadNoteElement(const char* name, const YXmlAttrA* attrs);
  void ReadButtonElement(const char* name, const YXmlAttrA* attrs);
  void ReadStatusElement(const char* name, const YXmlAttrA* attrs);
  void ReadSummaryDialog(const YXmlAttrA* attrs);
  void ReadKeys(const YXmlAttrA* attrs);
  cocos2d::CCLayerColor* MakeDialog(int width, const std::string& background,
                                    const std::string& button, int leftTag, unsigned leftText);
  void UpdateFallDistance();

  // Timed steps of the life cycle.
  void AfterIntro(cocos2d::CCNode* sender);
  void StartPlayback(cocos2d::ccTime dt);
  void OpenSummary(cocos2d::ccTime dt);
  void UpdateProgressMarker(cocos2d::ccTime dt);
  void ShowSummaryStep(cocos2d::CCNode* sender);
  void PauseControlsStep(cocos2d::CCNode* sender);
  void PumpEvent(const MidiNoteEvent& slot);
  void StopGame();

  NotePool* m_pool = nullptr;
  EmitterManager m_emitters;
  YMidiSong* m_song = nullptr;
  GamePlayer* m_player = nullptr;
  CMgMidiNotePool* m_ring = nullptr;  // one reference

  int m_section = kSkinNone;
  std::string m_skinFolder;
  cocos2d::CCSize m_screen;
  bool m_skinRead = false;

  cocos2d::CCSprite* m_judgements[4] = {};
  bool m_judgementFollowsLane[4] = {};
  cocos2d::CCLabelBMFont* m_comboLabel = nullptr;
  cocos2d::CCLabelBMFont* m_scoreLabel = nullptr;
  cocos2d::CCLabelAtlas* m_digits[kDigitCount] = {};
  cocos2d::CCProgressTimer* m_progress = nullptr;
  cocos2d::CCSprite* m_highlights[kLaneCount] = {};
  cocos2d::CCLayerColor* m_pauseDialog = nullptr;
  cocos2d::CCLayerColor* m_summaryDialog = nullptr;
  cocos2d::CCMenuItem* m_pauseButton = nullptr;
  cocos2d::CCNode* m_keyMenu = nullptr;
  int m_keyRowY = 0;
  int m_activeLaneWidth = 0;  // the falling lane width once FallingStart was read

  int32_t m_combo = 0;
  int32_t m_good = 0;
  int32_t m_perfect = 0;
  int32_t m_bad = 0;
  int32_t m_miss = 0;
  int32_t m_placed = 0;
  bool m_paused = false;
  bool m_songStarted = false;  // from StartPlayback until the game stops or restarts

  PlayViewExitFn m_exitHook = nullptr;
  void* m_exitUser = nullptr;
};
