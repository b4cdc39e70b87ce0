/*
 * Ties one sequencer and a list of ports into a song and runs their life under the engine lock. A
 * song is created, bound, loaded, stopped or faded, unloaded and destroyed, with the bound and
 * loaded flags guarding that order. Binding makes the sequencer and the first port; loading fills
 * the port's bank map before the sequencer opens and prepares the song. Load and destroy call
 * unload while holding the engine lock, so that lock has to be re-entrant.
 */
#include "sound/engine/sequencer/MeSong.h"

#include "sound/engine/framework/MeComponent.h"
#include "sound/engine/framework/MeEngine.h"
#include "sound/engine/framework/MeResTree.h"
#include "sound/engine/framework/MeResource.h"
#include "sound/engine/instruments/MeBankMap.h"
#include "sound/engine/io/MeMemory.h"
#include "sound/engine/sequencer/MeSeqStatus.h"
#include "sound/engine/songport/MeSongPort.h"
#include "sound/engine/util/MeStatus.h"

MeSong* me_song_new() {
  auto* song = static_cast<MeSong*>(me_alloc(sizeof(MeSong), 1));
  if (song) me_mem_fill(song, 0, sizeof(*song));
  return song;
}

int me_song_bind(MeSong* song, MeEngine* engine, MeVoiceManager* manager, void* data) {
  if (!song || !engine) return ME_E_MISSING;
  if (song->bound) return ME_E_REFUSED;
  me_engine_lock(engine);
  int status = ME_OK;
  song->sequencer = me_seq_new(engine, &status);
  if (status == ME_OK) song->ports = me_port_new(engine, manager, &status);
  if (status != ME_OK) {
    // This is null when me_seq_new itself failed, which me_seq_free accepts. Bound stays 0, so the
    // bind may be tried again.
    me_seq_free(song->sequencer);
    song->sequencer = nullptr;
  } else {
    song->engine = engine;
    song->manager = manager;
    song->data = data;
    song->bound = 1;
  }
  me_engine_unlock(engine);
  return status;
}

namespace {

constexpr int32_t kSourceLimit = 16;

// The song's own instrument collections first, then the engine's banks. 31 when there are none.
int SetSources(MeSong* song, MeResource* resource, MeSongPort* port) {
  MeResTree* tree = song->engine->resources;
  MeBankSource sources[kSourceLimit];
  MeResource* own[kSourceLimit];
  int32_t ownCount = 0;
  int32_t embedded = me_resource_count(tree, resource, ME_KIND_COLLECTION);
  for (int32_t i = 0; i < embedded && ownCount < kSourceLimit; ++i) {
    MeResource* collection = nullptr;
    // A collection that fails to load is passed over without using up a slot.
    if (me_resource_load_by_index(tree, &collection, ME_KIND_COLLECTION, i, resource, nullptr) == ME_OK && collection) {
      sources[ownCount] = {collection->identity, collection};
      own[ownCount++] = collection;
    }
  }
  int32_t banks = me_bank_sources_of_engine(song->engine, sources + ownCount, kSourceLimit - ownCount);
  // Cut to the room left: with 3 own collections and 15 banks reported, 13 banks are used and
  // count is 16.
  if (banks > kSourceLimit - ownCount) banks = kSourceLimit - ownCount;
  if (banks < 0) banks = 0;
  int32_t count = ownCount + banks;
  int status = count > 0 ? me_bank_map_set_sources(port->bankMap, sources, count) : ME_E_FILE_OPEN;
  for (int32_t i = 0; i < ownCount; ++i) me_resource_release(tree, own[i]);  // the map holds its own
  return status;
}

}  // namespace

int me_song_load(MeSong* song, MeResource* resource, MeSongCallback callback, void* user) {
  if (!song || !song->bound) return ME_E_MISSING;
  if (!resource) return ME_E_NULL;
  if (song->loaded) return ME_E_REFUSED;
  me_engine_lock(song->engine);
  MeSongPort* port = song->ports;
  me_port_set_content_kind(port, resource->type == me_fourcc("MMMD") ? 1 : 0);
  int status = SetSources(song, resource, port);
  if (status == ME_OK) {
    // The reference comes before me_seq_load, which opens a reader on the resource's stream. With
    // loaded set, any later failure goes through me_song_unload, which gives the reference back; a
    // failed SetSources leaves none to return.
    me_resource_addref(song->engine->resources, resource);
    song->resource = resource;
    song->loaded = 1;
    status = me_seq_load(song->sequencer, resource, port);
  }
  if (status == ME_OK) status = me_seq_prepare(song->sequencer, callback, user);
  if (status != ME_OK && song->loaded) me_song_unload(song);
  me_engine_unlock(song->engine);
  return status;
}

void me_song_unload(MeSong* song) {
  if (!song || !song->bound) return;
  me_engine_lock(song->engine);
  me_seq_stop(song->sequencer, 0);
  // No note-off of the song will come any more.
  for (MeSongPort* p = song->ports; p; p = p->next) {
    me_port_cancel_fade(p);
    me_port_notes_off(p);
  }
  // Closes every port but the first, which came with the binding and serves the next load.
  while (MeSongPort* extra = song->ports->next) {
    song->ports->next = extra->next;
    me_port_close(extra);
  }
  // Marker texts point into the song's bytes, so the markers and the reader go before the resource
  // is released.
  me_seq_unload(song->sequencer);
  if (song->resource) me_resource_release(song->engine->resources, song->resource);
  song->resource = nullptr;
  song->loaded = 0;
  me_engine_unlock(song->engine);
}

int me_song_stop(MeSong* song, int32_t fade) {
  if (!song || !song->bound) return ME_E_MISSING;
  me_engine_lock(song->engine);
  int status = ME_OK;
  if (fade > 0) {
    // The sequencer isn't stopped by this call when a fade is asked for. The first port that
    // refuses ends the loop; those before it keep their fade.
    for (MeSongPort* p = song->ports; p && status == ME_OK; p = p->next) status = me_port_set_fade(p, 0, fade, 1);
  } else {
    me_seq_stop(song->sequencer, 1);
    for (MeSongPort* p = song->ports; p; p = p->next) me_port_cancel_fade(p);
  }
  me_engine_unlock(song->engine);
  return status;
}

int me_song_fade(MeSong* song, int32_t level, int32_t time) {
  if (!song || !song->bound) return ME_E_MISSING;
  me_engine_lock(song->engine);
  int status = ME_OK;
  for (MeSongPort* p = song->ports; p && status == ME_OK; p = p->next) status = me_port_set_fade(p, level, time, 0);
  me_engine_unlock(song->engine);
  return status;
}

void me_song_destroy(MeSong* song) {
  if (!song) return;
  if (song->bound) {
    MeEngine* engine = song->engine;
    me_engine_lock(engine);
    me_song_unload(song);
    me_seq_free(song->sequencer);
    // me_song_unload has closed the extra ports and detached the sequencer, so a single port is
    // left.
    me_port_close(song->ports);
    me_engine_unlock(engine);
  }
  me_free(song);
}

// An index of 0 or below gives the first port, one past the end null. No lock is taken here.
MeSongPort* me_song_port(MeSong* song, int32_t index) {
  MeSongPort* p = song ? song->ports : nullptr;
  while (p && index-- > 0) p = p->next;
  return p;
}
