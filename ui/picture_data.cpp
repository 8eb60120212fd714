#include "ui/picture_data.h"

namespace ui {

const EmbeddedPicture* findPicture(std::string_view name)
{
    for (std::size_t i = 0; i < kEmbeddedPictureCount; ++i)
        if (name == kEmbeddedPictures[i].name)
            return &kEmbeddedPictures[i];
    return nullptr;
}

}  // namespace ui
