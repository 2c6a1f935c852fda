// Text sources and compiled indexes as they might be found on disk. The first
// byte picks the case: bit 0 set, the input carries its own index ahead of the
// source (bit 1 also makes its stored size match); clear, the source is
// compiled and its own index is then taken back, which must give the same texts.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "board/text/textres.h"

namespace {

constexpr std::size_t kStoredSizeAt = board::kTextIndexBytes - 4;

void checkinside(const board::TextResources& texts) {
  std::string_view all = texts.source();
  for (int n = -1; n <= board::kTextSlots; ++n) {
    std::string_view item = texts.itemtext(n);
    if (item.data() < all.data() || item.data() + item.size() > all.data() + all.size())
      __builtin_trap();
  }
}

void ownindex(std::span<const std::uint8_t> input, bool matchsize) {
  std::size_t indexbytes = std::min(input.size(), board::kTextIndexBytes);
  std::vector<std::uint8_t> index(input.begin(), input.begin() + indexbytes);
  std::string_view source(reinterpret_cast<const char*>(input.data()) + indexbytes,
                          input.size() - indexbytes);
  if (matchsize && index.size() == board::kTextIndexBytes)
    for (std::size_t i = 0; i < 4; ++i)
      index[kStoredSizeAt + i] = static_cast<std::uint8_t>(source.size() >> (8 * i));
  board::TextResources texts;
  if (!texts.usesource("TEXT.TXT", source, index, {})) checkinside(texts);
}

void roundtrip(std::span<const std::uint8_t> input) {
  std::string_view source(reinterpret_cast<const char*>(input.data()), input.size());
  board::TextResources compiled;
  if (compiled.usesource("TEXT.TXT", source, {}, {})) return;
  checkinside(compiled);
  board::TextResources taken;
  if (taken.usesource("TEXT.TXT", source, compiled.indeximage(), {})) __builtin_trap();
  checkinside(taken);
  for (int n = 0; n < board::kTextSlots; ++n)
    if (compiled.itemtext(n) != taken.itemtext(n)) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  std::span<const std::uint8_t> input(data + 1, size - 1);
  if (data[0] & 1)
    ownindex(input, data[0] & 2);
  else
    roundtrip(input);
  return 0;
}
