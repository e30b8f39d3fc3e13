#pragma once

class QWidget;

namespace tessaro {

struct Editor;

// "Setting...": the modal settings dialog `frmSetting` over `owner`; once it has closed,
// however, the document and the wells follow the transparent colour then in force.
void ShowSettings(Editor& editor, QWidget* owner);

}  // namespace tessaro
