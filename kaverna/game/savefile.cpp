/*
 * Turns a game state into the byte image of a save file and back. Writer stores numbers as 16-bit
 * words, low byte first, and Reader takes them out again, testing each against a range. The bytes
 * carry no field marks, so encode_save() and decode_save() must go through the fields in the same
 * order. A failed test throws OutOfRange, which decode_save() turns into a result without a state.
 */
#include "kaverna/game/savefile.h"

#include <algorithm>

#include "kaverna/game/tables.h"

namespace kaverna {

namespace {

class Writer {
 public:
  // Keeps the low 16 bits: 330 is 0x014A and goes out as 4A 01, while -1 goes out as FF FF.
  void word(int value) {
    auto bits = static_cast<std::uint16_t>(static_cast<std::int16_t>(value));
    bytes.push_back(static_cast<std::uint8_t>(bits & 0xFF));
    bytes.push_back(static_cast<std::uint8_t>(bits >> 8));
  }
  template <std::size_t N>
  void words(const std::array<Word, N>& values, std::size_t from = 0) {
    for (std::size_t i = from; i < N; ++i) word(values[i]);
  }
  void text(const std::array<char, 20>& field) {
    for (char c : field) bytes.push_back(static_cast<std::uint8_t>(c));
  }
  std::vector<std::uint8_t> bytes;
};

// Carries the name of the failing field out of Reader; Game::restore() ends up printing it in its
// message.
struct OutOfRange {
  std::string field;
};

class Reader {
 public:
  explicit Reader(const std::vector<std::uint8_t>& bytes) : bytes_(bytes) {}
  int word(const char* field, int low, int high) {
    if (at_ + 2 > bytes_.size()) throw OutOfRange{std::string(field) + " (file too short)"};
    auto bits = static_cast<std::uint16_t>(bytes_[at_] | (bytes_[at_ + 1] << 8));
    at_ += 2;
    // Going through int16_t brings the sign back, so FF FF reads as -1 and not as 65535. Both low
    // and high are themselves allowed.
    int value = static_cast<std::int16_t>(bits);
    if (value < low || value > high) throw OutOfRange{field};
    return value;
  }
  template <std::size_t N>
  void words(std::array<Word, N>& values, const char* field, int low, int high,
             std::size_t from = 0) {
    for (std::size_t i = from; i < N; ++i) values[i] = static_cast<Word>(word(field, low, high));
  }
  void text(std::array<char, 20>& field, const char* name) {
    if (at_ + field.size() > bytes_.size())
      throw OutOfRange{std::string(name) + " (file too short)"};
    std::copy_n(bytes_.begin() + static_cast<long>(at_), field.size(), field.begin());
    at_ += field.size();
    // At least one of the 20 characters must be NUL, so that the field has an end when read as a C
    // string.
    if (std::find(field.begin(), field.end(), '\0') == field.end()) throw OutOfRange{name};
  }
  bool at_end() const { return at_ == bytes_.size(); }

