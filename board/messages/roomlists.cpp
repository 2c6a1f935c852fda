// The room lists: knownrooms, subknown and citknownrooms.
#include <algorithm>
#include <optional>
#include <string>

#include "board/messages/roomaccess.h"
#include "board/messages/roomcommands.h"
#include "board/messages/roomnumbers.h"
#include "board/system/context.h"
#include "line/format.h"

namespace board {

namespace {

constexpr int kSubopLabelItem = 194;
constexpr int kLevelLabelItem = 195;
constexpr int kAccessLabelItem = 196;
constexpr int kWithNewItem = 197;
constexpr int kWithoutNewItem = 198;
constexpr int kSubRoomLineItem = 199;
// Limits each formatted piece, not the joined notes.
constexpr std::size_t kNoteMax = 400;

const Room& roomof(const Context& ctx, RoomNumber room) {
  return ctx.system.board.rooms[room.slot()];
}

std::string piece(std::string_view format, std::initializer_list<line::FormatArg> args) {
  return line::cformat(format, args, kNoteMax).text;
}

bool hasletters(const std::string& options) {
  // Options made up of blanks count as none, the same rule mayenter applies.
  return options.find_first_not_of(' ') != std::string::npos;
}

// "%s %d, " pieces of subop, level and access letters as the list shows them.
std::string roomnotes(const Context& ctx, RoomNumber room, bool subknown) {
  const Room& entry = roomof(ctx, room);
  std::string notes;
  if (entry.subop != 0)
    notes += piece("%s %d, ", {ctx.texts.itemtext(kSubopLabelItem), entry.subop});
  // A room at level 1 without letters shows its level in subknown but not in knownrooms, which
  // starts at level 2. Letters suppress the level in subknown alone.
  const bool showlevel =
      subknown ? entry.level > 0 && !hasletters(entry.accessoptions) : entry.level > 1;
  if (showlevel) notes += piece("%s %d, ", {ctx.texts.itemtext(kLevelLabelItem), entry.level});
  if (hasletters(entry.accessoptions))
    notes += piece("%s %s, ", {ctx.texts.itemtext(kAccessLabelItem), entry.accessoptions});
  // Each piece ends in ", ", so the caller has to cut the last two characters, and may do so only
  // when the notes are not empty.
  return notes;
}

void listrooms(Context& ctx, bool subknown) {
  // -1 means that no room has been printed yet, which keeps a blank line from opening the list.
  int previoustens = -1;
  for (RoomNumber room = ctx.reading.firstroom; room <= ctx.reading.lastroom; ++room) {
    if (!mayenter(ctx, room)) continue;
    const int shown = shownnumber(ctx, room);
    // Compares with the last room printed, not the last one passed over: after 09, a next visible
    // room 31 gives one blank line, not three.
    if (!subknown && previoustens >= 0 && shown / 10 > previoustens) ctx.term.printboth("\n");
    previoustens = shown / 10;
    const std::string& name = roomof(ctx, room).name;
    if (subknown)
      ctx.term.printtext(kSubRoomLineItem, {shown, name});
    else
      ctx.term.printboth("%.2d %-.36s", {shown, name});
    const std::string notes = roomnotes(ctx, room, subknown);
    if (!notes.empty()) {
      ctx.term.printboth(" (");
      ctx.term.printdata(notes.substr(0, notes.size() - 2));
      ctx.term.printboth(")");
    }
    ctx.term.printboth("\n");
  }
  ctx.term.printboth("\n");
}

struct CitOptions {
  bool onlyold = false;    // "o": skip the rooms with new messages
  bool onlynew = false;    // "n": skip the rooms without
  bool firstonly = false;  // "d": only the floor's first room
  bool verbose = false;    // "v": one room a line
  bool counts = false;     // "#": message counts in the verbose form
};

CitOptions citoptions(std::string_view letters) {
  CitOptions options;
  for (char letter : letters) {
    // Setting bit 0x20 folds capitals to small letters, so "O" and "o" are the same option.
    // Unknown letters are ignored.
    switch (letter | 0x20) {
      case 'o':
        options.onlyold = true;
        break;
      case 'n':
        options.onlynew = true;
        break;
      case 'd':
        options.firstonly = true;
        break;
      case 'v':
        options.verbose = true;
        break;
      default:
        break;
    }
    // Tested on the letter as typed, because the folding above would also turn control code 3 into
    // "#".
    if (letter == '#') options.counts = true;
  }
  return options;
}

// Passing column 75 triggers a break, but the part kept on the old line may run up to column 79.
constexpr int kWrapColumn = 75;
constexpr int kLineEnd = 79;

// Names run on as a paragraph; a name that would pass column 75 is broken at
// its last blank that still fits, or moves whole to the next line.
class RoomParagraph {
 public:
  explicit RoomParagraph(Context& ctx) : ctx_(ctx) {
    // The indent is printed on construction, so a paragraph should be made only when names will
    // run on; column_ starts at 2 to account for it.
    ctx_.term.printboth("  ");
    column_ = 2;
  }
  void add(const std::string& text) {
    std::string rest = text;
    // At column 70, "Main Lobby]  " would end at 83. Nine characters fit before 79, the last blank
    // among them is at 4, so "Main" stays and "Lobby]  " opens the next line at column 0.
    if (column_ + static_cast<int>(rest.size()) > kWrapColumn) {
      // The lower bound of 0 keeps a column past 79 from turning into a huge unsigned size.
      const std::size_t room = static_cast<std::size_t>(std::max(0, kLineEnd - column_));
      const std::size_t blank = rest.substr(0, std::min(room, rest.size())).rfind(' ');
      // A blank at position 0 would leave nothing on the old line, so the text then moves whole.
      // The break may also fall in the two blanks after the name, which keeps the name itself in
      // place.
      if (blank != std::string::npos && blank > 0) {
        ctx_.term.printdata(rest.substr(0, blank));
        rest = rest.substr(blank + 1);
      }
      ctx_.term.printboth("\n");
      column_ = 0;
    }
    ctx_.term.printdata(rest);
    column_ += static_cast<int>(rest.size());
  }

