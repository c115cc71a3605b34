// The application object over Qt Widgets: the toolkit's application, the
// platform it runs on, and the desktop's locale and theme changes (the
// error box is in dialogs.cpp).
#include "application.h"

#include <QDBusConnection>
#include <QEvent>
#include <QFontDatabase>
#include <QImageReader>
#include <QPixmap>

#include "display_platform.h"
#include "form.h"
#include "text_conversion.h"

namespace vcl {

namespace {

// Tells every form when a locale change reaches the application object, so
// that each can read the user's number format again; and has the
// application's font follow the desktop's when the desktop's theme changes.
class DesktopWatcher : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::LocaleChange && watched == QCoreApplication::instance()) {
            for (QWidget* window : QApplication::topLevelWidgets()) {
                if (auto* form = dynamic_cast<FormPeer*>(window)) form->Form().DoLocaleChange();
            }
        }
        if (event->type() == QEvent::ThemeChange) followTheDesktopsFont();
        return false;
    }

private:
    // The form loader sets the application's font while it builds line edits
    // (edit.cpp), after which the toolkit no longer follows the desktop's
    // font by itself. So the application takes the desktop's font again
    // here: the boxes opened later show it, as in any other program.
    static void followTheDesktopsFont() {
        const QFont desktopFont = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
        if (QGuiApplication::font() != desktopFont) QGuiApplication::setFont(desktopFont);
    }
};

// Whether the platform's accessibility bridge (AT-SPI) connects to the
// session bus: on X11 and Wayland.
bool usesSessionBus() {
    const QString platform = QGuiApplication::platformName();
    return platform == QLatin1String("xcb") || platform.startsWith(QLatin1String("wayland"));
}

}  // namespace

ApplicationPeer::ApplicationPeer(int& argc, char** argv) {
    // The platform is asked for through the toolkit's own variable, which it
    // reads while the application object is made; the user's environment is
    // as it was afterwards.
    const std::string platform = platformToAsk(DisplayEnvironment::current(), argc, argv);
    const QByteArray before = qgetenv("QT_QPA_PLATFORM");
    if (!platform.empty()) qputenv("QT_QPA_PLATFORM", platform.c_str());
    qt = std::make_unique<QApplication>(argc, argv);
    if (!platform.empty()) {
        if (before.isNull())
            qunsetenv("QT_QPA_PLATFORM");
        else
            qputenv("QT_QPA_PLATFORM", before);
    }
    // The accessibility bridge connects to the session bus while the first
    // window is built, and the GUI thread waits for the connection. Where no
    // bus is running yet, the bus library first starts one (dbus-launch and
    // dbus-daemon, some 50 ms). Connected from a helper thread as soon as the
    // application object exists, the bus is (nearly) there by then, and the
    // GUI thread has loaded the fonts and built the window meanwhile.
    if (usesSessionBus()) sessionBus = std::thread([] { QDBusConnection::sessionBus(); });
}

ApplicationPeer::~ApplicationPeer() {
    if (sessionBus.joinable()) sessionBus.join();
    if (desktopWatcher) qt->removeEventFilter(desktopWatcher.get());
}

TApplication::TApplication(int& argc, char** argv)
    : peer_(std::make_unique<ApplicationPeer>(argc, argv)) {
    Application = this;
}

TApplication::~TApplication() {
    if (peer_->sessionBus.joinable()) peer_->sessionBus.join();
    delete mainForm_;
    mainForm_ = nullptr;
    Application = nullptr;
}

void TApplication::Initialize() {
    peer_->desktopWatcher = std::make_unique<DesktopWatcher>();
    peer_->qt->installEventFilter(peer_->desktopWatcher.get());
    // Quitting follows the main form alone: a notice or error box that is
    // still open when the main form closes does not keep the program alive.
    QApplication::setQuitOnLastWindowClosed(true);
}

void TApplication::SetTitle(std::u16string_view title) {
    title_ = std::u16string(title);
    QGuiApplication::setApplicationDisplayName(toQString(title));
}

void TApplication::SetApplicationId(std::string_view id) {
    QGuiApplication::setDesktopFileName(QString::fromUtf8(id.data(), qsizetype(id.size())));
}

// The icon is read as PNG right away: an icon made from a file name loads
// every image format plugin to find the one that reads the file. Without
// automatic detection the reader takes the built-in PNG reader (no plugin
// claims the format) instead of asking each plugin in turn.
void TApplication::SetIcon(const char* picture) {
    QImageReader reader(QStringLiteral(":/zelvano/%1.png").arg(picture), "png");
    reader.setAutoDetectImageFormat(false);
    QApplication::setWindowIcon(QIcon(QPixmap::fromImage(reader.read())));
}

int TApplication::Run() {
    if (!mainForm_) return 0;
    mainForm_->Show();
    return QApplication::exec();
}

}  // namespace vcl
