// A saved cave game is a file from outside: whatever it holds, restoring
// either refuses it or yields a state that saves and restores again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "kaverna/game/savefile.h"

namespace {

void check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::uint8_t> bytes(data, data + size);
  const kaverna::SaveDecodeResult decoded = kaverna::decode_save(bytes);
  check(decoded.state.has_value() == decoded.fault.empty());
  if (!decoded.state) return 0;
  const kaverna::GameState& state = *decoded.state;
  check(state.location >= 1 && state.location <= kaverna::kLocations);
  std::vector<kaverna::TravelEntry> travel;
  for (const kaverna::TravelEntry& entry : state.travel) {
    if (entry.destination == -1) break;
    travel.push_back(entry);
  }
  const std::vector<std::uint8_t> again = kaverna::encode_save(state, travel);
  check(again.size() == kaverna::kSaveFileSize);
  check(kaverna::decode_save(again).state.has_value());
  return 0;
}
