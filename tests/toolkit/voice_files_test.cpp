/*
 * Builds WAV files byte by byte in temporary folders and checks what the toolkit makes of them.
 * Small helpers assemble headers and chunks, and two tables pair the resulting bytes with the
 * expected verdict of checkWav or with the verdict and first samples from decodeWav. The last
 * group lays recordings in up to three folders and checks which one PhraseFiles picks, and which
 * messages it sends through its callback when a file has to be passed over.
 */
#include "toolkit/voice_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "without_privileges.h"

namespace {

namespace fs = std::filesystem;

// A fresh temporary folder for each test, deleted with its contents at the end. It cannot be
// copied, since two owners would delete the same folder.
class Dossier {
public:
    Dossier() {
        // mkdtemp writes the chosen name over the six X, so it needs a buffer it may change, not a
        // literal.
        std::string modele = (fs::temp_directory_path() / "voix-XXXXXX").string();
        chemin_ = ::mkdtemp(modele.data());
    }
    ~Dossier() { fs::remove_all(chemin_); }
    Dossier(const Dossier&) = delete;
    Dossier& operator=(const Dossier&) = delete;
    const fs::path& chemin() const { return chemin_; }

private:
    fs::path chemin_;
};

// Appends the lowest `taille` bytes of the value, lowest first as RIFF wants: 22050 is 0x5622 and
// gives 22 56 in two bytes. Higher bytes are dropped. `taille` is at most 4, as a 32-bit value
// cannot be shifted by 32.
void ajouter(std::string& octets, std::uint32_t valeur, int taille) {
    for (int i = 0; i < taille; ++i) {
        octets.push_back(static_cast<char>((valeur >> (8 * i)) & 0xFF));
    }
}

// A RIFF WAVE file as the format defines it: a "fmt " chunk of 16 bytes, then the chunks given.
std::string wav(std::uint16_t code, std::uint16_t canaux, std::uint32_t frequence,
                std::uint16_t bits, const std::string& suite) {
    std::string fmt = "fmt ";
    ajouter(fmt, 16, 4);
    ajouter(fmt, code, 2);
    ajouter(fmt, canaux, 2);
    ajouter(fmt, frequence, 4);
    // Bytes per second, then bytes per frame: mono 16 bits at 22050 Hz gives 44100 and 2.
    ajouter(fmt, frequence * canaux * bits / 8, 4);
    ajouter(fmt, canaux * bits / 8, 2);
    ajouter(fmt, bits, 2);
    std::string fichier = "RIFF";
    // The RIFF size counts what follows it: "WAVE", the 24 bytes of the format chunk and the rest.
    // For arecord that is 4 + 24 + 208 = 236, in a file of 244 bytes.
    ajouter(fichier, static_cast<std::uint32_t>(4 + fmt.size() + suite.size()), 4);
    return fichier + "WAVE" + fmt + suite;
}

// The declared size is written as given, even when it differs from the bytes that follow, which is
// how the truncated files are made. No padding is added either: after an odd size the caller
// appends the zero byte itself.
std::string morceau(const std::string& id, std::uint32_t tailleDite, const std::string& octets) {
    std::string chunk = id;
    ajouter(chunk, tailleDite, 4);
    return chunk + octets;
}

// 200 bytes, or 100 samples of 16 bits. It must stay above arecord, which copies it: objects at
// this level are initialised in the order they are written.
const std::string son(200, '\x10');
const std::string arecord = wav(1, 1, 22050, 16, morceau("data", 200, son));

// One row of the table. PrintTo makes GoogleTest show the name in place of the raw bytes.
struct Fichier {
    const char* nom;
    std::string octets;
    tk::WavCheck attendu;

