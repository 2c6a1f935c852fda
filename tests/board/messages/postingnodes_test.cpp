// Two nodes posting into one room at once keep every message.
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <set>

#include "board/messages/posting.h"
#include "tests/board/messages/roomsfixture.h"

namespace board {
namespace {

using testing::RoomsTest;

// Two nodes make 200 messages, far fewer than the base may keep, so none is dropped during the
// test.
constexpr int kPostsPerNode = 100;

class PostingNodes : public RoomsTest {
 protected:
  // A node: this context copied into a child process, posting as usernumber.
  pid_t startnode(const int gate[2], int usernumber) {
    // The parent goes back with the child's number, and only the child runs on from here.
    const pid_t child = fork();
    if (child != 0) return child;
    ::close(gate[1]);
    // The nodes are separate processes, so a wait for the other one has to let real time pass.
    clock.realsleep = true;
    char start;
    // The read returns when the last write end is closed. What it returns does not matter, only
    // the moment.
    [[maybe_unused]] const auto got = read(gate[0], &start, 1);
    // The number and the name differ between the nodes, so an entry and its file both tell which
    // node posted them.
    ctx.user.usernumber = UserNumber{usernumber};
    ctx.user.name = "Node " + std::to_string(usernumber);
    bool ok = true;
    for (int i = 0; i < kPostsPerNode && ok; ++i) {
      script.clear();
      type("post " + std::to_string(i) + "\r");
      type("/s\r");
      ok = post(ctx, "Msg\\P") != kNoMessage;
    }
    // The child must not return into the test runner, so it ends here and reports through its exit
    // status.
    _exit(ok ? 0 : 1);
  }
};

TEST_F(PostingNodes, NumbersWithoutGapsOrDuplicatesAndFilesMatchingTheirEntries) {
  int gate[2];
  ASSERT_EQ(pipe(gate), 0);
  const pid_t nodes[] = {startnode(gate, 20), startnode(gate, 21)};
  ::close(gate[0]);
  ::close(gate[1]);  // both begin at the same moment
  for (pid_t node : nodes) {
    int status = 0;
    ASSERT_EQ(waitpid(node, &status, 0), node);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  const MessageList list = listondisk();
  ASSERT_EQ(list.count(), 2 * kPostsPerNode);
  std::set<int> numbers;
  // No entry has been dropped, so the list still begins at slot 0 and does not wrap.
  for (int i = 0; i < list.count(); ++i) {
    const MessageEntry& entry = list.slots[static_cast<std::size_t>(i)];
    numbers.insert(entry.number.value());
    const std::string file = readfile(messagefilepath(ctx.config, RoomNumber{1}, entry.number));
    // If both nodes had taken the same number, a file could carry one node's header while its
    // entry named the other. Author 20 needs a file that begins with "By Node 20  20".
    EXPECT_EQ(file.find("By Node " + std::to_string(entry.author) + "  " +
                        std::to_string(entry.author) + "\r\n"),
              0u)
        << entry.number.value();
  }
  // 200 distinct numbers between 1 and 200 leave neither a gap nor a duplicate.
  EXPECT_EQ(numbers.size(), 2u * kPostsPerNode);
  EXPECT_EQ(*numbers.begin(), 1);
  EXPECT_EQ(*numbers.rbegin(), 2 * kPostsPerNode);
}

}  // namespace
}  // namespace board
