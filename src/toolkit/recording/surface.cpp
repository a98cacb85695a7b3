/*
 * Records drawing as text instead of painting. The setters log the change and then store it in
 * canvas_; rectangle() and textOut() log their call and also append it to operations_ together
 * with the canvas state of that moment. A setter therefore affects later drawings and leaves the
 * recorded ones as they were. textWidth() and textHeight() measure with the current font size and
 * log nothing.
 */
#include "toolkit/recording/recording.h"

namespace tk::recording {
namespace {

std::string arguments(std::initializer_list<int> values) {
    std::string out;
    for (const int value : values) {
        // The separator is skipped while the result is still empty, so 42 and 172 give "42, 172".
        out += (out.empty() ? "" : ", ") + std::to_string(value);
    }
    return out;
}

}  // namespace

Surface::Surface(RecordingApplication& application, const ControlSpec& entry)
    : ControlNode(application, entry) {
    canvas_.brushColour = entry.colour.value_or(clWhite);
    int pixels = defaultPixelHeight;
    if (entry.font) {
        canvas_.fontFace = entry.font->face;
        canvas_.fontBold = entry.font->bold;
        canvas_.fontColour = entry.font->colour;
        // A height of zero or less keeps the default height, though the face, weight and colour of
        // that font still apply.
        if (entry.font->pixelHeight > 0) {
            pixels = entry.font->pixelHeight;
        }
    }
    // Three quarters of the pixels, rounded to nearest with halves going up: 16 pixels give 50 / 4
    // = 12 points. The way back through pointsToPixels() is not exact for every height, as 14
    // pixels give 11 points, which measure as 15 pixels.
    canvas_.fontPoints = (pixels * 3 + 2) / 4;
}

void Surface::setBrushColor(TColor colour) {
    logColour("Canvas.Brush.Color", colour);
    canvas_.brushColour = colour;
}

void Surface::setBrushStyle(BrushStyle style) {
    logCall(std::string("Canvas.Brush.Style := ") +
            (style == BrushStyle::Solid ? "bsSolid" : "bsClear"));
    canvas_.brushStyle = style;
}

void Surface::setPenColor(TColor colour) {
    logColour("Canvas.Pen.Color", colour);
    canvas_.penColour = colour;
}

void Surface::setPenWidth(int width) {
    logInt("Canvas.Pen.Width", width);
    canvas_.penWidth = width;
}

void Surface::rectangle(int x1, int y1, int x2, int y2) {
    const std::string call = "Rectangle(" + arguments({x1, y1, x2, y2}) + ")";
    logCall("Canvas." + call);
    operations_.push_back(call + " " + brushText() + " pen " + colourText(canvas_.penColour) + "/" +
                          std::to_string(canvas_.penWidth));
}

void Surface::setFontName(const std::string& face) {
    logText("Canvas.Font.Name", face);
    canvas_.fontFace = face;
}

void Surface::setFontSize(int points) {
    logInt("Canvas.Font.Size", points);
    canvas_.fontPoints = points;
}

void Surface::setFontBold(bool bold) {
    logCall(std::string("Canvas.Font.Style := ") + (bold ? "[fsBold]" : "[]"));
    canvas_.fontBold = bold;
}

void Surface::setFontColor(TColor colour) {
    logColour("Canvas.Font.Color", colour);
    canvas_.fontColour = colour;
}

int Surface::textWidth(const std::string& text) {
    // The canvas keeps points but the metrics take pixels: at 48 points the height is 193 / 3 = 64
    // pixels, so each character counts 36 pixels.
    return measuredWidth(text, pointsToPixels(canvas_.fontPoints));
}

int Surface::textHeight(const std::string& text) {
    return measuredHeight(text, pointsToPixels(canvas_.fontPoints));
}

void Surface::textOut(int x, int y, const std::string& text) {
    const std::string call = "TextOut(" + arguments({x, y}) + ", " + quoted(text) + ")";
    logCall("Canvas." + call);
    // The brush is part of the entry for a text too, so a test can tell whether it was drawn with
    // a clear or a solid background.
    operations_.push_back(call + " font " + quoted(canvas_.fontFace) + " " +
                          std::to_string(canvas_.fontPoints) + "pt" +
                          (canvas_.fontBold ? " bold " : " ") + colourText(canvas_.fontColour) +
                          " " + brushText());
}

std::string Surface::brushText() const {
    // A clear brush hides its colour here, but canvas_ keeps it, and it shows again once the style
    // returns to solid.
    return "brush " + (canvas_.brushStyle == BrushStyle::Clear ? std::string("clear")
                                                               : colourText(canvas_.brushColour));
}

}  // namespace tk::recording
