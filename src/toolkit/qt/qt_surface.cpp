/*
 * Keeps a drawing in an off-screen image and copies that image to the window whenever Qt asks for
 * a repaint. The setters store the pen, brush and font, which the next drawing call reads, so they
 * must be called before it. A drawing call paints into the image at once and then calls update(),
 * which only schedules the paint event that makes the result visible. Drawing, measuring and
 * showing all reach the image through the same accessor, and any of them may be the first to
 * create it.
 */
#include <QFontMetrics>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>

#include "toolkit/qt/qt_control.h"
#include "toolkit/qt/qt_controls.h"
#include "toolkit/qt/qt_paint.h"

namespace tk::qt {
namespace {

// Shows the image the program draws on, so that the drawing outlives any repaint. The image
// is made when it is first drawn on or shown: the gauge lies hidden at start-up.
class SurfaceWidget : public QWidget {
public:
    SurfaceWidget(QWidget* parent, QSize size, QColor background)
        : QWidget(parent), size_(size), background_(background) {}

    QImage& image() {
        // A null image means that nothing has been drawn, measured or shown yet. The fill is
        // needed because a new QImage holds undefined pixels.
        if (image_.isNull()) {
            image_ = QImage(size_, QImage::Format_RGB32);
            image_.fill(background_);
        }
        return image_;
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.drawImage(0, 0, image());
    }

private:
    // The image takes this size when it is made and does not follow a later resize of the widget.
    QSize size_;
    QColor background_;
    QImage image_;
};

class QtSurface : public QtControl<Surface, SurfaceWidget> {
public:
    QtSurface(const ControlSpec& entry, Application& app, QWidget& parent)
        : QtControl(entry, app,
                    new SurfaceWidget(&parent, QSize(entry.width, entry.height),
                                      entry.colour ? toQColor(*entry.colour) : Qt::white)),
          font_(widget_->font()) {
        // Tells Qt not to erase the background before a paint event, since the image covers it;
        // this avoids flicker.
        widget_->setAttribute(Qt::WA_OpaquePaintEvent);
    }

    void setBrushColor(TColor colour) override { brush_ = colour; }
    void setBrushStyle(BrushStyle style) override { brushStyle_ = style; }
    void setPenColor(TColor colour) override { pen_ = colour; }
    void setPenWidth(int width) override { penWidth_ = width; }

    void rectangle(int x1, int y1, int x2, int y2) override {
        QPainter painter(&widget_->image());
        // The right and bottom edges are exclusive here, but a QRect built from two points
        // includes both. So rectangle(0, 0, 10, 10) passes the corners (0, 0) and (9, 9), a square
        // of 10 by 10 pixels.
        paintRectangle(painter, QRect(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1)), penWidth_,
                       toQColor(pen_), brushFill());
        widget_->update();
    }

    void setFontName(const std::string& face) override { font_.setFamily(toQString(face)); }
    // Points are taken at 96 dots per inch, so that the text has the same size on any screen.
    void setFontSize(int points) override { font_.setPixelSize(points * 4 / 3); }
    void setFontBold(bool bold) override { font_.setBold(bold); }
    void setFontColor(TColor colour) override { fontColour_ = colour; }
    int textWidth(const std::string& text) override {
        return metrics().horizontalAdvance(toQString(text));
    }
    int textHeight(const std::string&) override { return metrics().height(); }

    void textOut(int x, int y, const std::string& text) override {
        QPainter painter(&widget_->image());
        // With a clear brush the text goes straight over what is already drawn; otherwise its box
        // is filled first, which wipes an older text of the same extent.
        if (const auto fill = brushFill()) {
            painter.fillRect(x, y, textWidth(text), textHeight(text), *fill);
        }
        painter.setFont(font_);
        painter.setPen(toQColor(fontColour_));
        // drawText expects the baseline, while y is the top of the text, so the ascent is added.
        painter.drawText(x, y + metrics().ascent(), toQString(text));
        widget_->update();
    }

private:
    // Measuring against the image rather than the screen gives the widths that painting into it
    // will produce.
    QFontMetrics metrics() const { return QFontMetrics(font_, &widget_->image()); }
    std::optional<QColor> brushFill() const {
        if (brushStyle_ == BrushStyle::Clear) {
            return std::nullopt;
        }
        return toQColor(brush_);
    }

    QFont font_;
    TColor brush_ = clWhite;
    BrushStyle brushStyle_ = BrushStyle::Solid;
    TColor pen_ = clBlack;
    int penWidth_ = 1;
    TColor fontColour_ = clBlack;
};

}  // namespace

std::unique_ptr<Component> makeSurface(const ControlSpec& entry, Application& app,
                                       QWidget& parent) {
    return std::make_unique<QtSurface>(entry, app, parent);
}

}  // namespace tk::qt
