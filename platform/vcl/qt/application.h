// The application object's part over Qt Widgets.
#pragma once

#include <QApplication>
#include <QObject>
#include <memory>
#include <thread>

#include "vcl/application.h"

namespace vcl {

class ApplicationPeer {
public:
    ApplicationPeer(int& argc, char** argv);
    ~ApplicationPeer();

    std::unique_ptr<QApplication> qt;
    std::thread sessionBus;                   // connects to the session bus early (application.cpp)
    std::unique_ptr<QObject> desktopWatcher;  // locale and theme changes (application.cpp)
};

}  // namespace vcl
