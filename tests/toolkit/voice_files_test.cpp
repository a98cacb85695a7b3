/*
 * Checks how WAV files are judged and how the file for a spoken phrase is chosen among three
 * folders. Small helpers put the WAV bytes together in memory, and each test that needs files
 * writes them into a temporary folder of its own, which is deleted when the test ends. The first
 * tests hand single files to tk::checkWav; the later ones use a fixture that holds a
 * tk::PhraseFiles and collects its messages, so that both the file found and what was reported can
 * be compared.
 */
#include "toolkit/voice_files.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Owns a fresh temporary folder and deletes it with all its contents on destruction. Copying is
// forbidden because two owners would delete the same folder.
class Dossier {
public:
    Dossier() {
        // mkdtemp writes the final name over the six X, so it needs a writable buffer; chemin_
        // takes its own copy before modele goes away.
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

// Appends the lowest taille bytes of valeur, least significant first, as RIFF wants them. With
// taille 4, 22050 (0x5622) becomes 22 56 00 00.
void ajouter(std::string& octets, std::uint32_t valeur, int taille) {
    for (int i = 0; i < taille; ++i) {
        octets.push_back(static_cast<char>((valeur >> (8 * i)) & 0xFF));
    }
}

// A RIFF WAVE file as the format defines it: a "fmt " chunk of 16 bytes, then the chunks given.
std::string wav(std::uint16_t code, std::uint16_t canaux, std::uint32_t frequence,
                std::uint16_t bits, const std::string& suite) {
    std::string fmt = "fmt ";
    // 16 is the size of the six fields that follow: 2 + 2 + 4 + 4 + 2 + 2 bytes.
    ajouter(fmt, 16, 4);
    ajouter(fmt, code, 2);
    ajouter(fmt, canaux, 2);
    ajouter(fmt, frequence, 4);
    // Bytes per second, then bytes per frame: mono 16-bit sound at 22050 Hz gives 44100 and 2.
    ajouter(fmt, frequence * canaux * bits / 8, 4);
    ajouter(fmt, canaux * bits / 8, 2);
    ajouter(fmt, bits, 2);
    std::string fichier = "RIFF";
    // The RIFF size leaves out its own 8-byte header. For arecord it is 4 for "WAVE", 24 for the
    // fmt chunk and 208 for the data chunk, so 236 in a file of 244 bytes.
    ajouter(fichier, static_cast<std::uint32_t>(4 + fmt.size() + suite.size()), 4);
    return fichier + "WAVE" + fmt + suite;
}

// The size written is the one given, not the length of octets, so a test can make a chunk that
// lies about its contents. No padding byte is added either; the caller does that.
std::string morceau(const std::string& id, std::uint32_t tailleDite, const std::string& octets) {
    std::string chunk = id;
    ajouter(chunk, tailleDite, 4);
    return chunk + octets;
}

// Defined before arecord, which is built from it: objects at namespace scope initialise in the
// order they stand in the file.
const std::string son(200, '\x10');
const std::string arecord = wav(1, 1, 22050, 16, morceau("data", 200, son));

// A file's bytes and the verdict expected for them; nom also serves as the test name.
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
    // before checkWav() reads them.
    std::ofstream(fichier, std::ios::binary) << GetParam().octets;
    EXPECT_EQ(tk::checkWav(fichier), GetParam().attendu);
}

// Holds zero bytes, so its users pass the length, sizeof minus the terminator, which is 10. Built
// from the pointer alone, a string would stop after four.
constexpr char id3[] = "ID3\x04\x00\x00\x00\x00\x00\x21";

// A data size larger than the file is accepted as long as some samples are there: 0x7FFFFFFF
// declared with 200 bytes held is Good, while 200 declared with none held is NotWav. Format codes
// 1 and 3 pass, 85 does not. The five-byte LIST chunk is followed by a zero byte because RIFF
// chunks start on even offsets; a reader that forgets this misses the data chunk behind it.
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

TEST(VerificationWav, aMissingFileAndAFolderAreTold) {
    Dossier dossier;
    EXPECT_EQ(tk::checkWav(dossier.chemin() / "absent.wav"), tk::WavCheck::Missing);
    // A folder with a fitting name exists, so it must be told apart from a missing file.
    fs::create_directory(dossier.chemin() / "dossier.wav");
    EXPECT_EQ(tk::checkWav(dossier.chemin() / "dossier.wav"), tk::WavCheck::Unreadable);
}

TEST(VerificationWav, aFileItsUserMayNotReadIsUnreadable) {
    if (::geteuid() == 0) {
        GTEST_SKIP() << "root reads a file whatever its mode";
    }
    Dossier dossier;
    const fs::path fichier = dossier.chemin() / "phrase.wav";
    std::ofstream(fichier, std::ios::binary) << arecord;
    // Taken away only after writing. The folder keeps its own rights, so the file can still be
    // deleted at the end.
    fs::permissions(fichier, fs::perms::none);
    EXPECT_EQ(tk::checkWav(fichier), tk::WavCheck::Unreadable);
}

// The teacher's folder, the account's and the built-in one, in that order.
class FichiersDesPhrases : public ::testing::Test {
protected:
    // Only the built-in folder is created here, with the phrase "fini"; the other two are just
    // paths until a test puts something there. The callback writes to messages, which is therefore
    // declared before fichiers, and dossier comes first because the paths are built from it.
    FichiersDesPhrases()
        : enseignante(dossier.chemin() / "classe" / "voix"),
          compte(dossier.chemin() / "compte" / "voix"),
          integre(dossier.chemin() / "integre"),
          fichiers({enseignante, compte, integre},
                   [this](const std::string& message) { messages.push_back(message); }) {
        poser(integre, "fini", arecord);
    }

