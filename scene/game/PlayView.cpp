/*
 * Runs the play screen for a song: it reads a skin once, plays the key intro, starts the player a
 * second later and turns MIDI events from the ring into falling notes in the pool. Lane presses go
 * through SetLaneState to the pool, which reports back here through ShowJudgement, FireEmitter,
 * NoteOn and NoteOff. The counters kept by ShowJudgement and PumpEvent feed the score shown in the
 * summary dialog. A skin must be loaded before play, because loading creates the pool and ends by
 * starting the intro.
 */
#include "scene/game/PlayView.h"

#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>

#include "base/text/TextConvert.h"
#include "base/xml/CYXmlParserA.h"
#include "platform/scene2d/CCActionEase.h"
#include "platform/scene2d/CCActionInstant.h"
#include "platform/scene2d/CCActionInterval.h"
#include "platform/scene2d/CCMenu.h"
#include "platform/scene2d/CCTextureCache.h"
#include "scene/game/GameHelpers.h"
#include "scene/game/SongPart.h"
#include "songs/CurrentSong.h"
#include "songs/UserData.h"

using namespace cocos2d;

namespace {

// Period of the elastic easings. MoveWithEaseOut passes the same number as its rate, so a change
// here alters both kinds of move.
constexpr float kElasticPeriod = 0.36f;

// Converts in two passes: the first, without a buffer, asks for the size, the second fills the
// string. The size counts the terminator, so "abc" needs 4 and is cut back to 3. Null text or a
// failed conversion gives an empty string.
std::string WideToUtf8String(const YWCHAR* text) {
  if (text == nullptr) return std::string();
  int need = WideToUtf8(text, -1, nullptr, 0);
  if (need <= 0) return std::string();
  std::string out(static_cast<size_t>(need), '\0');
  if (WideToUtf8(text, -1, out.data(), need) <= 0) return std::string();
  out.resize(need - 1);
  return out;
}

CCFiniteTimeAction* MoveWithElastic(float seconds, const CCPoint& to) {
  return CCEaseElasticOut::actionWithAction(CCMoveTo::actionWithDuration(seconds, to), kElasticPeriod);
}

CCFiniteTimeAction* MoveWithEaseOut(float seconds, const CCPoint& to) {
  return CCEaseOut::actionWithAction(CCMoveTo::actionWithDuration(seconds, to), kElasticPeriod);
}

// Tries a TTF label, then a bitmap font label. A null parent, an absent child or another kind of
// node is ignored, so callers need not check what the skin supplied.
void SetLabel(CCNode* parent, int tag, const char* text) {
  if (parent == nullptr) return;
  if (auto* ttf = dynamic_cast<CCLabelTTF*>(parent->getChildByTag(tag))) ttf->setString(text);
  else if (auto* bm = dynamic_cast<CCLabelBMFont*>(parent->getChildByTag(tag))) bm->setString(text);
}

}  // namespace

PlayView* PlayView::Create() {
  PlayView* view = new PlayView();
  return ccAutoreleased(view, view != nullptr && view->init());
}

// The view holds a reference on the ring and owns the pool. The song and player are borrowed and
// stay untouched.
PlayView::~PlayView() {
  if (m_ring != nullptr) m_ring->Release();
  delete m_pool;
}

bool PlayView::init() {
  if (!CCLayer::init()) return false;
  m_screen = GetScreenSize();
  return true;
}

void PlayView::UpdateScreenSize() { m_screen = GetScreenSize(); }

// Returns 0 both when a skin has already been read and when the pool cannot be allocated; callers
// tell the two apart by m_skinRead. After a failed parse that flag is still false, so loading can
// be tried again with the same pool.
int PlayView::SetUpSkin() {
  if (m_skinRead) return 0;
  if (m_pool == nullptr) {
    m_pool = new (std::nothrow) NotePool(this);
    if (m_pool == nullptr) return 0;
  }
  UpdateScreenSize();
  m_section = kSkinNone;
  return 1;
}

