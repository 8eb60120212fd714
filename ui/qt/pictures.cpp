#include "ui/qt/pictures.h"

#include "ui/picture_data.h"

#include <QImage>

namespace ui {

QPixmap picture(std::string_view name)
{
    const EmbeddedPicture* p = findPicture(name);
    if (!p)
        return {};
    QImage image(p->pixels, p->width, p->height, p->bytesPerLine,
                 p->colours ? QImage::Format_Indexed8 : QImage::Format_ARGB32);
    if (p->colours)
        image.setColorTable(QList<QRgb>(p->colours, p->colours + p->colourCount));
    return QPixmap::fromImage(image);  // a copy: the pixels above are read-only
}

}  // namespace ui
