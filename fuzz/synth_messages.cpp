// Fuzzes the synthesizer with MIDI messages from the input: notes (any key, velocity, tag and
// channel), controllers, NRPN, system exclusive bytes, pedal and bend changes, polyphony limits,
// kills and releases, with render passes and partial pulls in between, on a small pool shared by
// two synthesizers so that stealing goes on. After every step the voice counts must add up.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "sound/engine/output/MeMixer.h"
#include "sound/engine/synth/MeSynth.h"
#include "sound/engine/synth/MeSynthPort.h"
#include "tests/sound/engine/VoiceFixture.h"

namespace {

// Declared ahead because kOps needs its address and Port needs kOps, while its body needs the
// complete Port.
void ReadChannel(MeSynthPort* p, int channel, MeChannelSnapshot* s);
const MeSynthPortOps kOps = {nullptr, nullptr, ReadChannel, nullptr, nullptr};

struct Port {
  // Must stay the first member: the casts from MeSynthPort* back to Port* rely on both having the
  // same address.
  MeSynthPort base{&kOps};
  MeChannelSnapshot channels[16];
  Port() {
    for (MeChannelSnapshot& c : channels) me_channel_snapshot_init(&c);
  }
};

// Fills in three fields only; the rest of the snapshot stays as the caller had it.
void ReadChannel(MeSynthPort* p, int channel, MeChannelSnapshot* s) {
  const MeChannelSnapshot& c = reinterpret_cast<Port*>(p)->channels[channel];
  s->sustain = c.sustain;
  s->pitchBend = c.pitchBend;
  s->volume = c.volume;
}

// Counts the linked voices afresh and compares them with the stored totals at each level: channel,
// synthesizer, pool. With 8 voices, 3 sounding in one synthesizer and 2 in the other, inUse must
// be 5 and the free list must hold 3. A voice that is lost or linked twice upsets the last sum.
void Check(const MeVoiceManager* m) {
  int linked = 0;
  for (const MeSynth* s = m->synths; s; s = s->next) {
    int inSynth = 0;
    for (const MeSynthChannel& c : s->channels) {
      int n = 0;
      for (const MeVoice* v = c.voices; v; v = v->next) ++n;
      if (n != c.voiceCount) abort();
      inSynth += n;
    }
    if (inSynth != s->activeVoices) abort();
    linked += inSynth;
  }
  int free = 0;
  for (const MeVoice* v = m->freeList; v; v = v->next) ++free;
  if (linked != m->inUse || linked + free != m->poolSize) abort();
}

struct Reader {
  const uint8_t* p;
  size_t left;
  // Gives 0 once the input has run out, so a message cut short is still played, with zeros for its
  // missing bytes.
  uint8_t Byte() { return left ? (--left, *p++) : 0; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<int16_t> samples(400);
  // A sawtooth between -15000 and 14999: sample 30 is 14310 and sample 31 wraps to -14713.
  for (size_t i = 0; i < samples.size(); ++i) samples[i] = int16_t((i * 977) % 30000 - 15000);
  voice_fixture::Instrument inst(voice_fixture::MakeWave16(samples));
  inst.Loop(100, 399);
  inst.region()->keyHigh = 127;
  inst.region()->velocityHigh = 127;
  inst.region()->flags |= ME_REGION_SELF_EXCLUSIVE | 3;
  inst.articulation()->volume.release = 30;

  Port ports[2];
  int status = 0;
  MeVoiceManager* m = me_voice_manager_new(nullptr, &status);
  me_voice_manager_create_voices(m, 8);
  MeMixer* mixer = me_output_mixer_new(nullptr, &status);
  me_mixer_set_voice_manager(mixer, m);
  const MeSampleFormat f{ME_ENCODING_SIGNED, 16, 2, 22050u << 16};
  int32_t frames = 0;
  // Sets frames, which sizes the output buffer and bounds the pulls below, so it has to come
  // before both.
  me_mixer_configure(mixer, &f, 1, &frames);
  for (Port& p : ports) {
    me_voice_manager_add(m, &p.base);
    MeSynth* s = me_voice_manager_find(m, &p.base);
    for (MeSynthChannel& c : s->channels) {
      // One reference is taken for each channel pointer set here.
      me_instrument_addref(inst.get());
      c.instrument = inst.get();
    }
  }
  me_synth_set_steal_priority(m, &ports[1].base, 2);
  std::vector<int16_t> out(size_t(frames) * 2 * 3);
  void* buffers[1] = {out.data()};

  Reader r{data, size};
  while (r.left) {
    MeSynthPort* port = &ports[r.Byte() & 1].base;
    const uint8_t op = r.Byte();
    const int channel = r.Byte() % 17;  // 16 is out of range
    const int a = r.Byte();
    const int b = r.Byte();
    switch (op % 11) {
      case 0: me_synth_note_on(m, port, int16_t(b & 3), channel, a, r.Byte()); break;
      case 1: me_synth_note_off(m, port, int16_t(b & 3), channel, a); break;
      // The low bit of b extends the controller number to 0..511, well past MIDI's 127.
      case 2: me_synth_controller(m, port, channel, a | ((b & 1) << 8), r.Byte() << 7 | r.Byte()); break;
      // The offset of 64 lets small values go negative, down to -64.
      case 3: me_synth_nrpn(m, port, channel, a, (b << 7 | r.Byte()) - 64); break;
      case 4: {
        uint8_t bytes[24];
        // At most 24, which just fills the array; 0 sends an empty message.
        const int n = a % 25;
        for (int i = 0; i < n; ++i) bytes[i] = r.Byte();
        me_synth_sysex(m, port, bytes, n);
        break;
      }
      case 5:
        // Written straight into the port's own state, which the synthesizer gets through
        // ReadChannel. The mask turns the out-of-range channel 16 into 0, as the array has 16
        // entries.
        reinterpret_cast<Port*>(port)->channels[channel & 15].sustain = uint8_t(a & 0x7F);
        reinterpret_cast<Port*>(port)->channels[channel & 15].pitchBend = uint16_t((b << 7 | a) & 0x3FFF);
        break;
      // Gives -1 to 10, so limits below zero and above the pool's 8 voices both occur.
      case 6: me_synth_set_polyphony(m, port, a % 12 - 1); break;
      case 7: {
        // Asks for 1 to frames * 3 frames, which is as much as the stereo buffer holds. If frames
        // were 128, a = 1 and b = 44 would ask for 301, ending partway through a pass.
        MeMixBuffers request{&f, 1, 1 + (a << 8 | b) % (frames * 3), buffers};
        me_mixer_pull(mixer, &request);
        break;
      }
      case 8: a & 1 ? me_synth_kill_channel(m, port, channel) : me_synth_release_channel(m, port, channel); break;
      case 9: me_synth_kill_tag(m, port, int16_t(a & 3)); break;
      default: me_synth_set_norm_count(m, port, a - 1); break;
    }
    Check(m);
  }
  // The mixer goes first, since it was given the voice manager.
  me_output_mixer_free(mixer);
  me_voice_manager_free(m);
  return 0;
}
