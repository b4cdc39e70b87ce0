// The sound against physics and a peer: every program of the built bank at keys 48, 60 and 72,
// one second held and then released, rendered in one run into one file; one Python analysis
// (sound_check.py) renders the same notes from the source SoundFont with FluidSynth and compares
// pitch (with equal temperament too) and envelope levels. Every note of every kit must sound, and
// a +2 semitone bend must raise the pitch by 12.2%.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/sound/engine/synth/SynthFixture.h"
#include "tests/support/TestSupport.h"

namespace {

using synth_fixture::kMelodic;

constexpr int kHeldPasses = 100;  // 1.0 s
constexpr int kSlotPasses = 140;  // then 0.4 s of release
constexpr int kKeys[3] = {48, 60, 72};

class SoundCheck : public synth_fixture::SynthTest {
 protected:
  int Channels() const override { return 1; }

  // One note in its slot: the synthesizer is silent before and after.
  std::vector<int16_t> Note(int channel, int key, int holdPasses, int slotPasses) {
    NoteOn(channel, key, 127);
    std::vector<int16_t> out = Pull(441 * holdPasses);
    NoteOff(channel, key);
    std::vector<int16_t> rest = Pull(441 * (slotPasses - holdPasses));
    out.insert(out.end(), rest.begin(), rest.end());
    me_synth_kill_all(manager_, Port());
    Passes(2);
    EXPECT_EQ(manager_->inUse, 0);
    return out;
  }
};

TEST_F(SoundCheck, EveryProgramAgainstFluidSynthAndPhysics) {
  testing_support::TempDir dir;
  std::ofstream raw(dir.File("engine.raw"), std::ios::binary);
  std::ostringstream schedule;
  auto write = [&](const std::vector<int16_t>& s) {
    raw.write(reinterpret_cast<const char*>(s.data()), std::streamsize(s.size() * 2));
  };
  for (int program = 0; program < 128; ++program) {
    Program(0, kMelodic, program);
    for (int key : kKeys) {
      write(Note(0, key, kHeldPasses, kSlotPasses));
      schedule << program << " " << key << " 0\n";
    }
  }
  // The bend: program 0 at key 60 bent up by the full default range (two semitones).
  Program(0, kMelodic, 0);
  port_.channels[0].pitchBend = 16383;
  write(Note(0, 60, kHeldPasses, kSlotPasses));
  schedule << "0 60 16383\n";
  raw.close();
  {
    std::ofstream s(dir.File("schedule.txt"));
    s << schedule.str();
  }
  const std::string script = testing_support::SourcePath("tests/sound/engine/synth/sound_check.py");
  const std::string command = std::string(testing_support::kPython) + " " + script + " " + TINKLA_SOUNDFONT + " " +
                              dir.path() + " " + std::to_string(kHeldPasses * 441) + " " +
                              std::to_string(kSlotPasses * 441) + " > " + dir.File("report.txt") + " 2>&1";
  const int status = std::system(command.c_str());
  const std::string report = testing_support::ReadFileBytes(dir.File("report.txt"));
  std::printf("%s", report.c_str());
  EXPECT_EQ(status, 0) << report;
}

TEST_F(SoundCheck, EveryNoteOfEveryKitSounds) {
  int kits = 0;
  int notes = 0;
  for (int program = 0; program < 128; ++program) {
    if (me_bank_map_load(port_.map, synth_fixture::kDrums, uint8_t(program), nullptr) != ME_OK) continue;
    MeInstrument* kit = me_bank_map_find(port_.map, synth_fixture::kDrums, uint8_t(program));
    if (!kit || kit->key != (120u << 16 | uint32_t(program))) continue;  // a fallback, not a kit
    ++kits;
    Program(9, synth_fixture::kDrums, program);
    for (int key = 0; key < 128; ++key) {
      if (!me_instrument_covers_key(kit, key)) continue;
      ++notes;
      NoteOn(9, key, 127);
      const std::vector<int16_t> s = Pull(441 * 20);
      me_synth_kill_all(manager_, Port());
      Passes(2);
      double power = 0;
      for (int16_t v : s) power += double(v) * v;
      EXPECT_GT(std::sqrt(power / double(s.size())), 8.0) << "kit " << program << " note " << key;
    }
  }
  EXPECT_GE(kits, 8);
  EXPECT_GT(notes, 8 * 40);
}

}  // namespace
