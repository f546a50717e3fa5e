// Turns the window's own 16-colour XPM images into icon files: Windows' .ico,
// one image per XPM at its own size, or a desktop theme's .png of one image.
// A plain C++ program that runs on the build machine, whatever the target.
// Usage: xpm-to-icon OUT.ico IMAGE.xpm...
//        xpm-to-icon OUT.png IMAGE.xpm

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

struct Image {
    int width = 0, height = 0;
    // Slot 0 is pushed before any colour is read, so at most 15 real colours fit after it.
    std::vector<std::uint32_t> palette; // 0x00RRGGBB; entry 0 stands for "None"
    std::vector<int> pixels;            // palette indexes, top row first
    // Parallel to pixels: true exactly where the index is 0, which feeds the icon's 1-bit mask.
    std::vector<bool> transparent;
};

// The quoted strings of an XPM file, in order: header, colours, rows.
std::vector<std::string> quotedStrings(const std::string& text) {
    std::vector<std::string> strings;
    for (std::size_t open = text.find('"'); open != std::string::npos;
         open = text.find('"', open + 1)) {
        const std::size_t close = text.find('"', open + 1);
        strings.push_back(text.substr(open + 1, close - open - 1));
        // Moving past the closing quote makes the next search find the next opening quote, so the
        // text between two strings is skipped.
        open = close;
    }
    return strings;
}

Image readXpm(const char* path) {
    std::ifstream file(path);
    const std::string text{std::istreambuf_iterator<char>(file), {}};
    const std::vector<std::string> strings = quotedStrings(text);
    Image image;
    int colours = 0, charsPerPixel = 0;
    // The first string holds "width height colours chars-per-pixel".
    std::istringstream(strings.at(0)) >> image.width >> image.height >> colours >> charsPerPixel;
    // Only one character per pixel is accepted, so each pixel's character is looked up directly in
    // the colour table.
    if (colours > 16 || charsPerPixel != 1)
        throw std::runtime_error(std::string(path) + ": not a 16-colour image");
    std::map<char, int> index;
    image.palette.push_back(0);
    // Colour entries follow the header as strings 1..colours. An entry with no '#' (such as
    // "None") maps to index 0. For example, ". c None" and "a c #FF0000" give '.'→0, 'a'→1 and the
    // palette {0, 0xFF0000}.
    for (int c = 1; c <= colours; ++c) {
        const std::string& entry = strings.at(std::size_t(c));
        const std::size_t hash = entry.find('#');
        if (hash == std::string::npos) {
            index[entry[0]] = 0;
            continue;
        }
        index[entry[0]] = int(image.palette.size());
        // Parsed as hex from just after '#'; std::stoul stops at the first non-hex character.
        image.palette.push_back(std::uint32_t(std::stoul(entry.substr(hash + 1), nullptr, 16)));
    }
    // Reached only when all 16 entries were hex colours, since slot 0 is always taken.
    if (image.palette.size() > 16)
        throw std::runtime_error(std::string(path) + ": more than 16 colours besides None");
    for (int row = 0; row < image.height; ++row)
        for (char pixel : strings.at(std::size_t(colours + 1 + row))) {
            // index.at throws std::out_of_range for a character missing from the colour table;
            // main reports it and exits with 1.
            image.pixels.push_back(index.at(pixel));
            image.transparent.push_back(index.at(pixel) == 0);
        }
    return image;
}

// Writes the low `bytes` bytes of value, least significant first, as .ico and BMP fields need.
void put(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.push_back(char((value >> (8 * i)) & 0xFF));
}

// A 4-bit device-independent bitmap and its 1-bit mask, bottom row first.
std::string iconImage(const Image& image) {
    // Row sizes are rounded up to whole 4-byte words. A 16-pixel row takes 8 bytes of 4-bit colour
    // and 4 bytes of mask.
    const int colourRow = (image.width * 4 + 31) / 32 * 4;
    const int maskRow = (image.width + 31) / 32 * 4;
    std::string out;
    // Header size 40, then width and height.
    put(out, 40, 4);
    put(out, std::uint32_t(image.width), 4);
    // Icons store double the height so the mask rows count as part of the bitmap.
    put(out, std::uint32_t(image.height * 2), 4); // colour and mask together
    // One plane, 4 bits per pixel, and compression 0 (uncompressed).
    put(out, 1, 2);
    put(out, 4, 2);
    put(out, 0, 4);
    put(out, std::uint32_t((colourRow + maskRow) * image.height), 4);
    put(out, 0, 16);
    // Always 16 entries of 0x00RRGGBB written little-endian, giving blue, green, red, 0. Entry 0
    // is black, and the mask hides it.
    for (int i = 0; i < 16; ++i)
        put(out, i < int(image.palette.size()) ? image.palette[std::size_t(i)] : 0, 4);
    for (int row = image.height - 1; row >= 0; --row) {
        std::string bits(std::size_t(colourRow), '\0');
        for (int x = 0; x < image.width; ++x)
            bits[std::size_t(x / 2)] |=
                char(image.pixels[std::size_t(row * image.width + x)] << (x % 2 ? 0 : 4));
        out += bits;
    }
    for (int row = image.height - 1; row >= 0; --row) {
        std::string bits(std::size_t(maskRow), '\0');
        // A set mask bit marks a transparent pixel; the leftmost pixel is bit 0x80.
        for (int x = 0; x < image.width; ++x)
            if (image.transparent[std::size_t(row * image.width + x)])
                bits[std::size_t(x / 8)] |= char(0x80 >> (x % 8));
        out += bits;
    }
    return out;
}

