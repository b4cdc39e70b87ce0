/*
 * Takes MIDI events from the sequencer and the port's queue, updates the channel state and hands
 * each event to the current receiver, the sink. me_port_step drives this: it runs the sequencer,
 * routes the due queued events and then moves the fade, whose level goes to the synthesizer as
 * gain. The sink mode decides whether events sound, are only scanned for the instruments they
 * need, or stay silent. Ports are reference counted, and me_port_close must detach one from its
 * voice manager and sequencer before the owner's reference goes.
 */
#include "sound/engine/songport/MeSongPort.h"

#include "sound/engine/framework/MeEngine.h"
#include "sound/engine/instruments/MeBankMap.h"
#include "sound/engine/io/MeMemory.h"
#include "sound/engine/receivers/MeNoteTracker.h"
#include "sound/engine/receivers/MeReceiver.h"
#include "sound/engine/sequencer/MeSequencer.h"
#include "sound/engine/sequencer/MeSeqStatus.h"
#include "sound/engine/synth/MeSynth.h"
#include "sound/engine/synth/MeSynthManufacturer.h"
#include "sound/engine/synth/MeVoiceManager.h"
#include "sound/engine/util/MeListener.h"
#include "sound/engine/util/MeStatus.h"

namespace {

// Size of the source array in me_port_new; a larger count is cut to it.
constexpr int32_t kBankSourceLimit = 16;

// Works only while synthPort is the first member of MeSongPort.
MeSongPort* PortOf(MeSynthPort* p) { return reinterpret_cast<MeSongPort*>(p); }

void SynthAddRef(MeSynthPort* p) { me_port_addref(PortOf(p)); }
void SynthRelease(MeSynthPort* p) { me_port_release(PortOf(p)); }
void SynthReadChannel(MeSynthPort* p, int channel, MeChannelSnapshot* snapshot) {
  me_channel_read_snapshot(&PortOf(p)->channels, channel, snapshot);
}
MeBankMap* SynthBankMap(MeSynthPort* p) { return PortOf(p)->bankMap; }
void SynthStep(MeSynthPort* p, uint32_t clock) { me_port_step(PortOf(p), clock); }

// The synthesizer reaches the port through this table, so a step from it ends up in me_port_step.
const MeSynthPortOps kSynthPortOps = {SynthAddRef, SynthRelease, SynthReadChannel, SynthBankMap, SynthStep};

// Scopes nest on one thread: me_port_step holds the lock while me_route_event takes it again, so
// the engine lock has to allow that. The engine pointer is kept here, so unlocking does not read
// the port.
class EngineLocked {
 public:
  explicit EngineLocked(MeSongPort* port) : engine_(port->engine) { me_engine_lock(engine_); }
  ~EngineLocked() { me_engine_unlock(engine_); }
  EngineLocked(const EngineLocked&) = delete;
  EngineLocked& operator=(const EngineLocked&) = delete;

