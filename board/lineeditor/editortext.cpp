/*
 * Drops the held lines and the pending mark; header and checkamount keep their values.
 */
#include "board/lineeditor/editortext.h"

namespace board::mail {

void EditorText::release() {
  lines.clear();
  lines.shrink_to_fit();
  pending = false;
}

}  // namespace board::mail
