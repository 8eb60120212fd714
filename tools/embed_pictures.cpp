// embed_pictures: turns the artwork into C++ arrays of pixels, so that the program shows
// its pictures without decoding them, and without Qt's image reader, which scans and loads
// its image-format plug-ins the first time it is used.
//
//   embed_pictures OUT.cpp NAME=FILE [NAME=FILE ...]
//
// Pictures of up to 256 colours (the GIFs) keep their palette and one byte a pixel; others
// (the icons, with alpha) are written as 32-bit ARGB. Runs at build time only.
#include <QCoreApplication>
#include <QImage>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>

namespace {

void writeBytes(std::ostream& out, const uchar* bytes, qsizetype count)
{
    for (qsizetype i = 0; i < count; ++i)
        out << unsigned(bytes[i]) << (i % 32 == 31 ? ",\n" : ",");
    out << "\n";
}

}  // namespace

int main(int argc, char* argv[])
{
    if (argc < 3) {
        std::cerr << "usage: embed_pictures OUT.cpp NAME=FILE...\n";
        return 2;
    }
    QCoreApplication qtApp(argc, argv);  // where the image plug-ins are found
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
        QImage image(QString::fromStdString(argument.substr(equals + 1)));
        if (image.isNull()) {
            std::cerr << "embed_pictures: cannot read " << argument.substr(equals + 1) << "\n";
            return 1;
        }
        const bool indexed = image.colorCount() > 0 && image.colorCount() <= 256;
        image = image.convertToFormat(indexed ? QImage::Format_Indexed8 : QImage::Format_ARGB32);
        const std::string id = std::to_string(i - 2);
        out << "alignas(4) const unsigned char kPixels" << id << "[] = {\n";
        writeBytes(out, image.constBits(), image.sizeInBytes());
        out << "};\n";
        std::string colours = "nullptr";
        if (indexed) {
            out << "const unsigned int kColours" << id << "[] = {";
            for (const QRgb colour : image.colorTable())
                out << "0x" << std::hex << colour << std::dec << "u,";
            out << "};\n";
            colours = "kColours" + id;
        }
        out << "\n";
        table += "    {\"" + name + "\", " + std::to_string(image.width()) + ", "
               + std::to_string(image.height()) + ", " + std::to_string(image.bytesPerLine())
               + ", kPixels" + id + ", " + colours + ", "
               + std::to_string(indexed ? image.colorCount() : 0) + "},\n";
    }
    out << "}  // namespace\n\nconst EmbeddedPicture kEmbeddedPictures[] = {\n" << table
        << "};\nconst std::size_t kEmbeddedPictureCount = std::size(kEmbeddedPictures);\n\n"
           "}  // namespace ui\n";
    out.close();
    if (!out || std::rename((outPath + ".part").c_str(), outPath.c_str()) != 0) {
        std::cerr << "embed_pictures: cannot write " << outPath << "\n";
        return 1;
    }
    return 0;
}
