#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QStringList>
#include <QStyledItemDelegate>
#include <algorithm>
#include <vector>

#include "toolkit/qt/qt_control.h"
#include "toolkit/qt/qt_controls.h"
#include "toolkit/sort_order.h"

namespace tk::qt {
namespace {

class ItemHeightDelegate : public QStyledItemDelegate {
public:
    ItemHeightDelegate(int height, QObject* parent)
        : QStyledItemDelegate(parent), height_(height) {}

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        size.setHeight(height_);
        return size;
    }

private:
    int height_;
};

class QtComboBox : public QtControl<ComboBox, QComboBox> {
public:
    QtComboBox(const ControlSpec& entry, Application& app, QWidget& parent)
        : QtControl(entry, app, new QComboBox(&parent)) {
        widget_->setEditable(true);
        // When an edit ends on a text that names an item, Qt makes that item current and
        // reports it as activated: no choice of the user's. These two connections, one made
        // before the box's own and one after, frame that report.
        auto* edit = new QLineEdit(widget_);
        edit->setPalette(widget_->palette());
        QObject::connect(edit, &QLineEdit::editingFinished, widget_,
                         [this] { editEnding_ = true; });
        widget_->setLineEdit(edit);
        QObject::connect(edit, &QLineEdit::editingFinished, widget_,
                         [this] { editEnding_ = false; });
        widget_->setInsertPolicy(QComboBox::NoInsert);
        // No completion: the text is exactly what the pupil typed, letter by letter.
        widget_->setCompleter(nullptr);
        if (entry.itemHeight > 0) {
            widget_->setItemDelegate(new ItemHeightDelegate(entry.itemHeight, widget_));
        }
        setText(entry.caption);
        QObject::connect(edit, &QLineEdit::textEdited, widget_, [this] { userChanged(); });
        // Every item the user chooses is reported, the current one included, for which Qt
        // sends no change of index. The end of an edit counts only where it changed the text.
        QObject::connect(widget_, &QComboBox::activated, widget_, [this] {
            if (!editEnding_ || widget_->currentText() != reported_) {
                userChanged();
            }
        });
    }

    // The list changes below leave the text as it was: only the user's choice replaces it.
    void clear() override {
        const QString text = widget_->currentText();
        widget_->clear();
        widget_->setEditText(text);
    }
    // Only the first item of an empty list becomes the current one; setting the text again
    // after every item would lay it out once per pupil.
    void addItem(const std::string& item) override {
        const QString text = widget_->currentText();
        widget_->addItem(toQString(item));
        if (widget_->currentIndex() != -1 || widget_->currentText() != text) {
            widget_->setCurrentIndex(-1);
            widget_->setEditText(text);
        }
    }
    void sort() override {
        std::vector<std::string> items;
        for (int i = 0; i < widget_->count(); ++i) {
            items.push_back(item(i));
        }
        std::stable_sort(items.begin(), items.end(), lessNoCase);
        QStringList sorted;
        for (const auto& item : items) {
            sorted.append(toQString(item));
        }
        const QString text = widget_->currentText();
        widget_->clear();
        widget_->addItems(sorted);
        widget_->setCurrentIndex(-1);
        widget_->setEditText(text);
    }
    int itemCount() const override { return widget_->count(); }
    std::string item(int index) const override { return toStdString(widget_->itemText(index)); }
    void setText(const std::string& text) override {
        reported_ = toQString(text);
        widget_->setEditText(reported_);
    }
    std::string text() const override { return toStdString(widget_->currentText()); }

private:
    void userChanged() {
        reported_ = widget_->currentText();
        fire(onChange);
    }

    QString reported_;  // the text as the program last knew it
    bool editEnding_ = false;
};

}  // namespace

std::unique_ptr<Component> makeComboBox(const ControlSpec& entry, Application& app,
                                        QWidget& parent) {
    return std::make_unique<QtComboBox>(entry, app, parent);
}

}  // namespace tk::qt
