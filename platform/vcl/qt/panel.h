// A borderless panel over Qt Widgets: the page of a tab.
//
// The backend's own code and its tests see a panel as the toolkit's widget
// through this header; the program does not include it.
#pragma once

#include <QString>
#include <QWidget>

#include "vcl/controls.h"

namespace vcl {

class TPanel : public QWidget, public TObject {
    Q_OBJECT

public:
    explicit TPanel(QWidget* parent);
    // Makes the panel the page of the tab `index`: assistive tools see a pane
    // named like the tab.
    void SetPageOf(int index, const QString& tabCaption);
    bool IsPage() const { return pageIndex_ >= 0; }
    int PageIndex() const { return pageIndex_; }

    // What the page says, as it reads: the captions of its labels and the
    // names of its pictures, row by row from the top, each row from the
    // left (controls whose heights overlap the row's first control stand in
    // one row), a row a line; a word hyphenated at the end of a line is one
    // word again ("kommer-" and "ziell" read "kommerziell").
    QString ReadingText() const;

private:
    int pageIndex_ = -1;
};

}  // namespace vcl