// Needs the pool from SetUpSkin. The explode and chord images are loaded here, ahead of the first
// note that uses them.
void PlayView::AfterSkin() {
  m_skinRead = true;
  m_pool->PreloadExplode();
  if (m_pool->Skin().compoundImage[0] != 0)
    CCTextureCache::sharedTextureCache()->addImage(m_pool->Skin().compoundImage);
  setIsKeypadEnabled(true);
  PlayIntro();
}

int PlayView::LoadSkin() {
  if (!SetUpSkin()) return m_skinRead ? 1 : 0;
  std::string name = WideToUtf8String(GetSkinName());
  // The name comes from the user data file: it names one folder under skins/, nothing else.
  if (name.empty() || name == "." || name == ".." || name.find_first_of("/\\") != std::string::npos)
    return 0;
  // The parser is given this view, so the folder is in place before parsing begins.
  m_skinFolder = "skins/" + name + "/";
  YWCHAR folder[YMAX_PATH];
  if (GetSkinPath(folder, YMAX_PATH) <= 0) return 0;
  std::u16string path = std::u16string(folder) + u"/main.xml";
  CYXmlParserA parser(this);
  if (!parser.ParseFile(path.c_str())) return 0;
  AfterSkin();
  return 1;
}

// Takes the same steps as LoadSkin for text already in memory. A null folder becomes an empty
// string, and a second call after a successful load returns 1 without parsing.
int PlayView::LoadSkinText(char* text, int length, const char* skinFolder) {
  if (!SetUpSkin()) return m_skinRead ? 1 : 0;
  m_skinFolder = skinFolder != nullptr ? skinFolder : "";
  CYXmlParserA parser(this);
  if (!parser.Parse(text, length)) return 0;
  AfterSkin();
  return 1;
}

// The new ring gains its reference before the old one loses its own, so attaching the same ring
// again cannot free it in between. The song and player are stored as plain pointers and must stay
// alive while attached.
void PlayView::AttachPlayer(YMidiSong* song, GamePlayer* player, CMgMidiNotePool* ring) {
  if (ring != nullptr) ring->AddRef();
  if (m_ring != nullptr) m_ring->Release();
  m_ring = ring;
  m_song = song;
  m_player = player;
}

// --- the life cycle ---

void PlayView::PlayIntro() {
  // The keys stay hidden until AfterIntro, and the pause button until StartPlayback.
  if (m_keyMenu != nullptr) m_keyMenu->setIsVisible(false);
  if (m_pauseButton != nullptr) m_pauseButton->setIsVisible(false);
  CCNode* last = nullptr;
  for (int i = 0; i < kLaneCount; ++i) {
    auto* sprite = dynamic_cast<CCSprite*>(getChildByTag(kTagFirstIntroKey + i));
    // An intro sprite carries its real key node as user data and rises to that key's x; without
    // one the lane is skipped.
    auto* key = sprite != nullptr ? static_cast<CCNode*>(sprite->getUserData()) : nullptr;
    if (key == nullptr) continue;
    float x = key->getPosition().x;
    sprite->stopAllActions();
    // Puts the sprite just below the screen: a height of 80 gives a centre at y -40.
    sprite->setPosition(CCPoint(x, -sprite->getContentSize().height / 2));
    sprite->setIsVisible(true);
    CCFiniteTimeAction* slide = CCEaseSineOut::actionWithAction(
        CCMoveTo::actionWithDuration(0.3f, CCPoint(x, m_keyRowY)));
    // Staggers the lanes: lane 4 waits 0.32 s and arrives at 0.62 s, after the others.
    CCFiniteTimeAction* wait = CCDelayTime::actionWithDuration(0.08f * i);
    CCFiniteTimeAction* done =
        i == kLaneCount - 1 ? CCCallFuncN::actionWithTarget(this, callfuncN_selector(PlayView::AfterIntro))
                            : nullptr;
    sprite->runAction(CCSequence::actions(wait, slide, done));
    last = sprite;
  }
  // A skin without keys starts at once.
  if (last == nullptr) AfterIntro(nullptr);
}

