/*
 * Draws round lamps pixel by pixel as a 24-bit BMP in memory and hands the bytes to
 * forms::Picture. Both public functions go through Lamp and differ in the colours and the hollow
 * flag they pass. Nothing is cached, so each call builds a new bitmap.
 */
#include "dialogs/StateIcons.h"

#include <array>
#include <cstdint>

#include "core/Error.h"

namespace pnalarm {

namespace {

// Tied to the 15, 13, 10 and 5 in Lamp and to its unpadded rows: changing the size alone moves the
// circle off centre and can break the row alignment.
constexpr int kSize = 16;
using Rgb = std::array<std::uint8_t, 3>;

void Put32(core::Bytes& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>((v >> (8 * i)) & 0xFF));
}
void Put16(core::Bytes& b, std::uint32_t v) {
    b.push_back(static_cast<std::uint8_t>(v & 0xFF));
    b.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}

// A round lamp of fill, outlined by rim, on the dialog's grey; hollow leaves its middle grey.
forms::PicturePtr Lamp(Rgb fill, Rgb rim, bool hollow) {
    const Rgb back{212, 208, 200};
    const std::uint32_t rowBytes = kSize * 3;  // a multiple of 4 already
    core::Bytes b{'B', 'M'};
    // The 14-byte file header and the 40-byte info header put the pixels at offset 54; with 768
    // pixel bytes the file size is 822.
    Put32(b, 54 + rowBytes * kSize);
    Put32(b, 0);
    Put32(b, 54);
    Put32(b, 40);
    Put32(b, kSize);
    Put32(b, kSize);
    Put16(b, 1);
    Put16(b, 24);
    Put32(b, 0);
    Put32(b, rowBytes * kSize);
    Put32(b, 2835);
    Put32(b, 2835);
    Put32(b, 0);
    Put32(b, 0);
    for (int y = kSize - 1; y >= 0; --y) {  // bottom-up
        for (int x = 0; x < kSize; ++x) {
            // Doubling keeps the centre, 7.5, in whole numbers: x = 0 gives -15, x = 15 gives 15.
            // A corner has d = 450, above 169, and stays grey.
            int dx = 2 * x - 15, dy = 2 * y - 15;
            int d = dx * dx + dy * dy;  // (2 * distance from the centre) squared
            Rgb c = back;
            if (d <= 13 * 13) c = rim;
            if (d <= 10 * 10) c = (hollow && d <= 5 * 5) ? back : fill;
            // BMP stores blue first.
            b.push_back(c[2]);
            b.push_back(c[1]);
            b.push_back(c[0]);
        }
    }
    return forms::Picture::FromBytes(std::move(b));
}

}  // namespace

forms::PicturePtr StandardStateIcon(int state) {
    switch (state) {
        case 1: return Lamp({230, 30, 30}, {110, 0, 0}, false);    // active: red
        case 2: return Lamp({250, 170, 30}, {120, 70, 0}, false);  // acknowledged: amber
        case 3: return Lamp({230, 30, 30}, {110, 0, 0}, true);     // gone, not acknowledged: red ring
        case 4: return Lamp({40, 170, 60}, {0, 80, 20}, false);    // done: green
        default:
            throw core::Error(core::err::InvalidProcedureCall,
                              "A message class has the states 1 to 4, not " + std::to_string(state));
    }
}

forms::PicturePtr StandardIconButtonPicture() { return Lamp({128, 128, 128}, {64, 64, 64}, true); }

}  // namespace pnalarm
