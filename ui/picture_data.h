// The program's pictures, built into it as pixels at build time (tools/embed_pictures):
// the window background, the faces of the picture buttons and the window icons, found by
// the name of their file in assets/ without its extension ("close_hot", "background").
// Each window layer turns them into its own kind of picture.
#pragma once

#include "ui/layout.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace ui {

struct EmbeddedPicture {
    const char* name;
    int width;
    int height;
    const unsigned int* pixels;  // 0xAARRGGBB, not premultiplied, row by row from the top
};

extern const EmbeddedPicture kEmbeddedPictures[];
extern const std::size_t kEmbeddedPictureCount;

// The picture of that name, or nullptr.
const EmbeddedPicture* findPicture(std::string_view name);

// The name of a picture button's face: state 0 normal, 1 hot, 2 pressed ("close_hot").
std::string facePictureName(Faces faces, std::size_t state);

}  // namespace ui
