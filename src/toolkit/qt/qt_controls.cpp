#include "toolkit/qt/qt_controls.h"

#include <QFontMetricsF>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QShowEvent>
#include <QStyle>
#include <QtMath>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "toolkit/qt/qt_control.h"
#include "toolkit/qt/qt_default_button.h"
#include "toolkit/qt/qt_paint.h"

namespace tk::qt {
namespace {

class PanelWidget : public QFrame {
public:
    using QFrame::QFrame;
    QString caption;

protected:
    void paintEvent(QPaintEvent* event) override {
        QFrame::paintEvent(event);
        QPainter painter(this);
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(rect(), Qt::AlignCenter, caption);
    }
};

class QtPanel : public QtControl<Panel, PanelWidget> {
public:
    QtPanel(const ControlSpec& entry, Application& app, QWidget& parent)
        : QtControl(entry, app, new PanelWidget(&parent)) {
        if (entry.bevel) {
            widget_->setFrameStyle(QFrame::Panel | QFrame::Raised);
            widget_->setLineWidth(1);
        }
        // A panel hides what lies under it, in its own colour or else its window's.
        fillBackground(*widget_, entry.colour);
        setCaption(entry.caption);
    }
    void setCaption(const std::string& caption) override {
        caption_ = caption;
        widget_->caption = captionText(caption);
        widget_->update();
    }
    std::string caption() const override { return caption_; }

private:
    std::string caption_;
};

// Lays out and draws a caption one line at a time, as Qt's own label would. A line break
// shaped with the rest of the text asks the font for a glyph it lacks, and FreeType's
// auto-hinter, which Debian turns on for UnBatang, then reads 2 MB of Chinese glyphs to hint it.
class CaptionLabel : public QLabel {
public:
    using QLabel::QLabel;
    QSize sizeHint() const override { return measure().size; }
    QSize minimumSizeHint() const override { return measure().size; }

    // An auto-sized label takes its size when it shows or is measured, so that a label hidden
    // at start-up opens its font only when it is needed.
    void fitWhenShown() {
        unfitted_ = true;
        if (isVisible()) {
            fit();
        }
    }
    void fit() {
        if (unfitted_) {
            unfitted_ = false;
            adjustSize();
        }
    }

    // Says whether the label has a click handler; without one the click goes to its parent.
    std::function<bool()> takesClicks;
    std::function<void()> clicked;

protected:
    void mousePressEvent(QMouseEvent* event) override {
        if (takesClicks && takesClicks()) {
            event->accept();
        } else {
            QLabel::mousePressEvent(event);
        }
    }
    // A click is a press and a release of the left button over the label.
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (takesClicks && takesClicks() && event->button() == Qt::LeftButton &&
            rect().contains(event->position().toPoint()) && clicked) {
            clicked();
        } else {
            QLabel::mouseReleaseEvent(event);
        }
    }
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const Measure& lines = measure();
        for (qsizetype i = 0; i < lines.texts.size(); ++i) {
            style()->drawItemText(&painter, QRect(0, lines.tops[i], width(), height()), alignment(),
                                  palette(), isEnabled(), lines.texts[i], foregroundRole());
        }
    }
    void showEvent(QShowEvent* event) override {
        fit();
        QLabel::showEvent(event);
    }
    void changeEvent(QEvent* event) override {
        if (event->type() == QEvent::FontChange) {
            measured_.reset();
        }
        QLabel::changeEvent(event);
    }

private:
    struct Measure {
        QString text;
        QStringList texts;
        std::vector<int> tops;
        QSize size;
    };

    // Qt's text layout puts each line on a whole pixel, one leading below the line above.
    const Measure& measure() const {
        if (!measured_ || measured_->text != text()) {
            const QFontMetricsF metrics(font());
            Measure lines{text(), text().split(QLatin1Char('\n')), {}, {}};
            qreal width = 0;
            qreal bottom = -metrics.leading();
            for (const QString& line : lines.texts) {
                bottom = qCeil(bottom + metrics.leading());
                lines.tops.push_back(int(bottom));
                bottom += metrics.ascent() + metrics.descent();
                width = qMax(width, metrics.horizontalAdvance(line));
            }
            lines.size = QRectF(0, 0, width, bottom).toAlignedRect().size();
            measured_ = std::move(lines);
        }
        return *measured_;
    }

    mutable std::optional<Measure> measured_;
    bool unfitted_ = false;
};

class QtLabel : public QtControl<Label, CaptionLabel> {
public:
    QtLabel(const ControlSpec& entry, Application& app, QWidget& parent)
        : QtControl(entry, app, new CaptionLabel(&parent)), autoSize_(entry.autoSize) {
        widget_->setTextFormat(Qt::PlainText);
        widget_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        if (!entry.transparent) {
            fillBackground(*widget_, entry.colour);
        }
        setCaption(entry.caption);
        widget_->takesClicks = [this] { return static_cast<bool>(onClick); };
        widget_->clicked = [this] { fire(onClick); };
    }
    void setCaption(const std::string& caption) override {
        caption_ = caption;
        widget_->setText(captionText(caption));
        if (autoSize_) {
            widget_->fitWhenShown();
        }
    }
    std::string caption() const override { return caption_; }
    int width() const override {
        widget_->fit();
        return QtControl::width();
    }
    int height() const override {
        widget_->fit();
        return QtControl::height();
    }

private:
    bool autoSize_;
    std::string caption_;
};

