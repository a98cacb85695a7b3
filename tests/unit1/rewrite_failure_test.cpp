#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "fichiers/files.h"
#include "progression/dossier.h"
#include "pupil_fixture.h"
#include "toolkit/file_error.h"

namespace {

using Lignes = std::vector<std::string>;
using fichier::Etape;

const std::string ancienne = "05/03/2013 -> Niveau 1. Nombres 0 \xC3\xA0 5 : 11 point(s).";
// The pass whose line could not be written waits for the next recording; its decision stands,
// so the series after it plays level 3.
const std::string enAttente = "05/03/2013 -> Niveau 2. Nombres 0 \xC3\xA0 5 : 12 point(s).";
const std::string suivante = "05/03/2013 -> Niveau 3. Nombres 0 \xC3\xA0 6 : 4 point(s).";

std::string nomEtape(const ::testing::TestParamInfo<Etape>& info) {
    switch (info.param) {
        case Etape::TemporaireEcrit:
            return "tempFileWritten";
        case Etape::TemporaireSynchronise:
            return "tempFileSynced";
        case Etape::AvantRenommage:
            return "beforeTheRename";
        case Etape::ApresRenommage:
            return "afterTheRename";
        case Etape::ReservationCreee:
        case Etape::ReservationEcrite:
        case Etape::ReservationLiee:
            break;
    }
    return "unknown";
}

// Lucas, at level 2 with one result, is loaded; his next recording is the one that fails.
class ReecritureEnEchec : public Eleves {
protected:
    void SetUp() override {
        deposer("Lucas", avant);
        creer();
        choisir("Lucas");
    }
    void TearDown() override { fichier::observerEtapes(nullptr); }

    // What the failed recording must leave: the old file byte for byte, no temporary file,
    // the error box once, the series' own decision on the end panel, and a game that goes on.
    void verifierEchec() {
        EXPECT_EQ(octets("Lucas"), avant);
        EXPECT_EQ(temporaires(dossierEleves()), Lignes{});
        EXPECT_EQ(app.errors().size(), 1u) << ::testing::PrintToString(app.errors());
        EXPECT_EQ(form1->Label4.caption(), "Bravo !\rTu passes au niveau 3.");
        EXPECT_EQ(form1->Label4.left(), -16);
        EXPECT_EQ(form1->etat.niveau, 3);
        EXPECT_FALSE(app.terminated());
        EXPECT_FALSE(app.endedAtOnce());
    }
    // Once the fault is gone, the next series is recorded after the older lines and the one
    // that waited.
    void verifierSuite() {
        jouerSerie(4);
        EXPECT_EQ(octets("Lucas"), fichierEleve("3", {ancienne, enAttente, suivante}));
        EXPECT_EQ(temporaires(dossierEleves()), Lignes{});
    }

    const std::string avant = fichierEleve("2", {ancienne});
};

class PanneEnCoursDeReecriture : public ReecritureEnEchec,
                                 public ::testing::WithParamInterface<Etape> {};

// The temporary file is cut to half its length before the failure, as a write that stops
// half way would leave it.
TEST_P(PanneEnCoursDeReecriture, aFailureBeforeTheRenameLeavesTheOldFileAndShowsTheError) {
    fichier::observerEtapes([this](Etape e) {
        if (e != GetParam()) {
            return;
        }
        for (const std::string& nom : temporaires(dossierEleves())) {
            if (nom == progression::nomReservation) {
                continue;
            }
            const auto chemin = dossierEleves() / nom;
            std::filesystem::resize_file(chemin, std::filesystem::file_size(chemin) / 2);
        }
        throw tk::FileError("Le disque a lâché.");
    });
    jouerSerie(12);
    verifierEchec();
    EXPECT_EQ(
        app.errors(),
        Lignes{"Le disque a lâché.\rLa série de Lucas n'est pas encore enregistrée : " + enAttente +
               "\rLe jeu réessaiera à la fin de la prochaine série et à la fermeture."});

    fichier::observerEtapes(nullptr);
    verifierSuite();
}

INSTANTIATE_TEST_SUITE_P(Etapes, PanneEnCoursDeReecriture,
                         ::testing::Values(Etape::TemporaireEcrit, Etape::TemporaireSynchronise,
                                           Etape::AvantRenommage),
                         nomEtape);

// Someone put a folder where the loaded file was: it cannot be replaced by a file.
TEST_F(ReecritureEnEchec, aFolderInPlaceOfTheFileIsLeftAsItWasAndTheErrorShown) {
    commencerSerie();
    std::filesystem::remove(dossierEleves() / "Lucas");
    std::filesystem::create_directory(dossierEleves() / "Lucas");
    ecrireOctets(dossierEleves() / "Lucas" / "garde", "dedans");

    finirSerie(12);
    ASSERT_EQ(app.errors().size(), 1u);
    EXPECT_NE(app.errors()[0].find("« Lucas »"), std::string::npos) << app.errors()[0];
    EXPECT_EQ(contenuFichier(dossierEleves() / "Lucas" / "garde"), "dedans");
    EXPECT_EQ(temporaires(dossierEleves()), Lignes{});
    EXPECT_FALSE(app.terminated());
    // "Autre joueur" tries the series again, and says it still waits.
    EXPECT_TRUE(app.click(form1->BitBtn3));
    EXPECT_TRUE(form1->Entree.visible());
    ASSERT_EQ(app.errors().size(), 2u);
    EXPECT_NE(app.errors()[1].find("La série de Lucas n'est pas encore enregistrée : " + enAttente),
              std::string::npos)
        << app.errors()[1];
    EXPECT_EQ(contenuFichier(dossierEleves() / "Lucas" / "garde"), "dedans");
}

}  // namespace
