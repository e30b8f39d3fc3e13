#include "dialogs/FrmSetting.h"

#include "editor/Editor.h"
#include "dialogs/SettingsDialog.h"

namespace tessaro {

void ShowSettings(Editor& editor, QWidget* owner) {
    SettingsDialog dialog(editor, owner);
    dialog.exec();
    SettingsClosed(editor, dialog.edit().oldTransparent());
}

}  // namespace tessaro
