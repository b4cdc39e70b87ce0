/*
 * Turns note records into sprites that fall to the judge line, judges lane presses against them
 * and sounds the lanes. AddNote merges a record into the newest note, or takes a sprite from a
 * fixed ring, stores the record in its user data and starts the fall. OnLane looks for the note to
 * judge, and HitEffect replaces its fall with a hit animation. Fall and hit animation both end in
 * RemoveNote, which deletes the record and frees the sprite. m_falling lists the sprites in use,
 * oldest first, including hit ones whose animation still runs.
 */
#include "scene/game/NotePool.h"

#include <cstdlib>

#include "platform/scene2d/CCActionEase.h"
#include "platform/scene2d/CCActionInstant.h"
#include "platform/scene2d/CCActionInterval.h"
#include "platform/scene2d/CCDirector.h"
#include "platform/scene2d/CCLabelTTF.h"
#include "platform/scene2d/CCTextureCache.h"
#include "scene/game/LyricText.h"
#include "scene/game/MyAnimate.h"
#include "scene/game/NoteFallTime.h"
#include "songs/CurrentSong.h"

using namespace cocos2d;

namespace {

// User data of a pooled sprite that is free.
void* const kFreeSprite = reinterpret_cast<void*>(1);

constexpr int kNoteZOrder = 2;
constexpr int kHitZOrder = 20;
constexpr int kLabelZOrder = 1000;
// How far above the judge line a note still stops the walk of a press.
constexpr int kJudgeLookAhead = 50;
// Both distances count above and below the judge line alike.
constexpr int kPerfectDistance = 12;
constexpr int kGoodDistance = 24;
constexpr uint32_t kMergeWindowMs = 100;
constexpr float kNoBeatScale = 0.7f;
constexpr float kHitSeconds = 1.5f;
// Degrees by lane, mirrored about the middle one; applied only when the skin's sliding scale is
// not 1.
constexpr float kLaneSkew[kLaneCount] = {30, 15, 0, -15, -30};
constexpr int kExplodeCell = 256;
constexpr int kExplodeFrames = 11;
// Cell corners in playing order, not row by row: the top row, down the left column, then the rest
// of the second row and one cell of the third.
constexpr int kExplodeCells[kExplodeFrames][2] = {
    {0, 0},   {256, 0},   {512, 0},   {768, 0},   {0, 256},   {0, 512},
    {0, 768}, {256, 256}, {512, 256}, {768, 256}, {256, 512},
};

// Only for a sprite in use: a free one holds the kFreeSprite mark, which must not be followed.
FallingNote* RecordOf(CCNode* note) { return static_cast<FallingNote*>(note->getUserData()); }

CCLabelTTF* LabelOf(CCNode* note) {
  return static_cast<CCLabelTTF*>(note->getChildByTag(kLyricLabelTag));
}

float NonNegative(float seconds) { return seconds > 0 ? seconds : 0; }

}  // namespace

// Receives the notes' end callbacks for the pool (a plain class cannot be an action's target).
class NoteRemover : public CCObject {
 public:
  explicit NoteRemover(NotePool* pool) : m_pool(pool) {}
  // A running action may keep this object alive after the pool is gone; with a null pool its
  // callback does nothing.
  void Detach() { m_pool = nullptr; }
  void OnNoteEnd(CCNode* node) {
    if (m_pool != nullptr) m_pool->RemoveNote(static_cast<CCSprite*>(node));
  }

 private:
  NotePool* m_pool;
};

NotePool::NotePool(NotePoolOwner* owner) : m_owner(owner) {
  m_falling = new CCMutableArray<CCSprite*>();
  m_remover = new NoteRemover(this);
  for (int lane = 0; lane < kLaneCount; ++lane) {
    m_lanes[lane].keys = static_cast<uint32_t>(70 + lane);
    m_lanes[lane].channel = lane;
  }
}