    friend void PrintTo(const Fichier& f, std::ostream* os) { *os << f.nom; }
};

class VerificationWav : public ::testing::TestWithParam<Fichier> {};

TEST_P(VerificationWav, playsOnlyAWaveWithSamplesToPlay) {
    Dossier dossier;
    const fs::path fichier = dossier.chemin() / "phrase.wav";
    // The stream is a temporary, closed at the end of this statement, so the bytes are on disk
    // before the check reads them.
    std::ofstream(fichier, std::ios::binary) << GetParam().octets;
    EXPECT_EQ(tk::checkWav(fichier), GetParam().attendu);
}

// Contains zero bytes, so it is turned into a string with its length, sizeof less the final
// terminator; without a length the copy would stop at the first zero.
constexpr char id3[] = "ID3\x04\x00\x00\x00\x00\x00\x21";

// A size larger than the file is accepted as long as some samples follow, as in a recording cut
// short; the same 200 declared with nothing behind it is refused. The LIST chunk is 5 bytes long,
// so a zero byte pads it and the next chunk starts at an even offset. The names also become test
// names, so they must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Fichiers, VerificationWav,
    ::testing::Values(
        Fichier{"arecordsMonoSixteenBits", arecord, tk::WavCheck::Good},
        Fichier{"stereoFloatAfterAListChunk",
                wav(3, 2, 44100, 32,
                    morceau("LIST", 5, "abcde") + '\0' + morceau("data", 8, "12345678")),
                tk::WavCheck::Good},
        Fichier{"aRecordingCutShortDeclaresMoreThanItHolds",
                wav(1, 1, 22050, 16, morceau("data", 0x7FFFFFFF, son)), tk::WavCheck::Good},
        Fichier{"anMp3NamedWav", std::string(id3, sizeof id3 - 1) + son, tk::WavCheck::NotWav},
        Fichier{"anEmptyFile", "", tk::WavCheck::NotWav},
        Fichier{"noDataChunk", wav(1, 1, 22050, 16, ""), tk::WavCheck::NotWav},
        Fichier{"anEmptyDataChunk", wav(1, 1, 22050, 16, morceau("data", 0, "")),
                tk::WavCheck::NotWav},
        Fichier{"dataThatTheFileDoesNotHold", wav(1, 1, 22050, 16, morceau("data", 200, "")),
                tk::WavCheck::NotWav},
        Fichier{"compressedSamples", wav(85, 1, 22050, 16, morceau("data", 200, son)),
                tk::WavCheck::NotWav},
        Fichier{"noSampleRate", wav(1, 1, 0, 16, morceau("data", 200, son)), tk::WavCheck::NotWav},
        Fichier{"aRiffThatIsNoWave",
                "RIFF\x04\x00\x00\x00"
                "AVI " +
                    son,
                tk::WavCheck::NotWav}),
    [](const auto& info) { return std::string(info.param.nom); });

// The folder is named like a recording: what it is decides, not its extension.
TEST(VerificationWav, aMissingFileAndAFolderAreTold) {
    Dossier dossier;
    EXPECT_EQ(tk::checkWav(dossier.chemin() / "absent.wav"), tk::WavCheck::Missing);
    fs::create_directory(dossier.chemin() / "dossier.wav");
    EXPECT_EQ(tk::checkWav(dossier.chemin() / "dossier.wav"), tk::WavCheck::NotRegular);
}

// Root reads a file whatever its mode: the check runs as nobody, who may reach the folder.
TEST(VerificationWav, aFileItsUserMayNotReadIsUnreadable) {
    Dossier dossier;
    // mkdtemp makes a folder that only its owner may enter. Others get the right to pass through
    // it, so that the refusal comes from the file and not from the path.
    fs::permissions(dossier.chemin(), fs::perms::owner_all | fs::perms::others_exec);
    const fs::path fichier = dossier.chemin() / "phrase.wav";
    std::ofstream(fichier, std::ios::binary) << arecord;
    // Taken away after writing, as the file could not be opened for writing otherwise.
    fs::permissions(fichier, fs::perms::none);
    // The function's result is a list of strings, so the verdict travels as the enum's number in
    // text and is compared in that form.
    const auto verdict = sansPrivileges([&] {
        return std::vector<std::string>{std::to_string(static_cast<int>(tk::checkWav(fichier)))};
    });
    // Stops here if no result came back, before the optional is read.
    ASSERT_TRUE(verdict.has_value());
    EXPECT_EQ(*verdict,
              std::vector<std::string>{std::to_string(static_cast<int>(tk::WavCheck::Unreadable))});
}