 private:
  MeEngine* engine_;
};

// Passes the current level on as the port's gain. Without a voice manager the level is only
// stored.
void ApplyLevel(MeSongPort* port) {
  if (port->manager) me_synth_set_gain(port->manager, &port->synthPort, static_cast<uint32_t>(port->level));
}

void FreeListener(MeListener*& listener) {
  me_listener_free(listener);
  listener = nullptr;
}

// The feature-off events that precede a port-wide release.
void PostFeaturesOff(MeSongPort* port) {
  me_port_post_feature(port, 2, ME_FEATURE_OFF, 0);
  me_port_post_feature(port, 4, ME_FEATURE_OFF, 0);
}

// Feature 2 goes off when the channel has that program and bank selected now or its mask bit is
// set; feature 4 goes by its mask bit alone. The value sent is the channel number, and the masks
// are left as they are.
void PostChannelFeaturesOff(MeSongPort* port, int channel) {
  const MeChannel* c = &port->channels.channels[channel];
  bool feature2 =
      (c->program == ME_PROGRAM_FEATURE_2 && me_channel_bank(&port->channels, channel) == ME_BANK_FEATURE_2) ||
      (port->featureMask[0] & (1u << channel));
  if (feature2) me_port_post_feature(port, 2, ME_FEATURE_OFF, channel);
  if (port->featureMask[1] & (1u << channel)) me_port_post_feature(port, 4, ME_FEATURE_OFF, channel);
}

// Must run after each change to the table or its switch. With both in use, a channel plays when
// its voice count fits the port's polyphony, and a channel missing from the table does not play.
// For the pairs (0, 4), (9, 10), (1, 16) and a polyphony of 12 the mask is 0x0201, channels 0 and
// 9.
void UpdatePlayable(MeSongPort* port) {
  if (!port->spMidiOn || port->spCount == 0) {
    port->playable = ME_ALL_CHANNELS;
    return;
  }
  int32_t polyphony = 0;
  if (!port->manager || me_synth_get_polyphony(port->manager, &port->synthPort, &polyphony) != ME_OK) {
    // An unknown polyphony counts as 0, which leaves only entries that ask for 0 voices.
    polyphony = 0;
  }
  uint16_t mask = 0;
  for (int i = 0; i < port->spCount; ++i) {
    if (port->spTable[i].voices <= polyphony) mask = static_cast<uint16_t>(mask | 1u << port->spTable[i].channel);
  }
  port->playable = mask;
}

// The synthesizer's message for the current table: 7F 7F 0B 01, the pairs, F7.
int SendSpMidiTable(MeSongPort* port) {
  // Room for the 4 header bytes, 16 pairs and the end byte. Two pairs make a message of 9 bytes.
  // The port must have a voice manager.
  uint8_t message[4 + 2 * ME_CHANNELS + 1] = {0x7F, 0x7F, 0x0B, 0x01};
  int32_t n = 4;
  for (int i = 0; i < port->spCount; ++i) {
    message[n++] = port->spTable[i].channel;
    message[n++] = port->spTable[i].voices;
  }
  message[n++] = 0xF7;
  return me_synth_sysex(port->manager, &port->synthPort, message, n);
}

// Leaving the prescan: the instruments of every program the song played notes on.
int LoadRecords(MeSongPort* port) {
  int status = ME_OK;
  for (MeProgramRecord* r = port->records; r; r = r->next) {
    bool any = r->notes[0] | r->notes[1] | r->notes[2] | r->notes[3];
    // The default records from StartPrescan stay empty when no note used them, and then load
    // nothing.
    if (!any) continue;
    if (r->bank == ME_BANK_FEATURE_2 && r->program == ME_PROGRAM_FEATURE_2) {
      port->usesFeature[0] = 1;
      continue;
    }
    // An instrument the banks do not have is skipped; running out of memory is not.
    int loaded = me_bank_map_load(port->bankMap, r->bank, r->program, r->notes);
    // The loop goes on after a memory failure, so the remaining records are still tried and the
    // failure is reported at the end.
    if (loaded == ME_E_NO_MEMORY) status = loaded;
  }
  me_port_free_records(port);
  if (port->measurePolyphony && port->manager) {
    // The peak gathered during the prescan sets how the synthesizer normalises this port.
    me_synth_set_norm_count(port->manager, &port->synthPort, me_norm_count_for_peak(port->peak));
  }
  return status;
}

// Forgets the last scan and points each channel at a default record, drums on channel 9 and
// melodic elsewhere, so notes before the first program change have a record too. When this fails,
// me_port_set_sink_mode frees the records already made.
int StartPrescan(MeSongPort* port) {
  me_port_free_records(port);
  port->usesFeature[0] = port->usesFeature[1] = port->usesFeature[2] = 0;
  MeProgramRecord* melodic = me_port_find_record(port, ME_BANK_GM2_MELODIC, 0, 1);
  MeProgramRecord* drums = me_port_find_record(port, ME_BANK_GM2_DRUMS, 0, 1);
  if (!melodic || !drums) return ME_E_NO_MEMORY;
  for (int channel = 0; channel < ME_CHANNELS; ++channel) {
    port->channelRecord[channel] = channel == ME_DRUM_CHANNEL ? drums : melodic;
  }
  MeReceiver* prescan = me_receiver_new(port, me_receiver_prescan_ops());
  if (!prescan) return ME_E_NO_MEMORY;
  if (port->measurePolyphony) {
    // The tracker becomes the sink and is given the prescan receiver, so that one event stream
    // serves both the peak and the records.
    MeNoteTracker* tracker = me_note_tracker_new(port, prescan);
    if (!tracker) return ME_E_NO_MEMORY;
    port->peak = -1;
    port->sink = &tracker->base;
  } else {
    port->sink = prescan;
  }
  return ME_OK;
}

// Frees the port whatever its count says, so it is called only when the last reference is gone or
// when me_port_new could not finish.
void FreePort(MeSongPort* port) {
  me_receiver_free(port->sink);
  me_port_free_records(port);
  for (MeListener*& l : port->controllerListeners) FreeListener(l);
  FreeListener(port->sysexListener);
  FreeListener(port->featureListener);
  me_midi_queue_destroy(&port->queue);
  me_bank_map_free(port->bankMap);
  me_mutex_destroy(port->lock);
  me_free(port);
}

// Routes a message in chase mode: only the listeners see it (and the engine's feature messages).
int RouteChase(MeSongPort* port, const MeMidiEvent* e, int cls) {
  // Controllers do not reach the channel state or the sink here. Controller 64 is looked up as bit
  // 0 of watched[2].
  if (cls == 0xB0) {
    int number = e->bytes.data1;
    if ((port->watched[number >> 5] & (1u << (number & 31))) && port->controllerListeners[number]) {
      me_listener_channel(port->controllerListeners[number], static_cast<uint8_t>(e->status & 0x0F), e->track,
                          static_cast<uint8_t>(number), e->bytes.data2);
    }
    return ME_OK;
  }
  if (cls != 0xF0) return ME_OK;
  int32_t length = me_sysex_length(e->data, 0x10000);
  if (length == 0) return ME_E_BAD_ARG;
  int kind = me_sysex_classify(nullptr, e->data, length);
  if (kind == ME_SYSEX_MANUFACTURER) {
    // Of the manufacturer's messages only those with 0x0C after the three id bytes go to the sink;
    // the others are dropped without telling the listener.
    if (length > 4 && e->data[3] == 0x0C) return port->sink->ops->sysex(port->sink, e->track, e->data, length);
    return ME_OK;
  }
  if (port->sysexListener) me_listener_sysex(port->sysexListener, length, e->data);
  return ME_OK;
}

}  // namespace

