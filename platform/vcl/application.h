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
#include <optional>
#include <thread>

#include "rtl/errors.h"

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
    std::thread sessionBus_;  // connects to the session bus early (application.cpp)
    std::unique_ptr<QObject> desktopWatcher_;  // locale and theme changes (application.cpp)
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
//
// In the box only (the command line prints the message as it stands), two
// things more.
//
// The user's text that the message quotes (`quoted`, from
// rtl::Exception::quotedText) is isolated: wrapped in U+2068 FIRST STRONG
// ISOLATE ... U+2069 POP DIRECTIONAL ISOLATE, so that whatever it holds
// (right-to-left letters, a pasted U+202E RIGHT-TO-LEFT OVERRIDE) is laid out
// by itself and cannot turn the box's own words around; a U+200E
// LEFT-TO-RIGHT MARK before it keeps the sentence reading from the left (the
// box's label takes a paragraph's direction from its first letter, isolated
// or not). With LRM, FSI and PDI written as ^, < and >:
//   errorBoxText("'\u202E1' ist kein gültiger Gleitkommawert", {{1, 2}})
//     -> "'^<\u202E1>' ist kein gültiger Gleitkommawert."
// An isolate cannot reach past a paragraph separator (U+2029, U+001C..U+001E,
// NEL, CR, LF), so each paragraph of the user's text is isolated by itself,
// the separators left between; and the user's own isolate marks are
// balanced inside, so that none of them can end the isolate early:
//   "ab\u2029cd"      -> "^<ab>\u2029^<cd>"
//   "x\u2069y"        -> "^<<x\u2069y>"    (the pop mark gets its opening mark)
//   "\u2067x"         -> "^<\u2067x>>"     (the opening mark gets its pop mark)
//
// A message can carry a whole pasted field text, and one longer than 1000
// characters or 20 lines would make the box far taller than any screen, with
// its button out of sight, and take long to lay out. Its middle then gives
// way to "…", keeping the first and last 400 characters (10 lines at most
// each), so that the start of the text and the end of the message show. A
// quoted text cut so is isolated on either side of the "…".
QString errorBoxText(const QString& message, std::optional<rtl::TextRange> quoted = std::nullopt);

}  // namespace vcl
