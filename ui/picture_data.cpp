#include "ui/picture_data.h"

namespace ui {

const EmbeddedPicture* findPicture(std::string_view name)
{
    for (std::size_t i = 0; i < kEmbeddedPictureCount; ++i)
        if (name == kEmbeddedPictures[i].name)
            return &kEmbeddedPictures[i];
    return nullptr;
}

std::string facePictureName(Faces faces, std::size_t state)
{
    static constexpr const char* kFaces[] = {"blank", "close", "minimise", "log"};
    static constexpr const char* kStates[] = {"normal", "hot", "pressed"};
    return std::string(kFaces[static_cast<int>(faces)]) + "_" + kStates[state];
}

}  // namespace ui
