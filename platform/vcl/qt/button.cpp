// A push button over Qt Widgets.
#include "button.h"

#include <QKeyEvent>
#include <utility>

#include "form.h"
#include "text_conversion.h"
#include "vcl/application.h"

namespace vcl {

TButton::TButton(QWidget* parent) : QPushButton(parent) {
    setAutoDefault(false);
    connect(this, &QPushButton::clicked, this, [this] {
        if (OnClick) dispatch([this] { OnClick(this); });
    });
}

// The toolkit's button takes Return only as a dialog's default button.
void TButton::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const bool plain =
        !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (!enter || !plain) {
        QPushButton::keyPressEvent(event);
        return;
    }
    event->accept();
    if (!event->isAutoRepeat()) click();
}

// ---------------------------------------------------------------------------
// The loader's buttons

TButton* TForm::newButton(const ControlProperties& properties, TNotifyEvent onClick) {
    auto* button = new TButton(peer_->page);
    button->setText(toQString(properties.caption));
    button->OnClick = std::move(onClick);
    placeControl(button, properties);
    noteTabStop(*peer_, button, properties);
    return button;
}

// ---------------------------------------------------------------------------
// What the program sees of a button (vcl/controls.h)

TObject* senderOf(TButton& button) { return &button; }

}  // namespace vcl
