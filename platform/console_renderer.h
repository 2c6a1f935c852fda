// The terminal renderer behind Console::open(); only the console creates it.
#pragma once

#include <memory>

#include "platform/console.h"

namespace platform {

// A renderer on the controlling terminal, or nothing when the terminal cannot be set up.
std::unique_ptr<Renderer> makecursesrenderer();

}  // namespace platform
