// The chunk reader over the program's real sound bank, opened by its data-file name.
#include <gtest/gtest.h>

#include "base/files/AppPaths.h"
#include "sound/engine/framework/MeComponent.h"
#include "sound/engine/framework/MeIff.h"
#include "sound/engine/util/MeStatus.h"
#include "tests/support/TestSupport.h"

TEST(EngineBankWalk, InstrumentListMatchesTheCollectionHeader) {
  // The bank is opened by its bare name, so the folder it is looked up in has to be set first.
  ASSERT_EQ(SetAppFolder(testing_support::Wide(TINKLA_BINARY_DIR).c_str()), 1);
  int status = -1;
  MeStream* file = me_file_stream_open(u"mgres", ME_LITTLE_ENDIAN, ME_STREAM_MODE_READ, &status);
  ASSERT_NE(file, nullptr) << "the build writes the bank into its AppRes folder";
  me_stream_addref(file);
  MeStream* bank = me_bufstream_new(file, 0, me_stream_length(file), ME_LITTLE_ENDIAN);
  me_stream_addref(bank);
  MeIffReader* r = me_iff_reader_new(bank);
  ASSERT_EQ(me_iff_open(r, bank), 0);
  MeChunkHeader outer;
  me_iff_current(r, &outer);
  EXPECT_EQ(outer.formType, me_fourcc("    "));  // the bank's own form type after the 'aiff' id
  // A chunk's size leaves out its own 8 bytes of id and size. The sum is made in 64 bits so that
  // it cannot wrap.
  EXPECT_EQ(int64_t{outer.size} + 8, me_stream_length(file));

  uint32_t instruments = 0;
  ASSERT_EQ(me_iff_read_struct(r, me_fourcc("colh"), &instruments, "i"), 0);
  EXPECT_GT(instruments, 100u);
  // Goes back to the first chunk, so finding the list does not depend on whether it comes before
  // or after the header just read.
  me_iff_rewind(r);
  ASSERT_EQ(me_iff_find_group(r, me_fourcc("lins")), 0);
  ASSERT_EQ(me_iff_descend(r), 0);
  uint32_t listed = 0;
  // Each round goes down into one instrument and must come up again, or the next search would look
  // among that instrument's own chunks. The loop ends with the not-found status, checked below to
  // tell a normal end from a read error.
  while ((status = me_iff_find_group(r, me_fourcc("ins "))) == ME_OK) {
    ++listed;
    ASSERT_EQ(me_iff_descend(r), 0);
    struct {
      uint32_t regions, bank, program;
    } insh;
    ASSERT_EQ(me_iff_read_struct(r, me_fourcc("insh"), &insh, "3i"), 0);
    EXPECT_GE(insh.regions, 1u);
    EXPECT_LT(insh.program, 128u);
    ASSERT_EQ(me_iff_ascend(r), 0);
  }
  EXPECT_EQ(status, ME_E_CHUNK_NOT_FOUND);
  EXPECT_EQ(listed, instruments);
  // Released in the reverse of the order they were made: the reader uses the buffered stream,
  // which in turn reads from the file.
  me_iff_reader_free(r);
  me_stream_release(bank);
  me_stream_release(file);
}
