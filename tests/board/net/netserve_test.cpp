// The answering side of the exchange against a scripted calling board on a
// link with virtual time: what a download sends, what an upload stores.
#include <gtest/gtest.h>

#include "board/messages/findentry.h"
#include "board/net/netserve.h"
#include "tests/board/messages/roomsfixture.h"
#include "tests/support/xmodemscriptlink.h"

namespace board {
namespace {

using testing::RoomsTest;
using xmodemtest::ScriptedLink;

constexpr char kSoh = 0x01, kEot = 0x04, kAck = 0x06, kCan = 0x18;

// The calling board's end: it receives what a download sends by XMODEM and
// sends files for uploads, one command after the other.
struct CallingBoard {
  ScriptedLink link;
  std::vector<std::string> received;  // files the board sent, padding and all
  std::vector<std::string> commands;  // sent one at a time, each after the last answer
  std::vector<std::string> uploads;   // the files of the upload commands, in order
  bool awaitingstart = false;         // the board offered a message and waits for "C"
  bool cancelupload = false;          // the caller gives up in the middle of an upload
  bool hangupafterlast = false;       // the line drops as the last command goes out

  CallingBoard() {
    link.onwrite = [this](ScriptedLink& l, std::string_view text) { onwrite(l, text); };
    link.onidle = [this](ScriptedLink& l) {
      // Time moves on while the far end thinks: the board's short waits end.
      l.now += 250;
      if (awaitingstart) l.send("C");
    };
  }

  void next(ScriptedLink& l) {
    if (commands.empty()) return;
    l.send(commands.front() + "\r");
    commands.erase(commands.begin());
    if (commands.empty() && hangupafterlast) l.carrierup = false;
  }

