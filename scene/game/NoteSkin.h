// The note field's look and geometry as the skin gives it; the values are the skin's defaults
// until the skin reader fills them. Lengths are in engine points.
#pragma once

constexpr int kSkinFileNameSize = 128;

struct NoteSkin {
  char noteImage[kSkinFileNameSize] = {};
  char compoundImage[kSkinFileNameSize] = {};  // chords of three or four keys
  char explodeImage[kSkinFileNameSize] = {};   // a sheet of 256 x 256 cells; none: scale and fade
  float explodeDelay = 0.5f;                   // seconds per explode frame
  char emitterImage[kSkinFileNameSize] = {};   // the game layer's particle bursts
  int emitterGravity = -150;
  int emitterSpeed = 90;
  int emitterLife = 7;
  int slidingWidth = 100;  // lane width where notes appear
  float slidingScale = 0;  // note scale where notes appear; 1 keeps them flat and unscaled
  float slidingEaseRate = 3;
  int slidingY = 100;
  int fallingWidth = 100;  // lane width from the falling start on
  int fallingStartY = 100;
  int fallingEndY = 100;
  int judgeY = 100;
};

// Copies a file name into a skin field, cut to the field's room. 0 when it had to be cut.
int SetSkinFileName(char* field, const char* name);
