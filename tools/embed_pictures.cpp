// embed_pictures: turns the artwork into C++ arrays of pixels, so that the program shows
// its pictures without decoding them, whatever its window layer.
//
//   embed_pictures OUT.cpp NAME=FILE [NAME=FILE ...]
//
// Reads GIF (through giflib), PNG (through libpng) and the 32-bit icons of an ICO file, and
// writes every picture as 32-bit ARGB pixels, one 32-bit word a pixel in the machine's
// order (the bytes B, G, R, A on every machine we build for). A GIF's transparent pixels
// become 0. Runs at build time only, on the building machine.
#include <gif_lib.h>
#include <png.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace {

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;  // 0xAARRGGBB, row by row from the top
};

constexpr std::uint32_t kTransparent = 0;

bool endsWith(const std::string& text, const std::string& end)
{
    return text.size() >= end.size()
           && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

std::optional<Picture> readGif(const std::string& path)
{
    int error = 0;
    GifFileType* gif = DGifOpenFileName(path.c_str(), &error);
    if (!gif)
        return std::nullopt;
    std::optional<Picture> result;
    if (DGifSlurp(gif) == GIF_OK && gif->ImageCount > 0) {
        const SavedImage& image = gif->SavedImages[0];
        const GifImageDesc& desc = image.ImageDesc;
        const ColorMapObject* colours = desc.ColorMap ? desc.ColorMap : gif->SColorMap;
        GraphicsControlBlock control{};
        control.TransparentColor = NO_TRANSPARENT_COLOR;
        DGifSavedExtensionToGCB(gif, 0, &control);
        if (colours) {
            Picture picture;
            picture.width = gif->SWidth;
            picture.height = gif->SHeight;
            picture.pixels.assign(static_cast<std::size_t>(picture.width) * picture.height,
                                  kTransparent);
            // The rows of an interlaced image come in four passes.
            std::vector<int> rows;
            if (desc.Interlace) {
                for (const auto& [start, step] : {std::pair{0, 8}, {4, 8}, {2, 4}, {1, 2}})
                    for (int y = start; y < desc.Height; y += step)
                        rows.push_back(y);
            } else {
                for (int y = 0; y < desc.Height; ++y)
                    rows.push_back(y);
            }
            for (int i = 0; i < desc.Height; ++i) {
                const int y = desc.Top + rows[static_cast<std::size_t>(i)];
                for (int x = 0; x < desc.Width; ++x) {
                    const int index =
                        image.RasterBits[static_cast<std::size_t>(i) * desc.Width + x];
                    if (y >= picture.height || desc.Left + x >= picture.width
                        || index == control.TransparentColor || index >= colours->ColorCount)
                        continue;
                    const GifColorType c = colours->Colors[index];
                    picture.pixels[static_cast<std::size_t>(y) * picture.width + desc.Left + x] =
                        0xFF000000u | (std::uint32_t(c.Red) << 16) | (std::uint32_t(c.Green) << 8)
                        | c.Blue;
                }
            }
            result = std::move(picture);
        }
    }
    DGifCloseFile(gif, &error);
    return result;
}

std::optional<Picture> readPng(const std::string& path)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return std::nullopt;
    image.format = PNG_FORMAT_BGRA;
    Picture picture;
    picture.width = static_cast<int>(image.width);
    picture.height = static_cast<int>(image.height);
    std::vector<png_byte> bytes(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, bytes.data(), 0, nullptr))
        return std::nullopt;
    for (std::size_t i = 0; i + 3 < bytes.size(); i += 4)
        picture.pixels.push_back(std::uint32_t(bytes[i]) | std::uint32_t(bytes[i + 1]) << 8
                                 | std::uint32_t(bytes[i + 2]) << 16
                                 | std::uint32_t(bytes[i + 3]) << 24);
    return picture;
}

