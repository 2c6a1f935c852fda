// The list of other boards' phone numbers, one fixed-width line per board in
// phone.txt of the system directory; callers add to it and read it.
#include <array>
#include <cstdio>
#include <string>

#include "board/messages/smallboards.h"
#include "board/system/context.h"
#include "line/format.h"
#include "line/textutil.h"

namespace board {
namespace {

// A yes-or-no question and the code that a yes puts into the entry's Baud column.
struct Speed {
  const char* question;
  char code;
};
// The order sets both the order of the questions and each code's place in the column. The legend
// in readphonelistcommand lists the same codes, so the two must change together.
constexpr std::array<Speed, 5> kSpeeds = {{{"300 baud? ", '3'},
                                           {"1200 baud? ", '1'},
                                           {"2400 baud? ", '2'},
                                           {"9600 baud? ", '9'},
                                           {"14.4k baud? ", '4'}}};

std::string phonepath(Context& ctx) {
  return ctx.config.sysdir + "\\phone.txt";
}

bool isphonenumber(const std::string& number) {
  // The size test comes first so that the indexes 3 and 7 exist; "555-123-4567" has its dashes
  // there.
  return number.size() >= 8 && number[3] == '-' && number[7] == '-';
}

}  // namespace

void phonelistcommand(Context& ctx, const CommandCall&) {
  line::Terminal& term = ctx.term;
  std::string name = term.prompt("Enter name of BBS or press return to abort: ", 24);
  if (name.empty()) {
    term.printboth("\n");
    return;
  }
  std::string number;
  // The end of the call also ends the loop, since no fitting number would come any more.
  while (!isphonenumber(number) && !term.callended())
    number = term.prompt("Enter phone number in ###-###-#### format: ", 12);
  if (term.callended()) return;
  term.printboth("\n");
  term.printboth("Enter yes for each speed allowed\n");
  std::string codes;
  for (const Speed& speed : kSpeeds) {
    term.printboth(speed.question);
    // A speed not allowed leaves a blank, so each code keeps its place: yes to 1200 and 9600 alone
    // gives " 1 9 ".
    codes.push_back(term.askyesno() == line::Answer::Yes ? speed.code : ' ');
  }
  term.printboth("\n");
  std::string sysop = term.prompt("Enter sysop name: ", 16);
  std::string comments = term.prompt("Comments: ", 17);
  term.printboth("\n");
  line::capname(name);
  line::capname(sysop);
  line::capname(comments);
  // Width and precision are equal in each field, so short texts are padded and long ones cut. The
  // line is 74 characters of fields and four blanks, 78 in all.
  const std::string entry = line::cformat("%-24.24s %-12.12s %-5.5s %-16.16s %-17.17s",
                                          {name, number, codes, sysop, comments}, 200)
                                .text;
  // The entry goes in as an argument, so a percent sign typed by the caller is not taken for a
  // format.
  term.printboth("%s\n\nIs this OK? ", {entry});
  if (term.askyesno() == line::Answer::No) return;
  // Appending keeps the earlier entries, and binary mode writes the "\r\n" below unchanged.
  line::TrackedStream file = ctx.files.trackedopen(phonepath(ctx), "ab");
  if (!file) {
    term.criticalerror("Cannot add to %s\n", {phonepath(ctx)});
    return;
  }
  const std::string text = entry + "\r\n";
  std::fwrite(text.data(), 1, text.size(), file);
}

void readphonelistcommand(Context& ctx, const CommandCall&) {
  ctx.term.printboth("Baud codes: 3=300, 1=1200, 2=2400, 9=9600, 4=14.4k\n");
  // The headings stand at the columns of the entry format: 0, 25, 38, 44 and 61.
  ctx.term.printboth("Name of BBS              Phone #      Baud  Sysop            Comments\n\n");
  ctx.term.viewfile(phonepath(ctx), "", line::ViewMode::Foreign);
}

}  // namespace board
