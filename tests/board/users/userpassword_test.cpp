// Hashed passwords and the upgrade of older clear ones.
#include "board/users/userpassword.h"

#include <gtest/gtest.h>

namespace board {
namespace {

// Checks that setpassword keeps a salted hash and no clear text, and that checkpassword accepts
// both this form and the older clear one. A right answer to a clear password also moves the record
// to the hashed form and sets rehashed, so the record then differs from the one on disk.
TEST(UserPasswordTest, HashedAndComparedOnTheFirstTenCharactersIgnoringCase) {
  UserRecord user;
  ASSERT_TRUE(setpassword(user, "Secret1234xyz"));
  EXPECT_TRUE(user.passwordhash.starts_with("$y$") || user.passwordhash.starts_with("$6$"));
  EXPECT_EQ(user.passwordhash.find("ecret"), std::string::npos);
  EXPECT_EQ(user.password, "");
  struct Case {
    const char* typed;
    bool right;
  };
  // "Secret1234xyz" and "secret1234abc" both come down to "secret1234". "Secret1235" differs in
  // the tenth character, the last that counts.
  const Case cases[] = {
      {"Secret1234xyz", true}, {"SECRET1234", true},  {"secret1234abc", true},
      {"secret123", false},    {"Secret1235", false}, {"", false},
  };
  for (const Case& c : cases) {
    // Starts as true to show that checkpassword clears it itself.
    bool rehashed = true;
    EXPECT_EQ(checkpassword(user, c.typed, rehashed), c.right) << c.typed;
    EXPECT_FALSE(rehashed) << c.typed;
  }
}

TEST(UserPasswordTest, SaltDiffersBetweenTwoSettings) {
  UserRecord a, b;
  ASSERT_TRUE(setpassword(a, "same"));
  ASSERT_TRUE(setpassword(b, "same"));
  EXPECT_NE(a.passwordhash, b.passwordhash);
}

TEST(UserPasswordTest, OlderClearRecordIsCheckedByTheOldRuleAndHashedWhenRight) {
  UserRecord user;
  user.password = "OldPass";
  bool rehashed = true;
  // A wrong answer must leave the clear password in place, or the right one would no longer work.
  EXPECT_FALSE(checkpassword(user, "oldpas", rehashed));
  EXPECT_FALSE(rehashed);
  EXPECT_EQ(user.password, "OldPass");

  EXPECT_TRUE(checkpassword(user, "OLDPASS", rehashed));
  EXPECT_TRUE(rehashed);
  EXPECT_EQ(user.password, "");
  ASSERT_FALSE(user.passwordhash.empty());
  // The stored record now holds the marker, never the clear text.
  const auto stored = encoderecord(user);
  EXPECT_EQ(std::string(stored.begin() + 146, stored.begin() + 153).find("Old"), std::string::npos);
  UserRecord reloaded = decoderecord(stored);
  EXPECT_TRUE(checkpassword(reloaded, "oldpass", rehashed));
  EXPECT_FALSE(rehashed);
}

TEST(UserPasswordTest, BlankRecordsMatchNothing) {
  bool rehashed = false;
  UserRecord zeroed;
  EXPECT_FALSE(checkpassword(zeroed, "", rehashed));
  // The header's password area is filled with 0x0C, so typing that character ten times must not
  // match it.
  UserRecord header = decoderecord(headerrecord());
  EXPECT_FALSE(checkpassword(header, std::string(10, '\x0C'), rehashed));
}

}  // namespace
}  // namespace board
