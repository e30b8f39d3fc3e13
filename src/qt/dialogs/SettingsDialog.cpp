/*
 * Builds the fixed-size settings dialog and ties its widgets to a SettingsEdit, which holds the
 * pending values. The undo field and the scroll bar follow each other through it: typing moves the
 * bar with its signals blocked, while moving the bar rewrites the field. The colour buttons have
 * the edit pick a colour and then show it. Only the apply button calls apply(); cancelling just
 * rejects.
 */
#include "dialogs/SettingsDialog.h"

#include <algorithm>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>

#include "dialogs/ColourButton.h"
#include "platform/FlatBorder.h"

namespace tessaro {
namespace {

constexpr int kClientWidth = 247;
constexpr int kClientHeight = 181;
// The font size the dialog was laid out for; its labels are narrow.
constexpr int kPointSize = 8;

// A label at the design's top left corner. Where the font needs more room than the design
// width, the label grows to the right up to the client's edge, then wraps downwards.
QLabel* AddLabel(QWidget* parent, const char* name, const char* text, QRect design) {
    auto* label = new QLabel(QString::fromUtf8(text), parent);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Two pixels stay free at the client's right edge: a label at x = 79 may grow to 247 - 2 - 79
    // = 166 pixels.
    const int room = kClientWidth - 2 - design.left();
    const int wanted = label->fontMetrics().horizontalAdvance(label->text()) + 1;
    QRect geometry = design;
    geometry.setWidth(std::max(design.width(), std::min(wanted, room)));
    if (wanted > geometry.width()) {
        label->setWordWrap(true);
        geometry.setHeight(std::max(design.height(), label->heightForWidth(geometry.width())));
    }
    label->setGeometry(geometry);
    return label;
}

template <typename Button>
Button* Place(Button* button, const char* name, QRect geometry) {
    button->setObjectName(name);
    button->setGeometry(geometry);
    return button;
}

}  // namespace

SettingsDialog::SettingsDialog(Settings& settings, Services& services, QWidget* owner)
    : QDialog(owner), m_edit(settings, services) {
    setObjectName("frmSetting");
    setWindowTitle("Form2");
    setFixedSize(kClientWidth, kClientHeight);
    // Set before the labels are made, because AddLabel measures their text in the font they
    // inherit from the dialog.
    QFont small = font();
    small.setPointSize(kPointSize);
    setFont(small);
    // These rules match only buttons marked by FlatBorder, so the colour buttons keep their own
    // painting.
    setStyleSheet(kFlatPushButtonStyle);

    m_text = new QLineEdit(this);
    m_text->setObjectName("Text2");
    m_text->setGeometry(17, 10, 44, 19);
    m_text->setMaxLength(2);
    // Created after the field, so it is stacked above it and its arrows stay visible and
    // clickable.
    m_spin = new QScrollBar(Qt::Vertical, this);
    m_spin->setObjectName("VScroll1");
    m_spin->setGeometry(46, 12, 13, 16);
    m_spin->setRange(0, SettingsEdit::kMaxLevels);
    m_spin->setSingleStep(1);
    m_spin->setPageStep(1);
    // The digits stay clear of the arrows lying over the field's right end.
    m_text->setTextMargins(0, 0, 61 - 46, 0);
    AddLabel(this, "Label4", "Livelli di undo", {79, 15, 67, 19});

    m_transparent = Place(new ColourButton(this), "Command3", {17, 40, 30, 30});
    AddLabel(this, "Label1", "Colore trasparente", {79, 56, 92, 15});
    m_background = Place(new ColourButton(this), "Command4", {17, 80, 30, 30});
    AddLabel(this, "Label2", "Sfondo bitmap se trasparente", {79, 99, 152, 21});

    auto* cancel = Place(new QPushButton("Annulla", this), "Command2", {30, 145, 70, 22});
    auto* apply = Place(new QPushButton("Applica", this), "Command1", {127, 145, 75, 22});
    apply->setDefault(true);

    connect(m_text, &QLineEdit::textChanged, this, &SettingsDialog::textChanged);
    connect(m_spin, &QScrollBar::valueChanged, this, &SettingsDialog::spinChanged);
    connect(m_transparent, &QPushButton::clicked, this, [this] {
        // When the pick returns false the button keeps the colour it shows.
        if (m_edit.pickTransparent()) m_transparent->setColour(m_edit.transparent());
    });
    connect(m_background, &QPushButton::clicked, this, [this] {
        if (m_edit.pickBackground()) m_background->setColour(m_edit.background());
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(apply, &QPushButton::clicked, this, [this] {
        m_edit.apply();
        accept();
    });

    m_transparent->setColour(m_edit.transparent());
    m_background->setColour(m_edit.background());
    // The signals are already connected, so this runs textChanged, which also puts the scroll bar
    // in its starting place: 20 levels give 99 - 20 = 79.
    m_text->setText(QString::fromStdString(m_edit.undoText()));
    FlatBorder(apply);
    FlatBorder(cancel);
}

void SettingsDialog::textChanged(const QString& text) {
    // Text the edit turns down leaves the scroll bar where it is.
    if (!m_edit.setUndoText(text.toStdString())) return;
    // The spin control follows without writing the text back, so "05" stays as typed.
    const QSignalBlocker quiet(m_spin);
    m_spin->setValue(spinValue(m_edit.undoLevels()));
}

void SettingsDialog::spinChanged(int value) {
    m_edit.setUndoLevels(spinValue(value));
    // This comes back through textChanged, where the blocked signals keep the bar from calling
    // here again. The mapping is its own inverse, so bar value 98 gives level 1, and level 1 gives
    // 98.
    m_text->setText(QString::fromStdString(m_edit.undoText()));
}

}  // namespace tessaro
