// The program's pictures, built into it as pixels (see tools/embed_pictures.cpp): the
// window background, the faces of the picture buttons and the window icons, found by the
// name of their file in assets/ without its extension ("close_hot", "background").
// Reading one decodes nothing; a name that is not there gives a null pixmap.
#pragma once

#include <QPixmap>

#include <cstddef>
#include <string_view>

namespace ui {

struct EmbeddedPicture {
    const char* name;
    int width;
    int height;
    int bytesPerLine;
    const unsigned char* pixels;  // one byte a pixel with colours, else 32-bit ARGB
    const unsigned int* colours;  // the palette, or nullptr
    int colourCount;
};

extern const EmbeddedPicture kEmbeddedPictures[];
extern const std::size_t kEmbeddedPictureCount;

QPixmap picture(std::string_view name);

}  // namespace ui