// The new port carries one reference for the caller. `status` may be null.
MeSongPort* me_port_new(MeEngine* engine, MeVoiceManager* manager, int* status) {
  auto fail = [status](int code) -> MeSongPort* {
    if (status) *status = code;
    return nullptr;
  };
  auto* port = static_cast<MeSongPort*>(me_alloc(sizeof(MeSongPort), 1));
  if (!port) return fail(ME_E_NO_MEMORY);
  // The rest of the function sets only what must not start as 0 or null.
  me_mem_fill(port, 0, sizeof(*port));
  port->synthPort.ops = &kSynthPortOps;
  port->refs = 1;
  port->engine = engine;
  port->level = port->target = port->savedLevel = ME_LEVEL_UNITY;
  port->spMidiOn = 1;
  port->playable = ME_ALL_CHANNELS;
  port->featureSwitch[0] = port->featureSwitch[1] = port->featureSwitch[2] = 1;
  port->peak = -1;
  port->measurePolyphony = 1;  // songs are normalised by their measured loudness
  port->lock = me_mutex_create();
  // From here on each step that can fail runs only when the ones before it succeeded, and the
  // first failure is the one reported.
  int step = port->lock ? me_midi_queue_init(&port->queue) : ME_E_NO_MEMORY;
  if (step == ME_OK) {
    port->bankMap = me_bank_map_new(engine);
    if (!port->bankMap) step = ME_E_NO_MEMORY;
  }
  if (step == ME_OK) {
    MeBankSource sources[kBankSourceLimit];
    int32_t count = me_bank_sources_of_engine(engine, sources, kBankSourceLimit);
    if (count > kBankSourceLimit) count = kBankSourceLimit;
    if (count > 0) step = me_bank_map_set_sources(port->bankMap, sources, count);
  }
  me_channel_set_gm_mode(&port->channels, port->defaultGmMode);
  if (step == ME_OK) step = me_port_set_sink_mode(port, ME_SINK_SOUNDING);
  if (step == ME_OK && manager) {
    // Comes last, so the synthesizer is given a port that already has its lock, banks and sink.
    // The manager is remembered only after it accepted the port.
    step = me_voice_manager_add(manager, &port->synthPort);
    if (step == ME_OK) port->manager = manager;
  }
  if (step != ME_OK) {
    FreePort(port);
    return fail(step);
  }
  if (status) *status = ME_OK;
  return port;
}

