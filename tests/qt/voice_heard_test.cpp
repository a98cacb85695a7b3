#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "game_support.h"
#include "toolkit/controls.h"
#include "toolkit/qt/qt_application.h"
#include "toolkit/qt/qt_voice.h"
#include "toolkit/qt/qt_widgets.h"

using namespace widget_support;

namespace {

// The sink's monitor as parec records it, and the references sox made of each phrase's file,
// all 16-bit mono at this rate.
constexpr int rate = 22050;
constexpr int ms = rate / 1000;  // 22 samples, close enough for the windows below
constexpr int latencyLimit = 150 * rate / 1000;
constexpr int searched = 400 * rate / 1000;
constexpr int startLength = 300 * rate / 1000;
// The monitor's length when a phrase is asked for may already hold a block the sink rendered
// ahead: a phrase may seem to start a little before it was asked for.
constexpr long early = 20 * rate / 1000;
// Over a phrase the monitor wavers against its file by a sample or two, a fraction of a
// millisecond no ear hears: each window is compared within that much of the one before.
constexpr long waver = 20;
constexpr int window = 100 * rate / 1000;
// Below this a phrase cut by the next has too little of it on the monitor to be recognised.
constexpr int shortest = 100 * rate / 1000;
// Windows of a phrase louder than -40 dBFS must be heard as that phrase; those below -60 dBFS
// must be silent on the monitor too.
constexpr double loud = 328;
constexpr double quiet = 33;
// A phrase's start, and each of its windows, matches its file at 0.8 and more (0.96 at least
// where it is found from its first sample); another phrase, silence or a fragment of another
// falls well below 0.5.
constexpr double matching = 0.8;
constexpr unsigned seed = 20270103;

using Sound = std::vector<std::int16_t>;

Sound readRaw(const QString& file) {
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly)) {
        return {};
    }
    const QByteArray bytes = in.readAll();
    Sound sound(static_cast<std::size_t>(bytes.size() / 2));
    std::memcpy(sound.data(), bytes.data(), sound.size() * 2);
    return sound;
}

double at(const Sound& sound, long i) {
    return i >= 0 && i < static_cast<long>(sound.size()) ? sound[static_cast<std::size_t>(i)] : 0;
}

double rms(const Sound& sound, long from, long count) {
    double sum = 0;
    for (long i = 0; i < count; ++i) {
        sum += at(sound, from + i) * at(sound, from + i);
    }
    return count > 0 ? std::sqrt(sum / static_cast<double>(count)) : 0;
}

// The normalised correlation of `count` samples of a from `fromA` with b from `fromB`.
double correlation(const Sound& a, long fromA, const Sound& b, long fromB, long count) {
    double ab = 0, aa = 0, bb = 0;
    for (long i = 0; i < count; ++i) {
        const double x = at(a, fromA + i);
        const double y = at(b, fromB + i);
        ab += x * y;
        aa += x * x;
        bb += y * y;
    }
    return aa > 0 && bb > 0 ? ab / std::sqrt(aa * bb) : 0;
}

// Four samples averaged into one: the coarse search for a phrase's start goes four times
// faster, and the fine one looks around what it found.
Sound quarter(const Sound& sound) {
    Sound out(sound.size() / 4);
    for (std::size_t i = 0; i < out.size(); ++i) {
        out[i] = static_cast<std::int16_t>(
            (sound[4 * i] + sound[4 * i + 1] + sound[4 * i + 2] + sound[4 * i + 3]) / 4);
    }
    return out;
}

// Four samples averaged at every sample; done twice, it keeps what lies below 4 kHz, where a
// voice is told from another. Above, the changes of rate on the way to the monitor dull the
// hiss of an "s" enough to blur it.
Sound smooth(const Sound& sound) {
    Sound out(sound.size());
    for (std::size_t i = 0; i < out.size(); ++i) {
        const long k = static_cast<long>(i);
        out[i] = static_cast<std::int16_t>(
            (at(sound, k - 2) + at(sound, k - 1) + at(sound, k) + at(sound, k + 1)) / 4);
    }
    return out;
}

struct Found {
    long lag = -1;
    double score = 0;
};

