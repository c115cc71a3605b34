// Zelvano: the main block. Initialise, set the title, create the main
// window, run the message loop until the window is closed.
#include <QGuiApplication>

#include "ui/main_window.h"
#include "vcl/application.h"
#include "zelvano_version.h"

int main(int argc, char** argv) {
    vcl::TApplication application(argc, argv);
    vcl::Application->Initialize();
    vcl::Application->SetTitle(QStringLiteral(ZELVANO_TITLE));
    // The icon of the window and the taskbar button; the desktop finds the
    // program's entry by its id.
    vcl::Application->SetIconFromPng(QStringLiteral(":/zelvano/zelvano.png"));
    QGuiApplication::setDesktopFileName(QStringLiteral(ZELVANO_APP_ID));
    vcl::Application->CreateForm(ui::mainWindow);
    return vcl::Application->Run();
}
