#include "toolkit/qt/qt_application.h"

#include <fontconfig/fontconfig.h>
#include <malloc.h>

#include <QApplication>
#include <QDBusConnection>
#include <QDate>
#include <QEvent>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QThreadPool>
#include <QTimer>
#include <QTranslator>
#include <QWidget>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <latch>
#include <memory>
#include <utility>

#include "toolkit/qt/qt_convert.h"
#include "toolkit/qt/qt_fonts.h"
#include "toolkit/qt/qt_form.h"
#include "toolkit/qt/qt_session_end.h"

namespace tk::qt {

// Qt's own texts show in the game only in a text box's menu and in the message boxes: the
// translation is loaded when the first of them opens, not at start-up, where its file would
// cost the first window a tenth of a megabyte.
class FrenchOnDemand : public QObject {
public:
    explicit FrenchOnDemand(QtApplication& application) : application_(application) {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::ContextMenu) {
            application_.installFrenchTranslation();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QtApplication& application_;
};

namespace {

std::unique_ptr<QApplication> makeApplication(int& argc, char** argv) {
    // The program's few threads share its one heap: in a heap of its own, each thread's
    // scraps would stay, a tenth of a megabyte, where the window reuses them.
    mallopt(M_ARENA_MAX, 1);
    // Qt's accessibility bridge asks for the session bus at the first control's text, and Qt
    // keeps the answer. Where no bus is named, the D-Bus library forks to run dbus-launch, and
    // a fork costs the more the program has grown, its next writes faulting. Asked now, while
    // the program is small and its other threads not started, none of which could then hold a
    // lock that the child would wait for.
    QDBusConnection::sessionBus();
    // Qt's raster engine hands a gradient's long fills (Fusion's buttons) to a thread per core;
    // on a window this small one helper is enough, where each thread more costs the first
    // paint its start and a tenth of a megabyte. The helper starts now rather than in the
    // first paint, which would wait for it: a millisecond or two of the first paint.
    QThreadPool& pool = *QThreadPool::globalInstance();
    pool.setMaxThreadCount(1);
    const auto fontsRead = std::make_shared<std::latch>(1);
    pool.start([fontsRead] {
        // Fontconfig's reading of its configuration files and caches, three to four
        // milliseconds the first control would wait for, done while Qt connects to the
        // display, which takes longer; fontconfig keeps them for Qt.
        FcInit();
        fontsRead->count_down();
    });
    // The menu stays inside the window, where the layout counts on its height. Said before any
    // bar is made, since a bar made with the desktop's own menus in mind asks the session's
    // D-Bus for them, and where no bus is named the D-Bus library first runs dbus-launch to
    // look for one: a millisecond and a half of the start-up.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
    auto application = std::make_unique<QApplication>(argc, argv);
    fontsRead->wait();
    return application;
}

}  // namespace

QtApplication::QtApplication(int& argc, char** argv) : application_(makeApplication(argc, argv)) {
    // Fusion paints a button's face in the colour its layout gives, which a desktop's native
    // style may ignore.
    QApplication::setStyle(QStringLiteral("Fusion"));
    installFonts();
    frenchOnDemand_ = std::make_unique<FrenchOnDemand>(*this);
}

// Qt's own texts (a text box's menu: "Annuler", "Couper", "Coller"; a box's buttons) are in
// French whatever the desktop's language, as the rest of the window.
void QtApplication::installFrenchTranslation() {
    if (translator_) {
        return;
    }
    translator_ = std::make_unique<QTranslator>();
    if (translator_->load(QStringLiteral("qtbase_fr"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(translator_.get());
    }
}

QtApplication::~QtApplication() = default;

// Closing the main window ends the program, as in the toolkit the layouts were made for,
// even while another window is still shown.
std::unique_ptr<Form> QtApplication::createForm(const FormLayout& layout) {
    auto form = std::make_unique<QtForm>(layout, *this);
    if (mainWindow_.isNull()) {
        mainWindow_ = &form->widget();
        if (!icon_.empty()) {
            iconAfterFirstPaint_ =
                std::make_unique<IconAfterFirstPaint>(*mainWindow_, [this] { giveIcon(); });
        }
    } else {
        form->widget().setAttribute(Qt::WA_QuitOnClose, false);
    }
    return form;
}

// Giving a window its icon costs the start-up a few milliseconds, the icon's trip to the
// window manager included, that the window's first paint need not wait for: the icon is
// given as soon as the main window has been painted, or at once if it has been already.
class IconAfterFirstPaint : public QObject {
public:
    IconAfterFirstPaint(QWidget& window, std::function<void()> give) : give_(std::move(give)) {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, this, give_);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> give_;
};

void QtApplication::setIcon(const std::string& picture) {
    icon_ = picture;
    if (mainWindow_ && mainWindow_->isVisible()) {
        giveIcon();
    } else if (mainWindow_) {
        iconAfterFirstPaint_ =
            std::make_unique<IconAfterFirstPaint>(*mainWindow_, [this] { giveIcon(); });
    }
}

// Through the pixmap cache, so that the icon and a picture of the same file share one
// decoded copy.
void QtApplication::giveIcon() {
    QApplication::setWindowIcon(QIcon(QPixmap(pictureResource(icon_))));
}

void QtApplication::run() {
    sessionEnding_ = false;
    const SessionEnd sessionEnd([this] { closeMainWindow(); });
    QApplication::exec();
    sessionEnding_ = false;
}

// Qt's quit would first close every window, running the main window's close handler, which
// the program's own ways of ending must not do.
void QtApplication::terminate() {
    QCoreApplication::exit(0);
}

// No one is left to answer a box: a close that fails says so on standard error.
void QtApplication::closeMainWindow() {
    sessionEnding_ = true;
    if (mainWindow_ && mainWindow_->isVisible()) {
        mainWindow_->close();
    }
}

int QtApplication::screenWidth() const {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->size().width() : 0;
}

int QtApplication::screenHeight() const {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->size().height() : 0;
}

// The box runs its own event loop, in which the timers go on ticking.
void QtApplication::showMessage(const std::string& text) {
    installFrenchTranslation();
    QMessageBox box(QMessageBox::Information, QGuiApplication::applicationDisplayName(),
                    captionText(text), QMessageBox::Ok);
    box.exec();
}

// The short date of a French system, 03/01/2027, whatever the desktop's language: the pupil's
// file and the teachers' view read one form.
std::string QtApplication::today() const {
    return QLocale(QLocale::French, QLocale::France)
        .toString(QDate::currentDate(), QLocale::ShortFormat)
        .toStdString();
}

std::uint32_t QtApplication::tickCount() const {
    const auto since = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<std::uint32_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
}

bool QtApplication::showErrorBox(const std::string& message) {
    installFrenchTranslation();
    QMessageBox box(QMessageBox::Critical, QGuiApplication::applicationDisplayName(),
                    captionText(message));
    QPushButton* goOn = box.addButton(QStringLiteral("Continuer"), QMessageBox::AcceptRole);
    box.addButton(QStringLiteral("Quitter le programme"), QMessageBox::DestructiveRole);
    box.setDefaultButton(goOn);
    box.setEscapeButton(goOn);
    box.exec();
    return box.clickedButton() == goOn;
}

void QtApplication::leaveOnStandardError(const std::string& message) {
    std::fprintf(stderr, "%s\n", captionText(message).toUtf8().constData());
    std::fflush(stderr);
}

void QtApplication::endAtOnce() {
    std::fflush(nullptr);
    std::exit(EXIT_FAILURE);
}

}  // namespace tk::qt