// Where, from `from` on and before `latest`, the monitor holds the reference's first
// `length` samples. A voice repeats itself every pitch period: the coarse search may score the
// start one period off about as high as the start itself, so each of its peaks near the best
// is looked at closely.
Found findStart(const Sound& monitor, const Sound& coarseMonitor, const Sound& reference, long from,
                long length, long latest) {
    const Sound coarseReference = quarter(
        Sound(reference.begin(), reference.begin() + std::min<long>(length, reference.size())));
    const long first = -early / 4;
    std::vector<double> scores;
    for (long lag = first; lag < latest / 4; ++lag) {
        scores.push_back(correlation(coarseMonitor, from / 4 + lag, coarseReference, 0,
                                     static_cast<long>(coarseReference.size())));
    }
    const double top = scores.empty() ? 0 : *std::max_element(scores.begin(), scores.end());
    Found fine;
    for (std::size_t k = 0; k < scores.size(); ++k) {
        const bool peak = (k == 0 || scores[k] >= scores[k - 1]) &&
                          (k + 1 == scores.size() || scores[k] >= scores[k + 1]);
        if (!peak || scores[k] < top - 0.2) {
            continue;
        }
        const long centre = (first + static_cast<long>(k)) * 4;
        for (long lag = std::max(-early, centre - 8); lag <= centre + 8; ++lag) {
            const double score = correlation(monitor, from + lag, reference, 0, length);
            if (score > fine.score) {
                fine = {lag, score};
            }
        }
    }
    return fine;
}

struct Asked {
    QString phrase;
    QString how;  // "dite" by the test, "clic" on the instruction, "Jouer"
    const Sound* reference = nullptr;
    long sample = 0;  // the monitor's length when it was asked for
};

}  // namespace

// The real sound module on a PulseAudio server of the test's own (tests/x11/voice_heard.sh
// starts it and records its null sink's monitor): phrase after phrase through the game's
// voice, most asked for directly, some by clicks on the real window, each cut by the next at
// a moment drawn from 0 to 3 s into it. Each must be heard from its own first sample within
// 150 ms of being asked for, and go on as its own file does until the next is asked for.
class VoiceHeardTest : public GameTest {
    Q_OBJECT

public:
    using GameTest::GameTest;

private slots:
    void init() {
        monitor_ = qEnvironmentVariable("VOICE_MONITOR");
        if (monitor_.isEmpty()) {
            QSKIP("run by tests/x11/voice_heard.sh, which starts the sound server");
        }
        builtIn_ = qEnvironmentVariable("VOICE_BUILT_IN");
        teacher_ = qEnvironmentVariable("VOICE_TEACHER");
        prepared_ = qEnvironmentVariable("VOICE_PREPARED");
        references_ = qEnvironmentVariable("VOICE_REFERENCES");
        auto& qt = dynamic_cast<tk::qt::QtApplication&>(application_);
        qt.voice().enable({teacher_.toStdString(), builtIn_.toStdString()});
        QVERIFY2(qt.voice().enabled(), "the sound module did not start");
        QVERIFY(demarrer({"Lucas"}));
    }
    void cleanup() { arreter(); }

    void everyPhraseIsHeardFromItsStartUntilTheNext() {
        std::mt19937 draw(seed);
        std::map<QString, Sound> builtIn = references("integre");
        std::map<QString, Sound> teachers = references("enseignante");
        QVERIFY2(builtIn.size() == 68, qPrintable(QString::number(builtIn.size())));
        QCOMPARE(teachers.size(), 50U);

        TForm1& f = jeu_->form1;
        std::vector<Asked> asked;
        QString previous;
        // The pupil's own clicks: "Jouer", then now and then the instruction.
        QVERIFY(chooseFromList(*static_cast<QComboBox*>(tk::qt::widgetOf(f.ComboBox1)), "Lucas"));
        asked.push_back({"consigne-lire", "Jouer", &builtIn["consigne-lire"], recorded()});
        QTest::mouseClick(tk::qt::widgetOf(f.BitBtn1), Qt::LeftButton);
        previous = "consigne-lire";
        while (asked.size() < 150) {
            waitForTheCut(asked.back().sample, draw);
            if (asked.size() % 10 == 5 && differ(builtIn, previous, "consigne-lire")) {
                asked.push_back({"consigne-lire", "clic", &builtIn["consigne-lire"], recorded()});
                QTest::mouseClick(tk::qt::widgetOf(f.Label1), Qt::LeftButton, {}, QPoint(5, 5));
            } else {
                const QString phrase = pick(builtIn, previous, draw);
                asked.push_back({phrase, "dite", &builtIn[phrase], recorded()});
                say(phrase);
            }
            previous = asked.back().phrase;
        }
        // The teacher's recordings arrive in her folder all at once, and are said from then on.
        waitForTheCut(asked.back().sample, draw);
        QVERIFY(QDir().rename(prepared_, teacher_));
        std::vector<QString> left;
        for (const auto& [phrase, sound] : teachers) {
            left.push_back(phrase);
        }
        while (!left.empty()) {
            // Of the phrases that differ from the last one, one of those most alike to the
            // others left: what remains can still be ordered.
            std::vector<QString> allowed;
            long most = -1;
            for (const QString& p : left) {
                if (!differ(teachers, previous, p)) {
                    continue;
                }
                const long alike = std::count_if(left.begin(), left.end(), [&](const QString& o) {
                    return !differ(teachers, p, o);
                });
                if (alike > most) {
                    allowed.clear();
                    most = alike;
                }
                if (alike == most) {
                    allowed.push_back(p);
                }
            }
            QVERIFY2(!allowed.empty(), "the teacher's phrases left all start alike");
            std::uniform_int_distribution<std::size_t> which(0, allowed.size() - 1);
            const QString phrase = allowed[which(draw)];
            left.erase(std::find(left.begin(), left.end(), phrase));
            if (asked.back().how == "enseignante") {
                waitForTheCut(asked.back().sample, draw);
            }
            asked.push_back({phrase, "enseignante", &teachers[phrase], recorded()});
            say(phrase);
            previous = phrase;
        }
        const long end = asked.back().sample + 4 * rate;
        QVERIFY(waitForMonitor(end, 15000));
        QStringList faults = check(asked, end);
        QVERIFY2(faults.isEmpty(),
                 qPrintable(QString::number(faults.size()) + " faults, the first ones:\n" +
                            faults.mid(0, 15).join('\n')));
    }

private:
    long recorded() const { return static_cast<long>(QFileInfo(monitor_).size() / 2); }

