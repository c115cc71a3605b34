// Page panels: the tab panels of the tab control, shown one at a time.
#include <emscripten.h>

#include "dom.h"
#include "form.h"
#include "panel.h"
#include "tab_control.h"

namespace vcl {

namespace {

// clang-format off
EM_JS(int, newPageElement, (int tabs, int index, const char16_t* name, int nameLength, int left,
                            int top, int width, int height), {
    return zelvanoWindow.newPage(tabs, index, zelvanoWindow.text(name, nameLength), left, top,
                                 width, height);
});
// clang-format on

}  // namespace

void SetVisible(TPanel& panel, bool visible) { dom::setHidden(panel.Element(), !visible); }
void SetEnabled(TPanel& panel, bool enabled) { dom::setInert(panel.Element(), !enabled); }
void MoveTo(TPanel& panel, int left, int top) { dom::moveTo(panel.Element(), left, top); }

// The panel of the tab `index`: a tab panel named by its tab.
TPanel* TForm::newPage(TTabControl& tabs, std::size_t index, const char* name,
                       const Bounds& bounds) {
    auto* page = peer_->Adopt(std::make_unique<TPanel>());
    const std::u16string wideName = dom::fromAscii(name);
    page->Attach(newPageElement(tabs.Element(), static_cast<int>(index), wideName.data(),
                                static_cast<int>(wideName.size()), bounds.left, bounds.top,
                                bounds.width, bounds.height),
                 name);
    return page;
}

void TForm::beginPage(TPanel& page) { peer_->BeginPage(page); }

void TForm::endPage() { peer_->EndPage(); }

}  // namespace vcl
