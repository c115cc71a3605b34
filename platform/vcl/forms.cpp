#include "forms.h"

#include <QEvent>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QScreen>
#include <QTabBar>
#include <QWindow>
#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

#include "application.h"
#include "font_check.h"

namespace vcl {

QStringList familiesToAsk(const QString& wanted, const QString& standIn,
                          const QStringList& installed) {
    const auto isInstalled = [&installed](const QString& family) {
        for (const QString& entry : installed) {
            // A family that several foundries make is listed as "Family [Foundry]".
            const qsizetype bracket = entry.indexOf(QLatin1String(" ["));
            const QStringView name =
                bracket < 0 ? QStringView(entry) : QStringView(entry).left(bracket);
            if (name.compare(family, Qt::CaseInsensitive) == 0) return true;
        }
        return false;
    };
    if (!isInstalled(wanted) && isInstalled(standIn)) return {standIn};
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

TForm::TForm(const FormProperties& properties) {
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

void TForm::loadPagesThrough(std::size_t last) {
    while (loadedPages_ <= last && loadedPages_ < pageCount_) {
        const std::size_t page = loadedPages_;
        loadPage_(page);
        ++loadedPages_;
        if (created_ && OnPageLoad) dispatch([this, page] { OnPageLoad(this, page); });
    }
}

void TForm::AfterFirstPaint(std::function<void()> work) {
    if (painted_ && afterFirstPaint_.empty())
        dispatch(work);
    else
        afterFirstPaint_.push_back(std::move(work));
}

TTabControl* TForm::createTabControl(const QStringList& tabs, const char* name,
                                     const Bounds& bounds, int tabOrder) {
    auto* tabControl = new TTabControl(this);
    // Placed (and so given its font) before the tabs are added, which lays
    // out the tab strip in that font only.
    place(tabControl, name, bounds, FontKind::Window, tabOrder);
    // The Tab key reaches the tab strip (the tab control's focus proxy), and
    // a click on a tab focuses it; a click on a label or an empty part of a
    // page, which no control takes, changes nothing. The toolkit gives such
    // a click to the nearest parent that takes clicks: with the tab control
    // taking none, that is nobody, and the focus stays where it is.
    // (Setting it passes it on to the focus proxy, so the strip gets its own
    // back.)
    tabControl->setFocusPolicy(Qt::TabFocus);
    tabControl->TabStrip()->setFocusPolicy(Qt::StrongFocus);
    tabControl->SetTabs(tabs);
    return tabControl;
}

TPanel* TForm::createPage(TTabControl* tabs, int index, const char* name, const Bounds& bounds) {
    auto* page = new TPanel(tabs);
    place(page, name, bounds, FontKind::Page, -1);
    page->SetPageOf(tabs->TabStrip()->tabText(index));
    return page;
}

// A line edit lays out its empty text once while it is constructed, in the
// application's default font, before it takes its own font from its parent:
// that alone would load the desktop's default font, which no control of the
// form shows. So while the edit is constructed the application's font is the
// edit's own, and right after it is the desktop's again, for everything else
// that uses it (the notice and error boxes among them).
//
// Qt then counts the application font as set by the program and no longer
// follows the desktop's font by itself; the application does that instead
// (application.cpp, on a theme change).
TEdit* TForm::createEdit(QWidget* parent, FontKind font) {
    const QFont desktopFont = QGuiApplication::font();
    QGuiApplication::setFont(fontOf(font).resolve(desktopFont));
    auto* edit = new TEdit(parent);
    QGuiApplication::setFont(desktopFont);
    return edit;
}

void TForm::place(QWidget* control, const char* name, const Bounds& bounds, FontKind font,
                  int tabOrder) {
    control->setObjectName(QString::fromLatin1(name));
    control->setFont(fontOf(font));
    control->setGeometry(bounds.left, bounds.top, bounds.width, bounds.height);
    control->setFocusPolicy(tabOrder >= 0 ? Qt::StrongFocus : Qt::NoFocus);
}

// The Tab key visits the tab stops of each parent in their tab order, the
// parents in the order in which they were loaded.
void TForm::chainTabStops(std::vector<TabStop> stops) {
    std::stable_sort(stops.begin(), stops.end(),
                     [](const TabStop& a, const TabStop& b) { return a.first < b.first; });
    for (const TabStop& stop : stops) {
        QWidget* target = stop.second->focusProxy() ? stop.second->focusProxy() : stop.second;
        if (lastTabStop_) QWidget::setTabOrder(lastTabStop_, target);
        lastTabStop_ = target;
    }
}

void TForm::speakFor(QWidget* control, const char* name, TEdit* field, Speech speech) {
    auto* label = dynamic_cast<TLabel*>(control);
    if (!label) qFatal("Form description: %s is no label and cannot speak for a field", name);
    if (!field)
        qFatal("Form description: %s speaks for a field that its page does not create", name);
    if (speech == Speech::Names)
        label->SetFocusControl(field);
    else
        label->SetUnitOf(field);
}

void TForm::DoCreate() {
    created_ = true;
    if (OnCreate) dispatch([this] { OnCreate(this); });
}

void TForm::DoLocaleChange() {
    if (OnLocaleChange) dispatch([this] { OnLocaleChange(this); });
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
    case QEvent::Paint:
        // Queued, the work runs once this paint has been handed to the screen.
        if (!painted_)
            QMetaObject::invokeMethod(
                this,
                [this] {
                    for (const auto& work : std::exchange(afterFirstPaint_, {})) dispatch(work);
                },
                Qt::QueuedConnection);
        painted_ = true;
        break;
    default: break;
    }
    return QWidget::event(event);
}

}  // namespace vcl