NotePool::~NotePool() {
  if (m_falling != nullptr) {
    // The sprites hold their records as bare pointers, so the records are deleted while the array
    // still lists them.
    for (CCSprite* note : *m_falling) delete RecordOf(note);
    m_falling->release();
    m_falling = nullptr;
  }
  ReleaseSprites();
  if (m_remover != nullptr) {
    m_remover->Detach();
    m_remover->release();
  }
}

// Lanes count from 0 and the block of five is centred: with a width of 1024 and lanes of 100, lane
// 0 is at 262 + 50 = 312 and lane 2 at 512, the middle.
int NotePool::LaneCentreX(int lane, int laneWidth) {
  CCSize size = CCDirector::sharedDirector()->getWinSize();
  int width = static_cast<int>(size.width > size.height ? size.width : size.height);
  return (width - kLaneCount * laneWidth) / 2 + lane * laneWidth + laneWidth / 2;
}

void NotePool::ReleaseSprites() {
  for (CCSprite*& sprite : m_sprites) {
    if (sprite == nullptr) continue;
    sprite->stopAllActions();
    sprite->removeFromParentAndCleanup(true);
    sprite->release();
    sprite = nullptr;
  }
  m_nextSprite = 0;
}

int NotePool::CreateNotePool(const char* noteImage) {
  // Must come before ReleaseSprites, which drops the sprites without deleting the records they
  // point to.
  ClearNotes();
  ReleaseSprites();
  if (m_falling == nullptr || m_remover == nullptr || noteImage == nullptr) return 0;
  SetSkinFileName(m_skin.noteImage, noteImage);
  CCNode* layer = m_owner->GetNoteLayer();
  for (CCSprite*& sprite : m_sprites) {
    sprite = CCSprite::spriteWithFile(m_skin.noteImage);
    CCLabelTTF* label = CCLabelTTF::labelWithString(" ", "Arial", 18);
    if (sprite == nullptr || label == nullptr) {
      // This sprite has not been retained yet, so it is cleared to keep ReleaseSprites from
      // releasing it.
      sprite = nullptr;
      ReleaseSprites();
      return 0;
    }
    // The pool's own reference, given back in ReleaseSprites; it keeps the sprite alive even
    // without a layer.
    sprite->retain();
    sprite->setIsVisible(false);
    sprite->setUserData(kFreeSprite);
    label->setColor(ccc3(166, 166, 166));
    label->setIsVisible(false);
    sprite->addChild(label, kLabelZOrder, kLyricLabelTag);
    if (layer != nullptr) layer->addChild(sprite, kNoteZOrder);
  }
  return 1;
}

void NotePool::SetDisplayedTexture(CCSprite* sprite, const char* image) {
  if (image[0] == 0) return;
  CCTexture2D* texture = CCTextureCache::sharedTextureCache()->addImage(image);
  if (texture == nullptr) return;
  CCSize size = texture->getContentSize();
  sprite->setTexture(texture);
  // The rectangle has to follow the new texture, or the sprite would keep the cut and size of the
  // old one.
  sprite->setTextureRect(CCRect(0, 0, size.width, size.height));
}

// Hands out the sprites strictly in turn and undoes what the last use changed. The sprite comes
// back visible but still marked free, so the caller has to store a record in it.
CCSprite* NotePool::TakeSprite() {
  CCSprite* sprite = m_sprites[m_nextSprite];
  // The next sprite in turn still falls: the pool waits for it.
  if (sprite == nullptr || sprite->getIsVisible() || sprite->getUserData() != kFreeSprite)
    return nullptr;
  sprite->setScale(1.0f);
  // The last use may have left the chord image or an explosion cell on the sprite. The label is
  // placed afterwards because it depends on the content size.
  SetDisplayedTexture(sprite, m_skin.noteImage);
  sprite->setIsVisible(true);
  sprite->setOpacity(255);
  sprite->setSkewX(0);
  if (CCLabelTTF* label = LabelOf(sprite)) {
    CCSize size = sprite->getContentSize();
    label->setIsVisible(false);
    label->setAnchorPoint(CCPoint(0, 0.5f));
    label->setPosition(CCPoint(size.width * 2 / 3, size.height / 2));
  }
  m_nextSprite = (m_nextSprite + 1) % kNoteSpriteCount;
  return sprite;
}