std::uint32_t little32(const std::string& bytes, std::size_t at)
{
    return std::uint32_t(static_cast<unsigned char>(bytes[at]))
           | std::uint32_t(static_cast<unsigned char>(bytes[at + 1])) << 8
           | std::uint32_t(static_cast<unsigned char>(bytes[at + 2])) << 16
           | std::uint32_t(static_cast<unsigned char>(bytes[at + 3])) << 24;
}

// The first image of an icon file, which must be a 32-bit bitmap: rows of B, G, R, A from
// the bottom, then the AND mask, which the alpha makes redundant.
std::optional<Picture> readIcon(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.size() < 22 || little32(bytes, 0) != 0x00010000u)
        return std::nullopt;
    const std::size_t offset = little32(bytes, 18);
    if (offset + 40 > bytes.size() || little32(bytes, offset) != 40)
        return std::nullopt;
    Picture picture;
    picture.width = static_cast<int>(little32(bytes, offset + 4));
    picture.height = static_cast<int>(little32(bytes, offset + 8)) / 2;
    const int bits = static_cast<unsigned char>(bytes[offset + 14]);
    const std::size_t pixels = offset + 40;
    if (bits != 32 || picture.width <= 0 || picture.height <= 0
        || pixels + std::size_t(picture.width) * picture.height * 4 > bytes.size())
        return std::nullopt;
    for (int y = picture.height - 1; y >= 0; --y)
        for (int x = 0; x < picture.width; ++x)
            picture.pixels.push_back(
                little32(bytes, pixels + (std::size_t(y) * picture.width + x) * 4));
    return picture;
}

std::optional<Picture> readPicture(const std::string& path)
{
    if (endsWith(path, ".gif"))
        return readGif(path);
    if (endsWith(path, ".png"))
        return readPng(path);
    if (endsWith(path, ".ico"))
        return readIcon(path);
    return std::nullopt;
}

}  // namespace

int main(int argc, char* argv[])
{
    if (argc < 3) {
        std::cerr << "usage: embed_pictures OUT.cpp NAME=FILE...\n";
        return 2;
    }
    const std::string outPath = argv[1];
    std::ofstream out(outPath + ".part", std::ios::binary);
    out << "// Made by embed_pictures from the files in assets/; do not edit.\n"
           "#include \"ui/picture_data.h\"\n\nnamespace ui {\nnamespace {\n\n";
    std::string table;
    for (int i = 2; i < argc; ++i) {
        const std::string argument = argv[i];
        const auto equals = argument.find('=');
        if (equals == std::string::npos) {
            std::cerr << "embed_pictures: expected NAME=FILE, got " << argument << "\n";
            return 2;
        }
        const std::string name = argument.substr(0, equals);
        const std::optional<Picture> picture = readPicture(argument.substr(equals + 1));
        if (!picture) {
            std::cerr << "embed_pictures: cannot read " << argument.substr(equals + 1) << "\n";
            return 1;
        }
        const std::string id = std::to_string(i - 2);
        out << "const unsigned int kPixels" << id << "[] = {\n";
        for (std::size_t p = 0; p < picture->pixels.size(); ++p)
            out << "0x" << std::hex << picture->pixels[p] << std::dec << "u"
                << (p % 12 == 11 ? ",\n" : ",");
        out << "\n};\n\n";
        table += "    {\"" + name + "\", " + std::to_string(picture->width) + ", "
                 + std::to_string(picture->height) + ", kPixels" + id + "},\n";
    }
    out << "}  // namespace\n\nconst EmbeddedPicture kEmbeddedPictures[] = {\n"
        << table
        << "};\nconst std::size_t kEmbeddedPictureCount = std::size(kEmbeddedPictures);\n\n"
           "}  // namespace ui\n";
    out.close();
    if (!out || std::rename((outPath + ".part").c_str(), outPath.c_str()) != 0) {
        std::cerr << "embed_pictures: cannot write " << outPath << "\n";
        return 1;
    }
    return 0;
}
