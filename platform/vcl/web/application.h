// The application object's part in the browser.
#pragma once

namespace vcl {

// The application object's part: nothing of its own.
class ApplicationPeer {};

}  // namespace vcl
