// How a box lays out its text: lines no wider than the box can be, broken
// between words and, where a word alone is wider than that, inside it.
#pragma once

#include <QLabel>
#include <QString>
#include <QTextDocument>

class QMessageBox;

namespace vcl {

// The text of a notice or error box: plain text, as the toolkit's message
// box shows it, but laid out so that no line is wider than `widest` pixels.
// Lines break between words; a word too wide for a line (a long number
// without blanks) breaks where the next character would not fit any more,
// as a word breaks on a classic desktop's message box. The label's text is
// the box's text as it stands: the breaks are the layout's, no invisible
// characters in the text, and assistive tools read the text itself.
//
// The label is as wide as its longest line, at most `widest`, and as high as
// its lines at the width it is given; the text stands centred in its height.
class BoxText : public QLabel {
public:
    BoxText(const QString& text, int widest, QWidget* parent);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

    // The lines as the label shows them now: each line's width in pixels.
    QList<qreal> LineWidths() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // The text laid out at that width (-1: without a limit).
    const QTextDocument& layoutAt(qreal width) const;
    mutable QTextDocument layout_;
    int widest_;
};

// Puts the box's own text label in the place of the message box's label,
// which stays (hidden) with the same text: it is what the box copies with
// Ctrl+C. Again after the message box laid itself out anew.
void showTextIn(QMessageBox& box, BoxText& text);

}  // namespace vcl
