// The window of a form over Qt Widgets (the form peer), the fonts of the
// forms, and what the loader does for every control.
//
// The backend's own code and its tests see a form's window through this
// header; the program does not include it.
#pragma once

#include <QFont>
#include <QMargins>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <optional>
#include <utility>
#include <vector>

#include "vcl/forms.h"

namespace vcl {

// The font of one kind: the window's font is Tahoma 8 pt (11 pixels), the
// pages' Arial 9 pt (12 pixels); the metric-compatible Liberation Sans
// stands in where those are not installed.
QFont fontOf(FontKind kind);

// The families a font asks for, given the installed ones (as the font
// database lists them): the wanted family with its stand-in; or the stand-in
// alone when only it is installed, which picks the same font.
QStringList familiesToAsk(const QString& wanted, const QString& standIn,
                          const QStringList& installed);

// The top-level window of a form: its frame, title, stay-on-top hint, outer
// size and first paint. The form's controls are its children.
class FormPeer : public QWidget {
public:
    FormPeer(TForm& form, const FormProperties& properties);

    TForm& Form() const { return form_; }

    // The outer size to keep, frame and title bar included (TForm::SetOuterSize).
    void SetOuterSize(QSize outer);
    // Places the window at the centre of the desktop (all screens) as the
    // form's Position says.
    void PlaceOnDesktop();

    // The pages' panels, in tab order.
    std::vector<QWidget*> pages;
    // The page whose controls are being created, and the tab stops so far.
    QWidget* page = nullptr;
    using TabStop = std::pair<int, QWidget*>;  // a control's tab order among its siblings
    std::vector<TabStop> pageTabStops;
    // Puts the tab stops of one parent after the last tab stop so far, in their tab order.
    void ChainTabStops(std::vector<TabStop> stops);

protected:
    bool event(QEvent* event) override;

private:
    void applyOuterSize();
    // The client area that shows every page's controls whole where the
    // pages are now; empty until the window is shown (the form places its
    // pages before that).
    QSize pagesContent() const;

    TForm& form_;
    QSize outerSize_;
    std::optional<QMargins> sizedForFrame_;  // the frame the client size was last fitted to
    QSize sizedForContent_;                  // and the pages' content
    bool frameKnown_ = false;                // a window manager has framed the form
    bool painted_ = false;
    QWidget* lastTabStop_ = nullptr;
};

// The window of a form.
inline QWidget* widgetOf(const TForm& form) { return &form.Peer(); }

// What the loader does for every control it creates (each control's own
// file creates it: label.cpp, edit.cpp, ...): its object name, place, font
// and focus policy; and, for a control on the page being loaded, its place
// among the page's tab stops.
void placeControl(QWidget* control, const ControlProperties& properties);
void noteTabStop(FormPeer& peer, QWidget* control, const ControlProperties& properties);

}  // namespace vcl
