/*
 * Joins the layout's voice controls to one shared output. Each QtVoice forwards its phrases to the
 * VoiceOutput that makeVoice takes from the application; that output finds the phrase's samples
 * through PhraseFiles and hands them to the Speaker made by the sound module. A non-null speaker_
 * means that enable() has also set files_, so say() tests only the speaker.
 */
#include "toolkit/qt/qt_voice.h"

#include <QCoreApplication>
#include <QLibrary>
#include <array>
#include <cstdio>

#include "toolkit/qt/qt_application.h"
#include "toolkit/qt/speaker/speaker.h"
#include "toolkit/voice_files.h"

namespace tk::qt {
namespace {

static_assert(Speaker::rate == voiceRate, "the module plays what the files' decoding gives");

void tell(const std::string& message) {
    std::fprintf(stderr, "%s\n", message.c_str());
    std::fflush(stderr);
}

class QtVoice : public Voice {
public:
    QtVoice(const ControlSpec& entry, VoiceOutput* output) : Voice(entry.name), output_(output) {}
    void say(const std::string& phrase) override {
        if (output_ != nullptr) {
            output_->say(phrase);
        }
    }
    void stop() override {
        if (output_ != nullptr) {
            output_->stop();
        }
    }

private:
    // Not owned: it must outlive this control. Null makes say() and stop() do nothing.
    VoiceOutput* output_;
};

}  // namespace

VoiceOutput::VoiceOutput() = default;
VoiceOutput::~VoiceOutput() = default;

// The module stays loaded until the program ends: unloading it would pull its code from under
// its writer's thread.
void VoiceOutput::enable(std::vector<std::filesystem::path> folders) {
    // A repeated call keeps the first speaker and ignores the new folders; after a failure
    // speaker_ is still null, so another call tries again.
    if (speaker_) {
        return;
    }
    QLibrary module(QCoreApplication::applicationDirPath() + QStringLiteral("/boulier_speaker"));
    const auto create = reinterpret_cast<CreateSpeaker>(module.resolve(createSpeakerName));
    if (create == nullptr) {
        tell("voix : pas de voix, le module du son manque (" + module.errorString().toStdString() +
             ").");
        return;
    }
    std::array<char, 256> why{};
    std::unique_ptr<Speaker> speaker(create(why.data(), static_cast<int>(why.size())));
    if (!speaker) {
        tell(std::string("voix : pas de voix, ") + why.data() + ".");
        return;
    }
    enable(std::move(folders), std::move(speaker));
}

// Unlike the loading overload, this one replaces a speaker already set.
void VoiceOutput::enable(std::vector<std::filesystem::path> folders,
                         std::unique_ptr<Speaker> speaker) {
    speaker_ = std::move(speaker);
    files_ = std::make_unique<PhraseFiles>(std::move(folders), tell);
}

void VoiceOutput::say(const std::string& phrase) {
    if (!speaker_) {
        return;
    }
    if (const auto file = files_->find(phrase)) {
        speaker_->play(file->file.string(), file->samples);
    } else {
        // A phrase without a file still cuts the one before, which would otherwise play on.
        speaker_->stop();
    }
}

void VoiceOutput::stop() {
    if (speaker_) {
        speaker_->stop();
    }
}

std::unique_ptr<Component> makeVoice(const ControlSpec& entry, Application& app) {
    auto* qtApplication = dynamic_cast<QtApplication*>(&app);
    return std::make_unique<QtVoice>(entry, qtApplication ? &qtApplication->voice() : nullptr);
}

}  // namespace tk::qt
