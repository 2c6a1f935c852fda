// Two nodes changing the same files at the same moment lose nothing.
#include <sys/wait.h>
#include <unistd.h>

#include <set>

#include "board/messages/messagelistfile.h"
#include "board/systemfiles/sysinfofile.h"
#include "board/users/userfile.h"
#include "tests/board/systemfiles/systemfiles_fixture.h"

namespace board {
namespace {

// Runs work in two child processes started together; true when both
// reported success.
bool intwonodes(const std::function<bool(SystemFiles&)>& work,
                const std::function<std::unique_ptr<SystemFiles>(line::TrackedFiles&)>& makenode) {
  // The pipe serves as a starting gate. Nothing is ever written to it, so a read on it returns 0
  // only when every copy of the write end has been closed.
  int go[2];
  if (pipe(go) != 0) return false;
  pid_t children[2];
  for (pid_t& child : children) {
    child = fork();
    if (child == 0) {
      // A child that kept its inherited write end open would hold the gate shut for itself and its
      // read would never return.
      close(go[1]);
      char start;
      // Both wait on the same pipe, so they begin at the same moment.
      bool ok = read(go[0], &start, 1) == 0;
      // The tracked files and the node are made after the fork, so the two processes share no
      // state in memory and can meet only through the files on disk.
      line::TrackedFiles tracked(platform::systemclock(), line::TrackedFiles::Hooks{});
      auto node = makenode(tracked);
      ok = work(*node) && ok;
      // _exit skips the exit handlers and the fixture's teardown, which the child got as copies
      // and which belong to the parent.
      _exit(ok ? 0 : 1);
    }
  }
  close(go[0]);
  // This closes the last write end and lets both children go.
  close(go[1]);
  bool ok = true;
  for (pid_t child : children) {
    int status = 0;
    // ok stands last in the chain, so waitpid still runs for the second child after the first has
    // failed.
    ok = waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0 && ok;
  }
  return ok;
}

class ConcurrencyTest : public SystemFilesTest {
 protected:
  // Both files are put on disk before any fork, so the two nodes start from the same state: next
  // account 1, call number 7 and an empty message list.
  void SetUp() override {
    SysInfo info;
    info.nextuser = 1;
    info.callnumber = 7;
    put("sys/SYSINFO.TXT", encodesysinfo(info));
    auto list = std::make_unique<MessageList>();
    auto bytes = encodemessagelist(*list);
    put("msg/MSGLIST.DAT", std::string(bytes.begin(), bytes.end()));
  }
  // The returned function holds this, so the fixture must outlive it. In a child it works on the
  // child's own copy of the fixture.
  std::function<std::unique_ptr<SystemFiles>(line::TrackedFiles&)> nodes() {
    return [this](line::TrackedFiles& tracked) { return makenode(tracked); };
  }
};

TEST_F(ConcurrencyTest, CallNumbersAddedOneAtATimeLeaveTheSum) {
  auto add500 = [](SystemFiles& node) {
    for (int i = 0; i < 500; ++i) {
      if (!node.addcallnumber(1)) return false;
    }
    return true;
  };
  ASSERT_TRUE(intwonodes(add500, nodes()));
  SysInfo disk;
  decodesysinfo(read("sys/SYSINFO.TXT"), disk);
  // Two nodes add 500 each. An update lost between reading and writing the file would leave the
  // total below 1007.
  EXPECT_EQ(disk.callnumber, 7 + 1000);
}

TEST_F(ConcurrencyTest, MessageEntriesGetDistinctNumbers) {
  auto add50 = [](SystemFiles& node) {
    for (int i = 0; i < 50; ++i) {
      if (!node.addmessageentry(RoomNumber{3}, 1, 1)) return false;
    }
    return true;
  };
  ASSERT_TRUE(intwonodes(add50, nodes()));
  auto list = std::make_unique<MessageList>();
  ASSERT_EQ(decodemessagelist(read("msg/MSGLIST.DAT"), *list), MessageListRead::Ok);
  ASSERT_EQ(list->count(), 100);
  std::set<int> numbers;
  // The walk follows the ring from bottom to top and wraps through the mask. The top slot is one
  // past the last entry.
  for (int i = list->msgstackbottom; i != list->msgstacktop; i = (i + 1) & kSlotMask)
    numbers.insert(list->slots[i].number.value());
  // A hundred distinct numbers with 1 as the smallest and 100 as the largest leave no room for a
  // gap.
  EXPECT_EQ(numbers.size(), 100u);
  EXPECT_EQ(*numbers.begin(), 1);
  EXPECT_EQ(*numbers.rbegin(), 100);
  EXPECT_EQ(list->msgblocksused, 100);
}

}  // namespace
}  // namespace board

namespace board {
namespace {

TEST_F(ConcurrencyTest, NewAccountsOnTwoNodesGetDistinctNumbers) {
  // Each node takes 50 account numbers and writes its record, as sign-ups do.
  const std::string sysdir = sys();
  auto create50 = [sysdir](SystemFiles& node) {
    line::TrackedFiles tracked(platform::systemclock(), line::TrackedFiles::Hooks{});
    UserNumber current;
    UserRecord record;
    // The store is built once, while current and record get new values on every round. The names
    // checked at the end match only if savecurrent sees those later values.
    UserStore store{tracked,
                    sysdir,
                    [&node] { return static_cast<int>(node.sysinfo.nextuser); },
                    [] {},
                    [] { return std::int32_t{7}; },
                    current,
                    record};
    for (int i = 0; i < 50; ++i) {
      auto number = node.takenextuser(kMaxUsers);
      if (!number || *number <= 0) return false;
      current = UserNumber{*number};
      record = UserRecord{};
      record.name = "user " + std::to_string(*number);
      if (!savecurrent(store)) return false;
    }
    return true;
  };
  ASSERT_TRUE(intwonodes(create50, nodes()));
  SysInfo disk;
  decodesysinfo(read("sys/SYSINFO.TXT"), disk);
  // The counter began at 1 and 100 accounts were taken, so the next free number is 101.
  EXPECT_EQ(disk.nextuser, 101);
  EXPECT_EQ(disk.newusers, 100);
  const std::string userlog =
      read("sys/userlog.dat");  // made here, so spelled as the program spells it
  // A record lies at its account number times the record size. Accounts 1 to 100 therefore need
  // 101 records, with record 0 in front of them.
  ASSERT_EQ(userlog.size(), 101u * kUserRecordBytes);
  std::set<std::string> names;
  for (int n = 1; n <= 100; ++n) {
    auto bytes = std::span<const std::uint8_t>(
        reinterpret_cast<const std::uint8_t*>(userlog.data()) + n * kUserRecordBytes,
        kUserRecordBytes);
    const UserRecord user = decoderecord(bytes);
    EXPECT_EQ(user.name, "user " + std::to_string(n));
    names.insert(user.name);
  }
  EXPECT_EQ(names.size(), 100u);
}

}  // namespace
}  // namespace board
