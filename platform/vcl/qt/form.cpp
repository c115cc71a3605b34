// Forms over Qt Widgets: the window (the form peer), the fonts, and what
// the loader does for every control and page. Each control's own file
// creates it (label.cpp, edit.cpp, button.cpp, panel.cpp, image.cpp,
// tab_control.cpp).
#include "form.h"

#include <QEvent>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>
#include <algorithm>
#include <cstdio>
#include <numeric>
#include <utility>
#include <vector>

#include "accessible_roles.h"
#include "font_check.h"
#include "panel.h"
#include "tab_control.h"
#include "vcl/application.h"
#include "window_frame.h"

namespace vcl {

QStringList familiesToAsk(const QString& wanted, const QString& standIn,
                          const QStringList& installed) {
    if (!isInstalled(wanted, installed) && isInstalled(standIn, installed)) return {standIn};
    return {wanted, standIn};
}

namespace {

// The families the window's font and the pages' font ask for. Asking the
// toolkit for a family that is not installed makes it ask the system's font
// configuration for that family's substitutes, a costly sort over every
// installed font, once for each font of the window, only to take the
// stand-in after all. So the installed families are read once, and what
// each font asks for is decided once.
struct FontFamilies {
    QStringList window, page;
};

const FontFamilies& fontFamilies() {
    static const FontFamilies families = [] {
        const QStringList installed = QFontDatabase::families();
        // Said once, from the list read anyway: no cost to the start.
        const QString missing = missingFontsMessage(installed);
        if (!missing.isEmpty()) std::fprintf(stderr, "%s\n", missing.toLocal8Bit().constData());
        const QString standIn = QStringLiteral("Liberation Sans");
        return FontFamilies{familiesToAsk(QStringLiteral("Tahoma"), standIn, installed),
                            familiesToAsk(QStringLiteral("Arial"), standIn, installed)};
    }();
    return families;
}

}  // namespace

QFont fontOf(FontKind kind) {
    QFont font;
    if (kind == FontKind::Window) {
        font.setFamilies(fontFamilies().window);
        font.setPixelSize(11);
    } else {
        font.setFamilies(fontFamilies().page);
        font.setPixelSize(12);
        font.setBold(kind == FontKind::PageBold);
    }
    return font;
}

// ---------------------------------------------------------------------------
// The window

FormPeer::FormPeer(TForm& form, const FormProperties& properties) : form_(form) {
    useAccessibleRoles();
    setObjectName(QString::fromLatin1(properties.name));
    setWindowTitle(QString::fromStdU16String(properties.caption));
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                            Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (properties.formStyle == TFormStyle::fsStayOnTop) flags |= Qt::WindowStaysOnTopHint;
    setWindowFlags(flags);
    setFont(fontOf(FontKind::Window));
    setFixedSize(properties.clientWidth, properties.clientHeight);  // bsSingle: fixed
}

void FormPeer::SetOuterSize(QSize outer) {
    outerSize_ = outer;
    sizedForFrame_.reset();
    applyOuterSize();
}

// The client area is the outer size less the frame the window manager adds,
// as far as the user sees it (window_frame.h: no shadow); until the frame is
// known (and with no window manager) the two are equal.
//
// The size follows the frame only when the frame itself changes, and only in
// the window's normal state. A fullscreen window has no frame, and the window
// manager reports the new geometry before the new state, with margins of 0:
// taking those for the frame made the window a title bar taller, and the
// stale position that a resize carries along put the title bar off the screen
// once the window came back. Margins of 0 after a frame was known are such a
// passing state; so are the old margins seen again on the way back, and the
// window manager restores the frame where it was.
void FormPeer::applyOuterSize() {
    if (outerSize_.isEmpty() || windowState() != Qt::WindowNoState) return;
    QMargins frame;
    if (const QWindow* window = windowHandle()) frame = visibleFrameOf(*window);
    if (frame.isNull() && frameKnown_) return;
    frameKnown_ = frameKnown_ || !frame.isNull();
    const QSize content = pagesContent();
    if (sizedForFrame_ == frame && sizedForContent_ == content) return;
    sizedForFrame_ = frame;
    sizedForContent_ = content;
    const QSize client = outerSize_.shrunkBy(frame).expandedTo(content);
    if (size() != client) setFixedSize(client);
}

QSize FormPeer::pagesContent() const {
    QSize content;
    if (!isVisible()) return content;
    const std::vector<Size>& contents = form_.PageContents();
    for (std::size_t index = 0; index < pages.size() && index < contents.size(); ++index) {
        const QPoint origin = pages[index]->mapTo(this, QPoint(0, 0));
        content = content.expandedTo(
            QSize(origin.x() + contents[index].width, origin.y() + contents[index].height));
    }
    return content;
}

void FormPeer::PlaceOnDesktop() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect desktop = screen->virtualGeometry();
    const QSize outer = outerSize_.isEmpty() ? frameGeometry().size() : outerSize_;
    move(std::max(0, (desktop.width() - outer.width()) / 2),
         std::max(0, (desktop.height() - outer.height()) / 2));
}

