// Writing a DLS collection. Chunk sizes are patched in when a chunk is closed, so the writer needs
// only one pass over the bank.
#include "tools/mkbank/DlsBank.h"

#include <cstring>

namespace mkbank {
namespace {

class RiffOut {
 public:
  explicit RiffOut(size_t reserve) { bytes_.reserve(reserve); }

  void U16(uint32_t v) {
    bytes_.push_back(static_cast<uint8_t>(v));
    bytes_.push_back(static_cast<uint8_t>(v >> 8));
  }
  void U32(uint32_t v) {
    U16(v & 0xFFFF);
    U16(v >> 16);
  }
  void Tag(const char* tag) { bytes_.insert(bytes_.end(), tag, tag + 4); }

  // Opens a chunk; returns the place of its header for Close.
  size_t Open(const char* tag) {
    size_t at = bytes_.size();
    Tag(tag);
    U32(0);
    return at;
  }
  size_t OpenGroup(const char* tag, const char* form) {
    size_t at = Open(tag);
    Tag(form);
    return at;
  }
  void Close(size_t at) {
    uint32_t size = static_cast<uint32_t>(bytes_.size() - at - 8);
    for (int i = 0; i < 4; i++) bytes_[at + 4 + i] = static_cast<uint8_t>(size >> (8 * i));
    if (size & 1) bytes_.push_back(0);
  }

  // A LIST 'INFO' with one 'INAM' (and 'ICOP' when given), texts ending in a 0 byte.
  void Info(const std::string& name, const std::string& copyright = std::string()) {
    if (name.empty() && copyright.empty()) return;
    size_t list = OpenGroup("LIST", "INFO");
    if (!name.empty()) Text("INAM", name);
    if (!copyright.empty()) Text("ICOP", copyright);
    Close(list);
  }

  size_t Size() const { return bytes_.size(); }
  void PatchU32(size_t at, uint32_t v) {
    for (int i = 0; i < 4; i++) bytes_[at + i] = static_cast<uint8_t>(v >> (8 * i));
  }
  std::vector<uint8_t> Take() { return std::move(bytes_); }

 private:
  void Text(const char* tag, const std::string& text) {
    size_t c = Open(tag);
    bytes_.insert(bytes_.end(), text.begin(), text.end());
    bytes_.push_back(0);
    Close(c);
  }

  std::vector<uint8_t> bytes_;
};

void WriteSampleInfo(RiffOut& out, const DlsSampleInfo& s) {
  size_t c = out.Open("wsmp");
  out.U32(20);  // structure size, without the loop records
  out.U16(s.unityNote);
  out.U16(static_cast<uint16_t>(s.fineTune));
  out.U32(static_cast<uint32_t>(s.attenuation));
  out.U32(0);  // options: truncation and compression allowed
  out.U32(s.looped ? 1 : 0);
  if (s.looped) {
    out.U32(16);
    out.U32(s.loopType);
    out.U32(s.loopStart);
    out.U32(s.loopLength);
  }
  out.Close(c);
}

void WriteRegion(RiffOut& out, const DlsRegion& r) {
  size_t rgn = out.OpenGroup("LIST", "rgn2");
  size_t c = out.Open("rgnh");
  out.U16(r.keyLow);
  out.U16(r.keyHigh);
  out.U16(r.velocityLow);
  out.U16(r.velocityHigh);
  out.U16(0);  // options: a repeated note cuts the sounding one, as DLS has it by default
  out.U16(r.keyGroup);
  out.U16(0);  // layer
  out.Close(c);
  WriteSampleInfo(out, r.sample);
  c = out.Open("wlnk");
  out.U16(0);  // options
  out.U16(0);  // phase group
  out.U32(1);  // channel: left, which is what a mono wave is
  out.U32(r.waveIndex);
  out.Close(c);
  if (!r.connections.empty()) {
    size_t lar2 = out.OpenGroup("LIST", "lar2");
    c = out.Open("art2");
    out.U32(8);
    out.U32(static_cast<uint32_t>(r.connections.size()));
    for (const DlsConnection& k : r.connections) {
      out.U16(k.source);
      out.U16(k.control);
      out.U16(k.destination);
      out.U16(k.transform);
      out.U32(static_cast<uint32_t>(k.scale));
    }
    out.Close(c);
    out.Close(lar2);
  }
  out.Close(rgn);
}

void WriteWave(RiffOut& out, const DlsWave& w) {
  size_t wave = out.OpenGroup("LIST", "wave");
  size_t c = out.Open("fmt ");
  out.U16(1);  // PCM
  out.U16(1);  // mono
  out.U32(w.rate);
  out.U32(w.rate * 2);
  out.U16(2);   // block align
  out.U16(16);  // bits
  out.U16(0);   // no extra format bytes
  out.Close(c);
  WriteSampleInfo(out, w.sample);
  c = out.Open("data");
  for (int16_t f : w.frames) out.U16(static_cast<uint16_t>(f));
  out.Close(c);
  out.Info(w.name);
  out.Close(wave);
}

}  // namespace

std::vector<uint8_t> WriteDls(const DlsBank& bank, DlsFlavour flavour) {
  const bool engine = flavour == DlsFlavour::Engine;
  size_t estimate = 4096;
  for (const DlsWave& w : bank.waves) estimate += w.frames.size() * 2 + 128;
  for (const DlsInstrument& i : bank.instruments) estimate += 128 + i.regions.size() * 400;
  RiffOut out(estimate);

  size_t top = out.OpenGroup(engine ? "aiff" : "RIFF", engine ? "    " : "DLS ");
  size_t c = out.Open("colh");
  out.U32(static_cast<uint32_t>(bank.instruments.size()));
  out.Close(c);

  size_t lins = out.OpenGroup("LIST", "lins");
  for (const DlsInstrument& ins : bank.instruments) {
    size_t list = out.OpenGroup("LIST", "ins ");
    c = out.Open("insh");
    out.U32(static_cast<uint32_t>(ins.regions.size()));
    out.U32(ins.bank);
    out.U32(ins.program);
    out.Close(c);
    size_t lrgn = out.OpenGroup("LIST", "lrgn");
    for (const DlsRegion& r : ins.regions) WriteRegion(out, r);
    out.Close(lrgn);
    out.Info(ins.name);
    out.Close(list);
  }
  out.Close(lins);

  // Pool table: one offset per wave, from the first byte after the wave pool's form type.
  c = out.Open(engine ? "ptb1" : "ptbl");
  out.U32(8);
  out.U32(static_cast<uint32_t>(bank.waves.size()));
  size_t offsets = out.Size();
  for (size_t i = 0; i < bank.waves.size(); i++) out.U32(0);
  out.Close(c);

  size_t wvpl = out.OpenGroup("LIST", "wvpl");
  size_t poolData = wvpl + 12;
  for (size_t i = 0; i < bank.waves.size(); i++) {
    out.PatchU32(offsets + 4 * i, static_cast<uint32_t>(out.Size() - poolData));
    WriteWave(out, bank.waves[i]);
  }
  out.Close(wvpl);
  out.Info(bank.name, bank.copyright);
  out.Close(top);
  return out.Take();
}

}  // namespace mkbank