void PlayView::AfterIntro(CCNode*) {
  if (m_keyMenu != nullptr) m_keyMenu->setIsVisible(true);
  for (int i = 0; i < kLaneCount; ++i)
    if (CCNode* sprite = getChildByTag(kTagFirstIntroKey + i)) sprite->setIsVisible(false);
  // ResetScores blanks the title label, so the title has to be set after it.
  ResetScores();
  SongInfo* song = GetCurrentSong();
  SetLabel(this, kTagTitleLabel, song != nullptr ? WideToUtf8String(song->title).c_str() : "");
  BeginPlay();
}

// Serves both the intro and a retry. While m_songStarted is false PumpMidiEvents does nothing,
// which covers the second before StartPlayback runs.
void PlayView::BeginPlay() {
  m_songStarted = false;
  schedule(schedule_selector(PlayView::UpdateProgressMarker));
  schedule(schedule_selector(PlayView::StartPlayback), 1.0f);
}

void PlayView::UpdateProgressMarker(ccTime) {
  CCNode* marker = getChildByTag(kTagProgressMarker);
  if (marker == nullptr || m_progress == nullptr) return;
  float width = m_progress->getContentSize().width;
  CCPoint bar = m_progress->getPosition();
  // The bar's position is its centre. With width 200, centre x 160 and 25 percent, the marker
  // stands at 50 + 160 - 100 = 110.
  marker->setPosition(
      CCPoint(m_progress->getPercentage() * width / 100 + bar.x - width / 2, bar.y));
}

void PlayView::StartPlayback(ccTime) {
  // A scheduled selector repeats, so it removes itself to run just once per BeginPlay.
  unschedule(schedule_selector(PlayView::StartPlayback));
  if (SongInfo* song = GetCurrentSong(); song != nullptr && m_song != nullptr)
    ChooseSongPart(song, m_song);
  m_songStarted = true;
  if (m_player != nullptr) m_player->Play();
  if (m_pauseButton != nullptr) m_pauseButton->setIsVisible(true);
  if (m_progress != nullptr && m_player != nullptr) {
    // Whole seconds, rounded down: 185400 ms plus a lead-in of 2000 ms gives 187. The bar then
    // runs as an action on its own clock, not from the audio position, which is why SetPaused must
    // hold it as well.
    unsigned seconds = (m_player->GetDurationMs() + m_player->GetLeadInMs()) / 1000u;
    m_progress->stopAllActions();
    m_progress->setPercentage(0);
    m_progress->runAction(CCProgressTo::actionWithDuration(static_cast<float>(seconds), 100));
  }
}

void PlayView::PumpMidiEvents() {
  if (m_player == nullptr || m_ring == nullptr || !m_songStarted) return;
  // The end notice may have stopped the player already: the latch still brings the summary.
  bool ended = m_player->HasEnded();
  if (!ended && !m_player->IsPlaying()) return;
  if (ended || m_player->GetAudioPositionMs() >= m_player->GetDurationMs()) {
    // The visible dialog also marks the end as handled. Without this test, each later call would
    // schedule OpenSummary again and the song's end would be processed repeatedly.
    if (m_summaryDialog == nullptr || m_summaryDialog->getIsVisible()) return;
    m_summaryDialog->setIsVisible(true);
    schedule(schedule_selector(PlayView::OpenSummary), 3.0f);
    return;
  }
  MidiNoteEvent slot;
  while (m_ring->Pop(&slot)) PumpEvent(slot);
}

