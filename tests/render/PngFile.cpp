/*
 * Checks the buffer size, then feeds libpng one row at a time through a scratch line that is
 * flipped into PNG order and given full alpha. The result is true only once the end of the PNG has
 * been written.
 */
#include "tests/render/PngFile.h"

#include <png.h>

#include <cstdio>
#include <vector>

bool WritePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba)
{
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<std::size_t>(width) * height * 4)
        return false;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    bool written = false;
    // libpng reports an error by jumping back here with a non-zero value, which skips the block
    // with the result still false and goes on to the clean-up.
    if (png && info && setjmp(png_jmpbuf(png)) == 0) {
        png_init_io(png, file);
        png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                     PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        // Opaque, as the window shows the frame: the framebuffer's alpha is no part of the picture.
        std::vector<std::uint8_t> line(static_cast<std::size_t>(width) * 4);
        // PNG stores the top row first: for 64 x 48 the first row written starts at byte 47 * 64 *
        // 4 = 12032.
        for (int row = height - 1; row >= 0; --row) {
            const std::uint8_t* from = rgba.data() + static_cast<std::size_t>(row) * width * 4;
            line.assign(from, from + line.size());
            for (std::size_t a = 3; a < line.size(); a += 4)
                line[a] = 255;
            png_write_row(png, line.data());
        }
        png_write_end(png, nullptr);
        written = true;
    }
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
    return written;
}
