/*
 * Lets the sysop edit a door menu or a transfer area menu together with its help file at the
 * terminal. The run loop loads both files into memory, shows the table and hands each keystroke to
 * the add or delete step; both steps work on the same two line vectors. Menu and help lines reach
 * the disk only on q or s, while area directories are created and deleted at once. The reader and
 * the writer of a menu line at the end belong together: new entries are checked against the
 * characters at which the reader cuts a line.
 */
#include "board/doors/menueditor.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <filesystem>

#include "board/menu/menuentry.h"
#include "board/sysop/remotecheck.h"
#include "board/system/context.h"
#include "platform/asciitext.h"
#include "platform/dosfile.h"
#include "platform/dospath.h"

namespace board {
namespace {

constexpr int kTooLongItem = 345;
constexpr int kHeadingItems[] = {346, 347, 348, 349, 350, 351};
constexpr int kDoorCommandHeadingItem = 352;
constexpr int kCommandPromptItem = 353;
constexpr int kSavingItem = 354;
constexpr int kAbortAskItem = 355;
constexpr int kAbortedItem = 356;
constexpr int kDeleteKeyItem = 357;
constexpr int kNotEmptyItem = 358;
constexpr int kNoSuchKeyItem = 359;
constexpr int kFullItem = 360;
constexpr int kKeyItem = 361;
constexpr int kDescriptionItem = 362;
constexpr int kAreaNameItem = 363;
constexpr int kHelpTextItem = 364;
constexpr int kDownloadTitleItem = 365;
constexpr int kDownloadItem = 366;
constexpr int kUploadTitleItem = 367;
constexpr int kUploadItem = 368;
constexpr int kLevelItem = 369;
constexpr int kDoorCommandItem = 370;

// Checked when a file is loaded, whereas kMaxHeldLines is checked before an entry is added: a file
// of 72 lines loads and can then take two more.
constexpr std::size_t kMaxFileLines = 72;  // a longer file is not edited
constexpr std::size_t kMaxHeldLines = 74;  // what the editor may grow a file to
constexpr std::size_t kMenuSlot = 241;     // the longest line the menu loader keeps whole
constexpr std::size_t kHelpSlot = 81;

using Lines = std::vector<std::string>;

// Lines of a text file; nothing when it holds more than the editor can.
std::optional<Lines> loadlines(const std::string& dospath) {
  Lines lines;
  platform::OpenResult in = platform::sharedopen(dospath, "rb", platform::ShareMode::DenyWrite);
  if (in.stream == nullptr) return lines;  // a missing file is an empty one
  std::string line;
  bool over = false;
  // 0x1A is the DOS end-of-file mark, so reading stops there just as at the real end of the file.
  for (int c; (c = std::fgetc(in.stream)) != EOF && c != 0x1A;) {
    if (c == '\n') {
      // Only a CR right before the LF belongs to the line end; savelines() puts CR LF back. A CR
      // elsewhere stays in the line.
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines.push_back(std::move(line));
      // The string has just been moved from, so it is cleared to start the next line from a known
      // state.
      line.clear();
    } else {
      line += static_cast<char>(c);
    }
  }
  // A last line without a line end still counts. After a final line end nothing is left over, so
  // no empty line is added.
  if (!line.empty()) lines.push_back(std::move(line));
  over = lines.size() > kMaxFileLines;
  if (over) return std::nullopt;
  return lines;
}

// The whole file replaced in one step, so a failed save leaves the old one.
bool savelines(const std::string& dospath, const Lines& lines) {
  // Everything is written to the temporary file first; the old file is untouched until the rename.
  const std::string temporary = platform::temporaryname(dospath);
  platform::OpenResult out = platform::sharedopen(temporary, "wb", platform::ShareMode::DenyAll);
  if (out.stream == nullptr) return false;
  // Holds the result of the whole save. The call stands before "&& good" in the lines below, so it
  // runs even after an earlier failure, and one failure keeps the result false.
  bool good = true;
  for (const std::string& line : lines)
    good = std::fprintf(out.stream, "%s\r\n", line.c_str()) > 0 && good;
  // Closed before the rename, because buffered text may fail to reach the disk only at the close.
  // The close comes first in the expression so that the stream is closed after a failed write too.
  good = out.stream.close() && good;
  if (good && platform::renamereplace(temporary, dospath)) return true;
  platform::removefile(temporary);
  return false;
}

// Only the first six characters are compared, in any case, so "[MENU]" with text after it is a
// header as well. A header with blanks in front of it is not.
bool ismenuheader(std::string_view line) {
  return line.size() >= 6 && platform::lowercopy(line.substr(0, 6)) == "[menu]";
}

// The transfer area's download directory, upload directory and name, from "gototrans D U name".
struct AreaFields {
  std::string download, upload, name;
};
// Splits at the first two blanks after the command word and leaves the rest as the name:
// "gototrans C:\DL C:\UL Main files" gives C:\DL, C:\UL and "Main files". Two blanks in a row make
// a directory empty, and then there is no result.
std::optional<AreaFields> areafields(std::string_view command) {
  // "gototrans " with its blank is 10 characters, which is also where the fields start below.
  if (command.size() < 10 || platform::lowercopy(command.substr(0, 10)) != "gototrans ")
    return std::nullopt;
  std::string_view rest = command.substr(10);
  AreaFields fields;
  const std::size_t first = rest.find(' ');
  if (first == std::string_view::npos) return std::nullopt;
  fields.download = std::string(rest.substr(0, first));
  rest = rest.substr(first + 1);
  const std::size_t second = rest.find(' ');
  if (second == std::string_view::npos) return std::nullopt;
  fields.upload = std::string(rest.substr(0, second));
  fields.name = std::string(rest.substr(second + 1));
  if (fields.download.empty() || fields.upload.empty()) return std::nullopt;
  return fields;
}

// These characters end something when readmenuentry() reads the line back: a comma ends a field, a
// semicolon the description, and "[" cuts off the rest of the line.
bool validfield(std::string_view text) {
  return text.find_first_of(",;[") == std::string_view::npos;
}

// The number must use up the whole text: for "5x" the conversion stops at the x, so end is not the
// end of the text and the level is refused. Empty text and a number too large for int fail too,
// and kLocalSysopLevel is the lowest value taken.
bool validlevel(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return !text.empty() && error == std::errc() && end == text.data() + text.size() &&
         value >= menu::kLocalSysopLevel;
}

// One editing session on one menu and its help file. Entries are addressed by their index in
// menu_, so an index holds only until a line is erased.
class MenuEditor {
 public:
  MenuEditor(Context& ctx, MenuKind kind) : ctx_(ctx), kind_(kind) {
    const bool areas = kind == MenuKind::TransferAreas;
    menupath_ = ctx.config.menudir + "\\" + (areas ? "xferarea.mnu" : "door.mnu");
    helppath_ = ctx.config.textdir + "\\" + (areas ? "xferarea.hlp" : "door.hlp");
  }