// Does not delete the record: callers do that first, since the pointer is overwritten here.
void NotePool::ReturnSprite(CCSprite* sprite) {
  sprite->setUserData(kFreeSprite);
  sprite->setIsVisible(false);
  sprite->stopAllActions();
  if (CCLabelTTF* label = LabelOf(sprite)) label->stopAllActions();
  if (CCNode* parent = sprite->getParent()) parent->reorderChild(sprite, kNoteZOrder);
  m_falling->removeObject(sprite);
}

bool NotePool::AttachLyric(FallingNote* record, CCSprite* newest) {
  CCLabelTTF* label = LabelOf(newest);
  if (label == nullptr) return false;
  char text[kLyricTextSize];
  char utf8[kLyricUtf8Size];
  // For a lyric record `status` holds the meta type, which decides how the text is trimmed and
  // dashed.
  MakeLyricLabelText(record->status, record->text, text);
  LyricTextToUtf8(text, utf8);
  label->setString(utf8);
  label->setIsVisible(true);
  return true;
}

void NotePool::MergeKey(FallingNote* record, CCSprite* newest) {
  FallingNote* chord = RecordOf(newest);
  // Puts the key into the lowest empty byte: 60 and then 64 give 0x403C. With four keys present
  // nothing is empty and a fifth is dropped.
  for (int shift = 0; shift < 32; shift += 8) {
    if (((chord->key >> shift) & 0xFF) != 0) continue;
    chord->key |= (record->key & 0xFF) << shift;
    break;
  }
  // Two keys fit in 16 bits, so a larger value means at least three, and the note takes the chord
  // image.
  if (chord->key > 0xFFFF) {
    SetDisplayedTexture(newest, m_skin.compoundImage);
    newest->setColor(ccWHITE);
  }
}

