// A tab control over Qt Widgets: a tab strip over the pages that the
// program shows and hides itself.
//
// The backend's own code and its tests see a tab control as the toolkit's
// widget through this header; the program does not include it.
#pragma once

#include <QStringList>
#include <QWidget>

#include "vcl/controls.h"

class QKeyEvent;
class QTabBar;

namespace vcl {

// A tab control whose pages are panels the program shows and hides in
// OnChange. The user changes the tab by a click on it, by the arrow keys while
// the tab strip has the focus, and by Ctrl+Tab (next) and Ctrl+Shift+Tab
// (previous) from any control inside it, wrapping from the last tab to the
// first and back; each runs OnChange. The mouse wheel over the tab strip does
// not change the tab.
class TTabControl : public QWidget, public TObject {
    Q_OBJECT

public:
    explicit TTabControl(QWidget* parent);
    // One tab per line of `tabs`; selects the first without an OnChange.
    void SetTabs(const QStringList& tabs);
    int TabIndex() const;
    QTabBar* TabStrip() const { return tabBar_; }

    // What assistive tools hear with the tab after its caption: for a page on
    // which no control takes the focus, the page's text, which they would
    // otherwise never read when the page is shown (the toolkit describes a
    // tab by its tooltip, which the tab strip does not show).
    void SetTabDescription(int index, const QString& description);

    // Selects the next tab (or the previous one), wrapping around, and runs
    // OnChange, as Ctrl+Tab (Ctrl+Shift+Tab) does. The focus stays where it
    // is, unless it was on a control that OnChange hid with its page: then, as
    // on a classic page control, it goes to the first control of the page now
    // shown in the tab order, or to the tab strip when that page has none.
    void SelectNextPage(bool forward);

    TNotifyEvent OnChange;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void layoutTabStrip();
    void focusFirstShownControl();
    QTabBar* tabBar_;
};

}  // namespace vcl
