// A picture over Qt Widgets.
#include "image.h"

#include <QPainter>

#include "form.h"

namespace vcl {

TImage::TImage(QWidget* parent) : QWidget(parent) { setFocusPolicy(Qt::NoFocus); }

void TImage::SetPictureSource(const QString& source) {
    source_ = source;
    // Drops the decoded picture, or Picture() would go on returning the old source's.
    picture_.reset();
    update();
}

const QPixmap& TImage::Picture() {
    // A file that fails to load leaves a null pixmap here, so it is not tried again until the
    // source changes.
    if (!picture_) picture_ = QPixmap(source_);
    return *picture_;
}

void TImage::paintEvent(QPaintEvent*) {
    if (source_.isEmpty()) return;
    QPainter painter(this);
    painter.drawPixmap(0, 0, Picture());
}

// ---------------------------------------------------------------------------
// The loader's pictures

TImage* TForm::newImage(const ControlProperties& properties, const char* picture) {
    auto* image = new TImage(peer_->page);
    // "badge" becomes ":/zelvano/badge.png"; with a null name the source stays empty and
    // paintEvent draws nothing.
    if (picture) image->SetPictureSource(QStringLiteral(":/zelvano/%1.png").arg(picture));
    placeControl(image, properties);
    return image;
}

}  // namespace vcl