void me_port_addref(MeSongPort* port) {
  if (port) ++port->refs;
}

void me_port_release(MeSongPort* port) {
  if (!port || --port->refs > 0) return;
  FreePort(port);
}

// Gives up the owner's reference. The port itself lives on while others still hold one.
void me_port_close(MeSongPort* port) {
  if (!port) return;
  {
    EngineLocked locked(port);
    if (port->manager) {
      // Keeps the port alive if the removal gives a reference back through SynthRelease.
      me_port_addref(port);
      me_voice_manager_remove(port->manager, &port->synthPort);
      port->manager = nullptr;
      // A plain decrement is enough, as the caller's reference is still held. It is released
      // below, after the engine lock is dropped.
      --port->refs;
    }
    port->sequencer = nullptr;
  }
  me_port_release(port);
}

void me_port_step(MeSongPort* port, uint32_t clock) {
  if (!port) return;
  EngineLocked locked(port);
  // Wrap-safe; the fade takes at most a signed 16-bit count of microseconds from one step.
  uint32_t elapsed = clock - port->clock;
  // Updated for an inactive port as well, so the first fade step after a pause in playing does not
  // count the idle time.
  port->clock = clock;
  if (!port->active) return;
  // The engine lock is taken first and the port's lock second; other code that needs both must
  // keep this order.
  me_mutex_lock(port->lock);
  if (port->sequencer) me_seq_render_step(port->sequencer, port, clock);
  MeMidiEvent event;
  uint8_t* copy = nullptr;
  // `active` is tested again for each event because routing one may change the sink mode. Events
  // not taken stay queued.
  while (port->active && me_midi_queue_pop_due(&port->queue, clock, &event, &copy)) {
    me_route_event(port, &event);
    // Only after routing, since a system exclusive event points into this copy.
    me_free(copy);
  }
  if (port->rate != 0) {
    // The rate is level units per second. At -32768, a step of 10000 us moves the level from 65536
    // by -327 to 65209.
    int64_t span = elapsed > 0x7FFF ? 0x7FFF : elapsed;
    int64_t level = port->level + span * port->rate / 1000000;
    // The sign of the rate gives the direction, so passing the target counts as reaching it and
    // the level lands on it exactly.
    bool reached = port->rate > 0 ? level >= port->target : level <= port->target;
    port->level = static_cast<int32_t>(reached ? port->target : level);
    if (reached) {
      port->rate = 0;
      if (port->stopAfterFade) {
        port->stopAfterFade = 0;
        if (port->sequencer) me_seq_stop(port->sequencer, 1);
        // The old level comes back once the sequencer is told to stop, so the next start is not
        // silent.
        port->level = port->savedLevel;
      }
    }
    ApplyLevel(port);
  }
  me_mutex_unlock(port->lock);
}

