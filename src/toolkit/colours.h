#pragma once

#include <cstdint>

namespace tk {

// A 24-bit colour written $00BBGGRR: blue in the high byte, red in the low byte.
using TColor = std::uint32_t;

constexpr TColor rgb(int red, int green, int blue) {
    return static_cast<TColor>(red) | static_cast<TColor>(green) << 8 |
           static_cast<TColor>(blue) << 16;
}
constexpr int redOf(TColor c) {
    return static_cast<int>(c & 0xFF);
}
constexpr int greenOf(TColor c) {
    return static_cast<int>((c >> 8) & 0xFF);
}
constexpr int blueOf(TColor c) {
    return static_cast<int>((c >> 16) & 0xFF);
}

constexpr TColor clBlack = 0x000000;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clNavy = 0x800000;
constexpr TColor clPurple = 0x800080;
constexpr TColor clFuchsia = 0xFF00FF;
constexpr TColor clYellow = 0x00FFFF;
constexpr TColor clLime = 0x00FF00;

}  // namespace tk
