// Zelvano: the main block. Initialise, set the title, create the main
// window, run the message loop until the window is closed.
#include "ui/Unit1.h"
#include "vcl/application.h"

int main(int argc, char** argv) {
    vcl::TApplication application(argc, argv);
    vcl::Application->Initialize();
    vcl::Application->SetTitle(QStringLiteral("Zelvano v1.0"));
    vcl::Application->CreateForm(Form1);
    return vcl::Application->Run();
}