// The event is routed by a later me_port_step, which takes events only while the port is active.
// Only the out-of-memory code is changed; a system exclusive message without its end byte still
// gives ME_E_BAD_ARG.
int me_port_queue_event(MeSongPort* port, const MeMidiEvent* event) {
  if (!port || !event) return ME_E_NULL;
  EngineLocked locked(port);
  int status = me_midi_queue_push(&port->queue, event);
  return status == ME_E_NO_MEMORY ? ME_E_QUEUE_REFUSED : status;
}

int me_route_event(MeSongPort* port, const MeMidiEvent* e) {
  if (!port || !e) return ME_E_NULL;
  EngineLocked locked(port);
  MeReceiver* sink = port->sink;
  if (!sink) return ME_E_NULL;
  int status = e->status & 0xFF;
  // Channel messages lose their channel number here, while system messages keep the whole status
  // byte.
  int cls = status < 0xF0 ? status & 0xF0 : status;
  int channel = status & 0x0F;
  // Must come before the state changes below: in chase mode the channel state stays as it is.
  if (port->chase) return RouteChase(port, e, cls);
  uint16_t tag = e->track;
  uint8_t d1 = e->bytes.data1 & 0x7F;
  uint8_t d2 = e->bytes.data2 & 0x7F;
  MeChannel* c = &port->channels.channels[channel];
  switch (cls) {
    case 0x80:
      // Note offs are held back like note ons while the channel may not play. Controllers and
      // programs still pass, so its state is current when it plays again.
      if (!me_port_channel_playable(port, channel)) return ME_OK;
      return sink->ops->note_off(sink, tag, channel, d1, d2);
    case 0x90:
      if (!me_port_channel_playable(port, channel)) return ME_OK;
      // A note on with velocity 0 is a note off in MIDI.
      return d2 == 0 ? sink->ops->note_off(sink, tag, channel, d1, 0) : sink->ops->note_on(sink, tag, channel, d1, d2);
    case 0xB0:
      // The state changes before the sink hears of it, so a receiver that reads the channel finds
      // the new value.
      me_channel_controller(&port->channels, channel, d1, d2);
      return sink->ops->controller(sink, tag, channel, d1, d2);
    case 0xC0: c->program = d1; return sink->ops->program_change(sink, tag, channel, d1);
    case 0xD0: c->pressure = d1; return sink->ops->channel_pressure(sink, tag, channel, d1);
    case 0xE0:
      // The data bytes come low part first: 0 and 64 give 64 * 128 + 0 = 8192, the centre.
      c->bend = static_cast<uint16_t>(d2 * 128 + d1);
      return sink->ops->pitch_bend(sink, tag, channel, c->bend);
    case 0xF0: {
      int32_t length = me_sysex_length(e->data, 0x10000);
      if (length == 0) return ME_E_BAD_ARG;
      return sink->ops->sysex(sink, tag, e->data, length);
    }
    default: return ME_OK;
  }
}

// Replaces the receiver even when the mode stays the same. The old one goes first, so after a
// failure the port has no sink, is inactive, and me_route_event returns ME_E_NULL until a mode is
// set successfully.
int me_port_set_sink_mode(MeSongPort* port, int mode) {
  if (mode < ME_SINK_SOUNDING || mode > ME_SINK_SILENT) return ME_E_BAD_ARG;
  EngineLocked locked(port);
  int status = ME_OK;
  // Leaving the prescan is what loads the instruments, so a song has to go through this call
  // before it can sound with them.
  if (port->sinkMode == ME_SINK_PRESCAN) status = LoadRecords(port);
  me_receiver_free(port->sink);
  port->sink = nullptr;
  port->sinkMode = ME_SINK_NONE;
  port->active = 0;
  if (status == ME_OK) {
    if (mode == ME_SINK_PRESCAN) {
      status = StartPrescan(port);
    } else {
      port->sink =
          me_receiver_new(port, mode == ME_SINK_SOUNDING ? me_receiver_sounding_ops() : me_receiver_silent_ops());
      if (!port->sink) status = ME_E_NO_MEMORY;
    }
  }
  if (status != ME_OK || !port->sink) {
    me_receiver_free(port->sink);
    port->sink = nullptr;
    me_port_free_records(port);
    return status != ME_OK ? status : ME_E_NO_MEMORY;
  }
  port->sinkMode = static_cast<uint8_t>(mode);
  // Only a sounding port does work in me_port_step; in the other modes the step just records the
  // clock.
  port->active = mode == ME_SINK_SOUNDING;
  return ME_OK;
}

