#include "application.h"

#include <QApplication>
#include <QEvent>
#include <QMessageBox>
#include <QImageReader>
#include <QPixmap>
#include <stdexcept>
#include <algorithm>

#include "dialogs.h"
#include "display_platform.h"
#include "forms.h"
#include "rtl/errors.h"

namespace vcl {

TApplication* Application = nullptr;

namespace {

// Tells every form when a locale change reaches the application object, so
// that each can read the user's number format again.
class LocaleWatcher : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::LocaleChange && watched == QCoreApplication::instance()) {
            for (QWidget* window : QApplication::topLevelWidgets()) {
                if (auto* form = dynamic_cast<TForm*>(window)) form->DoLocaleChange();
            }
        }
        return false;
    }
};

QString messageOf(const std::exception& error) {
    if (const auto* own = dynamic_cast<const rtl::Exception*>(&error))
        return QString::fromStdU16String(own->message());
    return QString::fromUtf8(error.what());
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
}

TApplication::~TApplication() {
    delete mainForm_;
    mainForm_ = nullptr;
    if (localeWatcher_) qt_->removeEventFilter(localeWatcher_.get());
    Application = nullptr;
}

void TApplication::Initialize() {
    localeWatcher_ = std::make_unique<LocaleWatcher>();
    qt_->installEventFilter(localeWatcher_.get());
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

bool isLineBreak(QChar c) {
    return c == u'\n' || c == u'\r' || c == QChar(0x2028) || c == QChar(0x2029);
}

qsizetype lineBreaks(const QString& text) {
    return std::count_if(text.begin(), text.end(), isLineBreak);
}

// The text with its middle replaced by "…" when it is too long for a box.
QString fitForBox(const QString& text) {
    if (text.size() <= kWholeCharacters && lineBreaks(text) < kWholeLines) return text;
    QString head = text.left(kKeptCharacters);
    QString tail = text.right(kKeptCharacters);
    for (qsizetype i = 0, breaks = 0; i < head.size(); ++i) {
        if (isLineBreak(head[i]) && ++breaks == kKeptLines) head.truncate(i);
    }
    for (qsizetype i = tail.size() - 1, breaks = 0; i >= 0; --i) {
        if (isLineBreak(tail[i]) && ++breaks == kKeptLines) {
            tail.remove(0, i + 1);
            break;
        }
    }
    if (!head.isEmpty() && head.back().isHighSurrogate()) head.chop(1);
    if (!tail.isEmpty() && tail.front().isLowSurrogate()) tail.remove(0, 1);
    return head + QChar(0x2026) + tail;
}

}  // namespace

QString errorBoxText(const QString& message) {
    return fitForBox(QString::fromStdU16String(rtl::errorBoxText(message.toStdU16String())));
}

void TApplication::ShowException(const std::exception& error) {
    showOkBox(QMessageBox::Critical, errorBoxText(messageOf(error)));
}

void dispatch(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const std::exception& error) {
        if (Application) Application->ShowException(error);
    } catch (...) {
        if (Application) Application->ShowException(std::runtime_error("Unbekannter Fehler"));
    }
}

}  // namespace vcl
