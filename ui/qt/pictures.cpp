#include "ui/qt/pictures.h"

#include "ui/picture_data.h"

#include <QImage>

namespace ui {

QPixmap picture(std::string_view name)
{
    const EmbeddedPicture* p = findPicture(name);
    if (!p)
        return {};
    // QImage's ARGB32 is the same 32-bit word a pixel.
    const QImage image(reinterpret_cast<const uchar*>(p->pixels), p->width, p->height, p->width * 4,
                       QImage::Format_ARGB32);
    return QPixmap::fromImage(image);  // a copy: the pixels above are read-only
}

}  // namespace ui
