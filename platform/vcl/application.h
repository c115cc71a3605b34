// The application object: title, icon, the main form and the message loop,
// and the one place where errors of event handlers end up.
//
// Every event handler of the program runs through dispatch(). It catches any
// error the handler raises and shows it in the error box, so no exception
// ever crosses the toolkit's event loop; the program then goes on.
//
// The backend (vcl/qt/, vcl/win32/, vcl/web/) implements the application
// object over its toolkit; the program sees only this header.
#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace vcl {

class TForm;
// The backend's part of the application object.
class ApplicationPeer;

class TApplication {
public:
    // Takes the program's command line, which the toolkit may read.
    TApplication(int& argc, char** argv);
    ~TApplication();
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    // From now on tells the forms when the user's locale changes
    // (TForm::OnLocaleChange).
    void Initialize();

    // The title: the caption of the notice box and the error box, and the
    // name the desktop shows for the program.
    const std::u16string& Title() const { return title_; }
    void SetTitle(std::u16string_view title);

    // The name under which the desktop knows the program ("de.zelvano.zelvano":
    // its desktop entry on Linux).
    void SetApplicationId(std::string_view id);

    // The program's icon, for its windows and its taskbar button: a picture
    // of the program's resources, named by its file in res/ without the
    // extension ("zelvano": res/zelvano.png; on Windows the icon resource
    // MAINICON of the program file).
    void SetIcon(const char* picture);

    // Creates a form of class T and stores it in `reference` before the
    // form's own OnCreate handler runs. The first form created is the main form.
    template <typename T>
    void CreateForm(T*& reference) {
        auto* form = new T();
        reference = form;
        adoptForm(form);
    }

    TForm* MainForm() const { return mainForm_; }

    // Shows the main form and runs the message loop until it is closed; the
    // program's exit status.
    int Run();

    // The error box for an error that escaped a handler.
    void ShowException(const std::exception& error);

    // The backend's part.
    ApplicationPeer& Peer() const { return *peer_; }

private:
    void adoptForm(TForm* form);

    std::unique_ptr<ApplicationPeer> peer_;
    std::u16string title_;
    TForm* mainForm_ = nullptr;
};

// The one application object of the process, or null before it exists.
extern TApplication* Application;

// Runs one event handler; any error it raises is shown in the error box.
void dispatch(const std::function<void()>& handler);

}  // namespace vcl