  void onwrite(ScriptedLink& l, std::string_view text) {
    if (text.starts_with("ready") || text.starts_with("done") || text.starts_with("error")) {
      next(l);
    } else if (text.starts_with("upload")) {
      awaitingstart = true;
      received.emplace_back();
    } else if (text.size() >= 132 && text[0] == kSoh) {
      awaitingstart = false;
      received.back() += text.substr(3, 128);
      l.send(std::string(1, kAck));
    } else if (text.size() == 1 && text[0] == kEot) {
      l.send(std::string(1, kAck));
    } else if (text == "C") {
      // The board receives an upload.
      if (cancelupload) {
        l.send(std::string(3, kCan));
      } else {
        std::string file = uploads.front();
        uploads.erase(uploads.begin());
        file.resize((file.size() + 127) / 128 * 128, '\x1A');
        for (std::size_t at = 0, block = 1; at < file.size(); at += 128, ++block)
          l.send(xmodemtest::frame(static_cast<int>(block), std::string_view(file).substr(at, 128),
                                   xmodemtest::Check::Crc));
        l.send(std::string(1, kEot));
      }
    } else if (text.size() == 1 && text[0] == kAck && l.taken == l.incoming.size()) {
      // The board has the whole upload: the next command.
      next(l);
    }
  }
};

class NetServe : public RoomsTest {
 protected:
  NetServe() {
    ctx.config.bbsname = "Board Bell";
    ctx.user.usernumber = UserNumber{7};  // the peer's account here
    ctx.system.board.rooms[3].level = 8;
    ctx.system.board.rooms[4].level = kUnusedRoomLevel;
    saverooms();
  }
  net::ServeResult serve(CallingBoard& caller) {
    net::NetLine line(caller.link);
    return net::netserve(ctx, line);
  }
};

TEST_F(NetServe, ADownloadSendsWhatIsNewExceptDeletedAndThePeersOwn) {
  addmessages(1, 2, 3);
  ctx.user.record.newscanmark = static_cast<std::int16_t>(ctx.system.board.messages.msgstacktop);
  addmessages(1, 1, 3);  // 3: new
  addmessages(1, 1, 7);  // 4: the peer's own
  addmessages(1, 2, 3);  // 5 deleted, 6 new
  addmessages(2, 1, 3);  // another room
  ctx.system.board.messages.slots[4].blocks = 0;
  savelist();
  CallingBoard caller;
  caller.commands = {"download 1", "exit"};
  const net::ServeResult result = serve(caller);
  EXPECT_EQ(result.end, net::ServeEnd::Exit);
  EXPECT_EQ(result.seentop, ctx.system.board.messages.msgstacktop);
  ASSERT_EQ(caller.received.size(), 2u);
  EXPECT_EQ(caller.received[0].substr(0, 30), "Posted at Board Bell\r\ntext of ");
  EXPECT_NE(caller.received[0].find("text of 1/3"), std::string::npos);
  EXPECT_NE(caller.received[1].find("text of 1/6"), std::string::npos);
  EXPECT_NE(caller.link.written.find("done\r\n"), std::string::npos);
}

TEST_F(NetServe, AMessageThatBeganElsewhereTravelsWithItsOwnHeader) {
  addmessages(1, 1, 3);
  writemessage(1, 1, "Posted at Board Able\r\nBy Al");
  CallingBoard caller;
  caller.commands = {"download 1", "exit"};
  serve(caller);
  ASSERT_EQ(caller.received.size(), 1u);
  EXPECT_EQ(caller.received[0].substr(0, 34),
            "Posted at Board Able\r\nBy Al\r\n\x1A\x1A\x1A\x1A\x1A");
}

TEST_F(NetServe, ErrorAnswers) {
  struct Case {
    const char* command;
    const char* answer;
  };
  const Case cases[] = {
      {"download 0", "error bogus room number 0\r\n"},
      {"upload 200", "error bogus room number 200\r\n"},
      {"download 4", "error bogus room number 4\r\n"},
      {"upload 190", "error bogus room number 190\r\n"},
      {"download 99999999999", "error bogus room number 2147483647\r\n"},
      {"download", "error bogus room number 0\r\n"},
      {"download 3", "error no access to room\r\n"},
      {"upload 3", "error no access to room 3\r\n"},
      {"hello", "error \x18 unknown command 'hello'\n"},
  };
  for (const Case& c : cases) {
    CallingBoard caller;
    caller.commands = {c.command, "exit"};
    EXPECT_EQ(serve(caller).end, net::ServeEnd::Exit) << c.command;
    EXPECT_EQ(caller.link.written, std::string("ready\r\n") + c.answer) << c.command;
  }
}

// The calling board says "exit" and hangs up at once; the word is still in
// the line's buffer when the carrier has gone, and it ends the exchange cleanly.
TEST_F(NetServe, AnExitThatArrivesWithTheHangUpCounts) {
  CallingBoard caller;
  caller.commands = {"exit"};
  caller.hangupafterlast = true;
  EXPECT_EQ(serve(caller).end, net::ServeEnd::Exit);

  CallingBoard gone;
  gone.commands = {"what"};
  gone.hangupafterlast = true;
  EXPECT_EQ(serve(gone).end, net::ServeEnd::LostCarrier);
}

TEST_F(NetServe, SilenceErrorsAndTheBudgetEndTheExchange) {
  CallingBoard silent;
  EXPECT_EQ(serve(silent).end, net::ServeEnd::Silence);
  EXPECT_GE(silent.link.now, 20000);

  CallingBoard error;
  error.commands = {"error in the peer"};
  EXPECT_EQ(serve(error).end, net::ServeEnd::Failed);

  CallingBoard chatty;
  chatty.commands.assign(50, "what");
  chatty.commands.push_back("exit");
  EXPECT_EQ(serve(chatty).end, net::ServeEnd::Failed);
  std::size_t answers = 0;
  for (std::size_t at = chatty.link.written.find("unknown command"); at != std::string::npos;
       at = chatty.link.written.find("unknown command", at + 1))
    ++answers;
  EXPECT_EQ(answers, 50u);
}

TEST_F(NetServe, AnUploadIsStoredByThePeerWithoutPadding) {
  addmessages(1, 2, 3);
  CallingBoard caller;
  caller.commands = {"upload 1", "upload 1", "exit"};
  caller.uploads = {"Posted at Board Able\r\nHello\r\n", "Posted at Board Bell\r\nours\r\n"};
  EXPECT_EQ(serve(caller).end, net::ServeEnd::Exit);
  const MessageList list = listondisk();
  EXPECT_EQ(list.count(), 3);  // the message that began here is not stored again
  const MessageEntry* entry = findentry(list, RoomNumber{1}, MessageNumber{3});
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->author, 7);
  EXPECT_EQ(readfile(messagefilepath(ctx.config, RoomNumber{1}, MessageNumber{3})),
            "Posted at Board Able\r\nHello\r\n");
}

TEST_F(NetServe, AFailedUploadStoresNothing) {
  CallingBoard caller;
  caller.commands = {"upload 1"};
  caller.cancelupload = true;
  EXPECT_EQ(serve(caller).end, net::ServeEnd::Failed);
  EXPECT_EQ(listondisk().count(), 0);
  EXPECT_TRUE(!std::filesystem::exists(root / "msg" / "R1") ||
              std::filesystem::is_empty(root / "msg" / "R1"));
}

}  // namespace
}  // namespace board
