// The upload dialogue: which names are taken, what a sysop may replace, and
// the plain description.
#include "board/transfer/uploadprompt.h"

#include <gtest/gtest.h>

#include "tests/board/transfer/fileareafixture.h"

namespace board::testing {
namespace {

using UploadPrompt = FileAreaTest;

// The listing's own names are refused in any letter case although they are plain names, and so is
// a name that breaks the DOS length of eight and three.
TEST_F(UploadPrompt, HostileAndListingNamesAreRefused) {
  for (const char* name : {"..\\sys\\userlog.dat", "/etc/passwd", "C:\\x", "files.TXT", "FILES.BBS",
                           "-C", ".profile", "NUL", "NINECHARS.Z"}) {
    SCOPED_TRACE(name);
    type(std::string(name) + "\r");
    EXPECT_FALSE(askuploadname(ctx).has_value());
    EXPECT_NE(seen().find("<672>"), std::string::npos);
    // A refusal leaves the earlier name as it was, where the download search would empty it.
    EXPECT_EQ(ctx.xfer.xferfilename, "xferfilenamenotset");
  }
}

// The name is stored as typed, in small letters, behind the upload directory and a backslash.
TEST_F(UploadPrompt, ANewNameAsksForTheDescription) {
  type("new.zip\r");
  type("A new file\r");
  EXPECT_EQ(askuploadname(ctx), ctx.xfer.uldir + "\\new.zip");
  EXPECT_EQ(ctx.fileareas.uploaddescription, "A new file");
  EXPECT_EQ(ctx.fileareas.uploadpath, ctx.xfer.xferfilename);
  EXPECT_FALSE(ctx.fileareas.uploadreplace);
}

// The small letters of "old.zip" still meet OLD.ZIP. A caller at the fixture's level is turned
// away without the replace question, which level 9 is asked.
TEST_F(UploadPrompt, AnExistingNameStopsACallerAndAsksASysop) {
  testsupport::writefile(ul("OLD.ZIP"), "old");
  type("old.zip\r");
  EXPECT_FALSE(askuploadname(ctx).has_value());
  // Kept in a variable because a second seen() would no longer hold this output.
  const std::string refused = seen();
  EXPECT_NE(refused.find("<673>"), std::string::npos);
  EXPECT_EQ(refused.find("<674>"), std::string::npos);
  ctx.user.record.level = 9;
  type("OLD.ZIP\r");
  type("y");
  type("\r");
  EXPECT_EQ(askuploadname(ctx), ctx.xfer.uldir + "\\OLD.ZIP");
  EXPECT_TRUE(ctx.fileareas.uploadreplace);
  // The old file stays until the new one has arrived.
  EXPECT_EQ(testsupport::readfile(ul("OLD.ZIP")), "old");
}

// Nothing is typed and the message is the whole output: a missing directory ends the dialogue
// before the name is asked.
TEST_F(UploadPrompt, NoUploadDirectory) {
  ctx.xfer.uldir += "\\GONE";
  EXPECT_FALSE(askuploadname(ctx).has_value());
  EXPECT_EQ(seen(), "<670>");
}

TEST_F(UploadPrompt, AnEmptyDescriptionNamesTheUploader) {
  type("\r");
  askdescription(ctx);
  // Searching backwards from position 0 can only match at the start, so this checks the name and
  // user number and leaves open what follows them.
  EXPECT_EQ(ctx.fileareas.uploaddescription.rfind("<712 Ann Smith 7 ", 0), 0u);
}

}  // namespace
}  // namespace board::testing
