/*
 * Steps over a [do] block where no commands can run; the menu name and label are ignored, so a
 * wanted label is not looked for.
 */
#include "board/menu/doblockrunner.h"

namespace board::menu {

DoResult SkippingDoBlockRunner::run(MenuFileReader& in, std::string_view,
                                    const std::optional<std::string>&) {
  for (;;) {
    in.skipspace();
    if (in.atend()) return LoadResult::RanOff;
    if (in.match('[')) {
      std::string header = scanheadername(in);
      in.skipline();
      in.skipspace();
      return header;
    }
    in.skipline();
  }
}

}  // namespace board::menu
