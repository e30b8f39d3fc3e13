/*
 * Blocks until the dialog closes, then hands SettingsClosed the edit's old transparent colour,
 * applied or not.
 */
#include "dialogs/FrmSetting.h"

#include "dialogs/SettingsDialog.h"
#include "editor/Editor.h"

namespace tessaro {

void ShowSettings(Editor& editor, QWidget* owner) {
    SettingsDialog dialog(editor.settings, editor.services, owner);
    dialog.exec();
    SettingsClosed(editor, dialog.edit().oldTransparent());
}

}  // namespace tessaro
