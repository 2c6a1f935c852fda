// Hostile text one caller typed (or an older record holds) reaching a second
// caller through who, the user list, a note, a message and talk: with ANSI
// off no ESC arrives at all, with ANSI on colour sequences at most.
#include <gtest/gtest.h>

#include <cstring>

#include "board/logon/lockfile.h"
#include "board/messages/posting.h"
#include "board/messages/reading.h"
#include "board/nodes/nodecommands.h"
#include "board/nodes/nodefiles.h"
#include "board/system/callerstore.h"
#include "board/users/usercommands.h"
#include "tests/board/messages/roomsfixture.h"
#include "tests/support/livelock.h"

namespace board {
namespace {

constexpr int kWriter = 7;  // Ann Smith, who types
constexpr int kReader = 3;
constexpr int kOldRecord = 4;  // a name stored before names were checked
constexpr int kChannel = 5;

struct Hostile {
  const char* what;
  std::string text;
};

const Hostile kHostile[] = {
    {"clear screen and colour", "Xq Eve \x1b[2J \x1b[31m Xq"},
    {"window title", "Xq \x1b]0;owned\x07 Xq"},
    {"cursor report", "Xq \x1b[6n Xq"},
    {"a title ended by ST", "Xq \x1b]2;t\x1b\\ Xq"},
    {"device control string", "Xq \x1bPq#0;2;0;0;0\x1b\\ Xq"},
    {"bell, backspace, form feed", "Xq \x07\x08\x0c Xq"},
    {"a bare carriage return", "Xq spoof\rXq"},
    {"high bytes", "Xq \xff\xfe\x9b Xq"},
    {"a cut sequence", "Xq Xq \x1b["},
    {"colour only", "Xq \x1b[1;31mXq\x1b[0m"},
};

// Every ESC in the bytes starts "ESC [ digits ; m" when colour is allowed;
// none at all otherwise. No control byte but line ends, tabs and the
// board's own backspaces.
void expectsafe(const std::string& bytes, bool colour, const std::string& where) {
  SCOPED_TRACE(where);
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const auto byte = static_cast<unsigned char>(bytes[i]);
    if (byte == 0x1b) {
      ASSERT_TRUE(colour) << "ESC at " << i;
      std::size_t j = i + 1;
      ASSERT_TRUE(j < bytes.size() && bytes[j] == '[') << "not a CSI at " << i;
      for (++j; j < bytes.size() &&
                (std::isdigit(static_cast<unsigned char>(bytes[j])) || bytes[j] == ';');
           ++j) {
      }
      ASSERT_TRUE(j < bytes.size() && bytes[j] == 'm') << "not colour at " << i;
      i = j;
      continue;
    }
    if (byte < 0x20 || byte == 0x7f) {
      EXPECT_TRUE(byte == '\r' || byte == '\n' || byte == '\t' || byte == '\b')
          << "control byte " << static_cast<int>(byte) << " at " << i;
    }
  }
}

class HostileText : public testing::RoomsTest {
 protected:
  HostileText() {
    std::string items = testing::roomtextsource();
    items.pop_back();  // the closing SOH
    items +=
        "\x01"
        "466\x02\r\n[%s: %s]\r\n";
    for (int n : {473, 474, 475, 476, 477, 478}) items += "\x01" + std::to_string(n) + "\x02\r\n";
    items +=
        "\x01"
        "583\x02\r\n%d %s %d %d %s %s\r\n";
    EXPECT_FALSE(ctx.texts.usesource("TEXT.TXT", items + "\x01", {}, TextSinks{}).has_value());
    ctx.system.sysinfo.nextuser = 10;
    std::filesystem::create_directories(root / "node");
    ctx.config.tempdir = (root / "node").string();
    ctx.config.multiline = 1;
    ctx.linesettings.allowescchar = 1;  // the sample board's setting
    makeuser(kReader, "Bob Reader");
    makeuser(kWriter, "Ann Smith");
  }
  void makeuser(int number, const std::string& name) {
    UserStore store = callerstore(ctx);
    const UserNumber keptnumber = ctx.user.usernumber;
    const UserRecord kept = ctx.user.record;
    ctx.user.usernumber = UserNumber{number};
    ctx.user.record = UserRecord{};
    ctx.user.record.name = name;
    ctx.user.record.level = 5;
    ASSERT_TRUE(savecurrent(store));
    ctx.user.usernumber = keptnumber;
    ctx.user.record = kept;
  }
  // An older record whose name holds the text as raw bytes, and its lock file.
  void plantoldrecord(const std::string& text) {
    makeuser(kOldRecord, "placeholder");
    std::fstream file(root / "sys" / "userlog.dat",
                      std::ios::in | std::ios::out | std::ios::binary);
    std::string name = text.substr(0, userfield::namesize - 1);
    name.resize(userfield::namesize, '\0');
    file.seekp(kOldRecord * static_cast<long>(kUserRecordBytes) + userfield::name);
    file.write(name.data(), static_cast<std::streamsize>(name.size()));
    testsupport::writelivelock(root / "node" / "lock4.txt",
                               lockfileline(UserNumber{kOldRecord}, text, 2, 2400));
  }
  void becomes(int number, const std::string& name, bool ansi) {
    ctx.user.usernumber = UserNumber{number};
    ctx.user.name = name;
    ctx.user.record.name = name;
    ctx.user.record.flags = ansi ? kFlagAnsi : 0;
    ctx.user.syncline();
  }
  // What the writer leaves for the reader: a message, a note and a talk line.
  void writerleaves(const std::string& text) {
    becomes(kWriter, "Ann Smith", true);
    testsupport::writelivelock(root / "node" / ("lock" + std::to_string(kReader) + ".txt"),
                               lockfileline(UserNumber{kReader}, "Bob Reader", 1, 2400));
    type(text + "\r");
    type("/s\r");
    ASSERT_GT(post(ctx, "Msg\\P"), MessageNumber{0});
    type(text + "\r");
    touchcommand(ctx, {.first = std::to_string(kReader)});
    std::ofstream(root / "node" /
                  ("TALK" + std::to_string(kChannel) + "." + std::to_string(kReader)));
    type(text + "\r");
    type("/q\r");
    talkcommand(ctx, {.first = std::to_string(kChannel)});
    sent();
    std::ifstream in(root / "node" / talkfile());
    talked = std::string(std::istreambuf_iterator<char>(in), {});
  }
  std::string talkfile() const {
    return "TALK" + std::to_string(kChannel) + "." + std::to_string(kReader);
  }
  // The reader in talk: the writer's line arrives while the reader waits.
  std::string readerintalk() {
    auto idle = ctx.term.hooks().idle;
    int calls = 0;
    ctx.term.hooks().idle = [&] {
      if (++calls == 1) {
        std::ofstream(root / "node" / talkfile(), std::ios::binary) << talked;
        clock.now_ms += 1000;
        return;
      }
      peer->send("/q\r");
    };
    talkcommand(ctx, {.first = std::to_string(kChannel)});
    ctx.term.hooks().idle = idle;
    return sent();
  }
  std::string talked;  // what the writer said in talk
};

TEST_F(HostileText, ASecondCallerSeesNoSequenceBeyondColour) {
  for (const Hostile& h : kHostile) {
    for (const bool ansi : {false, true}) {
      SCOPED_TRACE(std::string(h.what) + (ansi ? ", ANSI on" : ", ANSI off"));
      plantoldrecord(h.text);
      writerleaves(h.text);
      becomes(kReader, "Bob Reader", ansi);

      whocommand(ctx, {});
      std::string seen = sent();
      expectsafe(seen, ansi, "who");
      EXPECT_NE(seen.find("Xq"), std::string::npos) << "who";

      type("\r\r\r");
      users::listuserscommand(ctx, {});
      seen = sent();
      expectsafe(seen, ansi, "user list");
      EXPECT_NE(seen.find("Xq"), std::string::npos) << "user list";

      EXPECT_TRUE(shownodemessages(ctx));
      seen = sent();
      expectsafe(seen, ansi, "note");
      EXPECT_NE(seen.find("Xq"), std::string::npos) << "note";

      refreshroom(ctx);
      type("\r\r\r\r");
      readfrom(ctx, ctx.reading.highest);
      seen = sent();
      expectsafe(seen, ansi, "message");
      EXPECT_NE(seen.find("Xq"), std::string::npos) << "message";

      seen = readerintalk();
      expectsafe(seen, ansi, "talk");
      EXPECT_NE(seen.find("Xq"), std::string::npos) << "talk";
    }
  }
}

TEST_F(HostileText, AllowEscCharZeroLetsNoColourThrough) {
  ctx.linesettings.allowescchar = 0;
  const std::string text = "\x1b[1;31mXq";
  plantoldrecord(text);
  becomes(kReader, "Bob Reader", true);
  whocommand(ctx, {});
  expectsafe(sent(), false, "who");
}

}  // namespace
}  // namespace board
