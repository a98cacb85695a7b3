#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tk::qt {

// Plays one phrase at a time; a new one cuts the one playing, and nothing waits for the sound.
// It lives in a module of its own, loaded only when the voice is on, so that the sound
// server's client library stays out of the program otherwise.
class Speaker {
public:
    // What play() is given: the file's 16-bit samples, mono at this rate, decoded by the caller.
    static constexpr int rate = 48000;

    virtual ~Speaker() = default;
    virtual void play(const std::string& file,
                      std::shared_ptr<const std::vector<std::int16_t>> samples) = 0;
    virtual void stop() = 0;
};

// The module's one entry point, found by name. Returns null where no sound can be played, and
// then writes why, in French, into `why`.
using CreateSpeaker = Speaker* (*)(char* why, int whySize);
constexpr const char* createSpeakerName = "tkCreateSpeaker";

}  // namespace tk::qt
