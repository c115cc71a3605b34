#include "application.h"

#include <QApplication>
#include <QDBusConnection>
#include <QEvent>
#include <QFontDatabase>
#include <QImageReader>
#include <QMessageBox>
#include <QPixmap>
#include <algorithm>
#include <new>
#include <stdexcept>
#include <thread>

#include "dialogs.h"
#include "display_platform.h"
#include "forms.h"
#include "rtl/errors.h"

namespace vcl {

TApplication* Application = nullptr;

namespace {

// Tells every form when a locale change reaches the application object, so
// that each can read the user's number format again; and has the
// application's font follow the desktop's when the desktop's theme changes.
class DesktopWatcher : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::LocaleChange && watched == QCoreApplication::instance()) {
            for (QWidget* window : QApplication::topLevelWidgets()) {
                if (auto* form = dynamic_cast<TForm*>(window)) form->DoLocaleChange();
            }
        }
        if (event->type() == QEvent::ThemeChange) followTheDesktopsFont();
        return false;
    }

private:
    // The form loader sets the application's font while it builds line edits
    // (forms.cpp), after which the toolkit no longer follows the desktop's
    // font by itself. So the application takes the desktop's font again
    // here: the boxes opened later show it, as in any other program.
    static void followTheDesktopsFont() {
        const QFont desktopFont = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
        if (QGuiApplication::font() != desktopFont) QGuiApplication::setFont(desktopFont);
    }
};

// The message of an error that ran out of memory. (To be taken from the
// run-time library's own error class for it once that exists.)
QString outOfMemoryMessage() { return QStringLiteral("Zu wenig Arbeitsspeicher"); }

// The message of an error that is none of the program's own: its what() is
// an English text of the library that raised it, or an internal name.
QString unexpectedErrorMessage() { return QStringLiteral("Unbekannter Fehler"); }

// What the error box says: the program's own errors their German message;
// running out of memory says so; anything else a generic German text.
QString messageOf(const std::exception& error) {
    if (const auto* own = dynamic_cast<const rtl::Exception*>(&error))
        return QString::fromStdU16String(own->message());
    if (dynamic_cast<const std::bad_alloc*>(&error)) return outOfMemoryMessage();
    return unexpectedErrorMessage();
}

// Whether the platform's accessibility bridge (AT-SPI) connects to the
// session bus: on X11 and Wayland.
bool usesSessionBus() {
    const QString platform = QGuiApplication::platformName();
    return platform == QLatin1String("xcb") || platform.startsWith(QLatin1String("wayland"));
}

}  // namespace

TApplication::TApplication(int& argc, char** argv) {
    // The platform is asked for through the toolkit's own variable, which it
    // reads while the application object is made; the user's environment is
    // as it was afterwards.
    const std::string platform = platformToAsk(DisplayEnvironment::current(), argc, argv);
    const QByteArray before = qgetenv("QT_QPA_PLATFORM");
    if (!platform.empty()) qputenv("QT_QPA_PLATFORM", platform.c_str());
    qt_ = std::make_unique<QApplication>(argc, argv);
    if (!platform.empty()) {
        if (before.isNull())
            qunsetenv("QT_QPA_PLATFORM");
        else
            qputenv("QT_QPA_PLATFORM", before);
    }
    Application = this;
    // The accessibility bridge connects to the session bus while the first
    // window is built, and the GUI thread waits for the connection. Where no
    // bus is running yet, the bus library first starts one (dbus-launch and
    // dbus-daemon, some 50 ms). Connected from a helper thread as soon as the
    // application object exists, the bus is (nearly) there by then, and the
    // GUI thread has loaded the fonts and built the window meanwhile.
    if (usesSessionBus()) sessionBus_ = std::thread([] { QDBusConnection::sessionBus(); });
}

TApplication::~TApplication() {
    if (sessionBus_.joinable()) sessionBus_.join();
    delete mainForm_;
    mainForm_ = nullptr;
    if (desktopWatcher_) qt_->removeEventFilter(desktopWatcher_.get());
    Application = nullptr;
}

