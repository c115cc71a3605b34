// A page panel over Qt Widgets.
#include "panel.h"

#include <QTabBar>

#include "accessible_roles.h"
#include "form.h"
#include "tab_control.h"

namespace vcl {

TPanel::TPanel(QWidget* parent) : QWidget(parent) { useAccessibleRoles(); }

void TPanel::SetPageOf(const QString& tabCaption) {
    isPage_ = true;
    setAccessibleName(tabCaption);
}

// ---------------------------------------------------------------------------
// The loader's pages

TPanel* TForm::newPage(TTabControl& tabs, std::size_t index, const char* name,
                       const Bounds& bounds) {
    auto* page = new TPanel(&tabs);
    placeControl(page, {name, bounds, u"", FontKind::Page, -1});
    peer_->pages.push_back(page);
    page->SetPageOf(tabs.TabStrip()->tabText(int(index)));
    return page;
}

// ---------------------------------------------------------------------------
// What the program sees of a page (vcl/controls.h)

void SetVisible(TPanel& panel, bool visible) { panel.setVisible(visible); }
void SetEnabled(TPanel& panel, bool enabled) { panel.setEnabled(enabled); }
void MoveTo(TPanel& panel, int left, int top) { panel.move(left, top); }

}  // namespace vcl