// The samples of a frame repeated `count` times.
std::string trames(std::size_t count, const std::string& trame) {
    std::string octets;
    for (std::size_t i = 0; i < count; ++i) {
        octets += trame;
    }
    return octets;
}

// The same bytes as ajouter(), as a string of their own, so that samples can be joined with + in
// the tables.
std::string entier(std::uint32_t valeur, int taille) {
    std::string octets;
    ajouter(octets, valeur, taille);
    return octets;
}

// Copies the bits unchanged rather than converting the number: 0.5F is 0x3F000000 and is written
// 00 00 00 3F.
std::string flottant(float valeur) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &valeur, 4);
    return entier(bits, 4);
}

// A WAVE_FORMAT_EXTENSIBLE header, as sox writes for more than 16 bits or two channels:
// the real format is the first two bytes of the subformat's GUID.
std::string extensible(std::uint16_t sousFormat, std::uint16_t canaux, std::uint32_t frequence,
                       std::uint16_t conteneur, std::uint16_t bitsUtiles,
                       const std::string& suite) {
    std::string fmt = "fmt ";
    // 40 is the 16 bytes of the plain format, 2 for the size of the extension and the 22 of the
    // extension itself: 2 for the useful bits, 4 for the speaker mask and 16 for the GUID.
    ajouter(fmt, 40, 4);
    ajouter(fmt, 0xFFFE, 2);
    ajouter(fmt, canaux, 2);
    ajouter(fmt, frequence, 4);
    // Computed from the container, not from the useful bits: 20 bits kept in 3 bytes still take 3
    // bytes per sample, or 144000 bytes per second in mono at 48 kHz.
    ajouter(fmt, frequence * canaux * conteneur / 8, 4);
    ajouter(fmt, canaux * conteneur / 8, 2);
    ajouter(fmt, conteneur, 2);
    ajouter(fmt, 22, 2);
    ajouter(fmt, bitsUtiles, 2);
    // Speaker mask: 3 is front left and front right, 4 is front centre.
    ajouter(fmt, canaux == 2 ? 3 : 4, 4);
    ajouter(fmt, sousFormat, 2);
    // The other 14 bytes of the GUID. The length is given because the text holds zero bytes, where
    // a plain conversion would stop.
    fmt += std::string("\x00\x00\x00\x00\x10\x00\x80\x00\x00\xAA\x00\x38\x9B\x71", 14);
    std::string fichier = "RIFF";
    ajouter(fichier, static_cast<std::uint32_t>(4 + fmt.size() + suite.size()), 4);
    return fichier + "WAVE" + fmt + suite;
}

// A data chunk whose declared size is true; the cut recordings call morceau() directly to declare
// another.
std::string donnees(const std::string& octets) {
    return morceau("data", static_cast<std::uint32_t>(octets.size()), octets);
}

// One row of the decoding table: a file's bytes, the verdict and, for an accepted file, the length
// and first samples of the result. A refused file has 0 and an empty list, which the test does not
// look at.
struct Decodage {
    const char* nom;
    std::string octets;
    tk::WavCheck attendu;
    std::size_t echantillons;  // at 48 kHz
    std::vector<std::int16_t> debut;

    friend void PrintTo(const Decodage& d, std::ostream* os) { *os << d.nom; }
};

class DecodageWav : public ::testing::TestWithParam<Decodage> {};

