// Borders, polls and the phone list as callers use them, and the files they leave.
#include <gtest/gtest.h>

#include "board/casino/casinocommands.h"
#include "board/messages/adlinesfile.h"
#include "board/messages/pollarea.h"
#include "board/messages/smallboards.h"
#include "tests/board/messages/roomsfixture.h"

namespace board {
namespace {

using testing::RoomsTest;

// Runs the borders, the polls, the phone list and the directory listing as a caller would, and
// compares the output and the files byte for byte where their layout matters. The constructor adds
// the two files the fixture does not make, so borders and polls start out empty. Poll tests set up
// through makepoll() and read back with pollondisk(), which goes to the file and not to memory.
class SmallBoards : public RoomsTest {
 protected:
  SmallBoards() {
    // Differs from the 5 in SYSINFO.TXT, so a 12 in a border's author line can only be this call's
    // number.
    ctx.run.callnumber = 12;
    std::ofstream(root / "sys" / "BORDERS.TXT", std::ios::binary)
        << encodeborders(ctx.system.board.borders);
    // A file of the full size with nothing but zeros holds no poll.
    std::ofstream(root / "sys" / "poll.dat", std::ios::binary) << std::string(kPollBytes, '\0');
  }
  std::string polldat() { return readfile(ctx.config.sysdir + "\\poll.dat"); }
  Poll pollondisk(int k) {
    const std::string bytes = polldat();
    std::array<std::uint8_t, kPollBytes> area{};
    // The smaller of the two sizes is copied, so a short file leaves zeros at the end of the area
    // and a long one does not run past it.
    std::copy_n(bytes.begin(), std::min(bytes.size(), area.size()), area.begin());
    return readpoll(area, k);
  }
  // Makes poll k with the given choices through makepoll itself.
  void makepoll(int k, const std::string& question, const std::vector<std::string>& choices) {
    type(question + "\r");
    for (const std::string& choice : choices) type(choice + "\r");
    // The empty line ends the choices. Without any choice it comes straight after the question.
    type("\r");
    makepollcommand(ctx, {.first = std::to_string(k)});
    // Throws the dialogue away, so the test's next sent() starts with its own command.
    sent();
  }
};

TEST_F(SmallBoards, ANewCallerKeepsToTheOneBorderOfTheCall) {
  // A caller of this level may write in one slot per call. After slot 3 the 5 is refused, but 3
  // itself may be written again.
  ctx.user.record.level = 1;
  type("First words\r");
  postbordercommand(ctx, {.first = "3"});
  // Item 235 shows the slot and the text it held before, which is empty here.
  EXPECT_EQ(sent(), "<235 3 ><236>First words\r\n");
  postbordercommand(ctx, {.first = "5"});
  EXPECT_EQ(sent(), "<233>");
  type("Second words\r");
  postbordercommand(ctx, {.first = "3"});
  sent();
  const std::string file = readfile(ctx.config.sysdir + "\\BORDERS.TXT");
  EXPECT_NE(file.find("Second words\r\n<237 Ann Smith 7 12>\r\n"), std::string::npos);
  ctx.smallboards.borderauthors = true;
  readborderscommand(ctx, {});
  const std::string shown = sent();
  EXPECT_NE(shown.find("3: Second words\r\n<237 Ann Smith 7 12>\r\n4: \r\n"), std::string::npos);
}

TEST_F(SmallBoards, AnAnonymousBorderCostsSevenHundredCredits) {
  // 500 does not cover the price of 700, so nothing may be taken. With 1000 the border is written
  // and 300 remain.
  ctx.user.record.credits = 500;
  type("y");
  postborderanoncommand(ctx, {.first = "2"});
  EXPECT_EQ(ctx.user.record.credits, 500);
  ctx.user.record.credits = 1000;
  type("y");
  type("Nobody knows\r");
  postborderanoncommand(ctx, {.first = "2"});
  EXPECT_EQ(ctx.user.record.credits, 300);
  const std::string file = readfile(ctx.config.sysdir + "\\BORDERS.TXT");
  // Item 243 stands where the name, user number and call number would be, so the file does not
  // keep the author.
  EXPECT_NE(file.find("Nobody knows\r\n<243>\r\n"), std::string::npos);
}

TEST_F(SmallBoards, BorderAuthorsFreeOnceOrPaidForTheCall) {
  ctx.user.record.credits = 1000;
  // 0 is answered without a question and takes no credits. Without an argument the command asks,
  // and a yes costs 200: 1000 becomes 800.
  casino::borderauthorscommand(ctx, {.first = "0"});
  EXPECT_FALSE(ctx.smallboards.borderauthors);
  EXPECT_EQ(ctx.user.record.credits, 1000);
  type("y");
  casino::borderauthorscommand(ctx, {});
  EXPECT_TRUE(ctx.smallboards.borderauthors);
  EXPECT_EQ(ctx.user.record.credits, 800);
}

TEST_F(SmallBoards, BorderSlotsOutsideTheTenOrNotNumbersEndTheCommand) {
  // 12 and -1 are numbers outside the ten slots and get <238>; x is no number and ends the command
  // without a word.
  const std::pair<const char*, const char*> cases[] = {{"12", "<238>"}, {"-1", "<238>"}, {"x", ""}};
  for (const auto& [slot, says] : cases) {
    postbordercommand(ctx, {.first = slot});
    EXPECT_EQ(sent(), says) << slot;
  }
  // Without the file even a valid slot cannot be written, and <234> says so.
  std::filesystem::remove(root / "sys" / "BORDERS.TXT");
  postbordercommand(ctx, {.first = "1"});
  EXPECT_EQ(sent(), "<234>");
}

TEST_F(SmallBoards, MakepollLaysThePollOutWhereEveryNodeReadsIt) {
  makepoll(2, "Best editor?", {"Line", "Screen", "END", "never reached"});
  const std::string bytes = polldat();
  ASSERT_EQ(bytes.size(), kPollBytes);
  // Each poll takes 2008 bytes, so poll 2 starts at 2008. The question is at 0 within it, the
  // author at 82 and choice n at 164 + 82 * n, which puts choice 1 at 246. The lengths are given
  // because a string made from a plain literal would stop at the zero byte.
  EXPECT_EQ(bytes.substr(2008, 13), std::string("Best editor?\0", 13));
  EXPECT_EQ(bytes.substr(2008 + 82, 17), std::string("by Ann Smith  7\0", 16) + '\0');
  EXPECT_EQ(bytes.substr(2008 + 164 + 82, 5), std::string("Line\0", 5));
  EXPECT_EQ(bytes.substr(2008 + 164 + 164, 7), std::string("Screen\0", 7));
  // END in third place closes the list and is not stored itself, so the slot of choice 3 stays
  // empty and two choices are counted.
  EXPECT_EQ(bytes[2008 + 164 + 246], '\0');  // the list ended at choice 3
  EXPECT_EQ(pollondisk(2).choicecount(), 2);
  // Without a first choice the poll is gone.
  makepoll(2, "Anyone?", {});
  EXPECT_FALSE(pollondisk(2).exists());
}

TEST_F(SmallBoards, AVoteCountsOncePerCallAndResultsShowPercentages) {
  makepoll(1, "Tea or coffee?", {"Tea", "Coffee"});
  type("2");
  pollvotecommand(ctx, {});
  std::string shown = sent();
  EXPECT_NE(shown.find("<246 1 by Ann Smith  7>Tea or coffee?\r\n\r\n1: Tea\r\n2: Coffee\r\n"),
            std::string::npos);
  EXPECT_NE(shown.find("1: 0     0%\r\n2: 1   100%\r\n"), std::string::npos);
  // Votes are indexed by choice from 1, so votes[2] belongs to Coffee.
  EXPECT_EQ(pollondisk(1).votes[2], 1);
  // The caller has voted in this call, so no key is queued: the command goes straight to the
  // results, and the count must stay at 1.
  pollvotecommand(ctx, {});  // no vote now: results with the texts
  shown = sent();
  EXPECT_NE(shown.find("1: 0     0% Tea\r\n2: 1   100% Coffee\r\n"), std::string::npos);
  EXPECT_EQ(pollondisk(1).votes[2], 1);
}

TEST_F(SmallBoards, PercentagesAndAFullCounter) {
  makepoll(4, "Colour?", {"Red", "Blue"});
  std::string bytes = polldat();
  std::array<std::uint8_t, kPollBytes> area{};
  std::copy(bytes.begin(), bytes.end(), area.begin());
  writepollvotes(area, 4, 1, 400);
  // 32767 is the largest value a signed 16-bit counter holds. One more vote must leave it there
  // and not turn it negative.
  writepollvotes(area, 4, 2, 32767);
  std::ofstream(root / "sys" / "poll.dat", std::ios::binary)
      .write(reinterpret_cast<const char*>(area.data()), kPollBytes);
  type("2");
  pollvotecommand(ctx, {});
  EXPECT_EQ(pollondisk(4).votes[2], 32767);
  // 400 and 100 make 500 votes, so the shares are 80% and 20%. Writing the whole area back also
  // replaces what the vote left in the file.
  writepollvotes(area, 4, 2, 100);
  std::ofstream(root / "sys" / "poll.dat", std::ios::binary)
      .write(reinterpret_cast<const char*>(area.data()), kPollBytes);
  // Drops the output of the vote, so that the check below sees only the view command.
  sent();
  viewpollcommand(ctx, {});
  EXPECT_NE(sent().find("1: 400  80% Red\r\n2: 100  20% Blue\r\n"), std::string::npos);
}

TEST_F(SmallBoards, PhoneListAsksAgainForANumberWithoutDashes) {
  type("the night owl\r");
  // Without dashes the number is not accepted, and the next line answers the repeated question.
  type("5551234567\r");
  type("555-123-4567\r");
  type("nyyny");
  type("joe bloggs\r");
  type("all night\r");
  type("y");
  phonelistcommand(ctx, {});
  const std::string shown = sent();
  // The first and the last place found differ only if the prompt came at least twice.
  EXPECT_NE(shown.find("Enter phone number"), shown.rfind("Enter phone number"));  // asked twice
  const std::string file = readfile(ctx.config.sysdir + "\\phone.txt");
  // The names are capitalised word by word and each field is padded to a fixed width, so the
  // blanks are part of the format.
  EXPECT_EQ(file,
            "The Night Owl            555-123-4567  12 4 Joe Bloggs       All Night        \r\n");
  readphonelistcommand(ctx, {});
  EXPECT_NE(sent().find("Sysop            Comments\r\n\r\nThe Night Owl"), std::string::npos);
}

TEST_F(SmallBoards, TheDownloadDirectoryIsListedByTheBoardItself) {
  std::filesystem::create_directories(root / "dl");
  std::ofstream(root / "dl" / "GAME.ZIP") << "12345";
  std::ofstream(root / "dl" / "readme") << "1";
  ctx.xfer.dldir = (root / "dl").string() + "\\";
  listgfilesdircommand(ctx, {});
  const std::string shown = sent();
  // The name is split at the dot into two columns. readme has no extension, so its second column
  // stays blank.
  EXPECT_NE(shown.find("GAME     ZIP          5  12-"), std::string::npos) << shown;
  EXPECT_NE(shown.find("readme                1  "), std::string::npos);
  // The total adds up both sizes, 5 and 1 bytes.
  EXPECT_NE(shown.find("2 file(s)              6 bytes"), std::string::npos);
  // This directory was never created, so the listing reports it and shows no files.
  ctx.xfer.dldir = (root / "none").string();
  listgfilesdircommand(ctx, {});
  EXPECT_NE(sent().find("File not found"), std::string::npos);
}

}  // namespace
}  // namespace board
