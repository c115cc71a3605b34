// The application object: title, icon, the main form and the message loop,
// and the one place where errors of event handlers end up.
//
// Every event handler of the program runs through dispatch(). It catches any
// error the handler raises and shows it in the error box, so no exception
// ever crosses the toolkit's event loop; the program then goes on.
#pragma once

#include <QIcon>
#include <QString>
#include <exception>
#include <functional>
#include <memory>

class QApplication;

namespace vcl {

class TForm;

class TApplication {
public:
    TApplication(int& argc, char** argv);
    ~TApplication();
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    // From now on tells the forms when the user's locale changes
    // (TForm::OnLocaleChange).
    void Initialize();

    // The title: the caption of the notice box and the error box, and the
    // name the desktop shows for the program.
    QString Title() const { return title_; }
    void SetTitle(const QString& title);

    void SetIcon(const QIcon& icon);
    // Sets the icon from a PNG file, read as PNG right away: an icon made
    // from a file name loads every image format plugin to find the one
    // that reads the file, and the window needs its icon as soon as it is
    // created anyway.
    void SetIconFromPng(const QString& path);

    // Creates a form of class T and stores it in `reference` before the
    // form's own OnCreate handler runs. The first form created is the main form.
    template <typename T>
    void CreateForm(T*& reference) {
        auto* form = new T();
        reference = form;
        adoptForm(form);
    }

    TForm* MainForm() const { return mainForm_; }

    // Shows the main form and runs the message loop until it is closed.
    int Run();

    // The error box for an error that escaped a handler.
    void ShowException(const std::exception& error);

private:
    void adoptForm(TForm* form);

    std::unique_ptr<QApplication> qt_;
    std::unique_ptr<QObject> localeWatcher_;
    QString title_;
    TForm* mainForm_ = nullptr;
};

// The one application object of the process, or null before it exists.
extern TApplication* Application;

// Runs one event handler; any error it raises is shown in the error box.
void dispatch(const std::function<void()>& handler);

// The error box's text for an error message: a full stop is added when the
// message is not empty and its last character has a code above '.' (0x2E);
// the rule itself is rtl::errorBoxText, which the command line shares.
//   errorBoxText("Gleitkommadivision durch Null") -> "Gleitkommadivision durch Null."
//   errorBoxText("Fertig.") -> "Fertig."     errorBoxText("") -> ""
// In the box only (the command line prints the whole message): a message can
// carry a whole pasted field text, and one longer than 1000 characters or 20
// lines would make the box far taller than any screen, with its button out of
// sight, and take long to lay out. Its middle then gives way to "…", keeping
// the first and last 400 characters (10 lines at most each), so that the
// start of the text and the end of the message show.
QString errorBoxText(const QString& message);

}  // namespace vcl
