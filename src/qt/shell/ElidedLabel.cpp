#include "shell/ElidedLabel.h"

#include <QResizeEvent>
#include <QSizeGrip>
#include <algorithm>

#include "shell/PanelText.h"

namespace tessaro {

void ElidedLabel::setFullText(const QString& text, const QString& toolTip) {
    setToolTip(toolTip.isEmpty() ? text : toolTip);
    if (text == m_full) return;
    m_full = text;
    fit();
}

void ElidedLabel::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    fit();
}

void ElidedLabel::fit() {
    int room = PanelTextRoom(*this);
    // A size grip beside the label may lie over its right end: that part shows nothing.
    if (parentWidget()) {
        for (const QSizeGrip* grip : parentWidget()->findChildren<QSizeGrip*>()) {
            const QRect covered = grip->geometry().intersected(geometry());
            if (grip->isVisible() && !covered.isEmpty())
                room = std::min(room,
                                PanelTextRoom(*this) - (geometry().right() - covered.left() + 1));
        }
    }
    room = std::max(room, 0);
    // The text's ink, not only its advance, stays inside the room.
    QString shown = fontMetrics().elidedText(m_full, Qt::ElideMiddle, room);
    for (int less = room; less > 0 && fontMetrics().boundingRect(shown).right() + 1 > room;)
        shown = fontMetrics().elidedText(m_full, Qt::ElideMiddle, --less);
    setText(shown);
}

}  // namespace tessaro
