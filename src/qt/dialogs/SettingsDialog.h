#pragma once

#include <QDialog>

#include "editor/SettingsEdit.h"

class QLineEdit;
class QScrollBar;
class QPushButton;

namespace tessaro {

class ColourButton;

// The settings dialog `frmSetting` ("Form2"): the widgets over a SettingsEdit. "Applica"
// (`Command1`, Enter) applies the pending values and accepts; "Annulla" (`Command2`), Esc and
// the close box reject without applying. The client area is fixed at 247 x 181 pixels.
class SettingsDialog : public QDialog {
    Q_OBJECT
  public:
    SettingsDialog(Settings& settings, Services& services, QWidget* owner);

    const SettingsEdit& edit() const { return m_edit; }

  private:
    // `VScroll1` runs 0..99 downwards, so its upper arrow raises the undo levels.
    static int spinValue(int levels) { return SettingsEdit::kMaxLevels - levels; }

    void textChanged(const QString& text);
    void spinChanged(int value);

    SettingsEdit m_edit;
    QLineEdit* m_text = nullptr;
    QScrollBar* m_spin = nullptr;
    ColourButton* m_transparent = nullptr;
    ColourButton* m_background = nullptr;
};

}  // namespace tessaro
