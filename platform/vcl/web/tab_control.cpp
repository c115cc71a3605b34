// The tab control: a tab list above the pages (window.js: newTabs, tabKey).
#include <emscripten.h>

#include <vector>

#include "dom.h"
#include "form.h"
#include "tab_control.h"
#include "vcl/application.h"

namespace vcl {

namespace {

// clang-format off
EM_JS(int, newTabsElement, (int form, const char16_t* name, int nameLength, int left, int top,
                            int width, int height, const char16_t* captions, int captionsLength,
                            TTabControl* peer), {
    var all = zelvanoWindow.text(captions, captionsLength).split("\n");
    return zelvanoWindow.newTabs(form, zelvanoWindow.text(name, nameLength), left, top, width,
                                 height, all, peer);
});

// The page holds which tab is selected and this side keeps no copy, so each call reads it afresh.
EM_JS(int, selectedTab, (int tabs), {
    return zelvanoWindow.selected(zelvanoWindow.element(tabs));
});

EM_JS(int, tabCount, (int tabs), {
    return zelvanoWindow.tabsOf(zelvanoWindow.element(tabs)).length;
});

EM_JS(void, selectTab, (int tabs, int index), {
    zelvanoWindow.select(zelvanoWindow.element(tabs), index);
});

// Whether the element that has the focus went with the page that was hidden.
EM_JS(int, focusLeftWithItsPage, (int tabs), {
    var node = zelvanoWindow.element(tabs);
    var focused = node.ownerDocument.activeElement;
    return focused && node.contains(focused) && !node.firstChild.contains(focused) &&
           !zelvanoWindow.isShown(focused) ? 1 : 0;
});

// clang-format on

}  // namespace

int TabIndex(const TTabControl& tabControl) { return selectedTab(tabControl.Element()); }

void SetFocus(TTabControl& tabControl) {
    // The form is null until newTabControl has set it; until then this does nothing.
    if (tabControl.form) tabControl.form->Focus(tabControl.Element());
}

void TTabControl::SelectNextPage(bool forward) {
    const int count = tabCount(element_);
    // With one tab there is nowhere to go, and with none the remainder below would divide by zero.
    if (count < 2) return;
    // Going back adds count - 1 instead of taking 1 away, so that it wraps from the first tab
    // without a negative remainder: of 3 tabs, back from 0 gives (0 + 2) % 3 = 2, and forward from
    // 2 gives (2 + 1) % 3 = 0.
    const int next = (TabIndex(*this) + (forward ? 1 : count - 1)) % count;
    selectTab(element_, next);
    if (OnChange) dispatch([this] { OnChange(this); });
    // Asked after the handler has run, so that a page it hides counts as hidden here.
    if (focusLeftWithItsPage(element_)) {
        if (form) form->FocusFirstStopAfterTabs();
    }
}

TTabControl* TForm::newTabControl(Span<const std::u16string_view> tabs,
                                  const ControlProperties& properties, TNotifyEvent onChange) {
    FormPeer& peer = *peer_;
    auto* tabControl = peer.Adopt(std::make_unique<TTabControl>());
    std::u16string captions;
    // The captions cross to the page as one text with a line break between them, and
    // newTabsElement splits it there again. A caption must hold no line break of its own, or it
    // would become two tabs.
    for (std::size_t i = 0; i < tabs.size(); ++i) {
        if (i) captions += u'\n';
        captions += tabs[i];
    }
    const std::u16string name = dom::fromAscii(properties.name);
    const Bounds& b = properties.bounds;
    tabControl->Attach(newTabsElement(peer.Element(), name.data(), static_cast<int>(name.size()),
                                      b.left, b.top, b.width, b.height, captions.data(),
                                      static_cast<int>(captions.size()), tabControl),
                       properties.name);
    tabControl->form = &peer;
    tabControl->OnChange = std::move(onChange);
    // A negative tab order keeps the tab control out of the form's tab stops.
    if (properties.tabOrder >= 0) peer.AddTabStop(tabControl->Element());
    return tabControl;
}

}  // namespace vcl
