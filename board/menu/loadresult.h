// How loading a menu ended, as the menu cycle acts on it.
#pragma once

namespace board::menu {

enum class LoadResult {
  Ready = 0,        // entries in place, a [do] command ended the block, or preloaded
  Unusable = 1,     // missing file, no header, or a [do] block in a preloaded menu
  RanOff = 2,       // the [do] block ran off its end or its label was not found
  GotoPending = 3,  // the [do] block ended with a goto-type command still to run
};

}  // namespace board::menu
