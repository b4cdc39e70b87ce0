// The falling notes and the five lanes: turns the game layer's records into falling sprites taken
// in turn from a pool made once per skin, judges lane presses against the notes near the judge
// line, sounds the lanes and plays the hit effects. UI thread only.
#pragma once

#include <cstdint>

#include "platform/scene2d/CCMutableArray.h"
#include "platform/scene2d/CCSprite.h"
#include "scene/game/FallingNote.h"
#include "scene/game/NotePoolOwner.h"
#include "scene/game/NoteSkin.h"

class NoteRemover;

constexpr int kNoteSpriteCount = 128;
// Tags: a judged note, and a pooled sprite's lyric label.
constexpr int kJudgedNoteTag = 8888;
constexpr int kLyricLabelTag = 8889;

struct NoteLane {
  uint32_t keys = 0;  // one key per byte, the first in the lowest byte
  int channel = 0;
  int program = 0;
  int velocity = 128;
  bool sounding = false;
};

class NotePool {
 public:
  explicit NotePool(NotePoolOwner* owner);
  virtual ~NotePool();
  NotePool(const NotePool&) = delete;
  NotePool& operator=(const NotePool&) = delete;

  NoteSkin& Skin() { return m_skin; }

  // Builds the sprites of the note image into the owner's layer, replacing an older pool.
  // 0 when the image or a sprite cannot be made (then there is no pool).
  int CreateNotePool(const char* noteImage);
  // 1 when the record started a new falling note (the pool owns it now); 0 when it was merged into
  // the newest note, attached to it as lyric text, or refused: the caller frees it.
  int AddNote(FallingNote* record);
  // A lane key (0 to 4) went down (1) or up (0).
  void OnLane(int lane, int pressed);
  // A note's fall or hit effect has ended.
  void RemoveNote(cocos2d::CCSprite* sprite);
  void SetPaused(bool paused);
  void ClearNotes();
  // Loads the explode sheet before play.
  void PreloadExplode();

  cocos2d::CCMutableArray<cocos2d::CCSprite*>* FallingNotes() const { return m_falling; }
  const NoteLane& Lane(int lane) const { return m_lanes[lane]; }
  // x of a lane's centre for a lane width: five lanes centred on the screen.
  static int LaneCentreX(int lane, int laneWidth);

 private:
  cocos2d::CCSprite* TakeSprite();
  void ReturnSprite(cocos2d::CCSprite* sprite);
  void ReleaseSprites();
  bool AttachLyric(FallingNote* record, cocos2d::CCSprite* newest);
  void MergeKey(FallingNote* record, cocos2d::CCSprite* newest);
  void StartFall(cocos2d::CCSprite* sprite, int lane, float fall, bool beat);
  void Judge(cocos2d::CCSprite* note, int lane, int distance);
  void HitEffect(cocos2d::CCSprite* note, int lane, int kind);
  void PlayDefaultNote(int lane);
  void SoundLane(int lane);
  void SilenceLane(int lane);
  void SetDisplayedTexture(cocos2d::CCSprite* sprite, const char* image);

  NotePoolOwner* m_owner;
  NoteSkin m_skin;
  cocos2d::CCMutableArray<cocos2d::CCSprite*>* m_falling = nullptr;
  NoteLane m_lanes[kLaneCount];
  cocos2d::CCSprite* m_sprites[kNoteSpriteCount] = {};
  int m_nextSprite = 0;
  NoteRemover* m_remover = nullptr;  // the target of the notes' end callbacks
};