  void run() {
    // Has to pass before either file is read.
    if (!remotesysopcheck(ctx_)) return;
    std::optional<Lines> menu = loadlines(menupath_);
    if (!menu) return ctx_.term.printtext(kTooLongItem, {menupath_});
    std::optional<Lines> help = loadlines(helppath_);
    if (!help) return ctx_.term.printtext(kTooLongItem, {helppath_});
    menu_ = std::move(*menu);
    help_ = std::move(*help);
    // Entries count only from the line after the "[menu]" header. With the header at index 3,
    // firstentry_ is 4; without a header it is the size of the menu, so no loaded line is taken
    // for an entry.
    const auto header = std::find_if(menu_.begin(), menu_.end(), ismenuheader);
    firstentry_ =
        header == menu_.end() ? menu_.size() : static_cast<std::size_t>(header - menu_.begin()) + 1;
    for (;;) {
      list();
      ctx_.term.printboth("\n");
      ctx_.term.printtext(kCommandPromptItem);
      const std::string key = platform::lowercopy(ctx_.term.inputline(1));
      ctx_.term.printboth("\n");
      // Checked before the key is looked at: when the call has ended the session stops and the
      // edited lines are dropped, not saved.
      if (ctx_.term.callended()) return;
      if (key == "a") {
        ctx_.term.printtext(kAbortAskItem);
        // A No goes back to the loop, which draws the table again with the edits still held.
        if (ctx_.term.askyesno() == line::Answer::No) continue;
        return ctx_.term.printtext(kAbortedItem);
      }
      if (key == "q" || key == "s") {
        ctx_.term.printtext(kSavingItem);
        if (!savelines(menupath_, menu_) || !savelines(helppath_, help_))
          ctx_.term.printboth("The menu could not be saved: the old files are kept.\n");
        return;
      }
      // Any other key falls through both tests and just draws the table again.
      if (key == "d") remove();
      if (key == "e") add();
    }
  }

