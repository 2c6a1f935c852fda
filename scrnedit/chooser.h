// The "Load File" box: the files of the current directory, then its
// subdirectories; Enter on a directory goes into it, on a file picks it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/dosfile.h"
#include "scrnedit/ui.h"

namespace scrnedit {

// The chooser's list for the current directory: files, then directories
// (".." first among them when there is a parent).
std::vector<platform::FoundFile> chooserentries();

// The name of the file picked, or nothing when Esc closes the box.
std::optional<std::string> choosefile(Ui& ui);

}  // namespace scrnedit
