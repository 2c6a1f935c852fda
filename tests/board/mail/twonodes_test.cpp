// Two nodes writing to one mailbox at the same moment: each letter reported
// saved is there once, none reported failed is there, and the numbers run
// without gaps.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <map>

#include "board/mail/mailcommands.h"
#include "tests/board/mail/mailfixture.h"

namespace board::mail {
namespace {

using testing::MailTest;

constexpr int kRounds = 40;  // two nodes: 80 letters, inside the mailbox limit
constexpr int kRecipient = 2;

class TwoNodes : public MailTest {
 protected:
  // One node's calls: a letter a round, each outcome written to its own file.
  [[noreturn]] void node(int id, int startfd) {
    char go = 0;
    if (::read(startfd, &go, 1) < 0) ::_exit(2);
    std::ofstream outcomes(root / ("node" + std::to_string(id)));
    for (int r = 0; r < kRounds; ++r) {
      const std::string text = "node " + std::to_string(id) + " round " + std::to_string(r);
      type(text + "\r");
      type("/s\r");
      const LetterWrite written = writeletter(ctx, UserNumber{kRecipient}, HeaderType::Mail);
      outcomes << text << '\t'
               << (written.outcome == LetterWrite::Outcome::Saved ? written.letter : 0) << '\n';
      sent();
    }
    outcomes.close();
    ::_exit(0);  // the parent owns the board directory
  }
};

TEST_F(TwoNodes, LettersToOneMailboxAtOnce) {
  int start[2];
  ASSERT_EQ(::pipe(start), 0);
  pid_t children[2];
  for (int id = 0; id < 2; ++id) {
    children[id] = ::fork();
    ASSERT_GE(children[id], 0);
    if (children[id] == 0) {
      ::close(start[1]);
      node(id, start[0]);
    }
  }
  ::close(start[0]);
  ::close(start[1]);  // both nodes start at once
  for (pid_t child : children) {
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }

  std::map<std::string, int> reported;  // letter text -> number, 0 = reported failed
  for (int id = 0; id < 2; ++id) {
    std::ifstream in(root / ("node" + std::to_string(id)));
    std::string text;
    int number = 0;
    while (std::getline(in, text, '\t') && in >> number) {
      reported[text] = number;
      in.ignore(1);
    }
  }
  ASSERT_EQ(reported.size(), 2u * kRounds);

  int saved = 0;
  for (const auto& [text, number] : reported) saved += number > 0 ? 1 : 0;
  std::map<std::string, int> stored;
  for (int k = 1; k <= saved; ++k) {
    ASSERT_TRUE(exists(kRecipient, k)) << "a gap at letter " << k;
    const std::string file = letter(kRecipient, k);
    for (const auto& [text, number] : reported)
      if (file.find(text + "\r\n") != std::string::npos) stored[text] = k;
  }
  EXPECT_FALSE(exists(kRecipient, saved + 1)) << "more letters stored than reported saved";
  for (const auto& [text, number] : reported) {
    SCOPED_TRACE(text);
    if (number > 0) {
      EXPECT_EQ(stored[text], number);
    } else {
      EXPECT_EQ(stored.count(text), 0u);
    }
  }
  EXPECT_EQ(saved, 2 * kRounds);
}

}  // namespace
}  // namespace board::mail