void PlayView::PumpEvent(const MidiNoteEvent& slot) {
  const YMidiEvent* e = slot.event;
  SongInfo* song = GetCurrentSong();
  FallingNote* note = nullptr;
  bool channelEvent = e->status >= 0x80;
  // A status below 0x80 is a meta event type here; in MIDI, 1 is text and 5 is a lyric. They are
  // dropped unless the current song has ly set.
  if (!channelEvent && (e->status == 1 || e->status == 5) && e->data != nullptr) {
    if (song == nullptr || !song->ly) return;
    // A lone carriage return is no text.
    if (e->data[0] == 1 && e->data[1] == 13) return;
    note = new FallingNote();
    if (note == nullptr) return;
    note->key = kLyricKey;
    note->text = e->data;
    note->feedTime = slot.feedTime;
    note->tick = e->tick;
    note->status = e->status;
  } else if ((e->status & 0xF0) == 0x90 && e->data2 > 0 && channelEvent) {
    // Velocity must be above zero to get here, because MIDI uses a note-on with velocity 0 as a
    // note-off.
    note = new FallingNote();
    if (note == nullptr) return;
    const YMidiEventList* list = slot.eventList;
    note->channel = static_cast<uint8_t>(e->status & 0x0F);
    note->key = e->data1;
    note->velocity = e->data2;
    note->lane = static_cast<uint8_t>(LaneForKey(e->data1));
    note->feedTime = slot.feedTime;
    // Marks notes in the first fifth of a beat. With a beat of 480 ticks the limit is 96: tick
    // 1000 lies 40 into its beat and counts, tick 1100 lies 140 in and does not. The first test
    // also prevents a division by zero.
    note->beatFlag = slot.beatLength > 0 && (e->tick % slot.beatLength) < slot.beatLength / 5;
    note->program = list != nullptr ? static_cast<uint8_t>(list->program) : 0;
    note->tick = e->tick;
    note->status = e->status;
    // The song remembers the program and channel of the latest note-on, even if the pool then
    // refuses the note.
    if (song != nullptr && list != nullptr) {
      song->prg = list->program;
      song->track = list->channel;
    }
  } else {
    return;
  }
  // On 1 the pool owns the record; otherwise it is deleted below. Merged chord keys and lyrics
  // return 0, so m_placed, the divisor of the score, counts a chord once.
  if (m_pool != nullptr && m_pool->AddNote(note)) {
    ++m_placed;
    // A note added during a pause would start falling by itself, so the pause is applied again to
    // include it.
    if (m_paused) m_pool->SetPaused(true);
  } else {
    delete note;
  }
}

void PlayView::OpenSummary(ccTime) {
  unschedule(schedule_selector(PlayView::OpenSummary));
  if (m_summaryDialog == nullptr) return;
  // The texts are filled in before the dialog slides down, and the play controls are switched off
  // once it has arrived.
  m_summaryDialog->runAction(CCSequence::actions(
      CCCallFuncN::actionWithTarget(this, callfuncN_selector(PlayView::ShowSummaryStep)),
      MoveWithElastic(0.5f, CCPoint(0, 0)),
      CCCallFuncN::actionWithTarget(this, callfuncN_selector(PlayView::PauseControlsStep)), nullptr));
}

void PlayView::ShowSummaryStep(CCNode*) { ShowSummary(); }
void PlayView::PauseControlsStep(CCNode*) { SetPauseControls(true); }

// Score in hundredths of a point: a perfect is worth 100 points, a good 80, anything else nothing,
// averaged over the placed notes. With 50 placed, 30 perfect and 10 good it is (80000 + 300000) /
// 50 = 7600, or 76.00. No placed notes gives 0, and the sums are 64-bit to avoid overflow.
int PlayView::ScoreHundredths() const {
  if (m_placed <= 0) return 0;
  return static_cast<int>((static_cast<int64_t>(m_good) * 8000 + static_cast<int64_t>(m_perfect) * 10000) /
                          m_placed);
}

