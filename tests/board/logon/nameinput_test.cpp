// The name prompt: a network log-in line's password never shows.
#include "board/logon/nameinput.h"

#include "tests/board/users/userfixture.h"

namespace board {
namespace {

class NameInputTest : public testing::UserFixture {};

TEST_F(NameInputTest, TheNetworkPasswordEchoesAsStars) {
  struct Case {
    std::string keys, typed, echoed;
  };
  const Case cases[] = {
      {"QarNet1,12,SeCret\r", "QarNet1,12,SeCret", "QarNet1,12,******"},
      {"QarNet1,12,pa,ss\r", "QarNet1,12,pa,ss", "QarNet1,12,*****"},
      {"QarNet1,3,ab\bc\r", "QarNet1,3,ac", "QarNet1,3,**\b \b*"},
      {"John,Smith,Jr\r", "John,Smith,Jr", "John,Smith,Jr"},
      {"qarnet1,2,x\r", "qarnet1,2,x", "qarnet1,2,x"},  // the prefix is exact, as its test is
  };
  for (const Case& c : cases) {
    peer->send(c.keys);
    EXPECT_EQ(inputnameline(term, 39), c.typed) << c.keys;
    const std::string out = sent();
    EXPECT_EQ(out.find(c.echoed), 0u) << out;
    if (c.typed.starts_with("QarNet1,")) {
      EXPECT_EQ(out.find(c.typed.substr(c.typed.rfind(',') + 1)), std::string::npos) << out;
    }
  }
}

}  // namespace
}  // namespace board
