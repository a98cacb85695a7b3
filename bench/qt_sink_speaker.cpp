// The voice's module as it would be on Qt Multimedia's QAudioSink rather than the sound
// server's client library: built for the bench only, to hear both on the same test
// (bench/voice_outputs.sh). Each phrase is pushed from memory into a sink in a thread of its
// own, as the sink has room; a new phrase resets the sink, dropping what it holds, and starts
// it again on the new one.
#include <QAudioDevice>
#include <QAudioSink>
#include <QCoreApplication>
#include <QMediaDevices>
#include <QThread>
#include <QTimer>
#include <QtGlobal>
#include <algorithm>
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
        sink_->setBufferSize(tk::qt::Speaker::rate * 2 / 5);  // 200 ms, as the other module
        feeder_ = new QTimer(this);
        feeder_->setInterval(5);
        connect(feeder_, &QTimer::timeout, this, &Player::feed);
    }

    // Pushed into the sink as it has room; a new phrase drops what the sink holds.
    void play(const Samples& samples) {
        if (device_ != nullptr) {
            sink_->reset();
            device_ = nullptr;
        }
        feeder_->stop();
        playing_ = samples;
        at_ = 0;
        if (samples) {
            device_ = sink_->start();
            feed();
            feeder_->start();
        }
    }

private:
    void feed() {
        if (device_ == nullptr || !playing_) {
            return;
        }
        const auto size = static_cast<qsizetype>(playing_->size() * 2);
        const qsizetype count = std::min(sink_->bytesFree(), size - at_);
        if (count > 0) {
            at_ += device_->write(reinterpret_cast<const char*>(playing_->data()) + at_, count);
        }
        if (at_ >= size) {
            feeder_->stop();
        }
    }

    QAudioSink* sink_;
    QTimer* feeder_;
    QIODevice* device_ = nullptr;
    Samples playing_;
    qsizetype at_ = 0;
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