void PlayView::ShowSummary() {
  int hundredths = ScoreHundredths();
  char text[256];
  std::snprintf(text, sizeof text, "%.2f", hundredths / 100.0);
  // Going through the text makes the stored best score match the two decimals shown.
  float score = static_cast<float>(std::atof(text));
  if (SongInfo* song = GetCurrentSong()) song->UpdateBestScore(score);
  std::string yourScore = GetStringByIdA(3033);
  // Whole scores drop their decimals: 7600 prints as 76, 7633 as 76.33.
  if (hundredths % 100 != 0)
    std::snprintf(text, sizeof text, "%s: %.2f !\n", yourScore.c_str(), hundredths / 100.0);
  else
    std::snprintf(text, sizeof text, "%s: %d !\n", yourScore.c_str(), hundredths / 100);
  SetLabel(m_summaryDialog, kTagScoreLabel, text);
  SetLabel(m_summaryDialog, kTagRatingLabel, MakeRatingString(hundredths / 100).c_str());
  // Bad and missed notes share one figure in the summary, though they are counted apart during
  // play.
  std::string counts = GetStringByIdA(3031) + ": " + std::to_string(m_perfect) + "  " +
                       GetStringByIdA(3030) + ": " + std::to_string(m_good) + "  " +
                       GetStringByIdA(3032) + ": " + std::to_string(m_bad + m_miss);
  SetLabel(m_summaryDialog, kTagCountsLabel, counts.c_str());
}

void PlayView::ResetScores() {
  m_combo = m_good = m_perfect = m_bad = m_miss = m_placed = 0;
  for (CCLabelAtlas* label : m_digits)
    if (label != nullptr) label->setString("0");
  if (m_progress != nullptr) {
    m_progress->stopAllActions();
    m_progress->setPercentage(0);
  }
  if (CCNode* marker = getChildByTag(kTagProgressMarker)) marker->setPosition(CCPoint(-10, 0));
  SetLabel(this, kTagTitleLabel, "");
  SetPauseControls(false);
  // Clears the flag alone. SetPaused is what stops or resumes the player, the bar and the notes.
  m_paused = false;
}

// Holds or resumes the player, progress bar and notes together, so they stay in step. The flag is
// also read by PumpEvent for new notes and by onEnter to restore the pause.
void PlayView::SetPaused(bool paused) {
  if (m_player != nullptr) paused ? m_player->Pause() : m_player->Play();
  if (m_progress != nullptr)
    paused ? m_progress->pauseSchedulerAndActions() : m_progress->resumeSchedulerAndActions();
  if (m_pool != nullptr) m_pool->SetPaused(paused);
  m_paused = paused;
}

// Switches just the controls and is separate from SetPaused: the summary uses it without pausing
// anything. The keys remain visible but stop taking touches.
void PlayView::SetPauseControls(bool paused) {
  if (m_pauseButton != nullptr) m_pauseButton->setIsVisible(!paused);
  if (auto* keys = dynamic_cast<CCLayer*>(m_keyMenu)) keys->setIsTouchEnabled(!paused);
}

void PlayView::StopGame() {
  m_songStarted = false;
  // Also cancels a pending StartPlayback or OpenSummary, which would otherwise fire after the
  // stop. BeginPlay schedules what the next run needs.
  unscheduleAllSelectors();
  if (m_player != nullptr) {
    m_player->Pause();
    m_player->Stop();
    m_player->AllSoundOff();
  }
  if (m_pool != nullptr) m_pool->ClearNotes();
  m_emitters.Stop();
}

void PlayView::ResetForNextSong() {
  StopGame();
  // The intro runs as actions, which StopGame does not cancel on these sprites. Left running, it
  // would reach AfterIntro and begin play.
  for (int i = 0; i < kLaneCount; ++i)
    if (CCNode* sprite = getChildByTag(kTagFirstIntroKey + i)) sprite->stopAllActions();
  for (CCNode* dialog : {static_cast<CCNode*>(m_pauseDialog), static_cast<CCNode*>(m_summaryDialog)}) {
    if (dialog == nullptr) continue;
    dialog->stopAllActions();
    dialog->setPosition(CCPoint(0, ScreenH()));
    dialog->setIsVisible(false);
  }
  if (m_pauseDialog != nullptr) m_pauseDialog->setIsVisible(true);  // shown, out of sight
  // The notes and the bar are resumed one by one, because SetPaused(false) would also start the
  // player.
  if (m_pool != nullptr) m_pool->SetPaused(false);
  if (m_progress != nullptr) m_progress->resumeSchedulerAndActions();
  ResetScores();
}

