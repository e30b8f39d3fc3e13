#include "shell/ElidedLabel.h"

#include <QResizeEvent>

namespace tessaro {

void ElidedLabel::setFullText(const QString& text) {
    m_full = text;
    setToolTip(text);
    fit();
}

void ElidedLabel::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    fit();
}

void ElidedLabel::fit() {
    const int room = contentsRect().width() - 2 * margin() - 2 * indent();
    setText(fontMetrics().elidedText(m_full, Qt::ElideMiddle, std::max(room, 0)));
}

}  // namespace tessaro
