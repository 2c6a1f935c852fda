// Values handed from one run of the program to the next across the restart
// exec, through the environment: nothing of them touches the disk.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Sets the variable for this process and the programs it execs.
void handon(std::string_view name, std::string_view value);
// The variable's value when it is set, removed so it goes no further.
std::optional<std::string> takehanded(std::string_view name);

}  // namespace platform