// A style shades a button's face into a gradient; the layout's colour is a flat one, which
// takes a style sheet. Qt's style sheet machinery costs about a third of a megabyte, so a
// button gets its sheet just before it is first drawn: the first screen has no coloured
// button.
class FlatButton : public QPushButton {
public:
    FlatButton(QWidget& parent, QString sheet) : QPushButton(&parent), sheet_(std::move(sheet)) {}

protected:
    bool event(QEvent* event) override {
        // A window drawn before it is shown polishes its visible children but shows none.
        const bool aboutToBeDrawn =
            event->type() == QEvent::Show || (event->type() == QEvent::Polish && !isHidden());
        if (aboutToBeDrawn && !sheet_.isEmpty()) {
            setStyleSheet(std::exchange(sheet_, QString()));
        }
        return QPushButton::event(event);
    }

private:
    QString sheet_;
};

QPushButton* makeButtonWidget(const ControlSpec& entry, QWidget& parent) {
    if (!entry.colour) {
        return new QPushButton(&parent);
    }
    const QString texte =
        entry.font ? toQColor(entry.font->colour).name() : QStringLiteral("black");
    return new FlatButton(
        parent, QStringLiteral("QPushButton { background-color: %1; color: %2;"
                               " border: 1px solid palette(shadow); }"
                               " QPushButton:pressed { border: 2px inset palette(shadow); }")
                    .arg(toQColor(*entry.colour).name(), texte));
}

class QtButton : public QtControl<Button, QPushButton> {
public:
    QtButton(const ControlSpec& entry, Application& app, QWidget& parent)
        : QtControl(entry, app, makeButtonWidget(entry, parent)) {
        setCaption(entry.caption);
        QObject::connect(widget_, &QPushButton::clicked, widget_, [this] { fire(onClick); });
        if (entry.isDefault) {
            installDefaultButton(*widget_);
        }
    }
    void setCaption(const std::string& caption) override {
        caption_ = caption;
        widget_->setText(captionText(caption));
    }
    std::string caption() const override { return caption_; }

private:
    std::string caption_;
};

// The picture is decoded when it is first painted: pictures hidden at start-up cost nothing
// until they show, and beads sharing a picture share one decoded copy through the cache.
class PictureWidget : public QWidget {
public:
    using QWidget::QWidget;
    QString resource;
    std::function<void()> clicked;

protected:
    void paintEvent(QPaintEvent*) override {
        if (pixmap_.isNull() && !resource.isEmpty()) {
            pixmap_ = QPixmap(resource);
        }
        QPainter painter(this);
        painter.drawPixmap(0, 0, pixmap_);
    }
    void mousePressEvent(QMouseEvent* event) override { event->accept(); }
    // A click is a press and a release of the left button over the picture.
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) &&
            clicked) {
            clicked();
        }
    }

private:
    QPixmap pixmap_;
};

class QtPicture : public QtControl<Picture, PictureWidget> {
public:
    QtPicture(const ControlSpec& entry, Application& app, QWidget& parent)
        : QtControl(entry, app, new PictureWidget(&parent)) {
        if (!entry.picture.empty()) {
            widget_->resource = pictureResource(entry.picture);
        }
        widget_->clicked = [this] { fire(onClick); };
    }
};

class ShapeWidget : public QWidget {
public:
    using QWidget::QWidget;
    TColor brush = clWhite;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        paintRectangle(painter, rect(), 1, Qt::black, toQColor(brush));
    }
};

class QtShape : public QtControl<Shape, ShapeWidget> {
public:
    QtShape(const ControlSpec& entry, Application& app, QWidget& parent)
        : QtControl(entry, app, new ShapeWidget(&parent)) {
        widget_->brush = entry.brushColour;
    }
    void setBrushColor(TColor colour) override {
        widget_->brush = colour;
        widget_->update();
    }
    TColor brushColor() const override { return widget_->brush; }
};

class QtListBox : public QtControl<ListBox, QListWidget> {
public:
    QtListBox(const ControlSpec& entry, Application& app, QWidget& parent)
        : QtControl(entry, app, new QListWidget(&parent)) {
        // Every line is one line of text in one font: the view measures one line, not each of
        // a pupil's ten thousand results before it can paint.
        widget_->setUniformItemSizes(true);
        if (entry.colour) {
            setPaletteColour(*widget_, QPalette::Base, *entry.colour);
        }
    }
    void clear() override { widget_->clear(); }
    void addLine(const std::string& line) override { widget_->addItem(toQString(line)); }
    int count() const override { return widget_->count(); }
    std::string line(int index) const override {
        const QListWidgetItem* item = widget_->item(index);
        return item ? toStdString(item->text()) : std::string();
    }
};

}  // namespace

std::unique_ptr<Component> makePanel(const ControlSpec& entry, Application& app, QWidget& parent) {
    return std::make_unique<QtPanel>(entry, app, parent);
}
std::unique_ptr<Component> makeLabel(const ControlSpec& entry, Application& app, QWidget& parent) {
    return std::make_unique<QtLabel>(entry, app, parent);
}
std::unique_ptr<Component> makeButton(const ControlSpec& entry, Application& app, QWidget& parent) {
    return std::make_unique<QtButton>(entry, app, parent);
}
std::unique_ptr<Component> makePicture(const ControlSpec& entry, Application& app,
                                       QWidget& parent) {
    return std::make_unique<QtPicture>(entry, app, parent);
}
std::unique_ptr<Component> makeShape(const ControlSpec& entry, Application& app, QWidget& parent) {
    return std::make_unique<QtShape>(entry, app, parent);
}
std::unique_ptr<Component> makeListBox(const ControlSpec& entry, Application& app,
                                       QWidget& parent) {
    return std::make_unique<QtListBox>(entry, app, parent);
}

}  // namespace tk::qt
