// A label over Qt Widgets: plain text that sizes the label to it, and the
// name or description it gives the field it speaks for.
//
// The backend's own code and its tests see a label as the toolkit's widget
// through this header; the program does not include it.
#pragma once

#include <QLabel>
#include <QPointer>
#include <QString>
#include <QWidget>

#include "vcl/controls.h"

namespace vcl {

// A label can speak for another control to assistive tools (screen
// readers): as the control's FocusControl label it names the control, and as
// its unit label it describes it. Either follows every change of the caption.
class TLabel : public QLabel, public TObject {
    // A meta-object of its own: findChildren<TLabel*> and qobject_cast tell
    // the control from the toolkit's plain widget (such as a box's label).
    Q_OBJECT

public:
    explicit TLabel(QWidget* parent);
    // Sets the caption as plain text and sizes the label to it.
    void SetCaption(const QString& caption);
    QString Caption() const { return text(); }

    // The control this label names, like the FocusControl of a classic
    // label: the label becomes the control's buddy, and the caption without
    // a trailing colon its accessible name ("Zeit:" names the field "Zeit").
    void SetFocusControl(QWidget* control);
    // The control whose unit this label shows: the caption, again without a
    // trailing colon, becomes the control's accessible description.
    void SetUnitOf(QWidget* control);

    // The width the caption needs: the width of the label's size hint.
    int CaptionWidth() const;

private:
    void speakForControls();
    QPointer<QWidget> unitOf_;
};

}  // namespace vcl
