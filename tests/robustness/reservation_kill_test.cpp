#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "child_process.h"
#include "fichiers/files.h"
#include "progression/dossier.h"
#include "pupil_files.h"
#include "pupil_folder.h"
#include "recorded_game.h"
#include "scratch_folder.h"
#include "unit1/form1.h"

// A game killed while it makes the folder's reservation, then the next game of the same
// computer, on the local disk or over the share's mounts named by BOULIER_DOSSIER_PARTAGE (as
// for the seats' proof): the killed game on the first mount, the next one on the last.

namespace {

namespace fs = std::filesystem;
using fichier::Etape;
using Noms = std::vector<std::string>;

// Lucas, at level 3 with one result, passes a series on 6 March with 12 points; after the
// kill, the series of 7 March with 2 points, at the level the file still has.
const std::string repriseSurAncien =
    ancienFichier + "07/03/2013 -> Niveau 3. Nombres 0 \xC3\xA0 6 : 2 point(s).\r\n";

struct ArretEnReservant {
    const char* nom;
    Etape etape;
    bool reservee;  // the reservation had its name
};

void PrintTo(const ArretEnReservant& a, std::ostream* out) {
    *out << a.nom;
}

// A folder named after the test on each mount, or one on the local disk.
std::vector<fs::path> racines(const fs::path& local, const std::string& nom) {
    const char* partage = std::getenv("BOULIER_DOSSIER_PARTAGE");
    std::string_view reste = partage != nullptr ? partage : "";
    std::vector<fs::path> liste;
    while (!reste.empty()) {
        const std::size_t fin = reste.find(':');
        liste.push_back(fs::path(reste.substr(0, fin)) / ("reservation-" + nom));
        reste.remove_prefix(fin == std::string_view::npos ? reste.size() : fin + 1);
    }
    if (liste.empty()) {
        liste.push_back(local / nom);
    }
    for (const fs::path& racine : liste) {
        fs::create_directories(racine);
    }
    return liste;
}

Noms joueurs(const TForm1& form1) {
    Noms noms;
    for (int i = 0; i < form1.ComboBox1.itemCount(); ++i) {
        noms.push_back(form1.ComboBox1.item(i));
    }
    return noms;
}

class ArretPendantLaReservation : public ::testing::TestWithParam<ArretEnReservant> {};

// The reservation is then whole, naming the dead game, or not there at all; what is left of its
// making is a hidden file of the game's, never a pupil. The next game on this computer takes
// over at once: it never waits behind the box that blames another computer.
TEST_P(ArretPendantLaReservation, leavesNoEmptyReservationAndTheNextGameTakesOverAtOnce) {
    const ArretEnReservant& a = GetParam();
    DossierJetable local;
    const std::vector<fs::path> dossiers = racines(local.chemin(), a.nom);
    const fs::path eleves = dossierEleves(dossiers.front());
    const fs::path reservation = eleves / progression::nomReservation;
    deposer(dossiers.front(), "Lucas", ancienFichier);
    const FinEnfant fin = dansUnEnfant([&](std::string& rapport) {
        Partie partie(dossiers.front());
        partie.app.setToday("06/03/2013");
        fichier::observerEtapes([&a](Etape e) {
            if (e == a.etape) {
                ::raise(SIGKILL);
            }
        });
        partie.choisir("Lucas");
        partie.jouer();
        for (int i = 0; i < 12; ++i) {
            partie.repondre(true);
        }
        partie.finirSerie();
        rapport = "the write ended without being killed";
    });
    ASSERT_TRUE(fin.termine);
    ASSERT_EQ(fin.signal, SIGKILL) << fin.sortie;

    const std::optional<std::string> laissee = fichier::lireSiPresent(reservation);
    EXPECT_EQ(laissee.has_value(), a.reservee);
    if (laissee && a.reservee) {
        EXPECT_NE(laissee->find("\njeton "), std::string::npos) << *laissee;
    }
    EXPECT_EQ(fichier::lireSiPresent(eleves / "Lucas"), ancienFichier);

    Partie apres(dossiers.back());
    const fs::path elevesApres = dossierEleves(dossiers.back());
    apres.app.setToday("07/03/2013");
    EXPECT_EQ(joueurs(apres.form1), Noms{"Lucas"});
    apres.choisir("Lucas");
    ASSERT_TRUE(apres.jouer());
    apres.repondre(true);
    apres.repondre(true);
    const auto debut = std::chrono::steady_clock::now();
    apres.finirSerie();
    EXPECT_LT(std::chrono::steady_clock::now() - debut, std::chrono::seconds(5))
        << "the next game waited behind the dead game's reservation";
    EXPECT_EQ(apres.app.errors(), Noms{});
    EXPECT_EQ(fichier::lireSiPresent(elevesApres / "Lucas"), repriseSurAncien);
    EXPECT_EQ(fichier::lireSiPresent(elevesApres / progression::nomReservation), std::nullopt);
    EXPECT_EQ(joueurs(apres.form1), Noms{"Lucas"});
}

INSTANTIATE_TEST_SUITE_P(
    EveryStep, ArretPendantLaReservation,
    ::testing::Values(ArretEnReservant{"tempFileCreated", Etape::ReservationCreee, false},
                      ArretEnReservant{"tempFileWritten", Etape::ReservationEcrite, false},
                      ArretEnReservant{"linkedToItsName", Etape::ReservationLiee, true}),
    [](const auto& info) { return std::string(info.param.nom); });

}  // namespace
