// The built-in variables of the menu language: settings, the caller's record,
// the menu state and a few fixed characters, each readable by name and, where
// it may be changed, writable by let.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace board {
struct Context;
}

namespace board::menu {

// Minutes worked out once for one expansion.
struct CallMinutes {
  std::int64_t online = 0;
  std::int64_t left = 0;
};

CallMinutes callminutes(Context& ctx);

struct BuiltinVariable {
  std::string_view name;
  std::string (*read)(Context& ctx, const CallMinutes& minutes);
  void (*write)(Context& ctx, std::string_view value);  // none: read-only
};

// The variables that live in the caller's record (the one place that knows its fields).
std::span<const BuiltinVariable> uservariables();
// The rest: settings, menu state, call state and fixed characters.
std::span<const BuiltinVariable> boardvariables();

// Without regard to case; nullptr for a name that is not built in.
const BuiltinVariable* findbuiltin(std::string_view name);

// Puts the record fields the terminal layer reads into its view of the caller.
void syncuserline(Context& ctx);

}  // namespace board::menu