 private:
  // Both layouts are 78 columns wide. The door command takes 48 columns, the same as the two
  // directories, the area name and the blanks between them (14 + 1 + 14 + 1 + 18), so level and
  // description stand in the same place in both tables.
  void list() {
    const bool areas = kind_ == MenuKind::TransferAreas;
    auto item = [this](int n) { return std::string(ctx_.texts.itemtext(n)); };
    if (areas) {
      const auto* h = kHeadingItems;
      ctx_.term.printboth("%-5.5s %-14.14s %-14.14s %-18.18s %-2.2s %-20.20s\n",
                          {item(h[0]), item(h[1]), item(h[2]), item(h[3]), item(h[4]), item(h[5])});
      ctx_.term.printboth("%-5.5s|%-14.14s|%-14.14s|%-18.18s|%-2.2s|%-20.20s\n",
                          {dashes(5), dashes(14), dashes(14), dashes(18), dashes(2), dashes(20)});
    } else {
      ctx_.term.printboth("%-5.5s %-48.48s %-2.2s %-20.20s\n",
                          {item(kHeadingItems[0]), item(kDoorCommandHeadingItem),
                           item(kHeadingItems[4]), item(kHeadingItems[5])});
      ctx_.term.printboth("%-5.5s|%-48.48s|%-2.2s|%-20.20s\n",
                          {dashes(5), dashes(48), dashes(2), dashes(20)});
    }
    for (std::size_t i = firstentry_; i < menu_.size(); ++i) {
      const std::optional<MenuLineEntry> entry = readmenuentry(menu_[i]);
      // Comments and lines without three commas are kept in menu_ but not shown.
      if (!entry) continue;
      // In the area menu an entry whose command is not a full "gototrans" falls to the wide layout
      // below with its command left blank; it can still be seen and deleted by key.
      const std::optional<AreaFields> fields = areas ? areafields(entry->command) : std::nullopt;
      if (fields)
        ctx_.term.printboth("%-5.5s %-14.14s %-14.14s %-18.18s %-2.2s %-20.20s\n",
                            {entry->key, fields->download, fields->upload, fields->name,
                             entry->level, entry->description});
      else
        ctx_.term.printboth(
            "%-5.5s %-48.48s %-2.2s %-20.20s\n",
            {entry->key, areas ? std::string() : entry->command, entry->level, entry->description});
    }
  }

  static std::string dashes(std::size_t n) { return std::string(n, '-'); }

  // The limit counts what is typed, before the blanks at the ends are trimmed, so the answer can
  // be shorter or empty.
  std::string ask(int item, std::size_t limit) {
    ctx_.term.printtext(item);
    return std::string(platform::trimblanks(ctx_.term.inputline(limit)));
  }

  bool refuse(std::string_view why) {
    ctx_.term.printboth("%s\n", {std::string(why)});
    return false;
  }

