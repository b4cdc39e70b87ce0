// A connection whose control the synthesizer does not follow (DLS Level 2 allows any source as the
// control; other tools write key-on velocity to filter cutoff controlled by key-on velocity) costs
// only that connection; the rest of the instrument loads. An unsupported destination still
// refuses the instrument.
#include "tests/sound/engine/instruments/InstrumentTestSupport.h"

using instrument_test::EngineTest;
using instrument_test::Fixture;

namespace {

using DlsConnectionControl = EngineTest;

TEST_F(DlsConnectionControl, UnfollowedControlDropsOnlyItsConnection) {
  ASSERT_EQ(AddBank(Fixture("velocity-control.dls")), ME_OK);
  MeInstrument* ins = nullptr;
  ASSERT_EQ(Get(0x790000, &ins), ME_OK);
  EXPECT_EQ(ins->articulation.volume.attack, 100);
  bool lfoToPitch = false;
  const MeArticulation& a = ins->articulation;
  for (uint32_t i = 0; i < a.connectionCount; ++i) {
    const MeConnection& c = a.connections[i];
    EXPECT_NE(c.destination, ME_DST_FILTER_CUTOFF);
    if (c.source == ME_SRC_LFO && c.destination == ME_DST_PITCH) lfoToPitch = true;
  }
  EXPECT_TRUE(lfoToPitch);
  ASSERT_NE(ins->regions[0], nullptr);
  EXPECT_NE(ins->regions[0]->wave, nullptr);
  me_collection_release_instrument(set_, ins);
}

TEST_F(DlsConnectionControl, UnsupportedDestinationStillRefusesTheInstrument) {
  ASSERT_EQ(AddBank(Fixture("left-send.dls")), ME_OK);
  MeInstrument* ins = nullptr;
  EXPECT_EQ(Get(0x790000, &ins), ME_E_UNSUPPORTED_DATA);
  EXPECT_EQ(ins, nullptr);
  EXPECT_EQ(set_->collections, nullptr);
}

}  // namespace
