#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "progression/dossier.h"
#include "pupil_fixture.h"

namespace {

using Lignes = std::vector<std::string>;
namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Horloge = std::chrono::steady_clock;

const std::string ancienne = "04/03/2013 -> Niveau 2. Nombres 0 \xC3\xA0 5 : 11 point(s).";
const std::string ligne = "05/03/2013 -> Niveau 2. Nombres 0 \xC3\xA0 5 : 4 point(s).";
const std::string enAttente =
    "\rLa s\xC3\xA9rie de Lucas n'est pas encore enregistr\xC3\xA9"
    "e : " +
    ligne;

// What someone may leave in the pupil folder where the game wants a file.
enum class Genre { Charabia, Dossier, DossierVide, LienMort, Lien, Tube };

const std::string charabia =
    "\x01\xFF"
    "charabia\n";

// `ailleurs` is a file outside the pupil folder, for a link to lead to.
void poser(const fs::path& chemin, Genre genre, const fs::path& ailleurs) {
    switch (genre) {
        case Genre::Charabia:
            ecrireOctets(chemin, charabia);
            break;
        case Genre::Dossier:
            fs::create_directory(chemin);
            ecrireOctets(chemin / "garde", "garde");
            break;
        case Genre::DossierVide:
            fs::create_directory(chemin);
            break;
        case Genre::LienMort:
            fs::create_symlink("nulle-part", chemin);
            break;
        case Genre::Lien:
            ecrireOctets(ailleurs, "ailleurs");
            fs::create_symlink(ailleurs, chemin);
            break;
        case Genre::Tube:
            ASSERT_EQ(::mkfifo(chemin.c_str(), 0644), 0);
            break;
    }
}

// Lucas, at level 2 with one result, is loaded and plays a series of 4 points; Bob, at level 5,
// is another pupil of the folder.
class EntreeEtrange : public JeuDeTest {
protected:
    void preparer() {
        deposerEleve("Lucas", "2", {ancienne});
        deposerEleve("Bob", "5");
        demarrer();
        choisir("Lucas");
        commencerSerie();
    }
    // The series' end, timed: no odd entry may hold the game for the ten seconds that another
    // game's write is given.
    void finirEtMesurer() {
        const auto debut = Horloge::now();
        finirSerieAvec(4);
        EXPECT_LT(Horloge::now() - debut, 5s) << "the game waited behind the odd entry";
    }
    const std::string lucasAvant = fichierEleve("2", {ancienne});
    const std::string lucasApres = fichierEleve("2", {ancienne, ligne});
    const std::string bob = fichierEleve("5");
};

// The game's own files, the folder's lock and its reservation, with something else in their
// place.
struct Usurpe {
    const char* nom;
    const char* fichier;
    Genre genre;
    const char* nature;  // as the box says it; nullptr where the entry goes and the series is
                         // recorded

