// The application object in the browser: the title is the page's, and the
// message loop is the browser's own (Run shows the main form and leaves
// main without ending the program).
#include <emscripten.h>

#include "application.h"
#include "form.h"
#include "vcl/application.h"

namespace vcl {

namespace {

// clang-format off
EM_JS(void, setPageTitle, (const char16_t* title, int length), {
    document.title = zelvanoWindow.text(title, length);
});

EM_JS(void, watchLanguage, (), {
    zelvanoWindow.watchLanguage();
});
// clang-format on

}  // namespace

TApplication::TApplication(int&, char**) : peer_(std::make_unique<ApplicationPeer>()) {
    Application = this;
}

TApplication::~TApplication() {
    delete mainForm_;
    mainForm_ = nullptr;
    Application = nullptr;
}

// The forms hear of a change of the browser's language (languagechange).
void TApplication::Initialize() { watchLanguage(); }

void TApplication::SetTitle(std::u16string_view title) {
    title_ = std::u16string(title);
    setPageTitle(title_.data(), static_cast<int>(title_.size()));
}

// The site's manifest names the program and its icons for the browser.
void TApplication::SetApplicationId(std::string_view) {}
void TApplication::SetIcon(const char*) {}

// The browser runs the events from here on; the program lives on after
// main, with every object it made (no destructor runs).
int TApplication::Run() {
    if (!mainForm_) return 0;
    mainForm_->Show();
    emscripten_exit_with_live_runtime();
    return 0;
}

}  // namespace vcl
