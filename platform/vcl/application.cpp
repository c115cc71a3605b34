// What every backend's application object shares: the main form and the
// dispatch of event handlers. The toolkit's side is the backend's
// (vcl/<backend>/application.cpp).
#include "application.h"

#include <stdexcept>

#include "forms.h"

namespace vcl {

TApplication* Application = nullptr;

void TApplication::adoptForm(TForm* form) {
    if (!mainForm_) mainForm_ = form;
    form->DoCreate();
}

void dispatch(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const std::exception& error) {
        if (Application) Application->ShowException(error);
    } catch (...) {
        if (Application) Application->ShowException(std::runtime_error("unknown"));
    }
}

}  // namespace vcl
