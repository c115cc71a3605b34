// What every backend's forms share: running the form's events and loading
// its pages in tab order. The window itself is the backend's
// (vcl/<backend>/form.cpp).
#include "forms.h"

#include <utility>

#include "application.h"

namespace vcl {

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

void TForm::FirstPaintDone() {
    painted_ = true;
    for (const auto& work : std::exchange(afterFirstPaint_, {})) dispatch(work);
}

void TForm::DoCreate() {
    created_ = true;
    if (OnCreate) dispatch([this] { OnCreate(this); });
}

void TForm::DoLocaleChange() {
    if (OnLocaleChange) dispatch([this] { OnLocaleChange(this); });
}

}  // namespace vcl