// Returns 1 when a sprite has taken over the record, which the pool then deletes. On 0 no pointer
// to it is kept, even if its key or text was merged, so it remains the caller's.
int NotePool::AddNote(FallingNote* record) {
  if (record == nullptr || record->key <= 12) return 0;
  const bool lyric = record->key == kLyricKey;
  if (CCSprite* newest = m_falling->getLastObject()) {
    FallingNote* last = RecordOf(newest);
    if (lyric) {
      // A lyric shows only on a note of the same tick; otherwise it is dropped.
      if (record->tick == last->tick) AttachLyric(record, newest);
      return 0;
    }
    // Counted from the chord's first note, as merging leaves its time alone: after a note at 1000
    // ms, 1100 still merges and 1101 does not. The signed 64-bit difference lets an earlier record
    // give a negative value instead of wrapping round.
    if (static_cast<int64_t>(record->feedTime) - last->feedTime <= kMergeWindowMs) {
      MergeKey(record, newest);
      return 0;
    }
  }
  if (lyric || record->lane < 1 || record->lane > kLaneCount) return 0;
  const int lane = record->lane - 1;
  CCNode* layer = m_owner->GetNoteLayer();
  bool laneBackgrounds = layer != nullptr && layer->getChildByTag(kLaneBackgroundsTag) != nullptr;
  float fall = NoteFallTime(GetCurrentSong(), laneBackgrounds);
  // Taken only after the checks above, so a refused record does not use up a turn of the ring.
  CCSprite* sprite = TakeSprite();
  if (sprite == nullptr) return 0;
  const bool sliding = m_skin.slidingScale != 1.0f;
  if (sliding) sprite->setSkewX(kLaneSkew[lane]);
  sprite->setColor(NoteColorForKey(static_cast<int>(record->key & 0xFF)));
  sprite->setPosition(CCPoint(LaneCentreX(lane, m_skin.slidingWidth), m_skin.slidingY));
  // While the note falls, the tag is its lane: OnLane matches presses against it and RemoveNote
  // reports a miss with it.
  sprite->setTag(lane);
  sprite->setUserData(record);
  sprite->setScale(m_skin.slidingScale);
  // Replaces the scale set above. Without the sliding part the note keeps 0.7 all the way down;
  // with it, CCScaleTo brings it to 1.
  if (!record->beatFlag) sprite->setScale(kNoBeatScale);

  // The fall time is shared out by distance so that the first two legs together take `fall` and
  // end on the judge line. With heights 600, 500, 100 and 0 and a fall of 5 s, the legs take 1, 4
  // and 1 s. A sliding scale below 1 doubles d1, which gives the first leg 1.67 s and the second
  // 3.33 s.
  int d1 = m_skin.slidingY - m_skin.fallingStartY;
  int d2 = m_skin.fallingStartY - m_skin.judgeY;
  int d3 = m_skin.judgeY - m_skin.fallingEndY;
  if (m_skin.slidingScale < 1.0f) d1 *= 2;
  const int sum = d1 + d2;
  // A skin without any distance to the judge line leaves nothing to divide: the note drops there.
  float t1 = sum != 0 ? NonNegative(fall * d1 / sum) : 0;
  float t2 = sum != 0 ? NonNegative(fall * d2 / sum) : 0;
  float t3 = sum != 0 ? NonNegative(fall * d3 / sum) : 0;
  const float x = static_cast<float>(LaneCentreX(lane, m_skin.fallingWidth));
  CCFiniteTimeAction* m1 = CCMoveTo::actionWithDuration(t1, CCPoint(x, m_skin.fallingStartY));
  CCFiniteTimeAction* m2 = CCMoveTo::actionWithDuration(t2, CCPoint(x, m_skin.judgeY));
  CCFiniteTimeAction* m3 = CCMoveTo::actionWithDuration(t3, CCPoint(x, m_skin.fallingEndY));
  CCFiniteTimeAction* end =
      CCCallFuncN::actionWithTarget(m_remover, callfuncN_selector(NoteRemover::OnNoteEnd));
  CCFiniteTimeAction* first = m1;
  if (sliding) {
    first = CCSpawn::actions(
        CCEaseIn::actionWithAction(static_cast<CCActionInterval*>(m1), m_skin.slidingEaseRate),
        CCEaseIn::actionWithAction(CCScaleTo::actionWithDuration(t1, 1.0f),
                                   m_skin.slidingEaseRate));
  }
  // Appending keeps the array in order of age, which the merge test and the walk in OnLane rely
  // on.
  m_falling->addObject(sprite);
  sprite->runAction(CCSequence::actions(first, m2, m3, end));
  sprite->setBlendFunc(kCCBlendAdditive);
  return 1;
}

void NotePool::OnLane(int lane, int pressed) {
  if (lane < 0 || lane >= kLaneCount) return;
  if (!pressed) {
    if (m_lanes[lane].sounding) {
      m_lanes[lane].velocity = 128;
      SilenceLane(lane);
    }
    return;
  }
  if (m_falling->count() == 0) {
    PlayDefaultNote(lane);
    return;
  }
  // Walks from the oldest note, so of several in the lane the earliest is judged. The first note
  // over 50 above the line ends the walk, as later ones are taken to be higher still.
  for (unsigned int i = 0; i < m_falling->count(); ++i) {
    CCSprite* note = m_falling->getObjectAtIndex(i);
    int distance = static_cast<int>(note->getPosition().y) - m_skin.judgeY;
    if (distance > kJudgeLookAhead) break;
    // A note already hit no longer carries its lane as tag and is passed over.
    if (note->getTag() == lane) {
      Judge(note, lane, distance);
      return;
    }
  }
  m_owner->ShowJudgement(NoteJudgement::kBad, lane, false);
  PlayDefaultNote(lane);
}