// --- buttons and activation ---

void PlayView::OnButton(CCObject* sender) {
  auto* node = dynamic_cast<CCNode*>(sender);
  if (node == nullptr) return;
  const CCPoint above(0, ScreenH());
  switch (node->getTag()) {
    case kTagPauseButton:
      SetPaused(true);
      SetPauseControls(true);
      if (m_summaryDialog != nullptr) m_summaryDialog->setIsVisible(false);
      if (m_pauseDialog != nullptr) {
        m_pauseDialog->stopAllActions();
        m_pauseDialog->setPosition(above);
        m_pauseDialog->setIsVisible(true);
        m_pauseDialog->runAction(MoveWithElastic(0.5f, CCPoint(0, 0)));
      }
      break;
    case kTagExitButton: {
      ResetScores();
      for (CCNode* dialog : {static_cast<CCNode*>(m_pauseDialog), static_cast<CCNode*>(m_summaryDialog)})
        if (dialog != nullptr) {
          dialog->stopAllActions();
          dialog->setPosition(above);
          dialog->setIsVisible(false);
        }
      StopGame();
      if (m_exitHook != nullptr) m_exitHook(m_exitUser);
      // ShowSummary is what updates the best score, so leaving in mid-song writes the best that
      // the song already had.
      if (SongInfo* song = GetCurrentSong()) {
        WriteSongScore(song->fileName, song->GetBestScore());
        SaveUserData();
      }
      break;
    }
    case kTagContinueButton:
      if (m_pauseDialog != nullptr) {
        m_pauseDialog->stopAllActions();
        m_pauseDialog->runAction(MoveWithEaseOut(0.1f, above));
      }
      SetPaused(false);
      SetPauseControls(false);
      break;
    case kTagRetryButton:
      if (m_summaryDialog != nullptr) {
        m_summaryDialog->stopAllActions();
        m_summaryDialog->runAction(MoveWithEaseOut(0.1f, above));
      }
      ResetScores();
      if (m_player != nullptr && m_song != nullptr) m_player->SetSong(m_song);
      BeginPlay();
      // Hiding the dialog lets PumpMidiEvents show the summary again when the retried song ends.
      if (m_summaryDialog != nullptr) m_summaryDialog->setIsVisible(false);
      SetPauseControls(false);
      break;
    default:
      break;
  }
}

void PlayView::PauseOnStop() {
  // With the summary showing, the song is over and there is nothing left to pause.
  if (m_summaryDialog != nullptr && m_summaryDialog->getIsVisible()) return;
  SetPaused(true);
  SetPauseControls(true);
  if (m_pauseDialog != nullptr) {
    m_pauseDialog->stopAllActions();
    // Placed at once, without the slide used by the pause button.
    m_pauseDialog->setPosition(CCPoint(0, 0));
  }
}

void PlayView::OnAnimationStarted() {
  if (m_pauseDialog != nullptr) m_pauseDialog->setIsVisible(true);
}

void PlayView::onEnter() {
  CCLayer::onEnter();
  // CCLayer::onEnter resumes the node's actions and timers and those of its children, so a pause
  // must be applied again after it.
  if (m_paused) {
    SetPaused(true);
    SetPauseControls(true);
  }
}

void PlayView::onExit() { CCLayer::onExit(); }

// --- the note pool's owner ---

