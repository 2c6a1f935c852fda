// The rooms board with the sysop's items and a sysop calling remotely.
#pragma once

#include <cstdlib>
#include <fstream>
#include <string>

#include "board/menu/menucommand.h"
#include "tests/board/messages/roomsfixture.h"

namespace board::testing {

class SysopTest : public RoomsTest {
 protected:
  SysopTest() {
    source.pop_back();  // the closing SOH
    source +=
        "\x01"
        "306\x02\r\n<306>\x01";
    EXPECT_FALSE(ctx.texts.usesource("TEXT.TXT", source, {}, TextSinks{}).has_value());
    ctx.user.record.level = 9;
    ctx.user.syncline();
    ctx.config.remotesysoppassword = "Secret";
    // The board's own line, so that it comes back after a child program.
    ctx.port = std::move(port);
    ctx.term.setport(ctx.port.get());
  }

  static menu::CommandCall call(std::string_view first = {}, int count = 0) {
    menu::CommandCall c;
    c.first = first;
    c.count = count;
    return c;
  }
  // Runs a command until it returns or the script runs out.
  template <typename Command>
  void run(Command command, const menu::CommandCall& c = {}) {
    command(ctx, c);
    redial(ctx);
  }
  std::string logged() {
    ctx.log.flushlog();
    std::ifstream in(root / "sys" / "log.txt", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
};

}  // namespace board::testing