// The Tab key visits the tab stops of each parent in their tab order, the
// parents in the order in which they were loaded.
void FormPeer::ChainTabStops(std::vector<TabStop> stops) {
    // Stops of the same tab order keep the order given: sorted with their
    // place as the second key (libstdc++ 12's std::stable_sort calls the
    // deprecated get_temporary_buffer, which clang 19 reports).
    std::vector<std::size_t> order(stops.size());
    std::iota(order.begin(), order.end(), std::size_t(0));
    std::sort(order.begin(), order.end(), [&stops](std::size_t a, std::size_t b) {
        return stops[a].first != stops[b].first ? stops[a].first < stops[b].first : a < b;
    });
    for (const std::size_t index : order) {
        const TabStop& stop = stops[index];
        QWidget* target = stop.second->focusProxy() ? stop.second->focusProxy() : stop.second;
        if (lastTabStop_) QWidget::setTabOrder(lastTabStop_, target);
        lastTabStop_ = target;
    }
}

bool FormPeer::event(QEvent* event) {
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::Move:
    case QEvent::WindowStateChange: applyOuterSize(); break;
    case QEvent::Paint:
        // Queued, the work runs once this paint has been handed to the screen.
        if (!painted_)
            QMetaObject::invokeMethod(
                this, [this] { form_.FirstPaintDone(); }, Qt::QueuedConnection);
        painted_ = true;
        break;
    default: break;
    }
    return QWidget::event(event);
}

// ---------------------------------------------------------------------------
// The form

TForm::TForm(const FormProperties& properties)
    : peer_(std::make_unique<FormPeer>(*this, properties)) {}

// The window deletes its controls with it.
TForm::~TForm() = default;

void TForm::Show() {
    if (!shown_ && position_ == TPosition::poDesktopCenter) peer_->PlaceOnDesktop();
    shown_ = true;
    peer_->show();
}

void TForm::SetOuterSize(int width, int height) {
    outerSize_ = {width, height};
    peer_->SetOuterSize(QSize(width, height));
}

TObject* TForm::FindComponent(const char* name) const {
    QWidget* control = *name ? peer_->findChild<QWidget*>(QString::fromLatin1(name)) : nullptr;
    auto* component = dynamic_cast<TObject*>(control);
    if (!component) throw EComponentError(std::string("no control ") + name);
    return component;
}

// ---------------------------------------------------------------------------
// What the loader does for every control

// Names, places and fonts a control just created, as every control is.
void placeControl(QWidget* control, const ControlProperties& properties) {
    control->setObjectName(QString::fromLatin1(properties.name));
    control->setFont(fontOf(properties.font));
    control->setGeometry(properties.bounds.left, properties.bounds.top, properties.bounds.width,
                         properties.bounds.height);
    control->setFocusPolicy(properties.tabOrder >= 0 ? Qt::StrongFocus : Qt::NoFocus);
}

void noteTabStop(FormPeer& peer, QWidget* control, const ControlProperties& properties) {
    if (properties.tabOrder >= 0) peer.pageTabStops.emplace_back(properties.tabOrder, control);
}

void TForm::beginPage(TPanel& page) {
    peer_->page = &page;
    peer_->pageTabStops.clear();
}

// A page on which no control takes the focus is read with its tab.
void TForm::endPage() {
    auto* page = dynamic_cast<TPanel*>(std::exchange(peer_->page, nullptr));
    if (page && peer_->pageTabStops.empty()) {
        if (auto* tabs = dynamic_cast<TTabControl*>(page->parentWidget()))
            tabs->SetTabDescription(page->PageIndex(), page->ReadingText());
    }
    peer_->ChainTabStops(std::exchange(peer_->pageTabStops, {}));
}

}  // namespace vcl