  // Asks for all fields first, then checks them, and changes the two vectors and the disk only
  // when every check has passed. A refusal therefore leaves nothing half done.
  void add() {
    // An entry adds one line to each file, so both need room: with 73 lines held one more fits,
    // with 74 none does.
    if (menu_.size() + 1 > kMaxHeldLines || help_.size() + 1 > kMaxHeldLines)
      return ctx_.term.printtext(kFullItem);
    const bool areas = kind_ == MenuKind::TransferAreas;
    MenuLineEntry entry;
    entry.key = ask(kKeyItem, 78);
    // Only an entry with a one-character key is asked for a description; one with a longer key is
    // stored with an empty description.
    if (entry.key.size() == 1) entry.description = ask(kDescriptionItem, 100);
    std::string name, download, upload;
    if (areas) name = ask(kAreaNameItem, 60);
    const std::string helptext = ask(kHelpTextItem, 75);
    if (areas) {
      ctx_.term.printtext(kDownloadTitleItem);
      download = ask(kDownloadItem, 18);
      ctx_.term.printtext(kUploadTitleItem);
      upload = ask(kUploadItem, 18);
      entry.command = "gototrans " + download + " " + upload + " " + name;
    } else {
      entry.command = "calldoor " + ask(kDoorCommandItem, 298);
    }
    entry.level = ask(kLevelItem, 2);
    // The answers of a call that has ended are not to be trusted as a complete entry, so this
    // comes before the checks and their messages.
    if (ctx_.term.callended()) return;
    // What the menu loader would drop or cut is refused, so the menu stays as it reads.
    if (entry.key.empty() || !validfield(entry.key) || !validfield(entry.command) ||
        !validfield(entry.description) || !validfield(helptext))
      return (void)refuse("A field may not be empty or hold \",\", \";\" or \"[\": nothing added.");
    // areafields() splits at blanks: a download directory "C:\MY DIR" would read back as C:\MY for
    // downloads and DIR for uploads.
    if (areas && (download.find(' ') != std::string::npos ||
                  upload.find(' ') != std::string::npos || download.empty() || upload.empty()))
      return (void)refuse("A directory may not be empty or hold blanks: nothing added.");
    if (!validlevel(entry.level)) return (void)refuse("The level must be a number: nothing added.");
    // The finished lines are measured, not the single answers, because key, command, level and
    // description share one line. A door command may be 298 characters at its prompt, but a menu
    // line of 241 or more is refused here; 240 passes.
    const std::string line = menuentryline(kind_, entry);
    const std::string helpline = helpentryline(entry.key, helptext);
    if (line.size() >= kMenuSlot || helpline.size() >= kHelpSlot)
      return (void)refuse("The entry is too long for the menu: nothing added.");
    menu_.push_back(line);
    help_.push_back(helpline);
    if (areas) {
      platform::makedirectory(download);
      platform::makedirectory(upload);
    }
    ctx_.term.printboth("\n");
  }

  // Finds the first entry with the key, deals with its directories, then drops the menu line and
  // the matching help line. The directories come first because the sysop may choose to keep one,
  // and then the entry has to stay.
  void remove() {
    const std::string key = platform::lowercopy(ask(kDeleteKeyItem, 79));
    std::size_t found = menu_.size();
    for (std::size_t i = firstentry_; i < menu_.size(); ++i) {
      const std::optional<MenuLineEntry> entry = readmenuentry(menu_[i]);
      // readmenuentry() trims the other fields but not the key, so the blanks behind it are
      // removed here before the comparison.
      if (entry && platform::lowercopy(platform::trimblanks(entry->key)) == key) {
        found = i;
        break;
      }
    }
    if (key.empty() || found == menu_.size()) return ctx_.term.printtext(kNoSuchKeyItem);
    const MenuLineEntry entry = *readmenuentry(menu_[found]);
    if (kind_ == MenuKind::TransferAreas) {
      if (const std::optional<AreaFields> fields = areafields(entry.command)) {
        if (!removeareadirectory(fields->download, found)) return;
        // When both directories are the same one, it is handled once and the sysop is not asked
        // about it twice.
        if (platform::lowercopy(fields->upload) != platform::lowercopy(fields->download) &&
            !removeareadirectory(fields->upload, found))
          return;
      }
    }
    menu_.erase(menu_.begin() + static_cast<std::ptrdiff_t>(found));
    // The closing character is part of the comparison, so that only the whole key matches: "chess
    // " finds "/chess ..." but not "/chess2 ...", and "d]" finds "[D] ...". It follows the two
    // forms helpentryline() writes.
    const std::string mark = key.size() == 1 ? key + "]" : key + " ";
    for (auto line = help_.begin(); line != help_.end(); ++line) {
      const std::size_t open = line->find(key.size() == 1 ? '[' : '/');
      if (open != std::string::npos &&
          platform::lowercopy(line->substr(open + 1, mark.size())) == mark) {
        help_.erase(line);
        // Erasing invalidates the iterator, so the loop must end here; only the first matching
        // help line goes.
        break;
      }
    }
  }

