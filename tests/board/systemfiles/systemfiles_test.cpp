// The loads, the saves and the recovery of the shared system files.
#include "tests/board/systemfiles/systemfiles_fixture.h"

#include "board/messages/adlinesfile.h"
#include "board/messages/messagelistfile.h"
#include "board/messages/roomsfile.h"
#include "board/systemfiles/bbsinfofile.h"
#include "board/systemfiles/sysinfofile.h"

namespace board {

namespace {

// The length is passed along because the encoded list can hold zero bytes, which would end a plain
// C string early.
std::string asstring(const std::vector<std::uint8_t>& bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// Fills the slots from the bottom and keeps the two totals in step with them: two entries land in
// slots 0 and 1 and leave msgstacktop at 2.
std::unique_ptr<MessageList> listof(std::initializer_list<MessageEntry> entries) {
  auto list = std::make_unique<MessageList>();
  for (const auto& entry : entries) {
    list->slots[list->msgstacktop++] = entry;
    list->msgblocksused += entry.blocks;
  }
  return list;
}

}  // namespace

// Writes the files with the board's own encoders, so a test can damage, remove or replace one of
// them and know that the rest are valid. No backup of the message list is written; a test that
// needs one adds it.
void SystemFilesTest::putboard(const MessageList& list) {
  SysInfo info;
  // Later tests count on these two numbers: the next new user gets 5, and the next call is 21.
  info.nextuser = 5;
  info.callnumber = 20;
  put("sys/SYSINFO.TXT", encodesysinfo(info));
  auto data = std::make_unique<BoardData>();
  data->gameprices.fill(kDefaultGamePrice);
  data->rooms[1] = Room{"Lobby", 0, 0, ""};
  // The counters are still at their defaults here, so a total found on disk later is the sum of
  // what the nodes added.
  put("sys/BBSINFO.TXT", encodebbsinfo(data->counters, data->gameprices));
  put("sys/ROOMS.TXT", encoderooms(data->rooms));
  put("sys/BORDERS.TXT", encodeborders(data->borders));
  put("sys/SUBADS.TXT", encodesubads(data->subads));
  put("sys/POLL.DAT", std::string(kPollBytes, '\0'));
  put("msg/MSGLIST.DAT", asstring(encodemessagelist(list)));
}

namespace {

TEST_F(SystemFilesTest, StartupLoadsEveryFileAndBacksUpTheList) {
  putboard(
      *listof({{3, MessageNumber{1}, RoomNumber{1}, 2}, {4, MessageNumber{2}, RoomNumber{1}, 1}}));
  StartupLoad load = system->loadatstartup();
  EXPECT_TRUE(load.cancontinue());
  EXPECT_EQ(load.nextuser, 5);
  EXPECT_EQ(system->sysinfo.callnumber, 20);
  EXPECT_EQ(system->board.rooms[1].name, "Lobby");
  EXPECT_EQ(system->board.messages.count(), 2);
  // The backup is a byte-for-byte copy of the list that was just loaded.
  EXPECT_EQ(read("msg/msglist.bak"), read("msg/MSGLIST.DAT"));
  // A start without trouble prints nothing, neither to the screen nor to the local console.
  EXPECT_EQ(screen + local, "");
}

TEST_F(SystemFilesTest, StartupStopsWhenItCannotGoOn) {
  struct Case {
    const char* missing;
    std::string screen;
  };
  const std::vector<Case> cases = {
      {"sys/SYSINFO.TXT", "Unable to read " + sys() + "\\SYSINFO.TXT\n"},
      {"sys/BBSINFO.TXT", "Unable to read " + sys() + "\\BBSINFO.TXT\n"},
      {"sys/ROOMS.TXT", "Unable to read " + sys() + "\\ROOMS.TXT\n"},
  };
  for (const auto& c : cases) {
    // Puts back the file that the previous pass removed, so one file at a time is missing.
    putboard(MessageList{});
    std::filesystem::remove(dir / c.missing);
    screen = local = "";
    // A new node for each pass, so nothing loaded by an earlier one can hide the missing file.
    auto node = makenode(files);
    try {
      node->loadatstartup();
      // Reached only if the load returned, which means the exit hook was not called.
      ADD_FAILURE() << c.missing;
    } catch (const ExitCalled& exit) {
      EXPECT_EQ(exit.code, 1);
    }
    EXPECT_EQ(screen, c.screen);
    EXPECT_EQ(local, "unable to continue\n\n");
  }
}

// A default SysInfo has nextuser 0. The file decodes, but its value is refused: the local console
// gets the bad value, then the kind of damage, then the closing line.
TEST_F(SystemFilesTest, NextUserZeroIsNotValid) {
  putboard(MessageList{});
  put("sys/SYSINFO.TXT", encodesysinfo(SysInfo{}));
  EXPECT_THROW(system->loadatstartup(), ExitCalled);
  EXPECT_EQ(local, "BBS: nextuser = 0 in SYSINFO.TXT is not a valid value\n" + sys() +
                       "\\SYSINFO.TXT is damaged: nextuser is 0, below 1.\nunable to continue\n\n");
}

TEST(SysInfoDamage, SaysHowTheFileIsDamaged) {
  struct Case {
    std::string text, damage;
  };
  // An empty result means the text is usable. Blank lines and an end-of-file byte still count as
  // empty. The fifth text stops after two values, so the third is named as missing; the last has
  // all five lines, which leaves the range of nextuser to complain about.
  const Case cases[] = {
      {encodesysinfo(SysInfo{.nextuser = 3}), ""},
      {"", "it is empty"},
      {"\r\n\x1a", "it is empty"},
      {"nextuser: x\r\n", "the value of nextuser is missing or not a number"},
      {"nextuser: 2\r\ncallnumber: 9\r\n",
       "the value of boardnewscallnumber is missing or not a number"},
      {"nextuser: -4\r\ncallnumber: 9\r\nb: 0\r\na: 0\r\nm: 0\r\n", "nextuser is -4, below 1"},
  };
  for (const Case& c : cases) EXPECT_EQ(sysinfodamage(c.text), c.damage) << c.text;
}

TEST_F(SystemFilesTest, ADamagedListIsReplacedByTheBackupAndKeptAsErr) {
  putboard(*listof({{3, MessageNumber{1}, RoomNumber{1}, 2}}));
  // The backup is taken from the good list of one entry, before the damaged one replaces
  // MSGLIST.DAT.
  put("msg/MSGLIST.BAK", read("msg/MSGLIST.DAT"));
  // The second entry is in room 250, which is not accepted. It sits in slot 1, hence "i = 1" in
  // the report.
  const std::string damaged = asstring(encodemessagelist(*listof(
      {{3, MessageNumber{1}, RoomNumber{1}, 2}, {3, MessageNumber{2}, RoomNumber{250}, 1}})));
  put("msg/MSGLIST.DAT", damaged);
  line::TrackedStream stream = system->readmessagelist(FileMode::ReadOnly);
  ASSERT_NE(stream, nullptr);
  stream.close();
  EXPECT_EQ(system->board.messages.count(), 1);
  EXPECT_EQ(read("msg/MSGLIST.ERR"), damaged);
  // The backup took the place of the list, so nothing is left under its own name.
  EXPECT_FALSE(exists("msg/MSGLIST.BAK"));
  const std::string path = msg() + "\\MSGLIST.DAT";
  EXPECT_EQ(screen, path + ": i = 1, room = 250, number = 2\nError in " + path + "\nUsing " +
                        msg() + "\\MSGLIST.BAK instead.\nA few new messages may be lost.\n\n");
  // The log gets the diagnosis alone; the notice about the backup goes to the screen.
  EXPECT_EQ(log, path + ": i = 1, room = 250, number = 2\n");
  // The dump goes to the current directory, which the fixture has set to the test's own. Its
  // columns start with the room and the message number.
  EXPECT_NE(read("msglist.txt").find("250\t2\t1\t3\r\n"), std::string::npos);
}

// Five bytes are too few for a list and putboard leaves no backup, so the read ends with exit code
// 1. The damaged file must stay as it was, for a repair program to work on.
TEST_F(SystemFilesTest, WithoutABackupADamagedListEndsTheProgram) {
  putboard(MessageList{});
  put("msg/MSGLIST.DAT", "short");
  try {
    system->readmessagelist(FileMode::ReadOnly);
    ADD_FAILURE();
  } catch (const ExitCalled& exit) {
    EXPECT_EQ(exit.code, 1);
  }
  const std::string path = msg() + "\\MSGLIST.DAT";
  EXPECT_EQ(screen, path + ": Error reading file\nError in " + path + "\nUnable to read " + msg() +
                        "\\MSGLIST.BAK\n\nCRITICAL ERROR: Error reading MSGLIST.DAT, run "
                        "BASEMEND.EXE\n\n");
  EXPECT_EQ(read("msg/MSGLIST.DAT"), "short");
}

// The older list is text: three header lines, then tab-separated rows that start with room and
// message number. Rooms 40 and 139 move up by 60 to 100 and 199, while room 5 keeps its number.
// The room's record, its folder and its message files have to move along, or messages would lose
// their texts.
TEST_F(SystemFilesTest, TheOlderLayoutIsConvertedOnce) {
  putboard(MessageList{});
  auto data = std::make_unique<BoardData>();
  data->rooms[1] = Room{"Lobby", 0, 0, ""};
  data->rooms[40] = Room{"Old Sub", 2, 7, "q"};
  put("sys/ROOMS.TXT", encoderooms(data->rooms));
  put("msg/MSGLIST.DAT",
      "msgblocksused:  3\r\nmsgstackbottom: 0\r\nmsgstacktop:    3\r\n"
      "5\t1\t1\t2\r\n40\t3\t1\t4\r\n139\t12345\t1\t4\r\n\x1A");
  // This file name contains the room number, so both folder and name change. In the next one the
  // name has no room, and only the folder changes.
  put("msg/R40/R40M3.TXT", "old message");
  put("msg/R139/M12345.TXT", "long name");
  line::TrackedStream stream = system->readmessagelist(FileMode::ReadOnly);
  ASSERT_NE(stream, nullptr);
  stream.close();

  const MessageList& list = system->board.messages;
  EXPECT_EQ(list.slots[0].room, RoomNumber{5});
  EXPECT_EQ(list.slots[1].room, RoomNumber{100});
  EXPECT_EQ(list.slots[2].room, RoomNumber{199});
  EXPECT_EQ(read("msg/R100/R100M3.TXT"), "old message");
  EXPECT_EQ(read("msg/R199/M12345.TXT"), "long name");
  EXPECT_EQ(read("msg/MSGLIST.DAT").size(), 24832u);
  EXPECT_EQ(system->board.rooms[100].name, "Old Sub");
  EXPECT_EQ(system->board.rooms[100].accessoptions, "q");
  // The slot the room came from is reset to an unused one with level 99.
  EXPECT_EQ(system->board.rooms[40].name, "Unused");
  EXPECT_EQ(system->board.rooms[40].level, 99);
  EXPECT_EQ(log, "Converting message base to new format.\n");
  EXPECT_NE(screen.find("moving rooms"), std::string::npos);
  EXPECT_NE(screen.find("done\n"), std::string::npos);

  // The second read finds the new layout and must leave it alone. Room 100 lies between 40 and 139
  // itself, so another shift would send it to 160.
  log = "";
  stream = system->readmessagelist(FileMode::ReadOnly);
  stream.close();
  EXPECT_EQ(log, "");
  EXPECT_EQ(system->board.messages.slots[1].room, RoomNumber{100});
}

// Both nodes start from a jackpot of 0 and add 5. The first save leaves 5 on disk; the second must
// add its own 5 to that and reach 10, where writing its memory as it stands would leave 5. The
// saving node also takes over the merged total.
TEST_F(SystemFilesTest, NodesMergeTheirCounterIncrements) {
  putboard(MessageList{});
  auto other = makenode(files);
  system->loadatstartup();
  other->loadatstartup();
  system->board.counters.jackpot += 5;
  system->board.counters.gamecredits[7] += 2;
  other->board.counters.jackpot += 5;
  system->savebbsinfo();
  other->savebbsinfo();
  BbsCounters disk;
  std::array<std::int32_t, kGames> prices{};
  decodebbsinfo(read("sys/BBSINFO.TXT"), disk, prices);
  EXPECT_EQ(disk.jackpot, 10);
  EXPECT_EQ(disk.gamecredits[7], 2);
  EXPECT_EQ(other->board.counters.jackpot, 10);
}

// A save that finds no file must keep the increment of 3 for the next save instead of dropping it
// or ending the program.
TEST_F(SystemFilesTest, IncrementsWaitForAFileThatCouldNotBeOpened) {
  putboard(MessageList{});
  system->loadatstartup();
  system->board.counters.commandnumber += 3;
  const std::string saved = read("sys/BBSINFO.TXT");
  std::filesystem::remove(dir / "sys/BBSINFO.TXT");
  system->savebbsinfo();
  put("sys/BBSINFO.TXT", saved);
  system->savebbsinfo();
  BbsCounters disk;
  std::array<std::int32_t, kGames> prices{};
  decodebbsinfo(read("sys/BBSINFO.TXT"), disk, prices);
  EXPECT_EQ(disk.commandnumber, 3);
}

// Starting without a list raises the guard and makes no backup, since there is nothing to copy.
// The first added message creates the file and lowers the guard, and the second is then numbered
// after it.
TEST_F(SystemFilesTest, AMissingListIsCreatedByItsFirstWrite) {
  putboard(MessageList{});
  std::filesystem::remove(dir / "msg/MSGLIST.DAT");
  system->loadatstartup();
  EXPECT_TRUE(system->newbaseguard());
  EXPECT_EQ(screen, "Unable to read " + msg() + "\\MSGLIST.DAT\n");
  EXPECT_EQ(log, "creating new empty message base\n");
  EXPECT_FALSE(exists("msg/msglist.bak"));
  EXPECT_EQ(system->addmessageentry(RoomNumber{4}, 9, 1), MessageNumber{1});
  EXPECT_FALSE(system->newbaseguard());
  EXPECT_EQ(system->addmessageentry(RoomNumber{4}, 9, 1), MessageNumber{2});
  auto list = std::make_unique<MessageList>();
  EXPECT_EQ(decodemessagelist(read("msg/msglist.dat"), *list), MessageListRead::Ok);
  EXPECT_EQ(list->count(), 2);
}

// The list is away while the node starts and returns afterwards, so the node holds a blank list
// while a real one is on disk. Writing must end the program here, or the blank list would wipe out
// the messages.
TEST_F(SystemFilesTest, ABlankListNeverCoversARealOne) {
  putboard(*listof({{3, MessageNumber{1}, RoomNumber{1}, 2}}));
  const std::string real = read("msg/MSGLIST.DAT");
  std::filesystem::rename(dir / "msg/MSGLIST.DAT", dir / "away");
  system->loadatstartup();
  std::filesystem::rename(dir / "away", dir / "msg/MSGLIST.DAT");
  // Drops the startup report about the missing list, so that the check below sees the warning from
  // its first character.
  screen = "";
  // Mode r+b opens the file without truncating it, so its content can still be compared at the
  // end.
  line::TrackedStream stream = files.trackedopen(msg() + "\\MSGLIST.DAT", "r+b");
  try {
    system->writemessagelist(std::move(stream));
    ADD_FAILURE();
  } catch (const ExitCalled& exit) {
    EXPECT_EQ(exit.code, 1);
  }
  EXPECT_EQ(screen.substr(0, 70),
            "\nSAFETY FEATURE: The file MSGLIST.DAT was not present when the BBS\n   ");
  EXPECT_NE(screen.find("    DEL " + msg() + "\\*.*\n"), std::string::npos);
  EXPECT_EQ(read("msg/MSGLIST.DAT"), real);
}

// With nextuser 1 and boardnewscallnumber -1 in sysinfo, reading a missing list or poll creates it
// instead of failing. No putboard is called, so both directories start out empty.
TEST_F(SystemFilesTest, AFreshInstallationGetsItsListAndPoll) {
  SysInfo info;
  info.nextuser = 1;
  info.boardnewscallnumber = -1;
  system->sysinfo = info;
  line::TrackedStream stream = system->readmessagelist(FileMode::ReadOnly);
  ASSERT_NE(stream, nullptr);
  stream.close();
  EXPECT_EQ(read("msg/MSGLIST.DAT").size(), 24832u);
  stream = system->readpoll(FileMode::ReadOnly);
  ASSERT_NE(stream, nullptr);
  stream.close();
  EXPECT_EQ(read("sys/poll.dat"), std::string(kPollBytes, '\0'));
}

// The limit is 6: the first new user gets 5, and the second finds nextuser at 6 and gets 0. Both
// count in newusers. The values are decoded from disk, since other nodes read them there.
TEST_F(SystemFilesTest, CallNumberAndNewUsersChangeOnDisk) {
  putboard(MessageList{});
  system->loadatstartup();
  EXPECT_EQ(system->addcallnumber(), 21);
  EXPECT_EQ(system->takenextuser(6), 5);
  EXPECT_EQ(system->takenextuser(6), 0);  // full: an account is reused
  SysInfo disk;
  decodesysinfo(read("sys/SYSINFO.TXT"), disk);
  EXPECT_EQ(disk.callnumber, 21);
  EXPECT_EQ(disk.nextuser, 6);
  EXPECT_EQ(disk.newusers, 2);
  // Without the file the call number cannot be raised, and the result tests false instead of
  // giving a number.
  std::filesystem::remove(dir / "sys/SYSINFO.TXT");
  EXPECT_FALSE(system->addcallnumber());
}

TEST_F(SystemFilesTest, ARewriteInPlaceLeavesNoOlderTail) {
  putboard(MessageList{});
  // The 500 extra bytes make the old file longer than the new one, so they would stay at the end
  // if the rewrite did not cut the file.
  put("sys/SUBADS.TXT", encodesubads({}) + std::string(500, 'x'));
  line::TrackedStream stream = system->readsubads(FileMode::Update);
  system->board.subads[0] = "new";
  system->writesubads(std::move(stream));
  std::array<std::string, kSubAdLines> ads{};
  ads[0] = "new";
  EXPECT_EQ(read("sys/SUBADS.TXT"), encodesubads(ads));
}

// The node sees the changes made after its start because tempdir is set. With tempdir empty the
// logon keeps what is in memory: the file on disk is blank by then, yet "ad" remains.
TEST_F(SystemFilesTest, ALogonOnAMultiNodeBoardReadsWhatOthersChanged) {
  putboard(MessageList{});
  config.tempdir = "node";
  system->loadatstartup();
  auto data = std::make_unique<BoardData>();
  data->rooms[1] = Room{"Renamed", 0, 0, ""};
  put("sys/ROOMS.TXT", encoderooms(data->rooms));
  data->subads[2] = "ad";
  put("sys/SUBADS.TXT", encodesubads(data->subads));
  system->reloadatlogon();
  EXPECT_EQ(system->board.rooms[1].name, "Renamed");
  EXPECT_EQ(system->board.subads[2], "ad");
  config.tempdir = "";
  put("sys/SUBADS.TXT", encodesubads({}));
  system->reloadatlogon();
  EXPECT_EQ(system->board.subads[2], "ad");
}

}  // namespace
}  // namespace board