 private:
  // Refers to the caller's bytes, which must outlive the reader.
  const std::vector<std::uint8_t>& bytes_;
  std::size_t at_ = 0;
};

// The largest 16-bit word, for fields with no closer upper limit; their lower limit still applies.
constexpr int kAny = 32767;

}  // namespace

std::vector<std::uint8_t> encode_save(const GameState& s,
                                      const std::vector<TravelEntry>& current_travel) {
  Writer out;
  for (std::size_t i = 0; i < kMaxTravelEntries; ++i) {
    // The entries come from the current_travel argument, not from s.travel. A short row is filled
    // up with destination -1, so this part has the same length for every location.
    TravelEntry entry = i < current_travel.size() ? current_travel[i] : TravelEntry{-1, 0, 0};
    out.word(entry.destination);
    out.word(entry.motion);
    out.word(entry.condition);
  }
  out.words(s.verb_messages);
  out.word(s.verb);
  out.word(s.object);
  out.word(s.motion);
  out.text(s.word1);
  out.text(s.word2);
  for (int value : {s.moves, s.location, s.previous, s.before_previous, s.new_location})
    out.word(value);
  // Slot 0 of conditions is unused, so a zero is written in its place and the array follows from
  // 1. decode_save() insists on that zero; visits is handled the same way.
  out.word(0);
  out.words(s.conditions, 1);
  out.words(s.place);
  out.words(s.fixed);
  out.word(0);
  out.words(s.visits, 1);
  out.words(s.prop);
  for (int value :
       {s.treasures_unseen, s.treasures_lost, s.lamp_life, s.lamp_warned, s.was_dark, s.closing,
        s.closed, s.carried, s.looks, s.knife_location, s.clock1, s.clock2, s.panic})
    out.word(value);
  out.words(s.dwarf_location);
  out.word(s.dwarf_activity);
  out.words(s.dwarf_seen);
  out.words(s.dwarf_old_location);
  for (int value :
       {s.relocation_spot, s.dwarves_killed, s.chest_location, s.chest_message_location, s.bonus,
        s.deaths, s.kill_scratch, s.gave_up, s.foo_progress, s.quit_or_save, s.trace})
    out.word(value);
  // A member is not moved on return by itself; std::move avoids copying the bytes.
  return std::move(out.bytes);
}

SaveDecodeResult decode_save(const std::vector<std::uint8_t>& bytes) {
  // Filled field by field and returned only after the last check, so a damaged file never yields a
  // half-read game.
  GameState s;
  Reader in(bytes);
  try {
    if (bytes.size() != kSaveFileSize) throw OutOfRange{"file size"};
    // The travel list is rebuilt from the cave's own rows; its entries only
    // need to have the travel table's form.
    for (std::size_t i = 0; i < kMaxTravelEntries; ++i) {
      s.travel[i].destination = in.word("travel destination", -1, 999);
      s.travel[i].motion = in.word("travel motion", 0, 999);
      s.travel[i].condition = in.word("travel condition", 0, 999);
    }
    in.words(s.verb_messages, "verb messages", 0, kMessages);
    // The stored copy has to equal the built-in table, so changing kDefaultVerbMessages makes
    // saves written before the change unreadable. The conditions below are held to the same rule.
    if (s.verb_messages != kDefaultVerbMessages) throw OutOfRange{"verb messages"};
    s.verb = in.word("verb", 0, kVerbs);
    s.object = in.word("object", 0, kObjectSlots - 1);
    s.motion = in.word("motion", 0, 77);
    in.text(s.word1, "first word");
    in.text(s.word2, "second word");
    s.moves = in.word("moves", 0, kAny);
    // The location indexes tables whose slot 0 is unused, so 0 is refused here, though the two
    // earlier locations may be 0.
    s.location = in.word("location", 1, kLocations);
    s.previous = in.word("previous location", 0, kLocations);
    s.before_previous = in.word("location before that", 0, kLocations);
    s.new_location = in.word("new location", 1, kLocations);
    in.word("conditions", 0, 0);
    in.words(s.conditions, "conditions", 0, kAny, 1);
    if (s.conditions != kInitialConditions) throw OutOfRange{"conditions"};
    in.words(s.place, "object places", -1, kLocations);
    in.words(s.fixed, "object fixed places", -1, kLocations);
    in.word("visits", 0, 0);
    in.words(s.visits, "visits", 0, kAny, 1);
    in.words(s.prop, "object states", -2, 7);
    s.treasures_unseen = in.word("treasures not seen", 0, 15);
    s.treasures_lost = in.word("treasures lost", 0, 15);
    s.lamp_life = in.word("lamp life", -1, kAny);
    s.lamp_warned = in.word("lamp warning", 0, 1);
    s.was_dark = in.word("was dark", 0, 1);
    s.closing = in.word("closing", 0, 1);
    s.closed = in.word("closed", 0, 1);
    s.carried = in.word("objects carried", 0, kObjectSlots);
    s.looks = in.word("looks", 0, 3);
    s.knife_location = in.word("knife location", -1, kLocations);
    s.clock1 = in.word("clock 1", -1, 30);
    s.clock2 = in.word("clock 2", 0, 50);
    s.panic = in.word("panic", 0, 1);
    in.words(s.dwarf_location, "dwarf locations", 0, kLocations);
    s.dwarf_activity = in.word("dwarf activity", 0, kAny);
    in.words(s.dwarf_seen, "dwarf seen marks", 0, 1);
    in.words(s.dwarf_old_location, "dwarf old locations", 0, kLocations);
    s.relocation_spot = in.word("relocation spot", 1, kLocations);
    s.dwarves_killed = in.word("dwarves killed", 0, kAny);
    s.chest_location = in.word("chest location", 1, kLocations);
    s.chest_message_location = in.word("chest message location", 1, kLocations);
    s.bonus = in.word("bonus", 0, 135);
    s.deaths = in.word("deaths", 0, 2);
    s.kill_scratch = in.word("scratch word", -32768, kAny);
    s.gave_up = in.word("gave up", 0, 1);
    s.foo_progress = in.word("fee fie foe foo", -4, 4);
    s.quit_or_save = in.word("quit or save", 0, 1);
    s.trace = in.word("trace", -32768, kAny);
  } catch (const OutOfRange& fault) {
    return {std::nullopt, fault.field};
  }
  // The range test above cannot express a gap: 0, 133, 134 and 135 pass, while 1 to 132 are
  // refused here.
  if (s.bonus != 0 && (s.bonus < 133 || s.bonus > 135)) return {std::nullopt, "bonus"};
  // Recounts the objects whose place is -1 and compares the sum with the stored total. Water and
  // oil are left out: keys, bottle and water at -1 give 2, not 3.
  int carried = 0;
  for (int object = 1; object < kObjectSlots; ++object)
    if (s.place[object] == -1 && object != kWater && object != kOil) ++carried;
  if (carried != s.carried) return {std::nullopt, "objects carried"};
  return {s, {}};
}

}  // namespace kaverna
