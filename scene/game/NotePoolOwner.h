// What the note pool and the lane keys ask of the game layer that owns them.
#pragma once

#include "platform/scene2d/CCNode.h"
#include "platform/scene2d/CCTypes.h"

enum class NoteJudgement { kPerfect, kGood, kBad, kMiss };

// Hit kinds of the hit effect and the particle burst.
constexpr int kHitPerfect = 1;
constexpr int kHitGood = 2;
constexpr int kHitLate = 3;

class NotePoolOwner {
 public:
  virtual ~NotePoolOwner() = default;

  // The layer the notes are drawn in. A child tagged kLaneBackgroundsTag there shortens the fall.
  virtual cocos2d::CCNode* GetNoteLayer() = 0;
  // A judgement for lane 0 to 4; `late` marks a good hit on a note at or below the judge line
  // (false for the other judgements).
  virtual void ShowJudgement(NoteJudgement judgement, int lane, bool late) = 0;
  // One particle burst of the hit kind at a point of the note layer.
  virtual void FireEmitter(float x, float y, int kind, const cocos2d::ccColor3B& colour) = 0;
  // Lane sounds, on the game's player.
  virtual void NoteOn(int channel, int key, int velocity) = 0;
  virtual void NoteOff(int channel, int key, int velocity) = 0;
  // A lane key went down (1) or up (0): the owner shows the lane's highlight and passes the
  // press on to NotePool::OnLane.
  virtual void SetLaneState(int lane, int pressed) = 0;
};
