/*
 * Kills a game in a child process at a chosen step of a file replacement, then checks from the
 * parent what is left on disk. Both tests walk the same table of steps and give each step a fresh
 * folder. A second game is then opened on that folder to show that the next write still works. The
 * kill is armed only inside the child, so the second game runs to its end.
 */
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "dossier_eleves.h"
#include "enfant.h"
#include "partie.h"
#include "progression/dossier.h"
#include "unit1/form1.h"
#include "unit1/pupils/fichier.h"

namespace {

using fichier::Etape;

// Lucas's file after a second series, on 6 March, with 4 points.
const std::string nouveauFichier =
    ancienFichier + "06/03/2013 -> Niveau 3. Nombres 0 à 6 : 4 point(s).\r\n";
// A pupil with no series yet: level 1 and no result line.
const std::string fichierInscrit = "Ton niveau :\r\n1\r\nTes résultats :\r\n";

std::vector<std::string> joueurs(const TForm1& form1) {
    std::vector<std::string> noms;
    for (int i = 0; i < form1.ComboBox1.itemCount(); ++i) {
        noms.push_back(form1.ComboBox1.item(i));
    }
    return noms;
}

// The lock file is left out by name because a game keeps it, so it says nothing about an
// interrupted write.
bool temporaireRestant(const std::filesystem::path& dossier) {
    for (const std::string& nom : entrees(dossier)) {
        if (nom.starts_with(".~boulier-") && nom.ends_with(".tmp") &&
            nom != progression::nomVerrou) {
            return true;
        }
    }
    return false;
}

// The process dies at `etape` of every replacement of a file, as if the power went off for it.
void tuerA(Etape etape) {
    // SIGKILL cannot be caught, so no destructor or cleanup runs after the step. Call this only in
    // the child: in the parent it would end the test run.
    fichier::observerEtapes([etape](Etape e) {
        if (e == etape) {
            ::raise(SIGKILL);
        }
    });
}

struct Cas {
    const char* etape;
    Etape point;
    bool renomme;  // the new file had taken the old one's name
};

// Only the last row expects the new content, since the rename is what gives it the pupil's name.
const Cas cas[] = {
    {"after the temporary file is written", Etape::TemporaireEcrit, false},
    {"after it is flushed to disk", Etape::TemporaireSynchronise, false},
    {"just before the rename", Etape::AvantRenommage, false},
    {"just after the rename", Etape::ApresRenommage, true},
};

TEST(Interruption, aSeriesRecordKilledAtAnyStepLeavesTheOldFileOrTheNewOneWhole) {
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.etape);
        DossierJetable dossier;
        const auto eleves = dossier.chemin() / "Eleves" / "BoulesKOVA1";
        mettreFichier(eleves / "Lucas", ancienFichier);

        const FinEnfant fin = dansUnEnfant([&](std::string& rapport) {
            Partie partie(dossier.chemin());
            partie.app.setToday("06/03/2013");
            tuerA(c.point);
            partie.choisir("Lucas");
            partie.jouer();
            // Four right answers make the "4 point(s)" of `nouveauFichier`.
            for (int i = 0; i < 4; ++i) {
                partie.repondre(true);
            }
            partie.finirSerie();
            // Reached only when no step fired; the text then explains the failed signal check
            // below.
            rapport = "the series ended without being killed";
        });
        // A child that overruns its deadline is killed too, so this comes before the signal is
        // read.
        ASSERT_TRUE(fin.termine);
        EXPECT_EQ(fin.signal, SIGKILL) << fin.sortie;
        EXPECT_EQ(contenuFichier(eleves / "Lucas"), c.renomme ? nouveauFichier : ancienFichier);
        // Killed before the rename, the temporary file is left behind: it must stay hidden.
        EXPECT_EQ(temporaireRestant(eleves), !c.renomme);

        Partie apres(dossier.chemin());
        EXPECT_EQ(joueurs(apres.form1), std::vector<std::string>{"Lucas"});
        apres.app.setToday("07/03/2013");
        apres.choisir("Lucas");
        ASSERT_TRUE(apres.jouer());
        apres.repondre(true);
        apres.repondre(true);
        apres.finirSerie();
        // A kill before the rename loses the series of 6 March: two result lines here, against
        // three after it.
        EXPECT_EQ(contenuFichier(eleves / "Lucas"),
                  (c.renomme ? nouveauFichier : ancienFichier) +
                      "07/03/2013 -> Niveau 3. Nombres 0 à 6 : 2 point(s).\r\n");
        EXPECT_EQ(apres.app.errors(), std::vector<std::string>{});
    }
}

TEST(Interruption, aRegistrationKilledAtAnyStepLeavesNoFileOrAWholeOne) {
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.etape);
        DossierJetable dossier;
        const auto eleves = dossier.chemin() / "Eleves" / "BoulesKOVA1";

        const FinEnfant fin = dansUnEnfant([&](std::string& rapport) {
            Partie partie(dossier.chemin());
            tuerA(c.point);
            partie.inscrire("Zoé");
            rapport = "the registration ended without being killed";
        });
        ASSERT_TRUE(fin.termine);
        EXPECT_EQ(fin.signal, SIGKILL) << fin.sortie;
        // There is no old file to fall back on, so before the rename the name must not exist at
        // all.
        EXPECT_EQ(std::filesystem::exists(eleves / "Zoé"), c.renomme);
        if (c.renomme) {
            EXPECT_EQ(contenuFichier(eleves / "Zoé"), fichierInscrit);
        }

        // The pupil registers again after the crash, or is there already.
        Partie apres(dossier.chemin());
        // An empty list also shows that a leftover temporary file is not taken for a pupil.
        EXPECT_EQ(joueurs(apres.form1),
                  c.renomme ? std::vector<std::string>{"Zoé"} : std::vector<std::string>{});
        // After the rename this is a duplicate: the list must still hold one Zoé, her file the
        // same bytes, and no error may show.
        apres.inscrire("Zoé");
        EXPECT_EQ(joueurs(apres.form1), std::vector<std::string>{"Zoé"});
        EXPECT_EQ(contenuFichier(eleves / "Zoé"), fichierInscrit);
        EXPECT_EQ(apres.app.errors(), std::vector<std::string>{});
    }
}

}  // namespace