// Half of full scale is 16384 in 16 bits, whatever the file's own format; ten milliseconds
// are 480 samples at 48 kHz, whatever the file's rate.
TEST_P(DecodageWav, everyFormatARecorderMakesPlaysAsMonoAt48kHz) {
    Dossier dossier;
    const fs::path fichier = dossier.chemin() / "phrase.wav";
    std::ofstream(fichier, std::ios::binary) << GetParam().octets;
    const tk::Wav wav = tk::decodeWav(fichier);
    ASSERT_EQ(wav.check, GetParam().attendu);
    if (wav.check != tk::WavCheck::Good) {
        // A refused file must give no samples at all, not an empty list of them.
        EXPECT_EQ(wav.samples, nullptr);
        return;
    }
    ASSERT_NE(wav.samples, nullptr);
    EXPECT_EQ(wav.samples->size(), GetParam().echantillons);
    const auto& debut = GetParam().debut;
    // Checked first, because the range taken below would otherwise run past the end.
    ASSERT_GE(wav.samples->size(), debut.size());
    EXPECT_EQ(std::vector<std::int16_t>(wav.samples->begin(),
                                        wav.samples->begin() + static_cast<long>(debut.size())),
              debut);
}

// The formats reach the same half scale by different bytes. Unsigned 8 bits are centred on 128, so
// 0xC0 is 192 and (192 - 128) / 128 = 0.5; in 32 bits it is 0x40000000, in 24 bits 0x400000.
const std::vector<std::int16_t> moitie(4, 16384);
// In 8 bits 0x40 is 64, and (64 - 128) / 128 = -0.5. In 24 bits 0xC00000 has its sign bit set and
// stands for -4194304, half of -8388608.
const std::vector<std::int16_t> moinsMoitie(4, -16384);

