// A caller on an in-memory line in a transfer area of a temporary directory,
// with the sample's file-area items replaced by their number and values
// ("<679 91 60>") so a test reads what the board said.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>

#include "board/system/context.h"
#include "platform/console.h"
#include "tests/board/support/scriptedcall.h"
#include "tests/support/tempdir.h"

namespace board::testing {

// Cuts each wanted item out of the sample text and keeps only its number and its conversions in
// their order, so the board's own arguments still fit when it formats the item.
inline std::string markedfileareaitems() {
  std::ifstream in(std::string(QAR_SOURCE_DIR) + "/sample/text/TEXT.TXT", std::ios::binary);
  const std::string sample{std::istreambuf_iterator<char>(in), {}};
  std::string source = "file area items\r\n";
  // Flag, width and the l are kept with the conversion. Other forms, such as one with a precision,
  // do not match and would drop out of the marked item.
  const std::regex conversion("%-?[0-9]*l?[dsc]");
  auto mark = [&](int n) {
    // The byte after the number closes it, so a search for one item cannot stop at a longer number
    // that begins alike.
    const std::string tag = "\x01" + std::to_string(n) + "\x02\r\n";
    const std::size_t at = sample.find(tag);
    if (at == std::string::npos) return;
    const std::size_t from = at + tag.size();
    // The text runs to the next item's first byte. For the last item find gives npos, and substr
    // then takes the rest.
    const std::string text = sample.substr(from, sample.find('\x01', from) - from);
    std::string marked = "<" + std::to_string(n);
    for (auto it = std::sregex_iterator(text.begin(), text.end(), conversion);
         it != std::sregex_iterator(); ++it)
      marked += " " + it->str();
    // No line end follows the marker, so a test can compare a whole output with "<675>".
    source += tag + marked + ">";
  };
  mark(394);
  for (int n = 670; n <= 713; ++n) mark(n);
  return source + datenameitems() + "\x01";
}

class FileAreaTest : public ::testing::Test, protected ScriptedCall {
 protected:
  FileAreaTest() : ctx(clock, platform::Console::headless()) {
    std::filesystem::create_directories(dir.path() / "DL");
    std::filesystem::create_directories(dir.path() / "UL");
    ctx.xfer.dldir = (dir.path() / "DL").string();
    ctx.xfer.uldir = (dir.path() / "UL").string();
    // A recognisable value shows whether a call left the name alone or changed it.
    ctx.xfer.xferfilename = "xferfilenamenotset";
    attach(ctx);
    // An empty result means the source was taken. EXPECT is used because GoogleTest's ASSERT
    // cannot return from a constructor.
    EXPECT_FALSE(
        ctx.texts.usesource("TEXT.TXT", markedfileareaitems(), {}, TextSinks{}).has_value());
    ctx.user.loaded = true;
    ctx.user.usernumber = UserNumber{7};
    ctx.user.record.name = "Ann Smith";
    // Too low to be asked about replacing a file; the test of that question raises it to 9.
    ctx.user.record.level = 5;
    ctx.user.syncline();
    // Credits and refunds start switched off, so a test that counts them turns on just what it
    // needs.
    ctx.config.uploadcreditsperk = 0;
    ctx.config.downloadcreditspermin = 0;
    ctx.config.refunduploadingtime = 0;
    ctx.transfer.gotoprev = [this] { ++gotoprevs; };
  }

  std::string dl(const std::string& name) const { return (dir.path() / "DL" / name).string(); }
  std::string ul(const std::string& name) const { return (dir.path() / "UL" / name).string(); }
  void writelisting(const std::string& text) { testsupport::writefile(dl("files.txt"), text); }

  // What the caller saw, with the line ends as the caller's screen shows them.
  std::string seen() {
    std::string out;
    for (char c : sent())
      if (c != '\r') out += c;
    return out;
  }

  // The clock is declared before ctx because members are built in that order and ctx is given the
  // clock.
  platform::FakeClock clock;
  testsupport::TempDir dir;
  Context ctx;
  int gotoprevs = 0;
};

}  // namespace board::testing
