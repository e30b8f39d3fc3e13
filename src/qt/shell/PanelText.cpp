#include "shell/PanelText.h"

#include <QFontMetrics>
#include <QLabel>
#include <algorithm>

namespace tessaro {
namespace {

int Indent(const QLabel& panel) {
    if (panel.indent() >= 0) return panel.indent();
    return panel.frameWidth() > 0 ? panel.fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2 : 0;
}

// The pixels a text takes: its advance, or its ink where the last glyph reaches further.
int TextWidth(const QFontMetrics& metrics, const QString& text) {
    if (text.isEmpty()) return 0;
    return std::max(metrics.horizontalAdvance(text), metrics.boundingRect(text).right() + 1);
}

}  // namespace

int PanelTextRoom(const QLabel& panel) {
    return panel.contentsRect().width() - 2 * panel.margin() - Indent(panel);
}

int PanelWidthFor(const QLabel& panel, int designWidth, const QStringList& texts) {
    // What the panel keeps around its contents: frame, contents margins, margin and indent.
    const int around = panel.width() - PanelTextRoom(panel);
    int width = designWidth;
    for (const QString& text : texts)
        width = std::max(width, TextWidth(panel.fontMetrics(), text) + around);
    return width;
}

}  // namespace tessaro
