// The song object of a MIDI player: its engine and synthesizer, the loaded song resource, the
// sequencer, and its song ports (port 0 first, made when the song is bound).
#pragma once

#include <cstdint>

#include "sound/engine/sequencer/MeSequencer.h"

struct MeEngine;
struct MeResource;
struct MeSongPort;
struct MeVoiceManager;

struct MeSong {
  int16_t refs;
  MeEngine* engine;
  MeVoiceManager* manager;
  void* data;            // the caller's
  MeResource* resource;  // one reference held while loaded
  MeSequencer* sequencer;
  uint8_t bound;
  uint8_t loaded;
  MeSongPort* ports;  // port 0 first
};

// An unbound song; null when out of memory.
MeSong* me_song_new();
// Creates the sequencer and port 0 over the engine's banks. 7 when bound already.
int me_song_bind(MeSong* song, MeEngine* engine, MeVoiceManager* manager, void* data);
// Loads and prepares a song resource (the song takes a reference). The content kind is 1 for
// "MMMD" songs, else 0. 7 when a song is loaded; 31 without any instrument source.
int me_song_load(MeSong* song, MeResource* resource, MeSongCallback callback, void* user);
// Stops without rewinding, cancels fades and releases the notes, keeps only port 0, unloads the
// sequencer and gives the resource back.
void me_song_unload(MeSong* song);
// With `fade` (16.16 seconds) every port fades to 0 and then stops; without, the sequencer stops
// with a pending rewind and every port's fade is cancelled.
int me_song_stop(MeSong* song, int32_t fade);
// Every port to `level` over `time` (16.16 seconds).
int me_song_fade(MeSong* song, int32_t level, int32_t time);
// Before the voice manager it was bound to goes.
void me_song_destroy(MeSong* song);
MeSongPort* me_song_port(MeSong* song, int32_t index);
