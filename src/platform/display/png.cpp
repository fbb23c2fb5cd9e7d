// The PNG writer of screen shots. The file is written beside its place and renamed over it, so that
// a failed shot leaves no half-written file.
#include <png.h>
#include <unistd.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/display/modules.h"

namespace orvex::platform {
namespace {

// Writes the rows to an open file; false with `error` set when libpng fails.
bool WritePng(std::FILE* file, const ScreenImage& image, std::string& error) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (png == nullptr) {
        error = "out of memory";
        return false;
    }
    png_infop info = png_create_info_struct(png);
    std::vector<png_byte> row(static_cast<std::size_t>(image.width) * 3);
    if (info == nullptr || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        error = "cannot encode the picture";
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width), static_cast<png_uint_32>(image.height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            std::uint32_t pixel = image.At(x, y);
            row[3 * static_cast<std::size_t>(x)] = static_cast<png_byte>(pixel >> 16);
            row[3 * static_cast<std::size_t>(x) + 1] = static_cast<png_byte>(pixel >> 8);
            row[3 * static_cast<std::size_t>(x) + 2] = static_cast<png_byte>(pixel);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace
}  // namespace orvex::platform

extern "C" int orvex_png_save(const orvex::platform::ScreenImage* image, const char* path,
                              std::string* error) {
    std::string temporary = std::string(path) + ".new";
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    if (file == nullptr) {
        *error = std::strerror(errno);
        return 0;
    }
    bool written = orvex::platform::WritePng(file, *image, *error);
    if (std::fflush(file) != 0 || fsync(fileno(file)) != 0) {
        if (written) *error = std::strerror(errno);
        written = false;
    }
    if (std::fclose(file) != 0 && written) {
        *error = std::strerror(errno);
        written = false;
    }
    if (written && std::rename(temporary.c_str(), path) != 0) {
        *error = std::strerror(errno);
        written = false;
    }
    if (!written) std::remove(temporary.c_str());
    return written ? 1 : 0;
}
