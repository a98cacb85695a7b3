#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <string>
#include <vector>

#include "child_process.h"
#include "fichiers/files.h"
#include "pupil_files.h"
#include "pupil_folder.h"
#include "recorded_game.h"
#include "unit1/form1.h"

namespace {

using fichier::Etape;
using Noms = std::vector<std::string>;

// Lucas, at level 3, passes a series on 6 March with 12 points: the new file raises him to 4.
const std::string nouveauFichier =
    "Ton niveau :\r\n4\r\nTes résultats :\r\n"
    "05/03/2013 -> Niveau 3. Nombres 0 à 6 : 4 point(s).\r\n"
    "06/03/2013 -> Niveau 3. Nombres 0 à 6 : 12 point(s).\r\n";
// The series of 7 March after the restart, with 2 points, at the level the file had then.
const std::string repriseSurAncien =
    "Ton niveau :\r\n3\r\nTes résultats :\r\n"
    "05/03/2013 -> Niveau 3. Nombres 0 à 6 : 4 point(s).\r\n"
    "07/03/2013 -> Niveau 3. Nombres 0 à 6 : 2 point(s).\r\n";
const std::string repriseSurNouveau =
    nouveauFichier + "07/03/2013 -> Niveau 4. Nombres 0 à 6 : 2 point(s).\r\n";
const std::string fichierInscrit = "Ton niveau :\r\n1\r\nTes résultats :\r\n";

Noms joueurs(const TForm1& form1) {
    Noms noms;
    for (int i = 0; i < form1.ComboBox1.itemCount(); ++i) {
        noms.push_back(form1.ComboBox1.item(i));
    }
    return noms;
}

// The process dies at `etape` of every replacement of a file, as if the power went off for it.
void tuerA(Etape etape) {
    fichier::observerEtapes([etape](Etape e) {
        if (e == etape) {
            ::raise(SIGKILL);
        }
    });
}

enum class Ecriture { Serie, Inscription };

struct Arret {
    const char* nom;
    Ecriture ecriture;
    Etape etape;
    bool renomme;  // the new file had taken the old one's name
};

void PrintTo(const Arret& a, std::ostream* out) {
    *out << a.nom;
}

class ArretEnCoursDeReecriture : public ::testing::TestWithParam<Arret> {
protected:
    std::filesystem::path eleves() const { return dossierEleves(dossier.chemin()); }

    // The write of the row, in a child killed at the row's step.
    void ecrireEtMourir() {
        const Arret& a = GetParam();
        const FinEnfant fin = dansUnEnfant([&](std::string& rapport) {
            Partie partie(dossier.chemin());
            partie.app.setToday("06/03/2013");
            tuerA(a.etape);
            if (a.ecriture == Ecriture::Serie) {
                partie.choisir("Lucas");
                partie.jouer();
                for (int i = 0; i < 12; ++i) {
                    partie.repondre(true);
                }
                partie.finirSerie();
            } else {
                partie.inscrire("Zoé");
            }
            rapport = "the write ended without being killed";
        });
        ASSERT_TRUE(fin.termine);
        ASSERT_EQ(fin.signal, SIGKILL) << fin.sortie;
    }

    DossierJetable dossier;
};

// The program is killed at each step of a rewrite: the file is then the old one or the new
// one, whole, a temporary file left behind is never taken for a pupil at the next start, and
// the next write goes through.
TEST_P(ArretEnCoursDeReecriture, leavesTheOldFileOrTheNewOneWholeAndTheNextWriteGoesThrough) {
    const Arret& a = GetParam();
    if (a.ecriture == Ecriture::Serie) {
        deposer(dossier.chemin(), "Lucas", ancienFichier);
    }
    ASSERT_NO_FATAL_FAILURE(ecrireEtMourir());

    // Killed before the rename, the temporary file is left behind: one, and hidden. So is the
    // folder's reservation, which names the dead game: the next write takes it over at once.
    std::vector<std::string> restes = temporaires(eleves());
    std::erase(restes, progression::nomReservation);
    EXPECT_EQ(restes.size(), a.renomme ? 0u : 1u) << ::testing::PrintToString(entrees(eleves()));
    EXPECT_TRUE(std::filesystem::exists(eleves() / progression::nomReservation));
    Partie apres(dossier.chemin());
    apres.app.setToday("07/03/2013");
    if (a.ecriture == Ecriture::Serie) {
        EXPECT_EQ(contenuFichier(eleves() / "Lucas"), a.renomme ? nouveauFichier : ancienFichier);
        EXPECT_EQ(joueurs(apres.form1), Noms{"Lucas"});
        apres.choisir("Lucas");
        ASSERT_TRUE(apres.jouer());
        apres.repondre(true);
        apres.repondre(true);
        apres.finirSerie();
        EXPECT_EQ(contenuFichier(eleves() / "Lucas"),
                  a.renomme ? repriseSurNouveau : repriseSurAncien);
    } else {
        EXPECT_EQ(std::filesystem::exists(eleves() / "Zoé"), a.renomme);
        if (a.renomme) {
            EXPECT_EQ(contenuFichier(eleves() / "Zoé"), fichierInscrit);
        }
        // The pupil registers again after the crash, or is there already.
        EXPECT_EQ(joueurs(apres.form1), a.renomme ? Noms{"Zoé"} : Noms{});
        apres.inscrire("Zoé");
        EXPECT_EQ(joueurs(apres.form1), Noms{"Zoé"});
        EXPECT_EQ(contenuFichier(eleves() / "Zoé"), fichierInscrit);
    }
    EXPECT_EQ(apres.app.errors(), Noms{});
    // Every write after the crash took the reservation over; a registration refused wrote
    // nothing.
    const bool ecrit = a.ecriture == Ecriture::Serie || !a.renomme;
    EXPECT_EQ(std::filesystem::exists(eleves() / progression::nomReservation), !ecrit);
}

using E = Etape;
constexpr Ecriture serie = Ecriture::Serie;
constexpr Ecriture inscription = Ecriture::Inscription;

// Each row: name, the write, the step it is killed at, whether the new file had its name.
INSTANTIATE_TEST_SUITE_P(
    EveryStep, ArretEnCoursDeReecriture,
    ::testing::Values(Arret{"seriesRecord_tempFileWritten", serie, E::TemporaireEcrit, false},
                      Arret{"seriesRecord_tempFileSynced", serie, E::TemporaireSynchronise, false},
                      Arret{"seriesRecord_beforeTheRename", serie, E::AvantRenommage, false},
                      Arret{"seriesRecord_afterTheRename", serie, E::ApresRenommage, true},
                      Arret{"registration_tempFileWritten", inscription, E::TemporaireEcrit, false},
                      Arret{"registration_tempFileSynced", inscription, E::TemporaireSynchronise,
                            false},
                      Arret{"registration_beforeTheRename", inscription, E::AvantRenommage, false},
                      Arret{"registration_afterTheRename", inscription, E::ApresRenommage, true}),
    [](const auto& info) { return std::string(info.param.nom); });

}  // namespace
