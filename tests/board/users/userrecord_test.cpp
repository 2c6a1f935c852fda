// The stored form of user records and of the file's header.
#include "board/users/userrecord.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace board {
namespace {

using Bytes = std::array<std::uint8_t, kUserRecordBytes>;

// Pins down the stored form of a user record by comparing encoded bytes with literal offsets and
// values. fullrecord() supplies recognisable values, encoderecord lays them out, and fnv1a reduces
// the record to one number, so that a change outside the listed bytes shows too. Decoding is
// checked field by field and by encoding again, which must give back the same bytes, even in areas
// that no field uses. Other tests cover overlong texts, short input and the marker values.
std::uint32_t fnv1a(const Bytes& bytes) {
  std::uint32_t hash = 2166136261u;
  // The product wraps at 32 bits. Multiplying after each XOR makes the result depend on the order
  // of the bytes, so two swapped fields show.
  for (std::uint8_t b : bytes) hash = (hash ^ b) * 16777619u;
  return hash;
}

// The range is not checked: offset + length must stay within the record.
std::string textat(const Bytes& bytes, std::size_t offset, std::size_t length) {
  return std::string(bytes.begin() + static_cast<long>(offset),
                     bytes.begin() + static_cast<long>(offset + length));
}

// Every field set to a value that shows where it lands.
UserRecord fullrecord() {
  UserRecord u;
  u.format = 3;
  // Four different bytes, stored as 04 03 02 01, so a wrong byte order would show.
  u.calls = 0x01020304;
  // Negative values here and below show that the sign survives storage.
  u.lastcallnumber = -2;
  u.charsposted = 8000;
  u.credits = 123456;
  u.delayedcredits1 = 7;
  u.delayedcredits2 = 9;
  u.minutesused = -30;
  u.mailpointer = 12;
  u.emulation = "ANS";
  u.flags = kFlagAnsi | kFlagFullScreenEditor;
  u.rows = 24;
  u.level = 9;
  // Each level is one more than its index, so sublevel 9 holds 10 and a shifted array would show.
  for (int i = 0; i < kSubBoards; ++i) u.sublevel[i] = static_cast<std::int16_t>(i + 1);
  u.posts = 44;
  u.newscanmark = 4000;
  u.newscanmark2 = 3999;
  u.callstoday = 2;
  u.stopaftermessage = 1;
  u.readoneold = -1;
  u.name = "Mary Read";
  // These 31 characters and the NUL exactly fill the 32-byte field.
  u.lastcalldate = "Sunday, December 20, 2026 23:14";
  for (int i = 0; i < kInfoFields; ++i) u.userinfo[i] = "info " + std::to_string(i + 1);
  u.accessflags = "AB D";
  // Slot i holds 3 * i, so slot 221 holds 663, or 0x0297, stored as 97 02 at 514 + 2 * 221 = 956.
  for (int i = 0; i < kRoomSlots; ++i) u.lastread[i] = MessageNumber{i * 3};
  u.title = "Quartermaster";
  u.surname = "Read";
  // With a hash set, the encoder fills the clear password's field with the marker bytes.
  u.passwordhash = "$y$j9T$salt$hashhashhash";
  return u;
}

TEST(UserRecordTest, HeaderRecordBytes) {
  const Bytes h = headerrecord();
  EXPECT_EQ(h[0], 3);
  EXPECT_EQ(h[1], 0);
  EXPECT_EQ(h[2], 0);
  EXPECT_EQ(h[3], 0);
  // The 20 characters, with the two spaces at the end, fill bytes 4 to 23 and have no NUL after
  // them.
  EXPECT_EQ(textat(h, 4, 20), "QarBBS Version 3.0  ");
  EXPECT_EQ(h[24], 0x0A);
  EXPECT_EQ(h[25], 0x1A);
  EXPECT_EQ(h[26], 0x00);
  // The 0x1A filling also covers the name field at 104 to 145, and only the eleven 0x0C bytes in
  // the password field interrupt it.
  for (std::size_t i = 27; i < 146; ++i) ASSERT_EQ(h[i], 0x1A) << i;
  for (std::size_t i = 146; i < 157; ++i) ASSERT_EQ(h[i], 0x0C) << i;
  for (std::size_t i = 157; i < 2048; ++i) ASSERT_EQ(h[i], 0x1A) << i;
}

TEST(UserRecordTest, FullRecordBytes) {
  const Bytes b = encoderecord(fullrecord());
  struct Case {
    std::size_t offset;
    std::vector<std::uint8_t> bytes;
  };
  // Numbers are stored low byte first: 8000 is 0x1F40 and becomes 40 1F, and -30 becomes E2 FF FF
  // FF.
  const Case cases[] = {
      {0, {3, 0, 0, 0}},                       // format and the word after it
      {4, {0x04, 0x03, 0x02, 0x01}},           // calls
      {8, {0xFE, 0xFF, 0xFF, 0xFF}},           // lastcallnumber -2
      {12, {0x40, 0x1F, 0, 0}},                // charsposted 8000
      {16, {0x40, 0xE2, 0x01, 0}},             // credits 123456
      {28, {0xE2, 0xFF, 0xFF, 0xFF}},          // minutesused -30
      {32, std::vector<std::uint8_t>(26, 0)},  // charset (automatic), then not used
      {58, {12, 0}},                           // mailpointer
      {60, {'A', 'N', 'S', 0}},                // emulation
      {64, {0x02, 0x01}},                      // flags
      {66, {24, 0, 9, 0}},                     // rows, level
      {70, {1, 0, 2, 0}},                      // sublevel 0 and 1
      {88, {10, 0, 44, 0}},                    // sublevel 9, posts
      {92, {0xA0, 0x0F, 0x9F, 0x0F}},          // newscan marks 4000, 3999
      {96, {2, 0, 0, 0, 1, 0, 0xFF, 0xFF}},    // callstoday, unused, options
      {104, {'M', 'a', 'r', 'y', ' ', 'R', 'e', 'a', 'd', 0}},
      {146,
       {0x0C, 0x0C, 0x0C, 0x0C, 0x0C, 0x0C, 0x0C, 0x0C, 0x0C, 0x0C, 0x0C, 0x0C, 0x0C, 0x0C, 0x0C,
        0x1A}},  // a hashed record's clear field holds the marker
      {194, {'i', 'n', 'f', 'o', ' ', '1', 0}},
      {322, {'i', 'n', 'f', 'o', ' ', '5', 0}},
      {354, {'A', 'B', ' ', 'D', 0}},
      {386, {'i', 'n', 'f', 'o', ' ', '6', 0}},
      {482, {'i', 'n', 'f', 'o', ' ', '9', 0}},
      {514, {0, 0, 3, 0}},  // lastread 0 and 1
      {956, {0x97, 0x02}},  // lastread 221 = 663
      {958, {'Q', 'u', 'a', 'r'}},
      {990, {'R', 'e', 'a', 'd', 0}},
      {1022, {'$', 'y', '$', 'j'}},
  };
  for (const Case& c : cases)
    for (std::size_t i = 0; i < c.bytes.size(); ++i)
      EXPECT_EQ(b[c.offset + i], c.bytes[i]) << "offset " << c.offset + i;
  // The cases above leave gaps, such as bytes 20 to 27, which only this check covers.
  EXPECT_EQ(fnv1a(b), 915581719u);  // the whole record, as first verified
}

TEST(UserRecordTest, FullRecordDecodesBackEqual) {
  const UserRecord u = fullrecord();
  const Bytes stored = encoderecord(u);
  const UserRecord back = decoderecord(stored);
  EXPECT_EQ(back.calls, u.calls);
  EXPECT_EQ(back.lastcallnumber, u.lastcallnumber);
  EXPECT_EQ(back.minutesused, u.minutesused);
  EXPECT_EQ(back.flags, u.flags);
  EXPECT_EQ(back.sublevel, u.sublevel);
  EXPECT_EQ(back.readoneold, u.readoneold);
  EXPECT_EQ(back.name, u.name);
  // The clear field held only marker bytes, and these read as no password.
  EXPECT_EQ(back.password, "");
  EXPECT_EQ(back.lastcalldate, u.lastcalldate);
  EXPECT_EQ(back.userinfo, u.userinfo);
  EXPECT_EQ(back.accessflags, u.accessflags);
  EXPECT_EQ(back.lastread, u.lastread);
  EXPECT_EQ(back.title, u.title);
  EXPECT_EQ(back.surname, u.surname);
  EXPECT_EQ(back.passwordhash, u.passwordhash);
  // This also covers fields not compared above, such as rows and posts.
  EXPECT_EQ(encoderecord(back), stored);
}

TEST(UserRecordTest, UnusedAreasSurviveDecodeAndEncode) {
  Bytes stored = encoderecord(fullrecord());
  const std::size_t unused[] = {33, 57, 98, 99, 1500, 2047};
  // A nonzero value, so an encoder that started from a cleared record would fail. The decoded
  // record has to carry these bytes along.
  for (std::size_t at : unused) stored[at] = 0xA5;
  // Bytes after a text's NUL are left alone as well.
  stored[104 + 20] = 0x5A;
  // Byte 124 lies behind the NUL that ends "Mary Read" at 113, yet still inside the name's field.
  // Encoding an unchanged name must not clear it.
  const Bytes again = encoderecord(decoderecord(stored));
  EXPECT_EQ(again, stored);
}

// The character set byte: the three choices round trip; a byte no choice
// stands for reads as automatic and stays until the caller chooses.
TEST(UserRecordTest, CharsetByteAtOffset32) {
  struct Case {
    std::uint8_t stored;
    CharsetChoice read;
    CharsetChoice chosen;
    std::uint8_t written;
  };
  // Automatic is written in two ways. Over a stored 2 it is a new choice and gives 0; over 0xA5 it
  // is what was read, so the byte stays 0xA5.
  const Case cases[] = {
      {0, CharsetChoice::Automatic, CharsetChoice::Automatic, 0},
      {1, CharsetChoice::Cp437, CharsetChoice::Cp437, 1},
      {2, CharsetChoice::Utf8, CharsetChoice::Utf8, 2},
      {2, CharsetChoice::Utf8, CharsetChoice::Automatic, 0},
      {0xA5, CharsetChoice::Automatic, CharsetChoice::Automatic, 0xA5},
      {0xA5, CharsetChoice::Automatic, CharsetChoice::Utf8, 2},
  };
  for (const Case& c : cases) {
    Bytes stored = encoderecord(fullrecord());
    stored[32] = c.stored;
    UserRecord u = decoderecord(stored);
    EXPECT_EQ(u.charset, c.read) << int(c.stored);
    u.charset = c.chosen;
    const Bytes again = encoderecord(u);
    EXPECT_EQ(again[32], c.written) << int(c.stored);
    // Putting the expected byte into the original lets one comparison check the rest of the
    // record.
    stored[32] = c.written;
    EXPECT_EQ(again, stored) << "only the charset byte may change";
  }
}

TEST(UserRecordTest, TextsAreCutToTheirFields) {
  struct Case {
    std::string UserRecord::*field;
    std::size_t offset;
    std::size_t size;
  };
  // The password is written as clear text here because no hash is set.
  const Case cases[] = {
      {&UserRecord::emulation, 60, 4},      {&UserRecord::name, 104, 42},
      {&UserRecord::lastcalldate, 162, 32}, {&UserRecord::accessflags, 354, 32},
      {&UserRecord::title, 958, 32},        {&UserRecord::surname, 990, 32},
      {&UserRecord::password, 146, 16},
  };
  for (const Case& c : cases) {
    UserRecord u;
    u.*c.field = std::string(300, 'x');
    const Bytes b = encoderecord(u);
    // The size includes the NUL: of 300 characters the 42-byte name keeps 41, with the zero at 104
    // + 41 = 145.
    EXPECT_EQ(textat(b, c.offset, c.size - 1), std::string(c.size - 1, 'x')) << c.offset;
    EXPECT_EQ(b[c.offset + c.size - 1], 0) << c.offset;
    // This byte belongs to the next field, so an x here means that the text ran over.
    EXPECT_NE(b[c.offset + c.size], 'x') << c.offset;
    EXPECT_EQ(decoderecord(b).*c.field, std::string(c.size - 1, 'x')) << c.offset;
  }
  UserRecord u;
  // The ninth info field ends at 513, right before lastread, so an overlong text would spoil the
  // first room's mark.
  u.userinfo[8] = std::string(40, 'y');
  const Bytes b = encoderecord(u);
  EXPECT_EQ(b[482 + 31], 0);
  EXPECT_EQ(b[514], 0);
}

TEST(UserRecordTest, OlderClearPasswordAndMarkerFields) {
  // A zeroed record has no marker in the password field, so the text there is taken as a clear
  // password.
  Bytes stored{};
  const std::string clear = "sesame";
  std::copy(clear.begin(), clear.end(), stored.begin() + 146);
  EXPECT_EQ(decoderecord(stored).password, "sesame");
  EXPECT_EQ(decoderecord(stored).passwordhash, "");

  // The header's marks read as no password and no name anyone can type.
  const UserRecord header = decoderecord(headerrecord());
  EXPECT_EQ(header.password, "");
  EXPECT_EQ(header.passwordhash, "");
  // The header's name area has no NUL, so reading must stop at the field's 42 bytes.
  EXPECT_EQ(header.name, std::string(42, '\x1A'));
}

TEST(UserRecordTest, ShortInputDecodesAsZeros) {
  // The input ends halfway through calls. Its low bytes 5 and 0 are used and the missing ones
  // count as zero, which gives 5.
  const std::uint8_t few[] = {3, 0, 0, 0, 5, 0};
  const UserRecord u = decoderecord(few);
  EXPECT_EQ(u.format, 3);
  EXPECT_EQ(u.calls, 5);
  EXPECT_EQ(u.name, "");
}

// The new-account marker lives only in the call that made the account: it is
// stored as no calls, and a marker an older file holds reads as no calls.
TEST(UserRecordTest, NewAccountMarkerNeverStored) {
  UserRecord u;
  u.calls = -1;
  const Bytes stored = encoderecord(u);
  EXPECT_EQ(textat(stored, userfield::calls, 4), std::string(4, '\0'));
  Bytes old{};
  // Four 0xFF bytes are -1, the marker, in a signed 32-bit field.
  for (std::size_t i = 0; i < 4; ++i) old[userfield::calls + i] = 0xFF;
  EXPECT_EQ(decoderecord(old).calls, 0);
}

}  // namespace
}  // namespace board
