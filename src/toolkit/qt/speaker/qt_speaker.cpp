/*
 * Plays sound files through Qt Multimedia on the default audio output, behind a plain C entry
 * point that the program finds by name. The entry point looks for a device first and makes a
 * speaker only if there is one. The speaker then keeps one effect per file path and a pointer to
 * the effect played last, so that starting a sound can stop the one before.
 */
#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>
#include <QtGlobal>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>

#include "toolkit/qt/speaker/speaker.h"

namespace tk::qt {
namespace {

// Each file is decoded once, on its first play, and kept: the next time it starts at once.
class QtSpeaker : public Speaker {
public:
    explicit QtSpeaker(QAudioDevice device) : device_(std::move(device)) {}

    void play(const std::string& file) override {
        stop();
        // The lookup inserts an empty entry for a new path, which the test below then fills.
        auto& effect = effects_[file];
        if (!effect) {
            effect = std::make_unique<QSoundEffect>(device_);
            // Connected before the source is set, so that an error raised during loading is not
            // missed. The effect is also the context object, so the connection goes away with it.
            QObject::connect(effect.get(), &QSoundEffect::statusChanged, effect.get(),
                             [this, sound = effect.get(), file] {
                                 if (sound->status() == QSoundEffect::Error) {
                                     reportOnce("voix : " + file + " ne peut pas être joué.");
                                 }
                             });
            effect->setSource(QUrl::fromLocalFile(QString::fromStdString(file)));
        }
        playing_ = effect.get();
        playing_->play();
    }

    void stop() override {
        if (playing_ != nullptr) {
            playing_->stop();
            playing_ = nullptr;
        }
    }

private:
    // One flag serves all files: after the first failure, errors of other files are not written
    // either.
    void reportOnce(const std::string& message) {
        if (!reported_) {
            reported_ = true;
            std::fprintf(stderr, "%s\n", message.c_str());
            std::fflush(stderr);
        }
    }

    QAudioDevice device_;
    std::map<std::string, std::unique_ptr<QSoundEffect>> effects_;
    // Points into effects_, whose entries are never erased, so it stays valid as long as the
    // speaker.
    QSoundEffect* playing_ = nullptr;
    bool reported_ = false;
};

}  // namespace
}  // namespace tk::qt

extern "C" __attribute__((visibility("default"))) tk::qt::Speaker* tkCreateSpeaker(char* why,
                                                                                   int whySize) {
    // Without a sound server Qt says so in English, on top of the one line in French that
    // the caller writes.
    const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    QAudioDevice device = QMediaDevices::defaultAudioOutput();
    // The silent handler is process-wide, so the previous one is put back at once, before any
    // return.
    qInstallMessageHandler(previous);
    if (device.isNull()) {
        // snprintf cuts the text to the buffer's size and ends it with a zero.
        std::snprintf(why, static_cast<std::size_t>(whySize), "%s",
                      "aucune sortie son (ni carte son, ni serveur de son)");
        return nullptr;
    }
    // Ownership passes to the caller, who must delete the speaker.
    return new tk::qt::QtSpeaker(std::move(device));
}
