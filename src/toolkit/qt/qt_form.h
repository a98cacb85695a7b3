#pragma once

#include <memory>
#include <string>
#include <vector>

#include "toolkit/controls.h"
#include "toolkit/layout.h"
#include "toolkit/qt/qt_controls.h"

class QWidget;

namespace tk::qt {

class FormWidget;

class QtForm : public Form {
public:
    QtForm(const FormLayout& layout, Application& app);
    ~QtForm() override;

    Window& window() override;
    Component* find(const std::string& name) override;

    QWidget& widget();

private:
    void createChildren(const FormLayout& layout, const std::string& parent, QWidget& container);
    void orderTabs(const FormLayout& layout, const std::string& parent,
                   std::vector<QWidget*>& chain);

    Application& application_;
    std::string windowName_;
    Components components_;
    // Declared last so that it goes first: the widgets go before the controls that refer
    // to them.
    std::unique_ptr<FormWidget> widget_;
};

}  // namespace tk::qt
