#pragma once

#include <cstddef>
#include <string>
#include <vector>

struct _XDisplay;

namespace e2e {

struct Rgb {
    int r = 0, g = 0, b = 0;
};

// Within 32 on every channel: the anti-aliased edges of a colour pass, no other colour of the
// layout does.
bool near(Rgb a, Rgb b);
Rgb fromHex(const std::string& text);

// One rectangle of the screen, addressed in client coordinates.
class Picture {
public:
    Picture(int x, int y, int width, int height)
        : x_(x), y_(y), width_(width), height_(height), pixels_(size_t(width) * height) {}

    int x() const { return x_; }
    int y() const { return y_; }
    int width() const { return width_; }
    int height() const { return height_; }
    Rgb at(int x, int y) const { return pixels_[size_t(y - y_) * width_ + (x - x_)]; }
    void set(int x, int y, Rgb colour) { pixels_[size_t(y - y_) * width_ + (x - x_)] = colour; }

private:
    int x_, y_, width_, height_;
    std::vector<Rgb> pixels_;
};

// The screen of the X server named by DISPLAY, read in the client coordinates of a window whose
// client area starts at (left, top). An X error ends the program with status 2.
class ScreenReader {
public:
    ScreenReader(int left, int top);
    ~ScreenReader();
    ScreenReader(const ScreenReader&) = delete;
    ScreenReader& operator=(const ScreenReader&) = delete;

    Picture grab(int x, int y, int width, int height) const;
    bool pixelIs(int x, int y, Rgb colour) const;

private:
    int left_, top_;
    _XDisplay* display_;
};

}  // namespace e2e
