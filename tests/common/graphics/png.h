// Writes the frame buffer as a PNG picture through the run's palette, so that a person can look at
// what a test drew. Stored (uncompressed) deflate blocks keep it to the standard library.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/session.h"

namespace orvex::common::test {

// The value is inverted on entry and again on return, so the result for one piece can be passed in
// as crc to carry on with the next. A size of 0 gives back the crc passed in.
inline std::uint32_t Crc32(const std::uint8_t* data, std::size_t size, std::uint32_t crc = 0) {
    crc = ~crc;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        // The subtraction turns the low bit into a mask: 1 becomes all ones and applies the
        // polynomial, 0 leaves just the shift.
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

inline void WritePng(platform::Session& session, const std::filesystem::path& path) {
    int width, height;
    std::vector<std::uint8_t> raw;
    {
        // The lock is held just while the pixels are copied; packing and writing work on the copy.
        auto access = session.Lock();
        const auto& frame = access->graphics;
        width = frame.width;
        height = frame.height;
        for (int y = 0; y < height; ++y) {
            // Each PNG row starts with its filter type, and 0 means the bytes are stored
            // unfiltered.
            raw.push_back(0);
            for (int x = 0; x < width; ++x) {
                // Rows lie kFrameWidth apart in the buffer even when the mode shows fewer columns,
                // so width must not be the stride.
                auto index = frame.pixels[static_cast<std::size_t>(y * platform::detail::kFrameWidth + x)];
                for (int c = 0; c < 3; ++c)
                    raw.push_back(frame.palette[static_cast<std::size_t>(index * 3 + c)]);
            }
        }
    }
    std::vector<std::uint8_t> zlib{0x78, 0x01};
    std::uint32_t a = 1, b = 0;
    // A stored block holds at most 65535 bytes. A 640 by 480 picture has 480 * 1921 = 922080,
    // which makes 14 full blocks and a last one of 4590. The test for 0 lets empty data still
    // produce its one final block.
    for (std::size_t at = 0; at < raw.size() || at == 0;) {
        std::size_t n = std::min<std::size_t>(65535, raw.size() - at);
        zlib.push_back(at + n == raw.size() ? 1 : 0);
        zlib.push_back(static_cast<std::uint8_t>(n));
        zlib.push_back(static_cast<std::uint8_t>(n >> 8));
        // The length is repeated with its bits inverted, low byte first, as deflate requires of a
        // stored block.
        zlib.push_back(static_cast<std::uint8_t>(~n));
        zlib.push_back(static_cast<std::uint8_t>(~n >> 8));
        zlib.insert(zlib.end(), raw.begin() + static_cast<long>(at), raw.begin() + static_cast<long>(at + n));
        at += n;
        if (n == 0) break;
    }
    // The Adler-32 sum covers the raw rows, not the block headers. Reducing at each byte keeps
    // both sums below 65521, so they fit 16 bits each.
    for (auto byte : raw) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    std::uint32_t adler = (b << 16) | a;
    for (int shift : {24, 16, 8, 0})
        zlib.push_back(static_cast<std::uint8_t>(adler >> shift));

    std::ofstream out(path, std::ios::binary);
    auto big = [&](std::vector<std::uint8_t>& to, std::uint32_t v) {
        for (int shift : {24, 16, 8, 0})
            to.push_back(static_cast<std::uint8_t>(v >> shift));
    };
    auto chunk = [&](const char* type, const std::vector<std::uint8_t>& data) {
        std::vector<std::uint8_t> bytes;
        big(bytes, static_cast<std::uint32_t>(data.size()));
        bytes.insert(bytes.end(), type, type + 4);
        bytes.insert(bytes.end(), data.begin(), data.end());
        // The checksum covers type and data but not the length, so the first four bytes are
        // skipped.
        big(bytes, Crc32(bytes.data() + 4, bytes.size() - 4));
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    };
    const std::uint8_t signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    out.write(reinterpret_cast<const char*>(signature), sizeof signature);
    std::vector<std::uint8_t> header;
    big(header, static_cast<std::uint32_t>(width));
    big(header, static_cast<std::uint32_t>(height));
    // Eight bits per sample and colour type 2, which is plain RGB; the zeros are compression,
    // filter method and no interlacing.
    header.insert(header.end(), {8, 2, 0, 0, 0});
    chunk("IHDR", header);
    chunk("IDAT", zlib);
    chunk("IEND", {});
}

}  // namespace orvex::common::test
