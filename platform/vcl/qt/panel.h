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
    // Makes the panel the page of a tab: assistive tools see a pane named
    // like the tab.
    void SetPageOf(const QString& tabCaption);
    bool IsPage() const { return isPage_; }

private:
    bool isPage_ = false;
};

}  // namespace vcl
