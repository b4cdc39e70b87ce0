#include "sound/players/CYMidiNotePlayer.h"

#include "base/core/Memory.h"
#include "sound/engine/api/MeApi.h"

YIMPLEMENT_CLASS(CYMidiNotePlayer, CYMidiPlayer)

namespace {

// A format 1 file of two tracks. Track 1: 4/4, C major, the tempo (bytes 40-42), all at 0.
// Track 2, on channel 16: program 0 and volume 100 (the usual default: the channel is free for
// the songs and notes that follow), then after 1,719,300 ticks (about two hours at division
// 120) one quiet note, so that the song lasts that long. Its delta is written in four bytes.
constexpr uint8_t kTemplate[CYMidiNotePlayer::kTemplateLength] = {
    'M',  'T',  'h',  'd',  0,    0,    0,    6,  0, 1, 0, 2, 0, 120,  // division at 12-13
    'M',  'T',  'r',  'k',  0,    0,    0,    25,                      //
    0,    0xFF, 0x58, 4,    4,    2,    24,   8,                       // time signature
    0,    0xFF, 0x59, 2,    0,    0,                                   // key signature
    0,    0xFF, 0x51, 3,    0x09, 0x27, 0xC0,                          // tempo 600000 at 40-42
    0,    0xFF, 0x2F, 0,                                               // end of track
    'M',  'T',  'r',  'k',  0,    0,    0,    22,                      //
    0,    0xCF, 0,                                                     // program 0
    0,    0xBF, 7,    100,                                             // volume
    0x80, 0xE8, 0xF8, 0x04, 0x9F, 62,   1,  // 1,719,300 ticks later: key 62
    0,    0x8F, 62,   0,                    // its note-off
    0,    0xFF, 0x2F, 0,                    // end of track
    0,                                      // pad
};

}  // namespace

CYMidiNotePlayer::~CYMidiNotePlayer() { Close(); }

void CYMidiNotePlayer::MakeTemplate(uint8_t out[kTemplateLength], int division, uint32_t tempo) {
  MemCopy(out, kTemplate, kTemplateLength);
  out[12] = static_cast<uint8_t>(division >> 8);
  out[13] = static_cast<uint8_t>(division);
  out[40] = static_cast<uint8_t>(tempo >> 16);
  out[41] = static_cast<uint8_t>(tempo >> 8);
  out[42] = static_cast<uint8_t>(tempo);
}

int CYMidiNotePlayer::UnloadSong() {
  HeldLock hold(this);
  const int result = CYMidiPlayer::UnloadSong();
  // After the unload: the engine read the template in place.
  MemFree(m_template);
  m_template = nullptr;
  return result;
}

int CYMidiNotePlayer::Prime(int division, uint32_t tempo) {
  HeldLock hold(this);
  if (!HasSynth()) return 0;
  if (m_template) UnloadSong();
  auto* bytes = static_cast<uint8_t*>(MemAlloc(kTemplateLength));
  if (!bytes) return 0;
  MakeTemplate(bytes, division, tempo);
  m_template = bytes;
  return LoadSong(bytes, kTemplateLength);
}

int CYMidiNotePlayer::NoteOn(int channel, int key, int velocity) {
  MeHandle* port = Port();
  return port && me_note_on(port, channel, key, velocity, 0) == ME_R_OK ? 1 : 0;
}

int CYMidiNotePlayer::NoteOff(int channel, int key, int velocity) {
  MeHandle* port = Port();
  return port && me_note_off(port, channel, key, velocity, 0) == ME_R_OK ? 1 : 0;
}

int CYMidiNotePlayer::AllSoundOff() {
  MeHandle* port = Port();
  return port && me_all_notes_off(port, 0) == ME_R_OK ? 1 : 0;
}
