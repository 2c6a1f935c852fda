// Starting programs: the restart at the end of a call replaces the running
// program with a fresh copy of its own file, in the directory it started in.
#pragma once

#include <string>
#include <vector>

namespace platform {

// Remembers the start directory (as a descriptor) and the program's own file.
// Call once, first thing in main.
void rememberstart(const char* argv0);
// The same with the program's file named by the caller (a test names one that
// cannot run).
void rememberstartfile(const std::string& ownfile);

// The host path of the running program's own file; empty when unknown.
std::string ownprogramfile();

// Changes back to the start directory through the kept descriptor.
bool returntostartdir();

// Replaces the program with its own file run with args (args[0] is the program
// name). Returns only on failure, with errno set.
void restartself(const std::vector<std::string>& args);

}  // namespace platform
