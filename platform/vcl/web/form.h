// The form peer in the browser: the element of a form.
#pragma once

#include <memory>
#include <utility>
#include <vector>
#include "control.h"
#include "dom.h"
#include "vcl/forms.h"

namespace vcl {

class TPanel;

// The element of a form: the window's client area, with the tab control in
// it, and the form's tab stops in tab order, which window.js follows for
// Tab and Shift+Tab.
class FormPeer {
public:
    FormPeer(TForm& form, const FormProperties& properties);
    ~FormPeer();
    FormPeer(const FormPeer&) = delete;
    FormPeer& operator=(const FormPeer&) = delete;

    int Element() const { return element_; }
    TForm& Form() const { return form_; }

    // The controls, owned by the form.
    template <typename T>
    T* Adopt(std::unique_ptr<T> control) {
        T* raw = control.get();
        controls_.push_back(std::move(control));
        return raw;
    }
    // A control whose element of that kind (dom::create) lies on the page
    // being loaded, owned by the form.
    template <typename T>
    T* AdoptOnPage(const char* kind, const ControlProperties& properties) {
        T* control = Adopt(std::make_unique<T>());
        control->Attach(
            dom::create(kind, properties.name, page_, properties.bounds, properties.font),
            properties.name);
        return control;
    }
    Control* Find(const char* name) const;

    // The element new controls go into while a page is loaded.
    void BeginPage(TPanel& page);
    int Page() const { return page_; }
    void AddPageStop(int tabOrder, int element) { pageStops_.emplace_back(tabOrder, element); }
    // The page's tab stops follow the form's so far, in their tab order.
    void EndPage();
    void AddTabStop(int element);

    void SetOuterSize(int width, int height);
    void Show();
    // Gives the focus to a control, now or as soon as the window is shown.
    void Focus(int element);
    // Gives it to the first tab stop after the tab control's: the shown page's first.
    void FocusFirstStopAfterTabs();
    void FirstPaintDone() { form_.FirstPaintDone(); }

private:
    TForm& form_;
    int element_ = 0;
    int page_ = 0;
    std::vector<std::unique_ptr<Control>> controls_;
    std::vector<std::pair<int, int>> pageStops_;
    std::vector<int> tabStops_;
};

}  // namespace vcl
