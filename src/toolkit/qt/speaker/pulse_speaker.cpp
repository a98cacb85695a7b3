#include <pulse/simple.h>

#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>

#include "toolkit/qt/speaker/speaker.h"

namespace tk::qt {
namespace {

using Samples = std::shared_ptr<const std::vector<std::int16_t>>;

constexpr pa_sample_spec sampleFormat{PA_SAMPLE_S16LE, Speaker::rate, 1};
constexpr std::size_t bytesPerMs = Speaker::rate * 2 / 1000;
// The sound is written 10 ms at a time, so that a new phrase waits at most that long for the
// writer. The server holds 200 ms ahead, so that a writer held up on a busy machine leaves no
// gap in the voice; a cut drops them. Playing starts once the first 10 ms are there, so that
// a phrase starts at once, however short it is.
constexpr std::size_t chunk = 10 * bytesPerMs;
constexpr pa_buffer_attr buffering{
    static_cast<std::uint32_t>(-1), static_cast<std::uint32_t>(200 * bytesPerMs),
    static_cast<std::uint32_t>(chunk), static_cast<std::uint32_t>(chunk),
    static_cast<std::uint32_t>(-1)};

void tell(const std::string& message) {
    std::fprintf(stderr, "%s\n", message.c_str());
    std::fflush(stderr);
}

pa_simple* connect(int* error) {
    return pa_simple_new(nullptr, "Boulier", PA_STREAM_PLAYBACK, nullptr, "voix", &sampleFormat,
                         nullptr, &buffering, error);
}

// What the window asks for and the writer does. Shared, so that a writer held by a frozen
// sound server can be left behind at the end without its state going from under it.
struct State {
    std::mutex mutex;
    std::condition_variable asked;
    std::condition_variable finished;
    Samples next;
    bool pending = false;
    bool ending = false;
    bool done = false;
};

// The writer's thread: every phrase asked for drops what the server still holds of the one
// before, then goes out from its first sample on.
void write(const std::shared_ptr<State>& state, pa_simple* stream) {
    bool lostTold = false;
    std::unique_lock lock(state->mutex);
    while (true) {
        state->asked.wait(lock, [&] { return state->pending || state->ending; });
        if (state->ending) {
            break;
        }
        const Samples phrase = std::move(state->next);
        state->pending = false;
        lock.unlock();
        int error = 0;
        if (stream == nullptr) {
            stream = connect(&error);
        }
        bool lost = stream == nullptr || pa_simple_flush(stream, &error) < 0;
        if (!lost && phrase) {
            const auto* bytes = reinterpret_cast<const unsigned char*>(phrase->data());
            const std::size_t size = phrase->size() * 2;
            for (std::size_t at = 0; at < size && !lost; at += chunk) {
                lost = pa_simple_write(stream, bytes + at, std::min(chunk, size - at), &error) < 0;
                const std::lock_guard check(state->mutex);
                if (state->pending || state->ending) {
                    break;
                }
            }
        }
        if (lost) {
            // The server went away: told once, and tried again at the next phrase.
            if (!lostTold) {
                lostTold = true;
                tell("voix : le serveur de son ne répond plus ; la voix reprendra s'il revient.");
            }
            if (stream != nullptr) {
                pa_simple_free(stream);
                stream = nullptr;
            }
        }
        lock.lock();
    }
    lock.unlock();
    if (stream != nullptr) {
        pa_simple_free(stream);
    }
    const std::lock_guard guard(state->mutex);
    state->done = true;
    state->finished.notify_all();
}

class PulseSpeaker : public Speaker {
public:
    explicit PulseSpeaker(pa_simple* stream) : state_(std::make_shared<State>()) {
        std::thread(write, state_, stream).detach();
    }

    // A writer stuck in a server that no longer answers must not keep the program from ending.
    ~PulseSpeaker() override {
        std::unique_lock lock(state_->mutex);
        state_->ending = true;
        state_->asked.notify_all();
        state_->finished.wait_for(lock, std::chrono::milliseconds(500),
                                  [this] { return state_->done; });
    }

    void play(const std::string&, Samples samples) override { ask(std::move(samples)); }
    void stop() override { ask(nullptr); }

private:
    void ask(Samples samples) {
        const std::lock_guard lock(state_->mutex);
        state_->next = std::move(samples);
        state_->pending = true;
        state_->asked.notify_all();
    }

    std::shared_ptr<State> state_;
};

}  // namespace
}  // namespace tk::qt

extern "C" __attribute__((visibility("default"))) tk::qt::Speaker* tkCreateSpeaker(char* why,
                                                                                   int whySize) {
    int error = 0;
    pa_simple* stream = tk::qt::connect(&error);
    if (stream == nullptr) {
        std::snprintf(why, static_cast<std::size_t>(whySize), "%s",
                      "aucune sortie son (ni carte son, ni serveur de son)");
        return nullptr;
    }
    return new tk::qt::PulseSpeaker(stream);
}
