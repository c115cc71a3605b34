// A label over Qt Widgets.
#include "label.h"

#include "edit.h"
#include "form.h"
#include "text_conversion.h"

namespace vcl {

TLabel::TLabel(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setAutoFillBackground(false);
    setFocusPolicy(Qt::NoFocus);
}

void TLabel::SetCaption(const QString& caption) {
    setText(caption);
    resize(CaptionWidth(), height());
    speakForControls();
}

void TLabel::SetFocusControl(QWidget* control) {
    setBuddy(control);
    speakForControls();
}

void TLabel::SetUnitOf(QWidget* control) {
    unitOf_ = control;
    speakForControls();
}

namespace {

// A screen reader (Orca) leaves out a description that is part of the
// control's name, whatever the case: "Beschleunigung" would be heard without
// its unit "G". Such a unit is described as "Einheit: G".
QString unitDescription(const QString& unit, const QString& name) {
    if (unit.isEmpty() || unit == name || !name.contains(unit, Qt::CaseInsensitive)) return unit;
    return QStringLiteral("Einheit: ") + unit;
}

}  // namespace

void TLabel::speakForControls() {
    const QString name = toQString(accessibleNameOf(toU16String(text())));
    if (QWidget* named = buddy()) named->setAccessibleName(name);
    if (unitOf_)
        unitOf_->setAccessibleDescription(unitDescription(name, unitOf_->accessibleName()));
}

// What the size hint's width comes to for this label (plain text on one
// line, no frame, margin or indent): the caption's bounding box in the
// label's font, measured once where the size hint measures it three times.
// An empty caption, and one with an ampersand (which a label with a buddy
// shows as a mnemonic), are measured by the size hint itself.
int TLabel::CaptionWidth() const {
    if (text().isEmpty() || text().contains(u'&')) return sizeHint().width();
    ensurePolished();
    return fontMetrics().boundingRect(QRect(0, 0, 2000, 2000), int(alignment()), text()).width();
}

// ---------------------------------------------------------------------------
// The loader's labels

TLabel* TForm::newLabel(const ControlProperties& properties) {
    auto* label = new TLabel(peer_->page);
    placeControl(label, properties);
    label->SetCaption(toQString(properties.caption));
    return label;
}

void TForm::speakFor(TLabel& label, TEdit& field, Speech speech) {
    if (speech == Speech::Names)
        label.SetFocusControl(&field);
    else
        label.SetUnitOf(&field);
}

// ---------------------------------------------------------------------------
// What the program sees of a label (vcl/controls.h)

void SetCaption(TLabel& label, std::u16string_view caption) {
    label.SetCaption(toQString(caption));
}
std::u16string Caption(const TLabel& label) { return toU16String(label.Caption()); }

}  // namespace vcl