 private:
  Context& ctx_;
  int column_ = 0;
};

void verboseline(Context& ctx, RoomNumber room, const RoomBounds& bounds,
                 const CitOptions& options) {
  // "]" marks the floor's first room and ">" the others.
  const std::string name = roomof(ctx, room).name + (room == ctx.reading.firstroom ? "]  " : ">  ");
  ctx.term.printdata(name);
  // Pads to column 37 so the second part lines up; a longer name gets no padding.
  for (std::size_t column = name.size(); column < 37; ++column) ctx.term.printboth(" ");
  if (options.counts) {
    // An empty room needs its own case: countfrom on two equal bounds would give 1.
    const int count = bounds.lowest == kNoMessage ? 0 : bounds.countfrom(bounds.lowest);
    ctx.term.printboth("%d message%s,\t %d new", {count, bounds.lowest == bounds.highest ? "" : "s",
                                                  newcount(ctx, room, bounds)});
  } else {
    const Room& entry = roomof(ctx, room);
    // The level is added unconditionally here, so there is always a trailing ", " to cut below.
    std::string notes = piece("level %d, ", {entry.level});
    if (entry.subop != 0)
      notes += piece("%s %d, ", {ctx.texts.itemtext(kSubopLabelItem), entry.subop});
    if (hasletters(entry.accessoptions))
      notes += piece("%s %s, ", {ctx.texts.itemtext(kAccessLabelItem), entry.accessoptions});
    ctx.term.printdata(notes.substr(0, notes.size() - 2) + " ");
  }
  ctx.term.printboth("\n");
}

// Prints one half of the list: the rooms with new messages, or those without. The bounds come from
// the caller so that both halves share a single scan of the message list.
void citpass(Context& ctx, bool withnew, const CitOptions& options,
             const std::array<RoomBounds, kRooms + 1>& bounds) {
  ctx.term.printtext(withnew ? kWithNewItem : kWithoutNewItem);
  // Left empty in the verbose form, since constructing the paragraph would print its indent.
  std::optional<RoomParagraph> paragraph;
  if (!options.verbose) paragraph.emplace(ctx);
  const RoomNumber last = options.firstonly ? ctx.reading.firstroom : ctx.reading.lastroom;
  for (RoomNumber room = ctx.reading.firstroom; room <= last; ++room) {
    if (!mayenter(ctx, room)) continue;
    const RoomBounds& own = bounds[room.slot()];
    // Keeps the room when having new messages equals what this pass wants.
    if ((newcount(ctx, room, own) > 0) != withnew) continue;
    if (options.verbose)
      verboseline(ctx, room, own, options);
    else
      paragraph->add(roomof(ctx, room).name + (room == ctx.reading.firstroom ? "]  " : ">  "));
  }
}

}  // namespace

void knownroomscommand(Context& ctx, const CommandCall&) {
  listrooms(ctx, false);
}

void subknowncommand(Context& ctx, const CommandCall&) {
  listrooms(ctx, true);
}

void citknownroomscommand(Context& ctx, const CommandCall& call) {
  const CitOptions options = citoptions(call.first);
  const auto bounds = allroombounds(ctx.system.board.messages);
  // With both "o" and "n" given, neither pass runs and just the line ends are printed.
  if (!options.onlyold) citpass(ctx, true, options, bounds);
  if (!options.onlynew) citpass(ctx, false, options, bounds);
  ctx.term.printboth("\n");
  // In the paragraph form the first line end closes the running line, so a second one is needed
  // for the blank line that follows.
  if (!options.verbose) ctx.term.printboth("\n");
}

}  // namespace board
