#pragma once

#include <memory>
#include <string>

#include "toolkit/controls.h"

class QApplication;

namespace tk::qt {

// The toolkit on Qt Widgets. It owns the QApplication, so it must outlive every form it
// creates.
class QtApplication : public tk::Application {
public:
    QtApplication(int& argc, char** argv);
    ~QtApplication() override;

    std::unique_ptr<Form> createForm(const FormLayout& layout) override;
    void setIcon(const std::string& picture) override;

    void run() override;
    void terminate() override;

    int screenWidth() const override;
    int screenHeight() const override;

    void showMessage(const std::string& text) override;
    std::string today() const override;
    std::uint32_t tickCount() const override;

protected:
    bool showErrorBox(const std::string& message) override;
    void endAtOnce() override;

private:
    std::unique_ptr<QApplication> application_;
    int formsCreated_ = 0;
};

}  // namespace tk::qt
