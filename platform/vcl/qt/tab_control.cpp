// A tab control over Qt Widgets.
#include "tab_control.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionTabWidgetFrame>
#include <QTabBar>
#include <QWheelEvent>
#include <utility>

#include "form.h"
#include "text_conversion.h"
#include "vcl/application.h"

namespace vcl {

namespace {

// The tab strip of a tab control. The wheel does not change tabs: the event
// goes on to the tab control, which ignores it too.
class WheellessTabBar : public QTabBar {
public:
    using QTabBar::QTabBar;

protected:
    void wheelEvent(QWheelEvent* event) override { event->ignore(); }
};

}  // namespace

TTabControl::TTabControl(QWidget* parent) : QWidget(parent), tabBar_(new WheellessTabBar(this)) {
    tabBar_->setDrawBase(false);
    tabBar_->setExpanding(false);
    tabBar_->setUsesScrollButtons(false);
    tabBar_->setFocusPolicy(Qt::StrongFocus);
    setFocusProxy(tabBar_);
    // Runs for a change the user makes; SetTabs selects its first tab quietly.
    connect(tabBar_, &QTabBar::currentChanged, this, [this] {
        if (OnChange) dispatch([this] { OnChange(this); });
    });
}

void TTabControl::SetTabs(const QStringList& tabs) {
    const QSignalBlocker quiet(tabBar_);
    while (tabBar_->count() > 0) tabBar_->removeTab(0);
    for (const QString& tab : tabs) tabBar_->addTab(tab);
    tabBar_->setCurrentIndex(0);
    layoutTabStrip();
}

int TTabControl::TabIndex() const { return tabBar_->currentIndex(); }

void TTabControl::SelectNextPage(bool forward) {
    const int count = tabBar_->count();
    if (count < 2) return;
    const QPointer<QWidget> focused = QApplication::focusWidget();
    // Through the tab strip, so that OnChange runs as it does for a click.
    tabBar_->setCurrentIndex((TabIndex() + (forward ? 1 : count - 1)) % count);
    if (focused && focused != tabBar_ && isAncestorOf(focused) && !focused->isVisible())
        focusFirstShownControl();
}

// The tab order starts at the tab strip and visits the controls of every
// page; the first one that is shown belongs to the page now shown.
void TTabControl::focusFirstShownControl() {
    for (QWidget* w = tabBar_->nextInFocusChain(); w && w != tabBar_; w = w->nextInFocusChain()) {
        if (isAncestorOf(w) && w->isVisible() && w->isEnabled() &&
            (w->focusPolicy() & Qt::TabFocus)) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
    }
    tabBar_->setFocus(Qt::TabFocusReason);
}

// Ctrl+Tab reaches the tab control from whichever control inside it has the
// focus: the fields, the buttons and the tab strip leave it unhandled.
void TTabControl::keyPressEvent(QKeyEvent* event) {
    const Qt::KeyboardModifiers modifiers =
        event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    const int key = event->key();
    if (modifiers != Qt::ControlModifier || (key != Qt::Key_Tab && key != Qt::Key_Backtab)) {
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
    SelectNextPage(key == Qt::Key_Tab && !(event->modifiers() & Qt::ShiftModifier));
}

void TTabControl::layoutTabStrip() {
    tabBar_->move(2, 0);
    tabBar_->resize(tabBar_->sizeHint());
}

void TTabControl::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        tabBar_->setFont(font());
        layoutTabStrip();
    }
    QWidget::changeEvent(event);
}

void TTabControl::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QStyleOptionTabWidgetFrame frame;
    frame.initFrom(this);
    const int overlap = style()->pixelMetric(QStyle::PM_TabBarBaseOverlap, nullptr, this);
    frame.rect = rect().adjusted(0, tabBar_->geometry().bottom() + 1 - overlap, 0, 0);
    frame.shape = QTabBar::RoundedNorth;
    frame.tabBarSize = tabBar_->size();
    frame.tabBarRect = tabBar_->geometry();
    frame.selectedTabRect = tabBar_->tabRect(tabBar_->currentIndex()).translated(tabBar_->pos());
    style()->drawPrimitive(QStyle::PE_FrameTabWidget, &frame, &painter, this);
}

// ---------------------------------------------------------------------------
// The loader's tab control

TTabControl* TForm::newTabControl(Span<const std::u16string_view> tabs,
                                  const ControlProperties& properties, TNotifyEvent onChange) {
    auto* tabControl = new TTabControl(peer_.get());
    // Placed (and so given its font) before the tabs are added, which lays
    // out the tab strip in that font only.
    placeControl(tabControl, properties);
    // The Tab key reaches the tab strip (the tab control's focus proxy), and
    // a click on a tab focuses it; a click on a label or an empty part of a
    // page, which no control takes, changes nothing. The toolkit gives such
    // a click to the nearest parent that takes clicks: with the tab control
    // taking none, that is nobody, and the focus stays where it is.
    // (Setting it passes it on to the focus proxy, so the strip gets its own
    // back.)
    tabControl->setFocusPolicy(Qt::TabFocus);
    tabControl->TabStrip()->setFocusPolicy(Qt::StrongFocus);
    QStringList captions;
    for (const std::u16string_view tab : tabs) captions << toQString(tab);
    tabControl->SetTabs(captions);
    tabControl->OnChange = std::move(onChange);
    peer_->ChainTabStops({{properties.tabOrder, tabControl}});
    return tabControl;
}

// ---------------------------------------------------------------------------
// What the program sees of a tab control (vcl/controls.h)

int TabIndex(const TTabControl& tabControl) { return tabControl.TabIndex(); }
void SetFocus(TTabControl& tabControl) { tabControl.setFocus(); }

}  // namespace vcl