void putBigEndian(std::string& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(char((value >> shift) & 0xFF));
}

// Bitwise CRC-32 with the reflected polynomial that PNG chunks use. The value 0 - (crc & 1) is all
// ones only when the low bit is set.
std::uint32_t crc32(const std::string& bytes) {
    std::uint32_t crc = 0xFFFFFFFF;
    for (const char byte : bytes) {
        crc ^= std::uint8_t(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320 & (0 - (crc & 1)));
    }
    return ~crc;
}

void putChunk(std::string& out, const char* type, const std::string& data) {
    putBigEndian(out, std::uint32_t(data.size()));
    // The CRC covers the type and the data but not the length.
    const std::string typed = type + data;
    out += typed;
    putBigEndian(out, crc32(typed));
}

// A palette PNG whose entry 0 is transparent. Its pixels are a zlib stream of
// stored blocks: a few hundred bytes, with no compression library needed.
std::string pngImage(const Image& image) {
    std::string rows;
    for (int row = 0; row < image.height; ++row) {
        rows.push_back('\0'); // no filter
        for (int x = 0; x < image.width; ++x)
            rows.push_back(char(image.pixels[std::size_t(row * image.width + x)]));
    }
    // zlib header: deflate with a 32K window. 0x7801 is divisible by 31, as the check bits
    // require.
    std::string zlib = "\x78\x01";
    // Adler-32 of the uncompressed rows.
    std::uint32_t a = 1, b = 0;
    for (const char byte : rows) {
        a = (a + std::uint8_t(byte)) % 65521;
        b = (b + a) % 65521;
    }
    // A stored block holds at most 65535 bytes, and only the last one is marked final. A 16×16
    // image gives 272 row bytes and one block: 01, 10 01, EF FE.
    for (std::size_t start = 0; start < rows.size(); start += 65535) {
        const std::size_t length = std::min<std::size_t>(65535, rows.size() - start);
        zlib.push_back(start + length == rows.size() ? '\1' : '\0');
        put(zlib, std::uint32_t(length), 2);
        put(zlib, std::uint32_t(~length & 0xFFFF), 2);
        zlib += rows.substr(start, length);
    }
    // Adler-32 is stored big-endian as b then a.
    putBigEndian(zlib, b << 16 | a);

    std::string header, palette;
    putBigEndian(header, std::uint32_t(image.width));
    putBigEndian(header, std::uint32_t(image.height));
    // Bit depth 8 with colour type 3, so each row byte is a palette index as written above.
    header += std::string("\x08\x03\0\0\0", 5); // 8 bits, palette, no interlace
    for (const std::uint32_t colour : image.palette)
        for (int shift = 16; shift >= 0; shift -= 8)
            palette.push_back(char((colour >> shift) & 0xFF));
    std::string out = "\x89PNG\r\n\x1A\n";
    putChunk(out, "IHDR", header);
    putChunk(out, "PLTE", palette);
    // One alpha byte of 0 makes entry 0 fully transparent. Later entries have no alpha byte, so
    // they stay opaque.
    putChunk(out, "tRNS", std::string(1, '\0'));
    putChunk(out, "IDAT", zlib);
    putChunk(out, "IEND", "");
    return out;
}

void write(const std::string& path, const std::string& bytes) {
    std::ofstream file(path, std::ios::binary);
    if (!(file << bytes) || !file.flush())
        throw std::runtime_error("cannot write " + path);
}

bool endsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

} // namespace

// A .png takes exactly one XPM and an .ico takes at least one. Exit code 2 means a usage error; 1
// means a read or write failure.
int main(int argc, char** argv) try {
    const std::string output = argc > 1 ? argv[1] : "";
    if (endsWith(output, ".png") && argc == 3) {
        write(output, pngImage(readXpm(argv[2])));
        return 0;
    }
    if (!endsWith(output, ".ico") || argc < 3) {
        std::fprintf(stderr, "usage: xpm-to-icon OUT.ico IMAGE.xpm...\n"
                             "       xpm-to-icon OUT.png IMAGE.xpm\n");
        return 2;
    }
    std::vector<std::string> images;
    std::vector<Image> sources;
    for (int i = 2; i < argc; ++i) {
        sources.push_back(readXpm(argv[i]));
        images.push_back(iconImage(sources.back()));
    }
    std::string out;
    put(out, 0, 2);
    put(out, 1, 2); // an icon
    put(out, std::uint32_t(images.size()), 2);
    // Image data starts after the 6-byte header and one 16-byte entry per image. Two 16×16 images
    // of 296 bytes each start at offsets 38 and 334.
    std::uint32_t offset = std::uint32_t(6 + 16 * images.size());
    for (std::size_t i = 0; i < images.size(); ++i) {
        // A width or height of 256 is stored as 0.
        put(out, std::uint32_t(sources[i].width % 256), 1);
        put(out, std::uint32_t(sources[i].height % 256), 1);
        put(out, 16, 1); // colours
        put(out, 0, 1);
        put(out, 1, 2); // planes
        put(out, 4, 2); // bits per pixel
        put(out, std::uint32_t(images[i].size()), 4);
        put(out, offset, 4);
        offset += std::uint32_t(images[i].size());
    }
    for (const std::string& image : images)
        out += image;
    write(output, out);
    return 0;
} catch (const std::exception& error) {
    std::fprintf(stderr, "xpm-to-icon: %s\n", error.what());
    return 1;
}
