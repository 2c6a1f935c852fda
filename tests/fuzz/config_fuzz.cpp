// Arbitrary BBS.INI text must never crash the reader or leave a text setting
// longer than its field.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "board/system/config.h"

// Parses the fuzzer's bytes over the default settings and aborts if a checked setting ends outside
// its limits, so parseconfig itself must keep bad values out.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  board::Config config;
  board::setdefaults(config);
  board::parseconfig(config, std::string_view(reinterpret_cast<const char*>(data), size),
                     [](std::string_view message) {
                       // A message from the parser must have some text.
                       if (message.empty()) std::abort();
                     });
  for (const std::string* text : {&config.sysdir, &config.menudir, &config.bbsname, &config.logfile,
                                  &config.comdevice[3], &config.userinfo[8]})
    if (text->size() > board::kConfigTextMax) std::abort();
  // Checked for empty input too, so the defaults must also lie within these limits.
  if (config.transmitbuffer < 16 || config.transmitbuffer > 1024) std::abort();
  if (config.comport < 1 || config.comport > platform::kLastComPort) std::abort();
  if (config.bytesperblock < 1 || config.maxusers < 1 || config.sleepminutes < 0) std::abort();
  return 0;
}
