// A board for the user commands: the rooms board's caller on an in-memory
// line, with the user items marked by number and values, and a USERLOG.DAT
// written from records the test gives.
#pragma once

#include <map>
#include <string>

#include "board/system/callerstore.h"
#include "board/users/userfile.h"
#include "tests/board/messages/roomsfixture.h"

namespace board::testing {

// "<N>" or "<N values>" for the items the user commands print.
inline std::string usertextsource() {
  // Maps each item number to what follows it inside the brackets: printf conversions for the
  // values a command passes, or nothing. Item 490 printed with the value 1 comes out as <490 1>,
  // and item 491 as <491>, so a test can tell which item was printed without depending on its
  // wording. The conversions have to match the arguments in number, order and type. An item given
  // another item as its text shows it nested, as in <762 <763>>. The map sorts by number, so the
  // order of the entries here has no effect.
  const std::map<int, std::string> items = {{490, " %d"},
                                            {491, ""},
                                            {492, ""},
                                            {493, ""},
                                            {502, ""},
                                            {503, " %s"},
                                            {504, " %s"},
                                            {505, " %s"},
                                            {506, " %ld"},
                                            {507, " %ld"},
                                            {508, " %ld"},
                                            {509, " %d"},
                                            {519, ""},
                                            {527, ""},
                                            {528, ""},
                                            {529, ""},
                                            {530, ""},
                                            {531, ""},
                                            {532, ""},
                                            {533, ""},
                                            {534, ""},
                                            {535, ""},
                                            {536, ""},
                                            {537, " %c"},
                                            {538, " %c"},
                                            {539, " %c"},
                                            {540, ""},
                                            {541, ""},
                                            {542, " %s"},
                                            {543, " %d"},
                                            {261, ""},
                                            {262, ""},
                                            {510, " %s"},
                                            {511, " %s"},
                                            {512, " %s"},
                                            {513, " %d%s"},
                                            {514, ""},
                                            {515, ""},
                                            {516, ""},
                                            {517, ""},
                                            {518, ""},
                                            {521, ""},
                                            {522, ""},
                                            {523, ""},
                                            {776, ""},
                                            {777, ""},
                                            {524, ""},
                                            {525, ""},
                                            {526, ""},
                                            {495, ""},
                                            {496, ""},
                                            {497, ""},
                                            {498, ""},
                                            {499, ""},
                                            {500, ""},
                                            {544, " %ld"},
                                            {545, " %ld"},
                                            {547, " %ld"},
                                            {548, " %ld"},
                                            {549, " %s"},
                                            {550, " %d"},
                                            {551, " %ld"},
                                            {552, " %ld"},
                                            {553, " %d %ld"},
                                            {554, " %s"},
                                            {555, ""},
                                            {556, ""},
                                            {557, " %s"},
                                            {558, " %d %s %d %ld %s %s"},
                                            {559, ""},
                                            {560, ""},
                                            {561, ""},
                                            {562, " %d"},
                                            {563, ""},
                                            {564, ""},
                                            {565, " %d"},
                                            {566, ""},
                                            {567, ""},
                                            {568, ""},
                                            {569, " %s"},
                                            {570, ""},
                                            {571, ""},
                                            {572, ""},
                                            {573, " %d %s %d"},
                                            {574, " %d %s %ld"},
                                            {575, " %d %s %ld"},
                                            {576, " %d %s %ld"},
                                            {577, " %d %s %ld"},
                                            {578, " %d %s %ld"},
                                            {579, " %d %s %ld"},
                                            {580, " %d %s %s %s"},
                                            {581, ""},
                                            {582, " %s %s"},
                                            {583, " %d %s %d %ld %s %s"},
                                            {584, " %ld"},
                                            {585, " %d %ld"},
                                            {586, ""},
                                            {760, ""},
                                            {761, ""},
                                            {762, " %s"},
                                            {763, ""},
                                            {764, ""},
                                            {765, ""}};
  // The source opens with a plain line; each item then follows as a 0x01 byte, its number, a 0x02
  // byte, a line break and its text.
  std::string source = "test items\r\n";
  for (const auto& [n, values] : items)
    source += "\x01" + std::to_string(n) + "\x02\r\n<" + std::to_string(n) + values + ">";
  // The digits start a new literal because a hex escape takes in every hex digit after it: written
  // together, the 600 would be read as part of the escape. Items 600 and 601 are plain words, not
  // numbered marks.
  source +=
      "\x01"
      "600\x02\r\nYes\x01"
      "601\x02\r\nNo";
  // The last 0x01 closes item 601, as the next item's own 0x01 closes each one before it.
  return source + "\x01";
}

// Adds the text items, field captions and time limits to the rooms board, and gives tests their
// way to the user records. putuser and user go through USERLOG.DAT and leave the caller's record
// in ctx alone, so a test can compare the two copies. The usual order is to write users, queue
// keys, call run and read the records back.
class UserCommandsTest : public RoomsTest {
 protected:
  UserCommandsTest() {
    // An empty result means that the source was accepted.
    EXPECT_FALSE(ctx.texts.usesource("TEXT.TXT", usertextsource(), {}, TextSinks{}).has_value());
    ctx.system.sysinfo.nextuser = 10;
    ctx.system.sysinfo.callnumber = 100;
    ctx.config.userinfo[0] = "City";
    ctx.config.userinfo[1] = "Age";
    // Every level gets 60 minutes a day, so the time left in the tests is 60 less minutesused: 20
    // used shows as 40.
    ctx.config.minutesperdaylevel.fill(60);
  }

  // Writes user n to USERLOG.DAT as it stands.
  void putuser(int n, UserRecord user) {
    UserStore store = callerstore(ctx);
    UserNumber number{n};
    // A second store shares the caller's files and counters but has n and the record given here as
    // its current user, so savecurrent writes that record and not the caller's. The members are
    // filled by position, so this list has to follow their order in UserStore.
    UserStore other{
        store.files, store.sysdir, store.nextuser, store.rereadsysinfo, store.callnumber,
        number,      user};
    // A fatal assertion returns from this helper only, so the test itself goes on after a failed
    // write.
    ASSERT_TRUE(savecurrent(other));
  }
  // Reads from the file, so that a change made only in ctx.user.record does not pass for a saved
  // one. If loading fails, the test is marked as failed but still goes on with the record
  // returned.
  UserRecord user(int n) {
    UserStore store = callerstore(ctx);
    UserRecord record;
    EXPECT_TRUE(loaduser(store, UserNumber{n}, record));
    return record;
  }
  // A level of -1 makes a deleted user.
  static UserRecord named(std::string name, std::int16_t level, std::int32_t credits = 0) {
    UserRecord u;
    u.name = std::move(name);
    u.level = level;
    u.credits = credits;
    u.format = 3;
    return u;
  }
  // Keys typed one wait at a time.
  void keys(std::initializer_list<std::string_view> list) {
    for (std::string_view k : list) type(k);
  }
  // The caller's output, or what it was when the keys ran out.
  template <typename F>
  std::string run(F&& command) {
    command();
    // Opens the line again after each command, since one that runs out of keys ends the call and
    // the next command in the same test needs a live line.
    redial(ctx);
    return sent();
  }
};

}  // namespace board::testing