// Read when a prescan starts and again when it ends, so it should not change in between.
void me_port_set_measure_polyphony(MeSongPort* port, int on) { port->measurePolyphony = on ? 1 : 0; }

int me_port_set_fade(MeSongPort* port, int32_t target, int32_t time, int stopAfter) {
  EngineLocked locked(port);
  bool immediate = time < ME_FADE_MIN_TIME;
  // While a fade that ends in a stop is running, other fades are refused, except one that stops at
  // once.
  if (port->stopAfterFade && !(immediate && stopAfter)) return ME_E_FADE_RUNNING;
  if (immediate) {
    port->rate = port->pausedRate = 0;
    port->target = port->level = target;
    ApplyLevel(port);
    if (stopAfter && port->sequencer) me_seq_stop(port->sequencer, 1);
    return ME_OK;
  }
  if (stopAfter && !port->stopAfterFade) {
    // Kept so that me_port_step or me_port_cancel_fade can put the level back.
    port->savedLevel = port->level;
    port->stopAfterFade = 1;
  }
  port->target = target;
  // `time` is in 16.16 seconds, so the result is units per second: from 65536 to 0 over 0x20000 (2
  // s) gives -32768. The limits below can make a fade last longer than asked.
  int64_t rate = (static_cast<int64_t>(target) - port->level) * 0x10000 / time;
  if (rate > ME_FADE_MAX_RATE) rate = ME_FADE_MAX_RATE;
  if (rate < -ME_FADE_MAX_RATE) rate = -ME_FADE_MAX_RATE;
  if (rate == 0 && target != port->level) rate = target > port->level ? 1 : -1;
  port->rate = static_cast<int32_t>(rate);
  port->pausedRate = 0;
  if (rate == 0 && port->stopAfterFade) {
    // Already at the target: the stop happens at the next step.
    port->rate = target >= port->level ? 1 : -1;
  }
  return ME_OK;
}

void me_port_set_level(MeSongPort* port, int32_t level) {
  EngineLocked locked(port);
  port->level = port->target = level;
  port->rate = port->pausedRate = 0;
  ApplyLevel(port);
}

// The target and a pending stop stay in place. Pausing twice is harmless to the kept rate, because
// the second call finds a rate of 0 and returns.
void me_port_pause_fade(MeSongPort* port) {
  EngineLocked locked(port);
  if (port->rate == 0) return;
  port->pausedRate = port->rate;
  port->rate = 0;
}

void me_port_resume_fade(MeSongPort* port) {
  EngineLocked locked(port);
  if (port->pausedRate == 0) return;
  port->rate = port->pausedRate;
  port->pausedRate = 0;
}

void me_port_cancel_fade(MeSongPort* port) {
  EngineLocked locked(port);
  port->rate = port->pausedRate = 0;
  if (port->stopAfterFade) {
    port->stopAfterFade = 0;
    // A cancelled fade to a stop returns to the level it started from; another fade stays at the
    // level it has reached.
    port->level = port->savedLevel;
  }
  port->target = port->level;
  ApplyLevel(port);
}

// Releases the notes, while me_port_all_sound_off kills them. A port without a voice manager only
// posts the feature events.
int me_port_notes_off(MeSongPort* port) {
  EngineLocked locked(port);
  PostFeaturesOff(port);
  return port->manager ? me_synth_release_all(port->manager, &port->synthPort) : ME_OK;
}

int me_port_all_sound_off(MeSongPort* port) {
  EngineLocked locked(port);
  PostFeaturesOff(port);
  return port->manager ? me_synth_kill_all(port->manager, &port->synthPort) : ME_OK;
}