// Lengths follow the rate: 80 frames at 8 kHz or 441 at 44.1 kHz last 10 ms and give 480 samples.
// Stereo is averaged, (16384 + 8192) / 2 = 12288. From 24 kHz each second sample is interpolated,
// 8192 between 0 and 16384, and the last value is held. A frame cut in the middle is dropped.
// 240000 frames at 8 kHz are exactly 30 seconds and pass, one more is refused. The ten-megabyte
// file also lasts over 100 seconds, yet its size is the reason expected.
INSTANTIATE_TEST_SUITE_P(
    Formats, DecodageWav,
    ::testing::Values(
        Decodage{"unsigned8Bits8kHz", wav(1, 1, 8000, 8, donnees(trames(80, "\x40"))),
                 tk::WavCheck::Good, 480, moinsMoitie},
        Decodage{"signed16BitsStereo48kHzAveraged",
                 wav(1, 2, 48000, 16, donnees(trames(480, entier(16384, 2) + entier(8192, 2)))),
                 tk::WavCheck::Good, 480, std::vector<std::int16_t>(4, 12288)},
        Decodage{"signed24Bits22050Hz",
                 wav(1, 1, 22050, 24, donnees(trames(2205, entier(0xC00000, 3)))),
                 tk::WavCheck::Good, 4800, moinsMoitie},
        Decodage{"signed32Bits16kHz",
                 wav(1, 1, 16000, 32, donnees(trames(160, entier(0x40000000, 4)))),
                 tk::WavCheck::Good, 480, moitie},
        Decodage{"float32Bits44100Hz", wav(3, 1, 44100, 32, donnees(trames(441, flottant(0.5F)))),
                 tk::WavCheck::Good, 480, moitie},
        Decodage{"float64Bits", wav(3, 1, 48000, 64, donnees(trames(480, [] {
                                        // Eight bytes are more than entier() can write, so the
                                        // double is copied as it lies in memory.
                                        const double d = -0.5;
                                        std::string o(8, '\0');
                                        std::memcpy(o.data(), &d, 8);
                                        return o;
                                    }()))),
                 tk::WavCheck::Good, 480, moinsMoitie},
        Decodage{"floatsBeyondFullScaleAreClipped",
                 wav(3, 1, 48000, 32, donnees(flottant(1.5F) + flottant(-3.0F))),
                 tk::WavCheck::Good, 2, {32767, -32768}},
        Decodage{"extensible24BitsStereo",
                 extensible(1, 2, 48000, 24, 24,
                            donnees(trames(480, entier(0x400000, 3) + entier(0x400000, 3)))),
                 tk::WavCheck::Good, 480, moitie},
        Decodage{"extensibleFloat",
                 extensible(3, 1, 8000, 32, 32, donnees(trames(80, flottant(-0.5F)))),
                 tk::WavCheck::Good, 480, moinsMoitie},
        Decodage{"twentyBitsInAThreeByteContainer",
                 extensible(1, 1, 48000, 24, 20, donnees(trames(480, entier(0x400000, 3)))),
                 tk::WavCheck::Good, 480, moitie},
        Decodage{"interpolatedBetweenTheFilesSamples",
                 wav(1, 1, 24000, 16, donnees(entier(0, 2) + entier(16384, 2))),
                 tk::WavCheck::Good, 4, {0, 8192, 16384, 16384}},
        Decodage{"cutShortItsHeaderDeclaringTwoGigabytes",
                 wav(1, 1, 8000, 8,
                     morceau("data", 0x7FFFFFFF, trames(80, "\xC0"))),
                 tk::WavCheck::Good, 480, moitie},
        Decodage{"cutInTheMiddleOfAFrame",
                 wav(1, 2, 48000, 16,
                     morceau("data", 0xFFFFFFFF, trames(480, entier(16384, 4)) + "\x01")),
                 tk::WavCheck::Good, 480, std::vector<std::int16_t>(4, 16384 / 2)},
        Decodage{"aListChunkBeforeTheFormat",
                 "RIFF" + entier(4 + 14 + 24 + 88, 4) + "WAVE" + morceau("LIST", 5, "abcde") +
                     '\0' + wav(1, 1, 8000, 8, donnees(trames(80, "\xC0"))).substr(12),
                 tk::WavCheck::Good, 480, moitie},
        Decodage{"thirtySecondsExactly", wav(1, 1, 8000, 8, donnees(trames(240000, "\xC0"))),
                 tk::WavCheck::Good, 1440000, moitie},
        Decodage{"longerThanThirtySecondsByItsHeader",
                 wav(1, 1, 8000, 8, donnees(trames(240001, "\xC0"))), tk::WavCheck::TooLong, 0,
                 {}},
        Decodage{"largerThanTenMegabytes",
                 wav(1, 1, 48000, 16, donnees(std::string(10 * 1000 * 1000, '\0'))),
                 tk::WavCheck::TooLarge, 0, {}},
        Decodage{"adpcm", wav(2, 1, 8000, 4, donnees(trames(80, "\x12"))), tk::WavCheck::NotWav,
                 0, {}},
        Decodage{"extensibleOfAnotherKind",
                 extensible(2, 1, 8000, 8, 8, donnees(trames(80, "\xC0"))), tk::WavCheck::NotWav,
                 0, {}},
        Decodage{"aBlockThatIsNotTheChannelsSamples",
                 [] {
                     std::string f = wav(1, 2, 8000, 16, donnees(trames(80, entier(0, 4))));
                     // Offset 32 is the low byte of the frame size: 12 bytes of RIFF header, 8 of
                     // chunk header, then 12 of format fields. Two channels of 16 bits take 4
                     // bytes, so 3 contradicts the rest of the header.
                     f[32] = 3;
                     return f;
                 }(),
                 tk::WavCheck::NotWav, 0, {}},
        Decodage{"samplesBeforeTheirFormat",
                 "RIFF" + entier(4 + 8 + 80, 4) + "WAVE" + donnees(trames(80, "\xC0")),
                 tk::WavCheck::NotWav, 0, {}}),
    [](const auto& info) { return std::string(info.param.nom); });

