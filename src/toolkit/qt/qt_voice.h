#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "toolkit/controls.h"
#include "toolkit/layout.h"

namespace tk {
class PhraseFiles;
}

namespace tk::qt {

class Speaker;

// The program's one voice: the sound module, loaded when the voice is turned on, and the
// folders of the phrases' files. Until then, or when no sound can be played, it is silent.
class VoiceOutput {
public:
    VoiceOutput();
    ~VoiceOutput();
    VoiceOutput(const VoiceOutput&) = delete;
    VoiceOutput& operator=(const VoiceOutput&) = delete;

    // Loads the module that lies beside the program. What keeps the voice from speaking is
    // said once on standard error, and the program goes on in silence.
    void enable(std::vector<std::filesystem::path> folders);
    // The same with a speaker of the caller's: a test hears what the game says through it.
    void enable(std::vector<std::filesystem::path> folders, std::unique_ptr<Speaker> speaker);
    bool enabled() const { return speaker_ != nullptr; }

    void say(const std::string& phrase);
    void stop();

private:
    std::unique_ptr<PhraseFiles> files_;
    std::unique_ptr<Speaker> speaker_;
};

std::unique_ptr<Component> makeVoice(const ControlSpec& entry, Application& app);

}  // namespace tk::qt