int me_port_channel_notes_off(MeSongPort* port, int channel) {
  // Checked first because the channel indexes the state and shifts the mask bits.
  if (channel < 0 || channel >= ME_CHANNELS) return ME_E_BAD_ARG;
  PostChannelFeaturesOff(port, channel);
  return port->manager ? me_synth_release_channel(port->manager, &port->synthPort, channel) : ME_OK;
}

int me_port_channel_sound_off(MeSongPort* port, int channel) {
  if (channel < 0 || channel >= ME_CHANNELS) return ME_E_BAD_ARG;
  PostChannelFeaturesOff(port, channel);
  return port->manager ? me_synth_kill_channel(port->manager, &port->synthPort, channel) : ME_OK;
}

// Ends the notes by the track number that me_route_event passes to the sink as their tag. They are
// killed, not released.
int me_port_release_track(MeSongPort* port, uint16_t track) {
  EngineLocked locked(port);
  PostFeaturesOff(port);
  me_port_post_feature(port, 0xFF, ME_FEATURE_OFF, 0);
  return port->manager ? me_synth_kill_tag(port->manager, &port->synthPort, static_cast<int16_t>(track)) : ME_OK;
}

// Mute, solo and the fade level survive a reset.
int me_port_reset(MeSongPort* port) {
  EngineLocked locked(port);
  me_channel_set_gm_mode(&port->channels, port->defaultGmMode);
  port->spCount = 0;
  // With the table empty, this makes all channels playable again.
  UpdatePlayable(port);
  port->featureMask[0] = port->featureMask[1] = 0;
  return port->manager ? me_synth_reset(port->manager, &port->synthPort) : ME_OK;
}

// Leaves defaultGmMode alone, so the next me_port_reset returns to the content kind's mode.
void me_port_set_gm_mode(MeSongPort* port, uint8_t mode) { me_channel_set_gm_mode(&port->channels, mode); }

// Changes only the default mode; the channels take it on at the next me_port_reset. A kind of 4 or
// more leaves the bank map's flags as they were.
void me_port_set_content_kind(MeSongPort* port, uint8_t kind) {
  port->contentKind = kind;
  port->defaultGmMode = kind == 3 ? ME_GM2 : ME_GM_NONE;
  static const uint8_t kMapFlags[4] = {7, 6, 2, 1};
  if (kind < 4) me_bank_map_set_flags(port->bankMap, kMapFlags[kind]);
}

int me_port_set_sp_midi(MeSongPort* port, int on) {
  EngineLocked locked(port);
  port->spMidiOn = on ? 1 : 0;
  int status = ME_OK;
  if (port->manager) {
    if (!on) {
      const uint8_t off[] = {kMeManufacturerId[0], kMeManufacturerId[1], kMeManufacturerId[2], 0x01, 0x00, 0xF7};
      // The synthesizer is told first, but the playable mask below is updated whatever it answers.
      status = me_synth_sysex(port->manager, &port->synthPort, off, sizeof(off));
    } else if (port->spCount > 0) {
      status = SendSpMidiTable(port);
    }
  }
  UpdatePlayable(port);
  return status;
}

// Takes (channel, voices) pairs whose voice counts may not fall: 0 4 9 10 passes, 0 10 9 4 does
// not. The old table is dropped first, so a malformed one leaves no table and all channels
// playable. A length of 0 is valid and clears the table. The synthesizer is not sent the new table
// here.
int me_port_apply_sp_midi_table(MeSongPort* port, const uint8_t* pairs, int32_t length) {
  EngineLocked locked(port);
  port->spCount = 0;
  bool valid = pairs && length >= 0 && length <= 32 && length % 2 == 0;
  for (int32_t i = 0; valid && i < length; i += 2) {
    valid = pairs[i] < ME_CHANNELS && (i == 0 || pairs[i + 1] >= pairs[i - 1]);
  }
  if (!valid) {
    UpdatePlayable(port);
    return ME_E_MALFORMED;
  }
  for (int32_t i = 0; i < length; i += 2) port->spTable[port->spCount++] = {pairs[i], pairs[i + 1]};
  UpdatePlayable(port);
  return ME_OK;
}

