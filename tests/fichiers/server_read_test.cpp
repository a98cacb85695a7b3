/*
 * Reads a file whose reported size is larger than its copy on disk, and expects either the
 * server's whole content or EIO, never the short copy passed off as complete.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "fichiers/files.h"
#include "scratch_folder.h"
#include "stale_copy.h"

namespace {

namespace fs = std::filesystem;

const std::string copie = "nom\n3\n01/03/2026 3 1 10 90\n";
// Built from `copie`, so it has to stay below it: 27 bytes on disk against 48 on the server, one
// result line more.
const std::string serveur = copie + "02/03/2026 3 1 10 95\n";

class LectureCommeLeServeur : public ::testing::Test {
protected:
    void SetUp() override { std::ofstream(chemin, std::ios::binary) << copie; }

    DossierJetable dossier;
    const fs::path chemin = dossier.chemin() / "Zoé";
};

TEST_F(LectureCommeLeServeur, anOlderCopyServedFirstIsReadAgainUpToTheServersSize) {
    CopieEnRetard client(serveur);
    const int d = ::open(chemin.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(d, 0);
    std::string contenu;
    EXPECT_EQ(fichier::lireOuvert(d, contenu), 0);
    ::close(d);
    EXPECT_EQ(contenu, serveur);

    EXPECT_EQ(fichier::lire(chemin), serveur);
}

// The same copy served at every read: a failure, never the older copy as if it were the file.
TEST_F(LectureCommeLeServeur, aCopyThatStaysShortOfTheServersSizeIsAFailure) {
    SystemeRetabli retabli;
    fichier::systeme().etatFrais = [&retabli](int d, struct statx* etat) {
        const int resultat = retabli.avant().etatFrais(d, etat);
        // Only the size is changed: reads still reach the 27-byte file, so the 48 bytes announced
        // here never arrive.
        etat->stx_size = serveur.size();
        return resultat;
    };
    const int d = ::open(chemin.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(d, 0);
    std::string contenu;
    EXPECT_EQ(fichier::lireOuvert(d, contenu), EIO);
    ::close(d);
}

}  // namespace