// Opening a pipe for reading normally blocks until someone opens it for writing. Nobody does here,
// so a decoder that waited would hang the test instead of failing it.
TEST(DecodageWav, aNamedPipeIsPassedOverWithoutWaitingForAWriter) {
    Dossier dossier;
    const fs::path tube = dossier.chemin() / "phrase.wav";
    ASSERT_EQ(::mkfifo(tube.c_str(), 0600), 0);
    EXPECT_EQ(tk::decodeWav(tube).check, tk::WavCheck::NotRegular);
}

TEST(DecodageWav, aLinkToARecordingPlays) {
    Dossier dossier;
    std::ofstream(dossier.chemin() / "enregistrement.wav", std::ios::binary) << arecord;
    // The target is relative, so it is resolved from the link's own folder. The link is followed:
    // the file it leads to must be regular, not the link.
    fs::create_symlink("enregistrement.wav", dossier.chemin() / "phrase.wav");
    EXPECT_EQ(tk::decodeWav(dossier.chemin() / "phrase.wav").check, tk::WavCheck::Good);
}

// The teacher's folder, the account's and the built-in one, in that order.
class FichiersDesPhrases : public ::testing::Test {
protected:
    // Only the built-in folder is created, with one phrase. The other two exist only as paths
    // until a test puts something there.
    FichiersDesPhrases()
        : enseignante(dossier.chemin() / "classe" / "voix"),
          compte(dossier.chemin() / "compte" / "voix"),
          integre(dossier.chemin() / "integre"),
          fichiers({enseignante, compte, integre},
                   [this](const std::string& message) { messages.push_back(message); }) {
        poser(integre, "fini", arecord);
    }

    // Creates the folder if needed and overwrites a recording of the same name, which lets a test
    // replace one.
    static void poser(const fs::path& ou, const std::string& phrase, const std::string& octets) {
        fs::create_directories(ou);
        std::ofstream(ou / (phrase + ".wav"), std::ios::binary) << octets;
    }

    // The order of these members matters, as they are initialised from top to bottom: the paths
    // are built from the folder, and the message list must exist before the object whose callback
    // fills it.
    Dossier dossier;
    fs::path enseignante, compte, integre;
    std::vector<std::string> messages;
    tk::PhraseFiles fichiers;
};

// Neither override folder exists here, and that is not worth a message.
TEST_F(FichiersDesPhrases, theBuiltInPhraseWithNoOverrideAndNoWord) {
    EXPECT_EQ(fichiers.find("fini"), integre / "fini.wav");
    EXPECT_EQ(messages, std::vector<std::string>{});
}

TEST_F(FichiersDesPhrases, theTeachersRecordingReplacesTheAccountsAndTheBuiltIn) {
    poser(enseignante, "fini", arecord);
    poser(compte, "fini", arecord);
    EXPECT_EQ(fichiers.find("fini"), enseignante / "fini.wav");
    EXPECT_EQ(messages, std::vector<std::string>{});
}

// The search goes on after a bad file, and the second call gives the same answer without repeating
// the message, which names both the file and the reason.
TEST_F(FichiersDesPhrases, aBadOverrideFallsBackToTheNextAndIsToldOnce) {
    poser(enseignante, "fini", std::string(id3, sizeof id3 - 1) + son);
    poser(compte, "fini", arecord);
    EXPECT_EQ(fichiers.find("fini"), compte / "fini.wav");
    EXPECT_EQ(fichiers.find("fini"), compte / "fini.wav");
    ASSERT_EQ(messages.size(), 1U);
    EXPECT_NE(messages[0].find((enseignante / "fini.wav").string()), std::string::npos);
    EXPECT_NE(messages[0].find("n'est pas un fichier WAV"), std::string::npos);
}

