// The application object's part over the Windows API.
#pragma once

#include "vcl/application.h"

namespace vcl {

// The application object's part: nothing but the COM apartment WIC needs.
class ApplicationPeer {
public:
    ApplicationPeer();
    ~ApplicationPeer();

private:
    bool com_ = false;
};

}  // namespace vcl