// The port owns the listener from here on and frees the one it replaces; null removes it. Do not
// pass the listener that is already set, as it would be freed and then stored.
int me_port_set_controller_listener(MeSongPort* port, int controller, MeListener* listener) {
  if (controller < 0 || controller > 127) return ME_E_BAD_ARG;
  EngineLocked locked(port);
  FreeListener(port->controllerListeners[controller]);
  port->controllerListeners[controller] = listener;
  // RouteChase tests this bit before it looks at the listener, so the two must change together.
  uint32_t bit = 1u << (controller & 31);
  if (listener) {
    port->watched[controller >> 5] |= bit;
  } else {
    port->watched[controller >> 5] &= ~bit;
  }
  return ME_OK;
}

void me_port_set_sysex_listener(MeSongPort* port, MeListener* listener) {
  EngineLocked locked(port);
  FreeListener(port->sysexListener);
  port->sysexListener = listener;
}

void me_port_set_feature_listener(MeSongPort* port, MeListener* listener) {
  EngineLocked locked(port);
  FreeListener(port->featureListener);
  port->featureListener = listener;
}

// `kind` is a set of bits, and a switch that is off removes its own. The third covers all bits but
// 2 and 4, so 0xFF becomes 6 without it. Nothing is sent when no bit is left.
void me_port_post_feature(MeSongPort* port, int kind, int code, int32_t value) {
  if (!port->featureListener) return;
  if (!port->featureSwitch[0]) kind &= ~2;
  if (!port->featureSwitch[1]) kind &= ~4;
  if (!port->featureSwitch[2]) kind &= 6;
  if (kind == 0) return;
  // The code sits above a 24-bit value: code 1 with value 9 is 0x01000009.
  me_listener_pair(port->featureListener, kind, code << 24 | (value & 0xFFFFFF));
}

int me_port_controller_value(MeSongPort* port, int channel, int number) {
  EngineLocked locked(port);
  return me_channel_controller_value(&port->channels, channel, number);
}

int me_port_rpn_value(MeSongPort* port, int channel, int parameter) {
  EngineLocked locked(port);
  return me_channel_rpn(&port->channels, channel, parameter);
}

int me_port_channel_playable(const MeSongPort* port, int channel) {
  // The prescan has to see the notes of muted channels too, or their instruments would be missing
  // when they are turned on later.
  if (port->sinkMode == ME_SINK_PRESCAN) return 1;
  uint16_t bit = static_cast<uint16_t>(1u << channel);
  // Mute wins over solo. A solo mask of 0 means no solo; 0x0002 lets only channel 1 through.
  return (port->playable & bit) && !(port->muteMask & bit) && (port->soloMask == 0 || (port->soloMask & bit));
}

uint32_t me_port_song_ms(const MeSongPort* port) { return port->sequencer ? me_seq_song_ms(port->sequencer) : 0; }

// With `add`, a missing record is created with no notes marked, and null then means out of memory.
// Without it, null means not found.
MeProgramRecord* me_port_find_record(MeSongPort* port, uint16_t bank, uint8_t program, int add) {
  for (MeProgramRecord* r = port->records; r; r = r->next) {
    if (r->bank == bank && r->program == program) return r;
  }
  if (!add) return nullptr;
  auto* r = static_cast<MeProgramRecord*>(me_alloc(sizeof(MeProgramRecord), 1));
  if (!r) return nullptr;
  me_mem_fill(r, 0, sizeof(*r));
  r->bank = bank;
  r->program = program;
  r->next = port->records;
  port->records = r;
  return r;
}

void me_port_free_records(MeSongPort* port) {
  while (MeProgramRecord* r = port->records) {
    port->records = r->next;
    me_free(r);
  }
  // These point into the list just freed, so they must be cleared with it.
  for (MeProgramRecord*& r : port->channelRecord) r = nullptr;
}
