// The sample board's TEXT.TXT holds every item the board's code prints.
// Unit tests bring their own small text sets, so only this check sees an
// item the sample lacks before a caller meets the "missing text" line.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <set>
#include <string>
#include <string_view>

#include "board/text/textres.h"
#include "tests/support/tempdir.h"

namespace board {
namespace {

namespace fs = std::filesystem;

// The cast matters because isalnum is undefined for a negative char.
bool identchar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
}

// Number literals of 1..799 in text, not parts of names or other numbers.
void addnumbers(std::string_view text, std::set<int>& items) {
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (!std::isdigit(static_cast<unsigned char>(text[at]))) continue;
    std::size_t end = at;
    while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]))) ++end;
    // A digit run touching a name character or a dot is refused, so the 2 in "k2", both parts of
    // "0x10" and both parts of "1.5" are left out.
    const bool alone = (at == 0 || (!identchar(text[at - 1]) && text[at - 1] != '.')) &&
                       (end == text.size() || (!identchar(text[end]) && text[end] != '.'));
    // Runs of more than three digits become 0, which the range check refuses, so stoi can never
    // overflow.
    const int value = end - at <= 3 ? std::stoi(std::string(text.substr(at, end - at))) : 0;
    if (alone && value >= 1 && value <= 799) items.insert(value);
    // Continues behind the run, so the tail of a long number is not read as a number of its own.
    at = end;
  }
}

// The first argument of each call of name: up to its top-level comma,
// brace or closing parenthesis.
void addcallitems(std::string_view code, std::string_view name, std::set<int>& items) {
  // Finds the name as plain text, so comments and strings in the code are searched too. An item
  // found by mistake only makes the sample test stricter.
  for (std::size_t at = code.find(name); at != std::string_view::npos;
       at = code.find(name, at + 1)) {
    // Part of a longer name, such as the end of "myprinttext".
    if (at > 0 && identchar(code[at - 1])) continue;
    std::size_t open = at + name.size();
    while (open < code.size() && code[open] == ' ') ++open;
    // Also passes over longer names that merely begin with this one, and mentions without a call.
    if (open >= code.size() || code[open] != '(') continue;
    int depth = 0;
    std::size_t end = open + 1;
    for (; end < code.size(); ++end) {
      const char c = code[end];
      if (c == '(') ++depth;
      // The depth is compared before it is lowered, so a parenthesis opened inside the argument
      // closes without ending it. In "itemtext(kWhich), 7)" the scan stops right after kWhich and
      // never sees the 7.
      if (c == ')' && depth-- == 0) break;
      if ((c == ',' || c == '{') && depth == 0) break;
    }
    // The whole argument is searched, so "ok ? 600 : 601" gives both items. From "602 + day" only
    // 602 can be found.
    addnumbers(code.substr(open + 1, end - open - 1), items);
  }
}

// Named item numbers: "constexpr int kSomethingItem = 123" and "kItemSomething = 123".
void addnameditems(std::string_view code, std::set<int>& items) {
  // Starts at "Item" and widens to the whole identifier, so the word may stand at its end or in
  // its middle.
  for (std::size_t at = code.find("Item"); at != std::string_view::npos;
       at = code.find("Item", at + 1)) {
    std::size_t start = at;
    while (start > 0 && identchar(code[start - 1])) --start;
    if (code[start] != 'k') continue;
    std::size_t end = at;
    while (end < code.size() && identchar(code[end])) ++end;
    while (end < code.size() && code[end] == ' ') ++end;
    // Only an assignment counts; a comparison such as "kAItem == 3" has a second equals sign and
    // is skipped.
    if (end + 1 >= code.size() || code[end] != '=' || code[end + 1] == '=') continue;
    std::size_t value = end + 1;
    while (value < code.size() && code[value] == ' ') ++value;
    std::size_t last = value;
    while (last < code.size() && std::isdigit(static_cast<unsigned char>(code[last]))) ++last;
    if (last > value) addnumbers(code.substr(value, last - value), items);
  }
}

// Collects from both folders into one set, so an item printed in several places appears once and
// the result is in ascending order.
std::set<int> itemsthecodeprints() {
  std::set<int> items;
  for (const char* folder : {"board", "line"}) {
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(QAR_SOURCE_DIR) / folder)) {
      const std::string extension = entry.path().extension().string();
      if (extension != ".cpp" && extension != ".h") continue;
      const std::string code = testsupport::readfile(entry.path().string());
      addcallitems(code, "printtext", items);
      addcallitems(code, "itemtext", items);
      addnameditems(code, items);
    }
  }
  return items;
}

// Each snippet has a number that must not be found: the 2 and the 3 behind the first argument, the
// 7 outside the call, and the 3 in the comparison.
TEST(SampleTexts, ScannerFindsItemsHoweverTheCodeNamesThem) {
  std::set<int> items;
  addcallitems("term.printtext(257); x.itemtext(kA), 2); printtext(ok ? 600 : 601, {3})",
               "printtext", items);
  addcallitems("prompt(ctx.texts.itemtext(kWhich), 7); itemtext(602 + day)", "itemtext", items);
  addnameditems("constexpr int kNoSuchKeyItem = 258, kItemOther = 259; if (kAItem == 3)", items);
  EXPECT_EQ(items, (std::set<int>{257, 258, 259, 600, 601, 602}));
}

TEST(SampleTexts, EveryItemTheCodePrintsIsInTheSample) {
  const std::string source = testsupport::readfile(QAR_SOURCE_DIR "/sample/text/TEXT.TXT");
  std::string reported;
  // One sink serves all three outlets, so a report is seen wherever it is sent.
  const TextSink collect = [&](std::string_view text) { reported += text; };
  TextResources texts;
  ASSERT_FALSE(texts.usesource("TEXT.TXT", source, {}, {collect, collect, collect}));
  EXPECT_EQ(reported.find("error"), std::string::npos) << reported;
  EXPECT_EQ(reported.find("Invalid"), std::string::npos) << reported;
  EXPECT_LE(source.size(), kTextSourceMax);

  const std::set<int> printed = itemsthecodeprints();
  // A scan that found next to nothing would pass the check below without testing anything; this
  // lower bound catches it.
  ASSERT_GT(printed.size(), 300u);
  std::string missing;
  // Gathers all missing items first, so one run names them all.
  for (const int item : printed)
    if (!texts.hasitem(item)) missing += " " + std::to_string(item);
  EXPECT_EQ(missing, "") << "items printed by the board but missing from sample/text/TEXT.TXT";
}

}  // namespace
}  // namespace board
