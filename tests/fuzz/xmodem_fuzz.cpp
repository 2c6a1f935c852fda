// Feeds the XMODEM receiver arbitrary bytes from the line. It must never
// crash, overrun or write anything but its own file, and what it keeps must be
// whole blocks that the bytes could have carried.
#include <stdlib.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "board/transfer/xmodem.h"
#include "tests/support/xmodemscriptlink.h"

namespace {

const std::filesystem::path& workdir() {
  static const std::filesystem::path dir = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "xmodemfuzz-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    return std::filesystem::path(pattern);
  }();
  return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::filesystem::path target = workdir() / "IN.DAT";
  xmodemtest::ScriptedLink link;
  // The bytes arrive once the receiver has made its first request; when they
  // run out the caller is gone.
  link.onidle = [data, size, first = true](xmodemtest::ScriptedLink& l) mutable {
    if (first)
      l.send(std::string(reinterpret_cast<const char*>(data), size));
    else
      l.carrierup = false;
    first = false;
  };
  const board::TransferOutcome outcome = board::xmodemrecvfile(link, target.string());

  std::size_t entries = 0;
  for (const auto& entry : std::filesystem::directory_iterator(workdir())) {
    ++entries;
    if (entry.path() != target) std::abort();  // a file the receiver had no business making
  }
  if (outcome == board::TransferOutcome::Aborted && entries != 0) std::abort();
  if (entries == 1) {
    const auto kept = std::filesystem::file_size(target);
    // Every kept block took at least SOH, two number bytes, 128 data bytes and a check byte.
    if (kept % 128 != 0 || kept / 128 > size / 132) std::abort();
    std::filesystem::remove(target);
  }
  return 0;
}
