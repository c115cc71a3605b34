#include "forms.h"

#include <QEvent>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QScreen>
#include <QTabBar>
#include <QWindow>
#include <algorithm>
#include <map>
#include <vector>

#include "application.h"

namespace vcl {

QStringList familiesToAsk(const QString& wanted, const QString& standIn,
                          const QStringList& installed) {
    const auto isInstalled = [&installed](const QString& family) {
        for (const QString& entry : installed) {
            // A family that several foundries make is listed as "Family [Foundry]".
            const qsizetype bracket = entry.indexOf(QLatin1String(" ["));
            const QStringView name = bracket < 0 ? QStringView(entry) : QStringView(entry).left(bracket);
            if (name.compare(family, Qt::CaseInsensitive) == 0) return true;
        }
        return false;
    };
    if (!isInstalled(wanted) && isInstalled(standIn)) return {standIn};
    return {wanted, standIn};
}

namespace {

// Asking the toolkit for a family that is not installed makes it ask the
// system's font configuration for that family's substitutes, a costly sort
// over every installed font, once for each font of the window, only to take
// the stand-in after all. So the installed families are read once.
QStringList familiesFor(const QString& wanted, const QString& standIn) {
    static const QStringList installed = QFontDatabase::families();
    return familiesToAsk(wanted, standIn, installed);
}

}  // namespace

QFont fontOf(FontKind kind) {
    QFont font;
    const QString standIn = QStringLiteral("Liberation Sans");
    if (kind == FontKind::Window) {
        font.setFamilies(familiesFor(QStringLiteral("Tahoma"), standIn));
        font.setPixelSize(11);
    } else {
        font.setFamilies(familiesFor(QStringLiteral("Arial"), standIn));
        font.setPixelSize(12);
        font.setBold(kind == FontKind::PageBold);
    }
    return font;
}

TForm::TForm(const FormDescription& description) : description_(description) {
    useAccessibleRoles();
    setObjectName(QString::fromLatin1(description.name));
    setWindowTitle(QString::fromStdU16String(description.caption));
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                            Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (description.formStyle == TFormStyle::fsStayOnTop) flags |= Qt::WindowStaysOnTopHint;
    setWindowFlags(flags);
    setFont(fontOf(FontKind::Window));
    setFixedSize(description.clientWidth, description.clientHeight);  // bsSingle: fixed
}

void TForm::Load() {
    std::vector<std::pair<int, QWidget*>> tabStops;
    std::vector<QWidget*> parents{this};  // the form, then every control in order
    for (std::size_t i = 0; i < description_.controlCount; ++i) {
        const ControlDescription& control = description_.controls[i];
        QWidget* widget = createControl(control);
        loaded_.emplace(control.name, widget);
        parents.push_back(widget);
        if (control.tabOrder >= 0) tabStops.emplace_back(control.tabOrder, widget);
    }
    // The Tab key visits the controls of each parent in their tab order.
    std::map<QWidget*, std::vector<std::pair<int, QWidget*>>> byParent;
    for (const auto& stop : tabStops) byParent[stop.second->parentWidget()].push_back(stop);
    QWidget* previous = nullptr;
    for (QWidget* parent : parents) {
        auto found = byParent.find(parent);
        if (found == byParent.end()) continue;
        auto& stops = found->second;
        std::stable_sort(stops.begin(), stops.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        for (const auto& stop : stops) {
            QWidget* target = stop.second->focusProxy() ? stop.second->focusProxy() : stop.second;
            if (previous) QWidget::setTabOrder(previous, target);
            previous = target;
        }
    }
    for (std::size_t i = 0; i < description_.relationCount; ++i) relate(description_.relations[i]);
    if (description_.onCreate) OnCreate = NotifyHandler(description_.onCreate);
}

void TForm::relate(const RelationDescription& relation) {
    QWidget* from = describedControl(relation.from);
    QWidget* to = describedControl(relation.to);
    auto* label = dynamic_cast<TLabel*>(from);
    switch (relation.relation) {
    case Relation::FocusControl:
    case Relation::UnitOf:
        if (!label) qFatal("Form description: %s is no label", relation.from);
        if (relation.relation == Relation::FocusControl)
            label->SetFocusControl(to);
        else
            label->SetUnitOf(to);
        break;
    case Relation::PageOf: {
        auto* page = dynamic_cast<TPanel*>(from);
        auto* tabs = dynamic_cast<TTabControl*>(to);
        if (!page || !tabs || relation.tabIndex < 0 || relation.tabIndex >= tabs->TabStrip()->count())
            qFatal("Form description: %s is no page of %s", relation.from, relation.to);
        page->SetPageOf(tabs->TabStrip()->tabText(relation.tabIndex));
        break;
    }
    }
}

QWidget* TForm::describedControl(std::string_view name) const {
    if (name == description_.name) return const_cast<TForm*>(this);
    const auto found = loaded_.find(name);
    if (found == loaded_.end())
        qFatal("Form description: no control %.*s before it is named", static_cast<int>(name.size()),
               name.data());
    return found->second;
}

QWidget* TForm::createControl(const ControlDescription& control) {
    QWidget* parent = describedControl(control.parent);
    const QString caption = QString::fromStdU16String(control.caption);
    QWidget* widget = nullptr;
    switch (control.controlClass) {
    case ControlClass::TabControl: {
        auto* tabs = new TTabControl(parent);
        tabs->SetTabs(caption.split(u'\n'));
        if (control.handler) tabs->OnChange = NotifyHandler(control.handler);
        widget = tabs;
        break;
    }
    case ControlClass::Panel: widget = new TPanel(parent); break;
    case ControlClass::Label: widget = new TLabel(parent); break;
    case ControlClass::Edit: {
        auto* edit = new TEdit(parent);
        edit->setText(caption);
        if (control.handler) edit->OnKeyPress = KeyPressHandler(control.handler);
        widget = edit;
        break;
    }
    case ControlClass::Button: {
        auto* button = new TButton(parent);
        button->setText(caption);
        if (control.handler) button->OnClick = NotifyHandler(control.handler);
        widget = button;
        break;
    }
    case ControlClass::Image: {
        auto* image = new TImage(parent);
        if (control.picture) image->SetPictureSource(QString::fromLatin1(control.picture));
        widget = image;
        break;
    }
    }
    widget->setObjectName(QString::fromLatin1(control.name));
    widget->setFont(fontOf(control.font));
    widget->setGeometry(control.left, control.top, control.width, control.height);
    widget->setFocusPolicy(control.tabOrder >= 0 ? Qt::StrongFocus : Qt::NoFocus);
    if (auto* label = dynamic_cast<TLabel*>(widget)) label->SetCaption(caption);
    return widget;
}

TNotifyEvent TForm::NotifyHandler(std::string_view name) {
    qFatal("Form description: no handler %.*s", static_cast<int>(name.size()), name.data());
}

TKeyPressEvent TForm::KeyPressHandler(std::string_view name) {
    qFatal("Form description: no key handler %.*s", static_cast<int>(name.size()), name.data());
}

void TForm::DoCreate() {
    if (OnCreate) dispatch([this] { OnCreate(this); });
}

void TForm::SetOuterSize(int width, int height) {
    outerSize_ = QSize(width, height);
    sizedForFrame_.reset();
    applyOuterSize();
}

// The client area is the outer size less the frame the window manager adds;
// until the frame is known (and with no window manager) the two are equal.
//
// The size follows the frame only when the frame itself changes, and only in
// the window's normal state. A fullscreen window has no frame, and the window
// manager reports the new geometry before the new state, with margins of 0:
// taking those for the frame made the window a title bar taller, and the
// stale position that a resize carries along put the title bar off the screen
// once the window came back. Margins of 0 after a frame was known are such a
// passing state; so are the old margins seen again on the way back, and the
// window manager restores the frame where it was.
void TForm::applyOuterSize() {
    if (outerSize_.isEmpty() || windowState() != Qt::WindowNoState) return;
    QMargins frame;
    if (const QWindow* window = windowHandle()) frame = window->frameMargins();
    if (frame.isNull() && frameKnown_) return;
    frameKnown_ = frameKnown_ || !frame.isNull();
    if (sizedForFrame_ == frame) return;
    sizedForFrame_ = frame;
    const QSize client = outerSize_.shrunkBy(frame);
    if (size() != client) setFixedSize(client);
}

void TForm::placeOnDesktop() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect desktop = screen->virtualGeometry();
    const QSize outer = outerSize_.isEmpty() ? frameGeometry().size() : outerSize_;
    move(std::max(0, (desktop.width() - outer.width()) / 2),
         std::max(0, (desktop.height() - outer.height()) / 2));
}

void TForm::Show() {
    if (!shown_ && position_ == TPosition::poDesktopCenter) placeOnDesktop();
    shown_ = true;
    show();
}

bool TForm::event(QEvent* event) {
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::Move:
    case QEvent::WindowStateChange: applyOuterSize(); break;
    default: break;
    }
    return QWidget::event(event);
}

}  // namespace vcl
