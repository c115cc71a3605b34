// A picture over Qt Widgets.
//
// The backend's own code and its tests see a picture as the toolkit's widget
// through this header; the program does not include it.
#pragma once

#include <QPixmap>
#include <QString>
#include <QWidget>
#include <optional>

#include "vcl/controls.h"

namespace vcl {

// A picture drawn at its natural size at the top-left corner; the file is
// decoded when the picture is first painted.
class TImage : public QWidget, public TObject {
    Q_OBJECT

public:
    explicit TImage(QWidget* parent);
    // A file of the program's resources, ":/zelvano/badge.png".
    void SetPictureSource(const QString& source);
    const QPixmap& Picture();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString source_;
    std::optional<QPixmap> picture_;
};

}  // namespace vcl
