// The variables menu files create with let: 300 slots of a name and a value,
// filled in order and kept for the whole call.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace board::menu {

class LetVariables {
 public:
  static constexpr std::size_t kSlots = 300;

  // The value of a name, compared without regard to case; none when unset.
  const std::string* find(std::string_view name) const;
  // Replaces the value of an existing name or takes the next slot; false when
  // the name is new and every slot is in use.
  bool set(std::string_view name, std::string_view value);
  std::size_t count() const { return slots_.size(); }

 private:
  struct Slot {
    std::string name;
    std::string value;
  };
  std::vector<Slot> slots_;
};

}  // namespace board::menu