void PlayView::ShowJudgement(NoteJudgement judgement, int lane, bool late) {
  // The enum value indexes both the judgement sprites and their follow-lane flags, so these arrays
  // must keep the order of NoteJudgement.
  const int j = static_cast<int>(judgement);
  CCSprite* sprite = m_judgements[j];
  bool breaks = judgement == NoteJudgement::kBad || judgement == NoteJudgement::kMiss;
  if (breaks) {
    m_combo = 0;
  } else {
    ++m_combo;
    if (m_comboLabel != nullptr) {
      char text[16];
      std::snprintf(text, sizeof text, "+%d", m_combo);
      m_comboLabel->setString(text);
      m_comboLabel->setIsVisible(true);
      // A quick second hit arrives while the last animation still runs; it is stopped before
      // opacity and scale are reset, or it would go on changing them.
      m_comboLabel->stopAllActions();
      m_comboLabel->setOpacity(255);
      m_comboLabel->setScale(0.2f);
      CCFiniteTimeAction* grow = CCSpawn::actions(
          CCEaseElasticOut::actionWithAction(CCScaleTo::actionWithDuration(1.0f, 0.5f), kElasticPeriod),
          CCFadeOut::actionWithDuration(1.0f), nullptr);
      m_comboLabel->runAction(CCSequence::actions(grow, CCScaleTo::actionWithDuration(0, 0.0f), nullptr));
    }
  }
  int32_t* counter = nullptr;
  CCLabelAtlas* label = nullptr;
  switch (judgement) {
    case NoteJudgement::kMiss: counter = &m_miss, label = m_digits[kDigitMiss]; break;
    case NoteJudgement::kGood: counter = &m_good, label = m_digits[kDigitGood]; break;
    case NoteJudgement::kPerfect: counter = &m_perfect, label = m_digits[kDigitPerfect]; break;
    case NoteJudgement::kBad: counter = &m_bad, label = m_digits[kDigitBad]; break;
  }
  // The switch sets the counter for each of the four judgements; a new enum value needs its own
  // case, or this would dereference null.
  ++*counter;
  if (label != nullptr) {
    label->setString(std::to_string(*counter).c_str());
    label->stopAllActions();
    label->runAction(CCSequence::actions(
        CCEaseElasticOut::actionWithAction(CCScaleTo::actionWithDuration(0.2f, 1.0f), kElasticPeriod),
        CCEaseElasticOut::actionWithAction(CCScaleTo::actionWithDuration(0.2f, 1.0f), kElasticPeriod),
        nullptr));
  }
  // Combo and counters are already updated, so a skin without this sprite still scores correctly.
  if (sprite == nullptr) return;
  if (m_judgementFollowsLane[j] && lane >= 0 && lane < kLaneCount && m_highlights[lane] != nullptr)
    sprite->setPosition(CCPoint(m_highlights[lane]->getPosition().x, sprite->getPosition().y));
  CCSprite* perfect = m_judgements[static_cast<int>(NoteJudgement::kPerfect)];
  // Good hits are placed relative to the perfect sprite, so repeated hits do not drift. With that
  // at y 300, a late hit shows at 288 and an early one at 312.
  if (judgement == NoteJudgement::kGood && perfect != nullptr)
    sprite->setPosition(CCPoint(sprite->getPosition().x, perfect->getPosition().y + (late ? -12 : 12)));
  sprite->setBlendFunc(kCCBlendAdditive);
  sprite->stopAllActions();
  // Pops to full size, then squashes the height to 0, which hides the sprite and gives the next
  // pop a flat start.
  sprite->runAction(CCSequence::actions(
      CCEaseElasticOut::actionWithAction(CCScaleTo::actionWithDuration(0.4f, 1, 1), 0.2f),
      CCScaleTo::actionWithDuration(0.1f, 1, 0), nullptr));
}

void PlayView::FireEmitter(float x, float y, int kind, const ccColor3B& colour) {
  m_emitters.Fire(x, y, kind, colour);
}

void PlayView::NoteOn(int channel, int key, int velocity) {
  if (m_player != nullptr) m_player->NoteOn(channel, key, velocity);
}

void PlayView::NoteOff(int channel, int key, int velocity) {
  if (m_player != nullptr) m_player->NoteOff(channel, key, velocity);
}

void PlayView::SetLaneState(int lane, int pressed) {
  // The lane indexes the highlights here and is passed on to the pool, so values outside 0 to 4
  // stop at this point.
  if (lane < 0 || lane >= kLaneCount) return;
  if (m_highlights[lane] != nullptr) m_highlights[lane]->setIsVisible(pressed != 0);
  if (m_pool != nullptr) m_pool->OnLane(lane, pressed);
}
