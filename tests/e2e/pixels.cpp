/*
 * Reads rectangles of the X root window into pictures of 8-bit colours. grab shifts client
 * coordinates by the window's corner and passes each pixel through channel, so callers see the
 * same range whatever the depth of the screen; pixelIs and near then compare with a tolerance.
 */
#include "pixels.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstdlib>

namespace e2e {
namespace {

int channel(unsigned long pixel, unsigned long mask) {
    // Without a set bit the search below would never end.
    if (mask == 0) {
        return 0;
    }
    int shift = 0;
    while (!(mask >> shift & 1)) {
        ++shift;
    }
    const unsigned long maximum = mask >> shift;
    // Scales to 0 to 255: with mask 0xF800 the shift is 11 and the maximum 31, so 31 gives 255 and
    // 15 gives 123.
    return int((pixel & mask) >> shift) * 255 / int(maximum);
}

}  // namespace

bool near(Rgb a, Rgb b) {
    constexpr int tolerance = 32;
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

Rgb fromHex(const std::string& text) {
    const unsigned long value = std::stoul(text, nullptr, 16);
    return {int(value >> 16 & 0xFF), int(value >> 8 & 0xFF), int(value & 0xFF)};
}

// A null name makes Xlib take the display from DISPLAY.
ScreenReader::ScreenReader(int left, int top)
    : left_(left), top_(top), display_(XOpenDisplay(nullptr)) {
    if (!display_) {
        std::fprintf(stderr, "e2e_screen: cannot open the X display\n");
        std::exit(2);
    }
    XSetErrorHandler([](Display*, XErrorEvent* error) -> int {
        std::fprintf(stderr, "e2e_screen: X error %d\n", int(error->error_code));
        std::exit(2);
    });
}

ScreenReader::~ScreenReader() {
    XCloseDisplay(display_);
}

Picture ScreenReader::grab(int x, int y, int width, int height) const {
    XImage* image = XGetImage(display_, DefaultRootWindow(display_), left_ + x, top_ + y,
                              unsigned(width), unsigned(height), AllPlanes, ZPixmap);
    if (!image) {
        std::fprintf(stderr, "e2e_screen: cannot read the screen\n");
        std::exit(2);
    }
    Picture picture(x, y, width, height);
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            const unsigned long pixel = XGetPixel(image, column, row);
            // XGetPixel counts from the corner of the image, the picture from the client area,
            // hence the added x and y.
            picture.set(x + column, y + row,
                        {channel(pixel, image->red_mask), channel(pixel, image->green_mask),
                         channel(pixel, image->blue_mask)});
        }
    }
    XDestroyImage(image);
    return picture;
}

bool ScreenReader::pixelIs(int x, int y, Rgb colour) const {
    return near(grab(x, y, 1, 1).at(x, y), colour);
}

}  // namespace e2e