void TApplication::Initialize() {
    desktopWatcher_ = std::make_unique<DesktopWatcher>();
    qt_->installEventFilter(desktopWatcher_.get());
    // Quitting follows the main form alone: a notice or error box that is
    // still open when the main form closes does not keep the program alive.
    QApplication::setQuitOnLastWindowClosed(true);
}

void TApplication::SetTitle(const QString& title) {
    title_ = title;
    QGuiApplication::setApplicationDisplayName(title);
}

void TApplication::SetIcon(const QIcon& icon) { QApplication::setWindowIcon(icon); }

void TApplication::SetIconFromPng(const QString& path) {
    // Without automatic detection the reader takes the built-in PNG reader
    // (no plugin claims the format) instead of asking each plugin in turn.
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    SetIcon(QIcon(QPixmap::fromImage(reader.read())));
}

void TApplication::adoptForm(TForm* form) {
    if (!mainForm_) mainForm_ = form;
    form->DoCreate();
}

int TApplication::Run() {
    if (!mainForm_) return 0;
    mainForm_->Show();
    return QApplication::exec();
}

namespace {

constexpr qsizetype kWholeCharacters = 1000;
constexpr qsizetype kWholeLines = 20;
constexpr qsizetype kKeptCharacters = 400;  // at each end
constexpr qsizetype kKeptLines = 10;        // at each end

constexpr QChar kEllipsis(0x2026);
constexpr QChar kLeftToRightMark(0x200E);
constexpr QChar kFirstStrongIsolate(0x2068);
constexpr QChar kPopDirectionalIsolate(0x2069);

// A line break that a box shows. The box's label lays its text out as plain
// text, where LF, CR, CR LF (one break), U+2028 LINE SEPARATOR and U+2029
// PARAGRAPH SEPARATOR each start a new line; the other paragraph separators
// of the bidirectional algorithm (U+001C..U+001E, NEL) do not. This counts
// the lines of a box only: what ends the text of a field (and of a paste or
// a command-line option) is rtl::isLineBreak, CR and LF, in single_line.h.
//
// The length of the break that starts at text[i]: 2 for CR LF, 1 for the
// others, 0 where no break starts.
qsizetype shownLineBreakAt(QStringView text, qsizetype i) {
    const QChar c = text[i];
    if (c == u'\r') return i + 1 < text.size() && text[i + 1] == u'\n' ? 2 : 1;
    return c == u'\n' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator ? 1 : 0;
}

qsizetype shownLineBreaks(QStringView text) {
    qsizetype breaks = 0;
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype length = shownLineBreakAt(text, i);
        breaks += length > 0;
        i += std::max<qsizetype>(length, 1);
    }
    return breaks;
}

// What of a text a box shows: [0, headEnd) and [tailStart, size), with "…"
// between when the two do not meet.
struct ShownParts {
    qsizetype headEnd;
    qsizetype tailStart;
};

// The whole text, or its start and its end when it is too long for a box.
ShownParts fitForBox(const QString& text) {
    const qsizetype size = text.size();
    if (size <= kWholeCharacters && shownLineBreaks(text) < kWholeLines) return {size, size};
    qsizetype headEnd = std::min(kKeptCharacters, size);
    for (qsizetype i = 0, breaks = 0; i < headEnd;) {
        const qsizetype length = shownLineBreakAt(text, i);
        if (length > 0 && ++breaks == kKeptLines) {
            headEnd = i;
            break;
        }
        i += std::max<qsizetype>(length, 1);
    }
    qsizetype tailStart = std::max<qsizetype>(0, size - kKeptCharacters);
    for (qsizetype i = size - 1, breaks = 0; i >= tailStart; --i) {
        // A break ends at i; CR LF is one, which starts one character earlier.
        const bool crlf = text[i] == u'\n' && i > 0 && text[i - 1] == u'\r';
        if (!crlf && shownLineBreakAt(text, i) != 1) continue;
        if (++breaks == kKeptLines) {
            tailStart = i + 1;
            break;
        }
        if (crlf) --i;
    }
    if (headEnd > 0 && text[headEnd - 1].isHighSurrogate()) --headEnd;
    if (tailStart < size && text[tailStart].isLowSurrogate()) ++tailStart;
    return {headEnd, tailStart};
}