    static void poser(const fs::path& ou, const std::string& phrase, const std::string& octets) {
        fs::create_directories(ou);
        std::ofstream(ou / (phrase + ".wav"), std::ios::binary) << octets;
    }

    Dossier dossier;
    fs::path enseignante, compte, integre;
    std::vector<std::string> messages;
    tk::PhraseFiles fichiers;
};

// The two folders that do not exist are passed over without a message.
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

// Asking twice shows that the fallback stays the same while the bad file is reported once. The
// message must name the file and the reason.
TEST_F(FichiersDesPhrases, aBadOverrideFallsBackToTheNextAndIsToldOnce) {
    poser(enseignante, "fini", std::string(id3, sizeof id3 - 1) + son);
    poser(compte, "fini", arecord);
    EXPECT_EQ(fichiers.find("fini"), compte / "fini.wav");
    EXPECT_EQ(fichiers.find("fini"), compte / "fini.wav");
    ASSERT_EQ(messages.size(), 1U);
    EXPECT_NE(messages[0].find((enseignante / "fini.wav").string()), std::string::npos);
    EXPECT_NE(messages[0].find("n'est pas un fichier WAV"), std::string::npos);
}

// Only the account's folder is created, so the single message is about it; the teacher's folder,
// which does not exist, brings none.
TEST_F(FichiersDesPhrases, aPhraseMissingFromAFolderThatExistsIsToldOnceAndTheNextSaysIt) {
    fs::create_directories(compte);
    poser(integre, "rien-ecrit", arecord);
    EXPECT_EQ(fichiers.find("rien-ecrit"), integre / "rien-ecrit.wav");
    EXPECT_EQ(fichiers.find("rien-ecrit"), integre / "rien-ecrit.wav");
    ASSERT_EQ(messages.size(), 1U);
    EXPECT_NE(messages[0].find((compte / "rien-ecrit.wav").string()), std::string::npos);
}

TEST_F(FichiersDesPhrases, aPhraseNoFolderHoldsIsNotSaid) {
    EXPECT_EQ(fichiers.find("bravo-niveau-2"), std::nullopt);
    // A name that leads out of the folders finds nothing, and the last message is still the one
    // about the phrase before it.
    EXPECT_EQ(fichiers.find("../fini"), std::nullopt);
    EXPECT_EQ(messages.back(),
              "voix : aucun fichier ne dit la phrase « bravo-niveau-2 » ; elle n'est pas dite.");
}

}  // namespace
