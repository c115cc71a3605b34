// Zelvano: the main block. Initialise, set the title, create the main
// window, run the message loop until the window is closed.
#include "ui/main_window.h"
#include "vcl/application.h"
#include "zelvano_version.h"

int main(int argc, char** argv) {
    vcl::TApplication application(argc, argv);
    vcl::Application->Initialize();
    vcl::Application->SetTitle(u"" ZELVANO_TITLE);
    // The desktop finds the program's entry by its id.
    vcl::Application->SetApplicationId(ZELVANO_APP_ID);
    vcl::Application->CreateForm(ui::mainWindow);
    // The icon of the window and the taskbar button is the window manager's
    // to draw, not part of the window's first paint: it is read right after.
    ui::mainWindow->AfterFirstPaint([] { vcl::Application->SetIcon("zelvano"); });
    return vcl::Application->Run();
}
