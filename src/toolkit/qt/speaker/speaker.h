#pragma once

#include <string>

namespace tk::qt {

// Plays one sound file at a time; a new one cuts the one playing, and nothing waits for the
// sound. It lives in a module of its own, loaded only when the voice is on, so that Qt
// Multimedia and the twenty libraries it brings stay out of the program otherwise.
class Speaker {
public:
    virtual ~Speaker() = default;
    virtual void play(const std::string& file) = 0;
    virtual void stop() = 0;
};

// The module's one entry point, found by name. Returns null where no sound can be played, and
// then writes why, in French, into `why`.
using CreateSpeaker = Speaker* (*)(char* why, int whySize);
constexpr const char* createSpeakerName = "tkCreateSpeaker";

}  // namespace tk::qt