    friend void PrintTo(const Usurpe& u, std::ostream* os) { *os << u.nom; }
};

class FichierDuJeuUsurpe : public EntreeEtrange, public ::testing::WithParamInterface<Usurpe> {};

// It is no game's: the box says at once what stands there and that it must be removed, nothing
// is written, nothing is removed or moved; the series waits, and goes once the entry is gone.
// An empty folder alone may go: the series is recorded. A lock file's bytes are never read: one
// of garbage is locked as it is, and kept.
TEST_P(FichierDuJeuUsurpe, theBoxSaysWhatStandsThereAndTheSeriesWaitsUntilItIsRemoved) {
    const Usurpe& u = GetParam();
    preparer();
    const fs::path chemin = dossierEleves() / u.fichier;
    const fs::path ailleurs = dossier.chemin() / "ailleurs";
    ASSERT_NO_FATAL_FAILURE(poser(chemin, u.genre, ailleurs));
    const auto genreAvant = fs::symlink_status(chemin).type();
    finirEtMesurer();

    if (u.nature == nullptr) {
        EXPECT_EQ(app.errors(), Lignes{});
        if (u.genre == Genre::Charabia) {
            EXPECT_EQ(contenuFichier(chemin), charabia);
        }
        EXPECT_EQ(octets("Lucas"), lucasApres);
        EXPECT_FALSE(fs::exists(dossierEleves() / progression::nomReservation));
        return;
    }
    ASSERT_EQ(app.errors().size(), 1u);
    EXPECT_TRUE(app.errors()[0].starts_with(
        "Impossible de r\xC3\xA9server le fichier \xC2\xAB Lucas \xC2\xBB : \xC3\xA0 la place "
        "de \xC2\xAB " +
        std::string(u.fichier) +
        " \xC2\xBB, un fichier du jeu, le dossier des \xC3\xA9l\xC3\xA8ves contient " + u.nature +
        ". Il faut l'enlever." + enAttente))
        << app.errors()[0];
    EXPECT_EQ(octets("Lucas"), lucasAvant);
    EXPECT_EQ(octets("Bob"), bob);
    EXPECT_EQ(fs::symlink_status(chemin).type(), genreAvant);
    if (u.genre == Genre::Dossier) {
        EXPECT_EQ(contenuFichier(chemin / "garde"), "garde");
    }
    if (u.genre == Genre::Lien) {
        EXPECT_EQ(contenuFichier(ailleurs), "ailleurs");
    }
    // Nothing of the game's own is left but what stood there.
    EXPECT_EQ(temporaires(dossierEleves()), u.fichier == std::string(progression::nomVerrou)
                                                ? Lignes{}
                                                : Lignes{progression::nomReservation});

    fs::remove_all(chemin);
    ASSERT_TRUE(app.click(form1->BitBtn2));
    EXPECT_EQ(app.errors().size(), 1u) << app.errors().back();
    EXPECT_EQ(octets("Lucas"), lucasApres);
}

constexpr const char* reservation = progression::nomReservation;
constexpr const char* verrou = progression::nomVerrou;

INSTANTIATE_TEST_SUITE_P(
    Entrees, FichierDuJeuUsurpe,
    ::testing::Values(Usurpe{"reservationAFolder", reservation, Genre::Dossier, "un dossier"},
                      Usurpe{"reservationAnEmptyFolder", reservation, Genre::DossierVide, nullptr},
                      Usurpe{"reservationADanglingLink", reservation, Genre::LienMort,
                             "un lien symbolique qui ne m\xC3\xA8ne \xC3\xA0 rien"},
                      Usurpe{"reservationALinkToAFile", reservation, Genre::Lien,
                             "un lien symbolique"},
                      Usurpe{"reservationAPipe", reservation, Genre::Tube, "un tube nomm\xC3\xA9"},
                      Usurpe{"lockGarbage", verrou, Genre::Charabia, nullptr},
                      Usurpe{"lockAFolder", verrou, Genre::Dossier, "un dossier"},
                      Usurpe{"lockAnEmptyFolder", verrou, Genre::DossierVide, nullptr},
                      Usurpe{"lockADanglingLink", verrou, Genre::LienMort,
                             "un lien symbolique qui ne m\xC3\xA8ne \xC3\xA0 rien"},
                      Usurpe{"lockALinkToAFile", verrou, Genre::Lien, "un lien symbolique"},
                      Usurpe{"lockAPipe", verrou, Genre::Tube, "un tube nomm\xC3\xA9"}),
    [](const auto& info) { return std::string(info.param.nom); });

// Lucas's file, once loaded, replaced by another program with something that is not his own
// progress file.
enum class Remplacement {
    Tube,
    LienMort,
    LienVersBob,
    LienDurVersBob,
    LienVersUnFichierDuDossier,
    NiveauPasUnNombre,
    SansNiveau,
    LienVersUnFichierQuiNEnEstPas
};

struct Intrus {
    const char* nom;
    Remplacement remplacement;
    const char* message;  // the box's first line

