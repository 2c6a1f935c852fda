/*
 * Searches the slots from the front; a name keeps the spelling it was first set with.
 */
#include "board/menu/letvariables.h"

#include "platform/asciitext.h"

namespace board::menu {

// The pointer holds only until the next set, which may move the slots.
const std::string* LetVariables::find(std::string_view name) const {
  for (const Slot& slot : slots_)
    if (platform::equalnocase(slot.name, name)) return &slot.value;
  return nullptr;
}

bool LetVariables::set(std::string_view name, std::string_view value) {
  for (Slot& slot : slots_)
    if (platform::equalnocase(slot.name, name)) {
      slot.value = std::string(value);
      return true;
    }
  // Tested after the search, so existing names can still change when the table is full.
  if (slots_.size() >= kSlots) return false;
  slots_.push_back({std::string(name), std::string(value)});
  return true;
}

}  // namespace board::menu
