// A push button over Qt Widgets, with a click event.
//
// The backend's own code and its tests see a button as the toolkit's widget
// through this header; the program does not include it.
#pragma once

#include <QPushButton>
#include <QWidget>

#include "vcl/controls.h"

class QKeyEvent;

namespace vcl {

// A push button. Space presses it, as the toolkit's button does, and so do
// Return and the keypad's Enter while it has the focus, as on a classic
// desktop: one click per key press (a key held down does not repeat it).
class TButton : public QPushButton, public TObject {
    Q_OBJECT

public:
    explicit TButton(QWidget* parent);
    TNotifyEvent OnClick;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace vcl
