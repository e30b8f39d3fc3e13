/*
 * ShowSettings ignores both of its arguments and returns without touching the editor.
 */
#include "settings/FrmSetting.h"

namespace tessaro {

void ShowSettings(Editor&, QWidget*) {}

}  // namespace tessaro