    bool waitForMonitor(long sample, int timeout) {
        QElapsedTimer clock;
        clock.start();
        while (recorded() < sample) {
            if (clock.elapsed() > timeout) {
                return false;
            }
            QTest::qWait(1);
        }
        return true;
    }

    // The next phrase is asked for when the monitor has recorded 0 to 3 s of the last one.
    void waitForTheCut(long askedAt, std::mt19937& draw) {
        std::uniform_int_distribution<long> cut(0, 3 * rate);
        const long sample = askedAt + cut(draw);
        QVERIFY2(waitForMonitor(sample, 10000), "the monitor stopped recording");
    }

    void say(const QString& phrase) {
        dynamic_cast<tk::qt::QtApplication&>(application_).voice().say(phrase.toStdString());
    }

    std::map<QString, Sound> references(const QString& folder) const {
        std::map<QString, Sound> sounds;
        const QDir dir(QDir(references_).filePath(folder));
        for (const QFileInfo& file : dir.entryInfoList({"*.raw"}, QDir::Files)) {
            sounds[file.completeBaseName()] = readRaw(file.filePath());
        }
        return sounds;
    }

    // Whether two phrases can be told apart by their first 300 ms: each file starts with its
    // voice, so the two are compared from their first samples on.
    static bool differ(std::map<QString, Sound>& sounds, const QString& a, const QString& b) {
        if (a.isEmpty()) {
            return true;
        }
        if (a == b) {
            return false;
        }
        static std::map<std::pair<QString, QString>, bool> known;
        const auto pair = std::minmax(a, b);
        if (const auto found = known.find(pair); found != known.end()) {
            return found->second;
        }
        double best = 0;
        for (long lag = -8; lag <= 8; lag += 2) {
            best = std::max(best, correlation(sounds[a], lag, sounds[b], 0, startLength));
        }
        return known[pair] = best < 0.5;
    }

    static QString pick(std::map<QString, Sound>& sounds, const QString& previous,
                        std::mt19937& draw) {
        std::vector<QString> allowed;
        for (const auto& [phrase, sound] : sounds) {
            if (differ(sounds, previous, phrase)) {
                allowed.push_back(phrase);
            }
        }
        std::uniform_int_distribution<std::size_t> which(0, allowed.size() - 1);
        return allowed[which(draw)];
    }