// One paragraph of the user's text as an isolate. Its own isolate marks are
// balanced inside: a pop mark without an opening mark before it gets one at
// the start, an opening mark without a pop mark gets one at the end. (The
// embeddings and overrides it opens end with the isolate anyway.)
//
// A left-to-right mark goes before it. The box's paragraphs are German, and
// the box's label finds a paragraph's direction from its first letter of a
// strong direction, without skipping isolates as the bidirectional algorithm
// does: a Hebrew word pasted first would make the whole sentence read from
// the right.
void appendIsolatedParagraph(QString& out, QStringView paragraph) {
    if (paragraph.isEmpty()) return;
    qsizetype open = 0;
    qsizetype unopened = 0;
    for (const QChar c : paragraph) {
        switch (c.direction()) {
        case QChar::DirLRI:
        case QChar::DirRLI:
        case QChar::DirFSI: ++open; break;
        case QChar::DirPDI:
            if (open > 0)
                --open;
            else
                ++unopened;
            break;
        default: break;
        }
    }
    out += kLeftToRightMark;
    out += QString(1 + unopened, kFirstStrongIsolate);
    out += paragraph;
    out += QString(open + 1, kPopDirectionalIsolate);
}

// The user's text, each paragraph isolated by itself: an isolate ends at a
// paragraph separator (bidirectional class B) whatever marks it has.
void appendIsolated(QString& out, QStringView userText) {
    qsizetype start = 0;
    for (qsizetype i = 0; i < userText.size(); ++i) {
        if (userText[i].direction() != QChar::DirB) continue;
        appendIsolatedParagraph(out, userText.mid(start, i - start));
        out += userText[i];
        start = i + 1;
    }
    appendIsolatedParagraph(out, userText.mid(start));
}

// text[from, to), with the part of it that lies in `quoted` isolated.
void appendPart(QString& out, QStringView text, qsizetype from, qsizetype to,
                const std::optional<rtl::TextRange>& quoted) {
    if (!quoted) {
        out += text.mid(from, to - from);
        return;
    }
    const std::size_t size = std::size_t(text.size());
    const std::size_t start = std::min(quoted->start, size);
    const std::size_t end = start + std::min(quoted->length, size - start);
    const qsizetype quoteStart = std::clamp(qsizetype(start), from, to);
    const qsizetype quoteEnd = std::clamp(qsizetype(end), from, to);
    out += text.mid(from, quoteStart - from);
    appendIsolated(out, text.mid(quoteStart, quoteEnd - quoteStart));
    out += text.mid(quoteEnd, to - quoteEnd);
}

}  // namespace

QString errorBoxText(const QString& message, std::optional<rtl::TextRange> quoted) {
    const QString text = QString::fromStdU16String(rtl::errorBoxText(message.toStdU16String()));
    const ShownParts shown = fitForBox(text);
    QString box;
    box.reserve(shown.headEnd + (text.size() - shown.tailStart) + 16);
    appendPart(box, text, 0, shown.headEnd, quoted);
    if (shown.headEnd == text.size()) return box;  // the whole text
    box += kEllipsis;
    appendPart(box, text, shown.tailStart, text.size(), quoted);
    return box;
}

void TApplication::ShowException(const std::exception& error) {
    std::optional<rtl::TextRange> quoted;
    if (const auto* own = dynamic_cast<const rtl::Exception*>(&error)) quoted = own->quotedText();
    showOkBox(QMessageBox::Critical, errorBoxText(messageOf(error), quoted));
}

void dispatch(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const std::bad_alloc&) {
        // Out of memory: the German text, never the exception's own name.
        if (Application) showOkBox(QMessageBox::Critical, errorBoxText(outOfMemoryMessage()));
    } catch (const std::exception& error) {
        if (Application) Application->ShowException(error);
    } catch (...) {
        if (Application) Application->ShowException(std::runtime_error("not an exception"));
    }
}

}  // namespace vcl
