// Forms: the window's client area as an element of the page, with the tab
// control in it; its tab stops in tab order, which window.js follows for
// Tab and Shift+Tab; shown, and its first paint reported to the form.
#include <emscripten.h>

#include <algorithm>
#include <string>

#include "dom.h"
#include "form.h"
#include "panel.h"

namespace vcl {

namespace {

// clang-format off
EM_JS(int, newFormElement, (const char16_t* name, int nameLength, const char16_t* title,
                            int titleLength), {
    return zelvanoWindow.newForm(zelvanoWindow.text(name, nameLength),
                                 zelvanoWindow.text(title, titleLength));
});

EM_JS(void, removeFormElement, (int form), {
    var node = zelvanoWindow.element(form);
    if (node) node.remove();
});

EM_JS(void, setFormSize, (int form, int width, int height), {
    zelvanoWindow.setSize(form, width, height);
});

EM_JS(void, showForm, (int form, FormPeer* peer), {
    zelvanoWindow.show(form, peer);
});

EM_JS(void, focusElement, (int element), {
    zelvanoWindow.setFocus(element);
});

EM_JS(void, focusFirstPageStop, (int form), {
    zelvanoWindow.focusFirstPageStop(form);
});

EM_JS(void, setFormTabStops, (int form, const int* stops, int count), {
    var list = [];
    for (var i = 0; i < count; ++i) list.push(HEAP32[(stops >> 2) + i]);
    zelvanoWindow.setTabStops(form, list);
});
// clang-format on

}  // namespace

FormPeer::FormPeer(TForm& form, const FormProperties& properties) : form_(form) {
    const std::u16string name = dom::fromAscii(properties.name);
    const std::u16string caption(properties.caption);
    element_ = newFormElement(name.data(), static_cast<int>(name.size()), caption.data(),
                              static_cast<int>(caption.size()));
    setFormSize(element_, properties.clientWidth, properties.clientHeight);
}

FormPeer::~FormPeer() { removeFormElement(element_); }

Control* FormPeer::Find(const char* name) const {
    if (!name || !*name) return nullptr;
    for (const auto& control : controls_) {
        if (control->Name() == name) return control.get();
    }
    return nullptr;
}

void FormPeer::BeginPage(TPanel& page) {
    page_ = page.Element();
    pageStops_.clear();
}

void FormPeer::EndPage() {
    std::stable_sort(pageStops_.begin(), pageStops_.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& stop : pageStops_) tabStops_.push_back(stop.second);
    pageStops_.clear();
    page_ = 0;
    setFormTabStops(element_, tabStops_.data(), static_cast<int>(tabStops_.size()));
}

void FormPeer::AddTabStop(int element) {
    tabStops_.push_back(element);
    setFormTabStops(element_, tabStops_.data(), static_cast<int>(tabStops_.size()));
}

// The page has no frame of its own around the window: the outer size is the
// client area's.
void FormPeer::SetOuterSize(int width, int height) { setFormSize(element_, width, height); }

void FormPeer::Show() { showForm(element_, this); }

void FormPeer::Focus(int element) { focusElement(element); }

void FormPeer::FocusFirstStopAfterTabs() { focusFirstPageStop(element_); }

// ---------------------------------------------------------------------------
// TForm

TForm::TForm(const FormProperties& properties)
    : peer_(std::make_unique<FormPeer>(*this, properties)) {}

TForm::~TForm() = default;

// Placed by the page: centred in the browser's window, or filling the
// always-on-top window (app/web/site.js).
void TForm::Show() {
    shown_ = true;
    peer_->Show();
}

void TForm::SetOuterSize(int width, int height) {
    outerSize_ = {width, height};
    peer_->SetOuterSize(width, height);
}

TObject* TForm::FindComponent(const char* name) const {
    if (Control* control = peer_->Find(name)) return control;
    throw EComponentError(std::string("no control is named \"") + (name ? name : "") + "\"");
}

}  // namespace vcl
