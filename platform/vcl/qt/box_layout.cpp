/*
 * Lays out and draws a message box's text through a text document of its own in place of the
 * label's drawing. Measuring, listing lines and painting go through layoutAt, which wraps that one
 * shared document to the width asked for. The document takes the label's font in the constructor
 * and again in changeEvent. showTextIn puts the label into the message box's grid.
 */
#include "box_layout.h"

#include <QAbstractTextDocumentLayout>
#include <QEvent>
#include <QGridLayout>
#include <QMessageBox>
#include <QPainter>
#include <QTextBlock>
#include <QTextLayout>
#include <QTextOption>
#include <algorithm>
#include <cmath>

namespace vcl {

BoxText::BoxText(const QString& text, int widest, QWidget* parent)
    : QLabel(parent), widest_(std::max(1, widest)) {
    setObjectName(QStringLiteral("boxText"));
    setTextFormat(Qt::PlainText);
    setTextInteractionFlags(Qt::NoTextInteraction);
    setText(text);
    // The text as it stands, also where it holds an ampersand (which the
    // toolkit's label leaves out of the name it gives assistive tools).
    setAccessibleName(text);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred, QSizePolicy::Label);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    // The document's default margin would otherwise count in each width and height measured here.
    layout_.setDocumentMargin(0);
    layout_.setUndoRedoEnabled(false);
    QTextOption option = layout_.defaultTextOption();
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout_.setDefaultTextOption(option);
    layout_.setPlainText(text);
    layout_.setDefaultFont(font());
}

// The result refers to the shared document, so a later call with another width changes what it
// shows.
const QTextDocument& BoxText::layoutAt(qreal width) const {
    if (layout_.textWidth() != width) layout_.setTextWidth(width);
    return layout_;
}

QSize BoxText::sizeHint() const {
    ensurePolished();
    // Rounded up so that the longest line still fits: 120.3 pixels give 121. With widest_ at 300,
    // a natural width of 500 gives 300 and the height of the wrapped lines.
    const int natural = int(std::ceil(layoutAt(-1).idealWidth()));
    const int width = std::min(natural, widest_);
    return {width, heightForWidth(width)};
}

QSize BoxText::minimumSizeHint() const { return sizeHint(); }

int BoxText::heightForWidth(int width) const {
    return int(std::ceil(layoutAt(std::max(1, width)).size().height()));
}

QList<qreal> BoxText::LineWidths() const {
    const QTextDocument& shown = layoutAt(std::max(1, contentsRect().width()));
    QList<qreal> lines;
    for (QTextBlock block = shown.begin(); block.isValid(); block = block.next()) {
        shown.documentLayout()->blockBoundingRect(block);  // lays the block out
        for (int i = 0; i < block.layout()->lineCount(); ++i)
            lines << block.layout()->lineAt(i).naturalTextWidth();
    }
    return lines;
}

void BoxText::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect area = contentsRect();
    const QTextDocument& shown = layoutAt(std::max(1, area.width()));
    // Text 40 high in an area of 60 starts at 10; text higher than the area starts at 0.
    const qreal top = std::max<qreal>(0, (area.height() - shown.size().height()) / 2);
    painter.translate(area.left(), area.top() + top);
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette = palette();
    // The document layout draws in the palette's Text colour, so the label's foreground goes
    // there; while enabled, it keeps the active colour in an inactive window too.
    context.palette.setColor(
        QPalette::Text,
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, foregroundRole()));
    shown.documentLayout()->draw(&painter, context);
}

void BoxText::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange) {
        layout_.setDefaultFont(font());
        layout_.setTextWidth(layout_.textWidth());  // laid out anew
        updateGeometry();
    }
    QLabel::changeEvent(event);
}

void showTextIn(QMessageBox& box, BoxText& text) {
    auto* own = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    // A repeated call finds the text in the grid and changes nothing; a new grid without it gets
    // it again.
    if (!own || !grid || grid->indexOf(&text) >= 0) return;
    const int index = grid->indexOf(own);
    if (index < 0) return;
    int row = 0, column = 0, rows = 1, columns = 1;
    grid->getItemPosition(index, &row, &column, &rows, &columns);
    text.setFont(own->font());
    own->hide();
    grid->addWidget(&text, row, column, rows, columns);
    text.show();
}

}  // namespace vcl