    QStringList check(const std::vector<Asked>& asked, long end) const {
        const Sound monitor = readRaw(monitor_);
        const Sound coarse = quarter(monitor);
        const Sound heardSmooth = smooth(smooth(monitor));
        std::map<const Sound*, Sound> smoothed;
        for (const Asked& a : asked) {
            if (smoothed.count(a.reference) == 0) {
                smoothed[a.reference] = smooth(smooth(*a.reference));
            }
        }
        QStringList faults;
        std::vector<long> starts(asked.size(), -1);
        int checked = 0;
        long worst = 0;
        for (std::size_t i = 0; i < asked.size(); ++i) {
            const Asked& a = asked[i];
            const long next = i + 1 < asked.size() ? asked[i + 1].sample : end;
            const QString name = QString("%1 %2 (%3, after %4 ms)")
                                     .arg(i)
                                     .arg(a.phrase, a.how)
                                     .arg((next - a.sample) / ms);
            if (next - a.sample < shortest) {
                std::printf("%s: asked at %ld, cut too soon to be told\n", qPrintable(name),
                            a.sample);
                continue;
            }
            const long length = std::min<long>(startLength, next - a.sample - 60 * ms);
            // Never looked for where the next phrase is heard: the one after it may start alike.
            const long latest = std::min<long>(searched, next - a.sample - 20 * ms);
            const Found start = findStart(monitor, coarse, *a.reference, a.sample, length, latest);
            if (start.score < matching) {
                faults << name + QString(": not heard (best match %1 at %2 ms)")
                                     .arg(start.score, 0, 'f', 2)
                                     .arg(start.lag / ms);
                continue;
            }
            if (start.lag > latencyLimit) {
                faults << name +
                              QString(": heard %1 ms after it was asked for").arg(start.lag / ms);
            }
            ++checked;
            double poorest = 1;
            long offset = 0;
            long drift = 0;
            worst = std::max(worst, start.lag);
            starts[i] = a.sample + start.lag;
            // Up to the next request the monitor is the phrase's own file, sound and silence.
            // The monitor may hold, at the request, a block rendered ahead: the cut may show
            // that much before it.
            const long cut = next - early;
            for (long from = starts[i]; from + 20 * ms <= cut; from += window) {
                const long count = std::min<long>(window, cut - from);
                const long into = from - starts[i];
                const double level = rms(*a.reference, into, count);
                const double heard = rms(monitor, from, count);
                if (level >= loud) {
                    double best = 0;
                    long found = offset;
                    for (long d = offset - waver; d <= offset + waver; ++d) {
                        const double score =
                            correlation(heardSmooth, from + d, smoothed[a.reference], into, count);
                        if (score > best) {
                            best = score;
                            found = d;
                        }
                    }
                    offset = found;
                    drift = std::max(drift, std::labs(offset));
                    poorest = std::min(poorest, best);
                    if (best < matching) {
                        faults << name + QString(": at %1 ms into it, %2 (match %3)")
                                             .arg(into / ms)
                                             .arg(heard < quiet ? "silence"
                                                                : "another sound than its own")
                                             .arg(best, 0, 'f', 2);
                        break;
                    }
                } else if (level < quiet && heard >= 3 * quiet) {
                    faults << name + QString(": at %1 ms into it, a sound where it is silent")
                                         .arg(into / ms);
                    break;
                }
            }
            std::printf(
                "%s: asked at %ld, starts %ld ms after (match %.2f), windows %.2f at least, "
                "%ld samples off at most\n",
                qPrintable(name), a.sample, start.lag / ms, start.score, poorest, drift);
        }
        // Between a request and the start of its phrase the monitor goes on with the one before,
        // or falls silent: never a fragment of anything else.
        for (std::size_t i = 0; i + 1 < asked.size(); ++i) {
            if (starts[i] < 0 || starts[i + 1] < 0) {
                continue;
            }
            for (long from = asked[i + 1].sample; from + 20 * ms <= starts[i + 1];
                 from += 20 * ms) {
                const double heard = rms(monitor, from, 20 * ms);
                double best = 0;
                for (long d = -waver; d <= waver; ++d) {
                    best = std::max(best,
                                    correlation(heardSmooth, from + d, smoothed[asked[i].reference],
                                                from - starts[i], 20 * ms));
                }
                if (heard >= 3 * quiet && best < matching) {
                    faults << QString(
                                  "%1 %2: %3 ms before its start, a sound that is not the "
                                  "phrase before going on")
                                  .arg(i + 1)
                                  .arg(asked[i + 1].phrase)
                                  .arg((starts[i + 1] - from) / ms);
                    break;
                }
            }
        }
        std::printf("%d phrases of %zu checked; the latest started %ld ms after it was asked\n",
                    checked, asked.size(), worst / ms);
        return faults;
    }

    QString monitor_, builtIn_, teacher_, prepared_, references_;
};

int main(int argc, char** argv) {
    return runWidgetTests<VoiceHeardTest>(argc, argv);
}

#include "voice_heard_test.moc"
