#pragma once
#include <cstdint>
#include <initializer_list>

#include "core/Variant.h"

// Minimal image files: headers with a size, a few bytes of body.
namespace images {

// Low byte first. The index is not checked, so the buffer must already reach at + 1.
inline void Le16(core::Bytes& b, std::size_t at, unsigned v) {
    b[at] = v & 0xFF;
    b[at + 1] = (v >> 8) & 0xFF;
}
inline void Le32(core::Bytes& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = (v >> (8 * i)) & 0xFF;
}

inline core::Bytes Bmp(int w, int h) {
    core::Bytes b(62, 0);
    b[0] = 'B';
    b[1] = 'M';
    Le32(b, 2, 62);
    Le32(b, 14, 40);
    Le32(b, 18, static_cast<std::uint32_t>(w));
    Le32(b, 22, 0u - static_cast<std::uint32_t>(h));  // top-down (negated as unsigned: h may be INT_MIN)
    b[61] = 0x5A;
    return b;
}

inline core::Bytes Icon(int w, int h, bool cursor = false) {
    core::Bytes b(40, 0);
    b[2] = cursor ? 2 : 1;
    b[4] = 1;
    // The field is one byte wide, so the format stores 256 as 0.
    b[6] = static_cast<std::uint8_t>(w == 256 ? 0 : w);
    b[7] = static_cast<std::uint8_t>(h == 256 ? 0 : h);
    return b;
}

inline core::Bytes Gif(int w, int h) {
    core::Bytes b{'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0, 0, 0, 0, ';'};
    Le16(b, 6, static_cast<unsigned>(w));
    Le16(b, 8, static_cast<unsigned>(h));
    return b;
}

inline core::Bytes Png(int w, int h) {
    core::Bytes b{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13, 'I', 'H', 'D', 'R', 0, 0, 0, 0, 0, 0, 0, 0, 8, 6, 0, 0, 0};
    // PNG stores the high byte first: 640 is 0x0280, giving 2 and 0x80. Only the low two of the
    // four bytes are written, which limits sizes to 65535.
    b[18] = static_cast<std::uint8_t>(w >> 8);
    b[19] = static_cast<std::uint8_t>(w);
    b[22] = static_cast<std::uint8_t>(h >> 8);
    b[23] = static_cast<std::uint8_t>(h);
    return b;
}

// SOI, an APP0 segment, then a baseline frame header.
inline core::Bytes Jpeg(int w, int h) {
    core::Bytes b{0xFF, 0xD8, 0xFF, 0xE0, 0, 16, 'J', 'F', 'I', 'F', 0, 1, 1, 0, 0, 1, 0, 1, 0, 0,
                  0xFF, 0xC0, 0, 11, 8, 0, 0, 0, 0, 1, 1, 0x11, 0, 0xFF, 0xD9};
    // Height comes before width in a JPEG frame header, also high byte first.
    b[25] = static_cast<std::uint8_t>(h >> 8);
    b[26] = static_cast<std::uint8_t>(h);
    b[27] = static_cast<std::uint8_t>(w >> 8);
    b[28] = static_cast<std::uint8_t>(w);
    return b;
}

// A placeable metafile 1 inch wide and half an inch high.
inline core::Bytes Wmf() {
    core::Bytes b(40, 0);
    b[0] = 0xD7;
    b[1] = 0xCD;
    b[2] = 0xC6;
    b[3] = 0x9A;
    // Right edge, bottom edge and units per inch: 1440 / 1440 is one inch and 720 / 1440 is half,
    // or 96 by 48 pixels at 96 per inch.
    Le16(b, 10, 1440);
    Le16(b, 12, 720);
    Le16(b, 14, 1440);
    return b;
}

// An enhanced metafile whose bounds are 0..99 by 0..49 device pixels.
inline core::Bytes Emf() {
    core::Bytes b(88, 0);
    b[0] = 1;
    Le32(b, 4, 88);
    // The bounds are inclusive, so 99 means a width of 100.
    Le32(b, 16, 99);
    Le32(b, 20, 49);
    b[40] = ' ';
    b[41] = 'E';
    b[42] = 'M';
    b[43] = 'F';
    return b;
}

}  // namespace images