  // The board's own directories, a root and a directory another area uses are never emptied.
  bool protecteddirectory(const std::string& dospath, std::size_t self) {
    namespace fs = std::filesystem;
    std::error_code error;
    // Compared in resolved form, so that different spellings of one directory, through dots or
    // symbolic links, count as the same. The path need not exist in full.
    const fs::path target = fs::weakly_canonical(platform::hostpath(dospath), error);
    // A path that cannot be resolved counts as protected, so in doubt nothing is deleted.
    if (error || target == target.root_path()) return true;
    const auto same = [&](const std::string& other) {
      if (other.empty()) return false;
      std::error_code e;
      // On an error the result is an empty path, which cannot equal target, as an empty target has
      // already returned above.
      return fs::weakly_canonical(platform::hostpath(other), e) == target;
    };
    const Config& c = ctx_.config;
    for (const std::string* own :
         {&c.sysdir, &c.textdir, &c.menudir, &c.msgdir, &c.gfilesdir, &c.bbsmaildir, &c.tempdir})
      if (same(*own)) return true;
    if (same(".")) return true;
    for (std::size_t i = firstentry_; i < menu_.size(); ++i) {
      // The entry being deleted names this directory itself and would otherwise always protect it.
      if (i == self) continue;
      const std::optional<MenuLineEntry> entry = readmenuentry(menu_[i]);
      const std::optional<AreaFields> fields = entry ? areafields(entry->command) : std::nullopt;
      if (fields && (same(fields->download) || same(fields->upload))) return true;
    }
    return false;
  }

  // False when the sysop keeps a directory that holds files (the entry stays too).
  bool removeareadirectory(const std::string& dospath, std::size_t self) {
    if (protecteddirectory(dospath, self)) {
      ctx_.term.printboth("%s is kept: the board or another area uses it.\n", {dospath});
      return true;
    }
    // A directory that can be removed straight away, or is not there, needs no question.
    if (platform::removedirectory(dospath) || !platform::fileexists(dospath)) return true;
    ctx_.term.printtext(kNotEmptyItem, {dospath});
    if (ctx_.term.askyesno() == line::Answer::No) return false;
    const std::string directory = dospath + "\\";
    // Only files directly in the directory are deleted; directories found in it are passed over.
    for (const platform::FoundFile& file : platform::findfiles(directory + "*.*"))
      if (!file.directory) platform::removefile(directory + file.name);
    platform::removedirectory(dospath);
    ctx_.term.printboth("\n");
    return true;
  }

  Context& ctx_;
  MenuKind kind_;
  std::string menupath_, helppath_;
  Lines menu_, help_;
  std::size_t firstentry_ = 0;
};

}  // namespace

std::optional<MenuLineEntry> readmenuentry(std::string_view line) {
  // Everything from the first "[" on is dropped before the commas are looked for, so a section
  // header has no text left and gives no entry.
  std::string_view text = line.substr(0, line.find('['));
  const std::size_t start = text.find_first_not_of(" \t");
  if (start == std::string_view::npos || text[start] == ';') return std::nullopt;
  text = text.substr(start);
  const std::size_t a = text.find(',');
  if (a == std::string_view::npos) return std::nullopt;
  const std::size_t b = text.find(',', a + 1);
  if (b == std::string_view::npos) return std::nullopt;
  // Only the first three commas separate fields; a later one belongs to the description. "D,
  // calldoor chess,   10, Play chess;" gives D, "calldoor chess", 10 and "Play chess".
  const std::size_t c = text.find(',', b + 1);
  if (c == std::string_view::npos) return std::nullopt;
  MenuLineEntry entry;
  entry.key = std::string(text.substr(0, a));
  entry.command = platform::trimblanks(text.substr(a + 1, b - a - 1));
  entry.level = platform::trimblanks(text.substr(b + 1, c - b - 1));
  std::string_view description = text.substr(c + 1);
  // The description ends at the semicolon that menuentryline() writes; without one it runs to the
  // end of the text.
  description = description.substr(0, description.find(';'));
  entry.description = platform::trimblanks(description);
  return entry;
}

// The layout is the same for both kinds of menu, so the kind is not used. The blanks after the
// commas are only for looks, as the reader trims them.
std::string menuentryline(MenuKind, const MenuLineEntry& entry) {
  return entry.key + ",   " + entry.command + ",   " + entry.level + ", " + entry.description + ";";
}

// A one-character key is written in upper case in brackets and a longer one in lower case after a
// slash: d gives "[D] text", Chess gives "/chess text". MenuEditor::remove() looks for exactly
// these forms.
std::string helpentryline(std::string_view key, std::string_view helptext) {
  if (key.size() == 1)
    return "[" +
           std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(key[0])))) +
           "] " + std::string(helptext);
  return "/" + platform::lowercopy(key) + " " + std::string(helptext);
}

void editmenufile(Context& ctx, MenuKind kind) {
  MenuEditor(ctx, kind).run();
}

}  // namespace board
