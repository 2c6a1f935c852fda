// A board with a few accounts and a mail directory: the caller is account 7 on
// an in-memory line, the other accounts are there to write to.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "board/mail/mailbox.h"
#include "board/system/callerstore.h"
#include "platform/dospath.h"
#include "tests/board/lineeditor/editorfixture.h"

namespace board::mail::testing {

// The editors' items and the mail items, each showing its number.
inline std::string mailtextsource() {
  std::string source = editortextsource();
  source.pop_back();  // the closing tag
  auto add = [&source](int n, std::string_view text) {
    source += "\x01" + std::to_string(n) + "\x02\r\n" + std::string(text);
  };
  add(10, "<10>");
  add(423, "BOOM mark for bombs\r\n");
  add(424, "<424 %d>");
  for (int n : {425, 426, 427, 428}) add(n, "<" + std::to_string(n) + ">");
  add(429, "<429 %d>");
  add(431, "<431 %s %d>");
  add(432, "<432 %s %d>");
  add(433, "<433 %s %d>");
  add(434, "<434 %s>");
  add(435, "<435>");
  for (int n = 436; n <= 447; ++n) add(n, "<" + std::to_string(n) + ">");
  add(465, "[mail from %s]\r\n");
  add(555, "<555>");
  add(556, "<556>");
  add(559, "<559>");
  return source + "\x01";
}

class MailTest : public EditorTest {
 protected:
  MailTest() {
    const TextSinks sinks{.console = [](std::string_view) {},
                          .both = [](std::string_view) {},
                          .local = [](std::string_view) {}};
    source = mailtextsource();
    EXPECT_FALSE(ctx.texts.usesource("TEXT.TXT", source, {}, sinks).has_value());
    ctx.config.sysdir = root.string();
    ctx.config.bbsmaildir = (root / "bbsmail").string();
    std::filesystem::create_directories(root / "bbsmail");
    ctx.mail.freespace = [] { return std::int64_t{1} << 30; };
    makeusers({"Sysop", "Bob Jones", "Carol King", "Dan", "Eve", "Fay", "Ann Smith"});
  }

  // Accounts 1 .. names.size(); the caller stays account 7, "Ann Smith".
  void makeusers(const std::vector<std::string>& names) {
    UserStore store = callerstore(ctx);
    for (std::size_t i = 0; i < names.size(); ++i) {
      ctx.user.record = UserRecord{};
      ctx.user.record.name = names[i];
      ctx.user.record.level = 5;
      ctx.user.usernumber = UserNumber{static_cast<int>(i + 1)};
      ASSERT_TRUE(savecurrent(store));
    }
    ctx.system.sysinfo.nextuser = static_cast<std::int16_t>(names.size() + 1);
    ctx.user.record = UserRecord{};
    ctx.user.record.name = "Ann Smith";
    ctx.user.usernumber = UserNumber{7};
    ctx.user.name = "Ann Smith";
  }

  static std::string hostbytes(std::string_view dospath) {
    std::ifstream in(platform::hostpath(dospath), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  static void puthostbytes(std::string_view dospath, std::string_view bytes) {
    std::ofstream(platform::hostpath(dospath), std::ios::binary)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  std::string letter(int user, int k) const {
    return hostbytes(letterpath(ctx.config, UserNumber{user}, k));
  }
  bool exists(int user, int k) const { return letterexists(ctx.config, UserNumber{user}, k); }
  void putletter(int user, int k, std::string_view bytes) const {
    puthostbytes(letterpath(ctx.config, UserNumber{user}, k), bytes);
  }
  // A letter as the board writes it, from sender with one line of text.
  static std::string mailfrom(std::string_view sender, int number, std::string_view text) {
    return "From " + std::string(sender) + "  " + std::to_string(number) +
           "\r\nMonday, 1 January\r\n\r\n  [Space] Next / [A] Abort / [P] Pause\r\n\r\n" +
           std::string(text) + "\r\n";
  }
  // The caller's own letters 1 .. texts.size(), each from account 2.
  void fillmailbox(const std::vector<std::string>& texts) const {
    for (std::size_t i = 0; i < texts.size(); ++i)
      putletter(7, static_cast<int>(i + 1), mailfrom("Bob Jones", 2, texts[i]));
  }
};

}  // namespace board::mail::testing
