// Pictures: a picture of the site (res/<picture>.png, copied beside the
// page) at its natural size at the control's top-left. It says nothing of
// its own to assistive tools: the About page's terms beside the licence
// badge say what it shows.
#include "image.h"
#include "dom.h"
#include "form.h"

namespace vcl {

TImage* TForm::newImage(const ControlProperties& properties, const char* picture) {
    auto* image = peer_->AdoptOnPage<TImage>("image", properties);
    dom::setAttribute(image->Element(), "alt", u"");
    dom::setAttribute(image->Element(), "src",
                      dom::fromAscii(picture ? picture : "") + std::u16string(u".png"));
    return image;
}

}  // namespace vcl
