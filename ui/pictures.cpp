#include "ui/pictures.h"

#include <QImage>

namespace ui {

QPixmap picture(std::string_view name)
{
    for (std::size_t i = 0; i < kEmbeddedPictureCount; ++i) {
        const EmbeddedPicture& p = kEmbeddedPictures[i];
        if (name != p.name)
            continue;
        QImage image(p.pixels, p.width, p.height, p.bytesPerLine,
                     p.colours ? QImage::Format_Indexed8 : QImage::Format_ARGB32);
        if (p.colours)
            image.setColorTable(QList<QRgb>(p.colours, p.colours + p.colourCount));
        return QPixmap::fromImage(image);  // a copy: the pixels above are read-only
    }
    return {};
}

}  // namespace ui