// The account's folder exists without the phrase and is reported; the teacher's does not exist and
// is passed over in silence. Hence exactly one message.
TEST_F(FichiersDesPhrases, aPhraseMissingFromAFolderThatExistsIsToldOnceAndTheNextSaysIt) {
    fs::create_directories(compte);
    poser(integre, "rien-ecrit", arecord);
    EXPECT_EQ(fichiers.find("rien-ecrit"), integre / "rien-ecrit.wav");
    EXPECT_EQ(fichiers.find("rien-ecrit"), integre / "rien-ecrit.wav");
    ASSERT_EQ(messages.size(), 1U);
    EXPECT_NE(messages[0].find((compte / "rien-ecrit.wav").string()), std::string::npos);
}

// Each file that cannot be said gives way to the next folder's, told once with its reason.
TEST_F(FichiersDesPhrases, aPipeAHugeFileAndALongOneGiveWayEachToldOnce) {
    struct Cas {
        const char* raison;
        // Puts the faulty file at the path given. It returns nothing, as ASSERT_EQ requires of the
        // function it is used in.
        std::function<void(const fs::path&)> poserA;
    };
    // The large file holds 10,000,000 bytes of samples besides its header. The long one lasts 31
    // seconds but weighs only some 248 kB, so its duration alone rules it out.
    const std::vector<Cas> cas = {
        {"n'est pas un fichier ordinaire",
         [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); }},
        {"dépasse 10 Mo",
         [](const fs::path& f) {
             std::ofstream(f, std::ios::binary)
                 << wav(1, 1, 48000, 16, donnees(std::string(10 * 1000 * 1000, '\0')));
         }},
        {"dure plus de 30 secondes", [](const fs::path& f) {
             std::ofstream(f, std::ios::binary)
                 << wav(1, 1, 8000, 8, donnees(trames(31 * 8000, "\xC0")));
         }}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.raison);
        // The previous case's file must go first: opening a leftover pipe for writing would wait
        // for a reader.
        fs::remove_all(enseignante);
        fs::create_directories(enseignante);
        c.poserA(enseignante / "fini.wav");
        messages.clear();
        // A new object for each case, so that a message already given for this same path does not
        // silence the next one.
        tk::PhraseFiles trouve({enseignante, integre},
                               [this](const std::string& m) { messages.push_back(m); });
        EXPECT_EQ(trouve.find("fini"), integre / "fini.wav");
        EXPECT_EQ(trouve.find("fini"), integre / "fini.wav");
        ASSERT_EQ(messages.size(), 1U);
        // Compared whole, so the wording around the path and the reason is fixed by this test too.
        EXPECT_EQ(messages[0], "voix : " + (enseignante / "fini.wav").string() + " " + c.raison +
                                   " ; la phrase est prise plus loin.");
    }
}

// The same object is asked twice with the file replaced in between, so it must not answer from an
// earlier reading. At 48 kHz nothing is resampled, and the 10 then 20 frames written are the sizes
// expected.
TEST_F(FichiersDesPhrases, aRecordingReplacedWhileTheGameRunsIsHeardAsItIsNow) {
    poser(enseignante, "fini", wav(1, 1, 48000, 16, donnees(trames(10, entier(16384, 2)))));
    const auto avant = fichiers.find("fini");
    ASSERT_TRUE(avant.has_value());
    EXPECT_EQ(avant->samples->size(), 10U);
    poser(enseignante, "fini", wav(1, 1, 48000, 16, donnees(trames(20, entier(16384, 2)))));
    const auto apres = fichiers.find("fini");
    ASSERT_TRUE(apres.has_value());
    EXPECT_EQ(apres->samples->size(), 20U);
}

TEST_F(FichiersDesPhrases, aPhraseNoFolderHoldsIsNotSaid) {
    EXPECT_EQ(fichiers.find("bravo-niveau-2"), std::nullopt);
    EXPECT_EQ(fichiers.find("../fini"), std::nullopt);
    // Read after both calls: the last message is still the one for the first phrase, so asking for
    // "../fini" finds nothing and adds no message after it.
    EXPECT_EQ(messages.back(),
              "voix : aucun fichier ne dit la phrase « bravo-niveau-2 » ; elle n'est pas dite.");
}

}  // namespace
