#pragma once

#include <QPointer>
#include <memory>
#include <string>

#include "toolkit/controls.h"
#include "toolkit/qt/qt_voice.h"

class QApplication;
class QTranslator;
class QWidget;

namespace tk::qt {

class FrenchOnDemand;
class IconAfterFirstPaint;

// The toolkit on Qt Widgets. It owns the QApplication, so it must outlive every form it
// creates. The first form still alive is the main window: closing it ends the program.
class QtApplication : public tk::Application {
public:
    QtApplication(int& argc, char** argv);
    ~QtApplication() override;

    std::unique_ptr<Form> createForm(const FormLayout& layout) override;
    void setIcon(const std::string& picture) override;

    // While the event loop runs, the end of the desktop session closes the main window,
    // as the user would, and ends the program.
    void run() override;
    void terminate() override;

    int screenWidth() const override;
    int screenHeight() const override;

    void showMessage(const std::string& text) override;
    std::string today() const override;
    std::uint32_t tickCount() const override;

    // Silent until enabled; every form's voice speaks through it.
    VoiceOutput& voice() { return voice_; }

protected:
    bool showErrorBox(const std::string& message) override;
    void endAtOnce() override;
    bool attended() const override { return !sessionEnding_; }
    void leaveOnStandardError(const std::string& message) override;

private:
    friend class FrenchOnDemand;

    void closeMainWindow();
    void giveIcon();
    // Once, before Qt shows a text of its own.
    void installFrenchTranslation();

    std::unique_ptr<QApplication> application_;
    std::unique_ptr<QTranslator> translator_;
    std::unique_ptr<FrenchOnDemand> frenchOnDemand_;
    // Declared after the application, so that its sounds go before it.
    VoiceOutput voice_;
    QPointer<QWidget> mainWindow_;
    std::string icon_;
    std::unique_ptr<IconAfterFirstPaint> iconAfterFirstPaint_;
    bool sessionEnding_ = false;
};

}  // namespace tk::qt