    friend void PrintTo(const Intrus& i, std::ostream* os) { *os << i.nom; }
};

const std::string passwd =
    "root:x:0:0:root:/root:/bin/bash\ndaemon:x:1:1:daemon:/usr/sbin:/usr/sbin/nologin\n";

class FichierDeLEleveIntrus : public EntreeEtrange, public ::testing::WithParamInterface<Intrus> {};

// Nothing is written, the box names the pupil and says why, the series waits; Bob's file, and
// whatever stands at Lucas's name or at the end of his link, stay as they were; a link out of
// the folder leaves no lock file beside what it leads to.
TEST_P(FichierDeLEleveIntrus, isNeverWrittenTheBoxNamesThePupilAndTheSeriesWaits) {
    const Intrus& i = GetParam();
    preparer();
    const fs::path lucas = dossierEleves() / "Lucas";
    const fs::path ailleurs = dossier.chemin() / "ailleurs";
    fs::remove(lucas);
    std::string laisse;  // the bytes at Lucas's name, when it is a file
    switch (i.remplacement) {
        case Remplacement::Tube:
            ASSERT_EQ(::mkfifo(lucas.c_str(), 0644), 0);
            break;
        case Remplacement::LienMort:
            fs::create_symlink("Lucas-parti", lucas);
            break;
        case Remplacement::LienVersBob:
            fs::create_symlink("Bob", lucas);
            break;
        case Remplacement::LienDurVersBob:
            fs::create_hard_link(dossierEleves() / "Bob", lucas);
            break;
        case Remplacement::LienVersUnFichierDuDossier:
            ecrireOctets(dossierEleves() / "Lucas.txt", lucasAvant);
            fs::create_symlink("Lucas.txt", lucas);
            laisse = lucasAvant;
            break;
        case Remplacement::NiveauPasUnNombre:
            laisse = "Ton niveau :\r\ndeux\r\nTes r\xC3\xA9sultats :\r\n" + ancienne + "\r\n";
            ecrireOctets(lucas, laisse);
            break;
        case Remplacement::SansNiveau:
            laisse = "Ton niveau :\r\n";
            ecrireOctets(lucas, laisse);
            break;
        case Remplacement::LienVersUnFichierQuiNEnEstPas:
            fs::create_directory(ailleurs);
            ecrireOctets(ailleurs / "passwd", passwd);
            fs::create_symlink("../../ailleurs/passwd", lucas);
            laisse = passwd;
            break;
    }
    const auto genreAvant = fs::symlink_status(lucas).type();
    finirEtMesurer();

    ASSERT_EQ(app.errors().size(), 1u);
    EXPECT_TRUE(app.errors()[0].starts_with(i.message + enAttente)) << app.errors()[0];
    EXPECT_EQ(octets("Bob"), bob);
    EXPECT_EQ(fs::symlink_status(lucas).type(), genreAvant);
    if (!laisse.empty()) {
        EXPECT_EQ(contenuFichier(lucas), laisse);
    }
    if (fs::exists(ailleurs)) {
        EXPECT_EQ(temporaires(ailleurs), Lignes{});
    }
    EXPECT_EQ(temporaires(dossierEleves()), Lignes{});
}

INSTANTIATE_TEST_SUITE_P(
    Intrus, FichierDeLEleveIntrus,
    ::testing::Values(
        Intrus{"aPipe", Remplacement::Tube,
               "Impossible de lire le fichier \xC2\xAB Lucas \xC2\xBB : c'est un tube "
               "nomm\xC3\xA9, pas un fichier."},
        Intrus{"aDanglingLink", Remplacement::LienMort,
               "Impossible de lire le fichier \xC2\xAB Lucas \xC2\xBB : c'est un lien symbolique "
               "qui ne m\xC3\xA8ne \xC3\xA0 rien, pas un fichier."},
        Intrus{"aLinkToAnotherPupil", Remplacement::LienVersBob,
               "Le fichier \xC2\xAB Lucas \xC2\xBB est le m\xC3\xAAme que celui de \xC2\xAB Bob "
               "\xC2\xBB : rien n'y a \xC3\xA9t\xC3\xA9 \xC3\xA9"
               "crit."},
        Intrus{"aHardLinkToAnotherPupil", Remplacement::LienDurVersBob,
               "Le fichier \xC2\xAB Lucas \xC2\xBB est le m\xC3\xAAme que celui de \xC2\xAB Bob "
               "\xC2\xBB : rien n'y a \xC3\xA9t\xC3\xA9 \xC3\xA9"
               "crit."},
        Intrus{"aLinkToAnotherFileOfTheFolder", Remplacement::LienVersUnFichierDuDossier,
               "Le fichier \xC2\xAB Lucas \xC2\xBB est le m\xC3\xAAme que celui de \xC2\xAB "
               "Lucas.txt \xC2\xBB : rien n'y a \xC3\xA9t\xC3\xA9 \xC3\xA9"
               "crit."},
        Intrus{"aLevelLineThatIsNoNumber", Remplacement::NiveauPasUnNombre,
               "Le fichier \xC2\xAB Lucas \xC2\xBB n'est pas un fichier de progr\xC3\xA8s : sa "
               "deuxi\xC3\xA8me ligne n'est pas un niveau. Rien n'y a \xC3\xA9t\xC3\xA9 \xC3\xA9"
               "crit."},
        Intrus{"noLevelLine", Remplacement::SansNiveau,
               "Le fichier \xC2\xAB Lucas \xC2\xBB n'est pas un fichier de progr\xC3\xA8s : sa "
               "deuxi\xC3\xA8me ligne n'est pas un niveau. Rien n'y a \xC3\xA9t\xC3\xA9 \xC3\xA9"
               "crit."},
        Intrus{"aLinkOutOfTheFolderToAFileThatIsNone", Remplacement::LienVersUnFichierQuiNEnEstPas,
               "Le fichier \xC2\xAB Lucas \xC2\xBB n'est pas un fichier de progr\xC3\xA8s : sa "
               "deuxi\xC3\xA8me ligne n'est pas un niveau. Rien n'y a \xC3\xA9t\xC3\xA9 \xC3\xA9"
               "crit."}),
    [](const auto& info) { return std::string(info.param.nom); });

// The pupil whose plain file another pupil's symbolic link reaches keeps his own series: the
// link's pupil is the one refused.
TEST_F(EntreeEtrange, aPupilWhoseFileAnotherPupilsLinkReachesKeepsHisOwnSeries) {
    preparer();
    fs::create_symlink("Lucas", dossierEleves() / "Alice");
    finirEtMesurer();
    EXPECT_EQ(app.errors(), Lignes{});
    EXPECT_EQ(octets("Lucas"), lucasApres);
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(dossierEleves() / "Alice")));
}

// The rules' other leniency: a first line of other text, with a level below it, is a progress
// file; the rewrite sets the first line.
TEST_F(EntreeEtrange, aFirstLineOfOtherTextIsSetAtTheNextRewrite) {
    deposer("Lucas", "Niveau de Lucas\r\n2\r\nTes r\xC3\xA9sultats :\r\n" + ancienne + "\r\n");
    demarrer();
    choisir("Lucas");
    jouerSerieAvec(4);
    EXPECT_EQ(app.errors(), Lignes{});
    EXPECT_EQ(octets("Lucas"), lucasApres);
}

}  // namespace
