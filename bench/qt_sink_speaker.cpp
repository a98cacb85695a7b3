// The voice's module as it would be on Qt Multimedia's QAudioSink rather than the sound
// server's client library: built for the bench only, to hear both on the same test
// (bench/voice_outputs.sh). Each phrase is pulled from memory by a sink in a thread of its own;
// a new phrase stops the sink, dropping what it holds, and starts it again on the new one.
#include <QAudioDevice>
#include <QAudioSink>
#include <QBuffer>
#include <QCoreApplication>
#include <QMediaDevices>
#include <QThread>
#include <QtGlobal>
#include <cstdio>
#include <memory>

#include "toolkit/qt/speaker/speaker.h"

namespace {

using Samples = std::shared_ptr<const std::vector<std::int16_t>>;

class Player : public QObject {
public:
    explicit Player(const QAudioDevice& device) {
        QAudioFormat format;
        format.setSampleRate(tk::qt::Speaker::rate);
        format.setChannelCount(1);
        format.setSampleFormat(QAudioFormat::Int16);
        sink_ = new QAudioSink(device, format, this);
        sink_->setBufferSize(tk::qt::Speaker::rate * 2 / 20);  // 50 ms, as the other module
        buffer_ = new QBuffer(this);
    }

    void play(const Samples& samples) {
        sink_->stop();
        buffer_->close();
        playing_ = samples;
        if (samples) {
            buffer_->setData(reinterpret_cast<const char*>(samples->data()),
                             static_cast<qsizetype>(samples->size() * 2));
            buffer_->open(QIODevice::ReadOnly);
            sink_->start(buffer_);
        }
    }

private:
    QAudioSink* sink_;
    QBuffer* buffer_;
    Samples playing_;
};

class QtSinkSpeaker : public tk::qt::Speaker {
public:
    explicit QtSinkSpeaker(const QAudioDevice& device) {
        QObject there;
        there.moveToThread(&thread_);
        thread_.start();
        QMetaObject::invokeMethod(
            &there, [this, device] { player_ = new Player(device); }, Qt::BlockingQueuedConnection);
        QMetaObject::invokeMethod(
            &there, [&there] { there.moveToThread(QCoreApplication::instance()->thread()); },
            Qt::BlockingQueuedConnection);
    }
    ~QtSinkSpeaker() override {
        QMetaObject::invokeMethod(
            player_, [this] { delete player_; }, Qt::BlockingQueuedConnection);
        thread_.quit();
        thread_.wait();
    }
    void play(const std::string&, Samples samples) override { ask(std::move(samples)); }
    void stop() override { ask(nullptr); }

private:
    void ask(Samples samples) {
        QMetaObject::invokeMethod(player_, [this, samples] { player_->play(samples); });
    }

    QThread thread_;
    Player* player_ = nullptr;
};

}  // namespace

extern "C" __attribute__((visibility("default"))) tk::qt::Speaker* tkCreateSpeaker(char* why,
                                                                                   int whySize) {
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull()) {
        std::snprintf(why, static_cast<std::size_t>(whySize), "%s", "aucune sortie son");
        return nullptr;
    }
    return new QtSinkSpeaker(device);
}