void NotePool::Judge(CCSprite* note, int lane, int distance) {
  // Stays so for a note more than 24 away on either side: a press at distance 30 still plays the
  // note and its effect but shows no judgement.
  int kind = kHitLate;
  if (std::abs(distance) <= kPerfectDistance) {
    kind = kHitPerfect;
    m_owner->ShowJudgement(NoteJudgement::kPerfect, lane, false);
  } else if (std::abs(distance) <= kGoodDistance) {
    kind = kHitGood;
    // The last argument tells the sides apart: true at -20, on or below the line, and false at 20.
    m_owner->ShowJudgement(NoteJudgement::kGood, lane, distance <= 0);
  }
  note->retain();
  CCPoint at = note->getPosition();
  // The note stays in m_falling until its hit animation ends, so there is an oldest note to look
  // up afterwards.
  HitEffect(note, lane, kind);
  // The burst takes the colour of the oldest falling note, whichever was hit.
  FallingNote* oldest = RecordOf(m_falling->getObjectAtIndex(0));
  m_owner->FireEmitter(at.x, at.y, kind, NoteColorForKey(static_cast<int>(oldest->key & 0xFF)));
  note->release();
}

void NotePool::HitEffect(CCSprite* note, int lane, int kind) {
  // The fall ends here; its end callback must not run as well.
  note->stopAllActions();
  if (CCNode* parent = note->getParent()) parent->reorderChild(note, kHitZOrder);
  CCFiniteTimeAction* end =
      CCCallFuncN::actionWithTarget(m_remover, callfuncN_selector(NoteRemover::OnNoteEnd));
  CCTexture2D* sheet = m_skin.explodeImage[0] != 0
                           ? CCTextureCache::sharedTextureCache()->addImage(m_skin.explodeImage)
                           : nullptr;
  // Without a sheet, because none is named or it did not load, the note grows and fades out
  // instead.
  if (sheet != nullptr) {
    CCAnimation* animation = CCAnimation::animation();
    for (const auto& cell : kExplodeCells)
      animation->addFrame(CCSpriteFrame::frameWithTexture(
          sheet, CCRect(cell[0], cell[1], kExplodeCell, kExplodeCell)));
    animation->setDelay(m_skin.explodeDelay);
    note->runAction(CCSequence::actions(MyAnimate::actionWithAnimation(animation, false), end));
  } else {
    // Relative to the present size: a note at 0.7 grows to 3.5 on a perfect hit and to 1.4 on
    // others.
    float grow = note->getScale() * (kind == kHitPerfect ? 5.0f : 2.0f);
    note->setBlendFunc(kCCBlendAlpha);
    note->runAction(CCSequence::actions(
        CCSpawn::actions(
            CCEaseExponentialOut::actionWithAction(
                CCScaleTo::actionWithDuration(kHitSeconds, grow)),
            CCEaseExponentialOut::actionWithAction(CCFadeOut::actionWithDuration(kHitSeconds))),
        end));
    if (CCLabelTTF* label = LabelOf(note)) {
      CCSize size = note->getContentSize();
      label->runAction(
          CCMoveTo::actionWithDuration(kHitSeconds, CCPoint(size.width / 2, size.height / 2)));
    }
  }
  // Takes the note out of further judging and keeps RemoveNote from reporting it as missed.
  note->setTag(kJudgedNoteTag);
  FallingNote* record = RecordOf(note);
  NoteLane& sound = m_lanes[lane];
  // Has to run before the fields are overwritten, since the note-offs need the old channel, keys
  // and program.
  if (sound.sounding) SilenceLane(lane);
  sound.channel = record->channel;
  sound.velocity = record->velocity;
  sound.program = record->program;
  sound.keys = record->key;
  SoundLane(lane);
}

