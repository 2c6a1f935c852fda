// The listing line, the upload credits paid with it, and listings read whole.
#include "board/transfer/listing.h"

#include <gtest/gtest.h>

#include "tests/board/transfer/fileareafixture.h"

namespace board::testing {
namespace {

// A k is 1000 bytes and the size is cut, not rounded: 2500 gives 2k and 999 gives <1k. Short names
// are padded to twelve characters so that the sizes line up.
TEST(ListingLine, NameSizeAndDescriptionInTheirColumns) {
  struct Case {
    const char* name;
    std::int64_t size;
    const char* line;
  } cases[] = {
      {"readme.txt", 999, "README.TXT      <1k  A file"},
      {"readme.txt", 1000, "README.TXT       1k  A file"},
      {"BIG.ZIP", 2500, "BIG.ZIP          2k  A file"},
      {"BIG.ZIP", 123456789, "BIG.ZIP      123456k  A file"},
      {"TWELVECHARS1", 0, "TWELVECHARS1    <1k  A file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(listingline(c.name, c.size, "A file"), c.line);
  }
}

using Listing = FileAreaTest;

// Only whole thousands pay: 2500 bytes at 10 credits give 2 * 10 = 20, shown with the 2, while 999
// bytes give nothing. When no credits are due, nothing is said.
TEST_F(Listing, UploadCreditsPerWholeKGoToTheDelayedCredits) {
  struct Case {
    std::int64_t size;
    std::int32_t perk;
    std::int32_t credits;  // delayedcredits2 afterwards
    const char* said;
  } cases[] = {{999, 10, 0, ""}, {2500, 10, 20, "<683 20 2>"}, {2500, 0, 0, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    // Credits are added to this field, so it is cleared for each case.
    ctx.user.record.delayedcredits2 = 0;
    ctx.config.uploadcreditsperk = c.perk;
    ctx.fileareas.uploaddescription = "desc";
    // No UP.BIN is ever written here: the size comes from the argument. A result of 0 means the
    // line was listed, 1 that it was not.
    EXPECT_EQ(addlisting(ctx, ctx.xfer.uldir + "\\UP.BIN", c.size, ctx.xfer.uldir), 0);
    EXPECT_EQ(ctx.user.record.delayedcredits2, c.credits);
    EXPECT_EQ(seen(), c.said);
  }
  // Each call appended its line to the same listing, whether or not it paid credits.
  EXPECT_EQ(
      testsupport::readfile(ul("files.txt")),
      "UP.BIN          <1k  desc\r\nUP.BIN           2k  desc\r\nUP.BIN           2k  desc\r\n");
}

TEST_F(Listing, NamesTooLongOrNoListingDirectoryListNothing) {
  ctx.config.uploadcreditsperk = 10;
  // The name is the part after the backslash, here 13 characters, one more than a listing line
  // takes.
  EXPECT_EQ(addlisting(ctx, "X\\THIRTEENCHARS", 5000, ctx.xfer.uldir), 1);
  EXPECT_EQ(seen(), "<682>");
  EXPECT_EQ(addlisting(ctx, "X\\UP.BIN", 5000, ctx.xfer.uldir + "\\MISSING"), 1);
  // 5000 bytes would have paid 50 credits, so a file that was not listed pays nothing.
  EXPECT_EQ(ctx.user.record.delayedcredits2, 0);
}

TEST_F(Listing, LinesOfAnyLengthAreReadWholeUpToTheEndByte) {
  const std::string longline = "LONG.ZIP         1k  " + std::string(300, 'd') + " LATE.ZIP";
  // The long line ends in a bare line feed and the others in a carriage return and line feed; both
  // ends are removed. The name after the byte 0x1a must not appear.
  writelisting("A.TXT <1k a\r\n" + longline + "\nB.TXT <1k b\r\n\x1aGHOST.TXT");
  const auto lines = readlisting(ctx, dl("files.txt"));
  ASSERT_TRUE(lines.has_value());
  EXPECT_EQ(*lines, (std::vector<std::string>{"A.TXT <1k a", longline, "B.TXT <1k b"}));
  EXPECT_EQ(listedname("   NAME.ZIP  12k x"), "NAME.ZIP");
}

}  // namespace
}  // namespace board::testing