// Sounds a press that hit no note, with the song's own program and channel: lanes 0 to 4 play keys
// 48 to 52.
void NotePool::PlayDefaultNote(int lane) {
  NoteLane& sound = m_lanes[lane];
  if (sound.sounding) SilenceLane(lane);
  const SongInfo* song = GetCurrentSong();
  sound.keys = static_cast<uint32_t>(48 + lane);
  sound.program = song != nullptr ? song->prg : 0;
  // A song that names no part (track -1) still sounds: the engine refuses a channel outside 0-15.
  int track = song != nullptr ? song->track : 0;
  sound.channel = track >= 0 && track <= 15 ? track : 0;
  sound.velocity = 100;
  SoundLane(lane);
}

void NotePool::SoundLane(int lane) {
  NoteLane& sound = m_lanes[lane];
  for (int shift = 0; shift < 32; shift += 8) {
    int key = static_cast<int>((sound.keys >> shift) & 0xFF);
    // MergeKey fills the bytes from the lowest up without gaps, so the first zero byte ends the
    // chord.
    if (key == 0) break;
    m_owner->NoteOn(sound.channel, key, sound.velocity);
  }
  sound.sounding = true;
}

void NotePool::SilenceLane(int lane) {
  NoteLane& sound = m_lanes[lane];
  // Other programs decay by themselves; the lane stays marked as sounding.
  if (!IsSustainedProgram(sound.program)) return;
  for (int shift = 0; shift < 32; shift += 8) {
    int key = static_cast<int>((sound.keys >> shift) & 0xFF);
    if (key == 0) break;
    m_owner->NoteOff(sound.channel, key, sound.velocity);
  }
  sound.sounding = false;
}

void NotePool::RemoveNote(CCSprite* sprite) {
  // Lets only a sprite still in play through, so a repeated call cannot delete a record twice or
  // follow the free mark.
  if (sprite == nullptr || sprite->getUserData() == kFreeSprite ||
      !m_falling->containsObject(sprite))
    return;
  // ReturnSprite stops the sprite's actions and takes it out of m_falling, so a reference is held
  // until that is done.
  sprite->retain();
  // The tag is still a lane, so the note reached the end of its fall without being hit.
  if (sprite->getTag() != kJudgedNoteTag)
    m_owner->ShowJudgement(NoteJudgement::kMiss, sprite->getTag(), false);
  sprite->setIsVisible(false);
  delete RecordOf(sprite);
  ReturnSprite(sprite);
  sprite->release();
}

void NotePool::SetPaused(bool paused) {
  for (CCSprite* note : *m_falling) {
    CCNode* label = LabelOf(note);
    if (paused) {
      note->pauseSchedulerAndActions();
      // Pausing a node does not pause its children, and the label runs a move of its own after a
      // hit.
      if (label != nullptr) label->pauseSchedulerAndActions();
    } else {
      note->resumeSchedulerAndActions();
      if (label != nullptr) label->resumeSchedulerAndActions();
    }
  }
}

void NotePool::ClearNotes() {
  if (m_falling == nullptr) return;
  // ReturnSprite removes the note from the array, which is what ends this loop. Unlike RemoveNote,
  // no miss is reported.
  while (CCSprite* note = m_falling->getLastObject()) {
    delete RecordOf(note);
    ReturnSprite(note);
  }
  for (int lane = 0; lane < kLaneCount; ++lane)
    if (m_lanes[lane].sounding) SilenceLane(lane);
}

// Puts the sheet into the texture cache ahead of time, so that the first hit does not have to wait
// for it to load.
void NotePool::PreloadExplode() {
  if (m_skin.explodeImage[0] != 0)
    CCTextureCache::sharedTextureCache()->addImage(m_skin.explodeImage);
}
