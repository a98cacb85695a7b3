/*
 * Checks the reading of a class folder on real files: the tests put pupils' files into a temporary
 * folder, read it back and compare the outcome with values spelt out here. suivi::lireClasse reads
 * a folder in one go, while suivi::LecteurClasse keeps its last reading and tells through relire
 * whether a new one differs. What was read then goes to suivi::bilan for one row of the class
 * table, or to suivi::csvClasse for the export. Weeks are counted back from a fixed day, so the
 * results do not depend on the clock.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/types.h>

#include <QDate>
#include <QDir>
#include <QFile>
#include <set>
#include <string>
#include <vector>

#include "dossier.h"
#include "progression/dossier.h"
#include "suivi/bilan.h"
#include "suivi/classe.h"
#include "suivi/csv.h"

namespace {

// Keeps the order of the reading, which the sorting tests rely on, and converts to std::string so
// that a failed comparison prints readable names.
std::vector<std::string> noms(const std::vector<suivi::Eleve>& eleves) {
    std::vector<std::string> resultat;
    for (const suivi::Eleve& eleve : eleves) {
        resultat.push_back(eleve.nom.toStdString());
    }
    return resultat;
}

// Returns a pointer into the caller's vector, good for as long as that vector lives unchanged, or
// null when no pupil bears the name.
const suivi::Eleve* trouver(const std::vector<suivi::Eleve>& eleves, const char* nom) {
    for (const suivi::Eleve& eleve : eleves) {
        if (eleve.nom == QString::fromUtf8(nom)) {
            return &eleve;
        }
    }
    return nullptr;
}

// The shortest complete file: level 1 and no series. It must stay above casBilan, which copies it
// during static initialisation, and that runs from top to bottom within a file.
const QByteArray inscrit = "Ton niveau :\r\n1\r\nTes résultats :\r\n";

TEST(ClasseDuDossier, everyEntryButDirectoriesAndTheGamesTemporaryFilesIsAPupil) {
    DossierEleves dossier;
    // Names close to the game's temporary ones: ".~boulier-sans-fin" lacks the ".tmp" ending and
    // "boulier-1.tmp" lacks the ".~" at the start, so both must still count as pupils.
    for (const char* nom : {"Zoé", ".Léa", ".~boulier-sans-fin", "boulier-1.tmp"}) {
        ASSERT_TRUE(dossier.ecrire(QString::fromUtf8(nom), inscrit));
    }
    ASSERT_TRUE(dossier.ecrire(".~boulier-1234.tmp", inscrit));
    ASSERT_TRUE(dossier.ecrire(QString::fromUtf8(progression::nomVerrou), ""));
    ASSERT_TRUE(QDir(dossier.chemin()).mkdir("archives"));
    ASSERT_EQ(::mkfifo(dossier.fichier("tuyau").toLocal8Bit().constData(), 0600), 0);

    const auto eleves = suivi::lireClasse(dossier.chemin());

    // Compared as a set because the order of the names has its own test below.
    const auto lus = noms(eleves);
    EXPECT_EQ(
        std::set<std::string>(lus.begin(), lus.end()),
        (std::set<std::string>{"Zoé", ".Léa", ".~boulier-sans-fin", "boulier-1.tmp", "tuyau"}));
    // A pipe is listed with its problem, never opened: opening it would wait for a writer.
    const suivi::Eleve* tuyau = trouver(eleves, "tuyau");
    ASSERT_NE(tuyau, nullptr);
    EXPECT_EQ(tuyau->erreur.toStdString(), "ce n’est pas un fichier ordinaire");
    // The pipe's error must not spoil the rest: an ordinary file beside it is still read for its
    // level.
    EXPECT_EQ(trouver(eleves, "Zoé")->releve.niveau, 1);
}

TEST(ClasseDuDossier, pupilsComeInAlphabeticalOrderWithoutRegardToCaseOrAccents) {
    DossierEleves dossier;
    // Written out of order on purpose. Without case or accents, "emile" comes before "emilie",
    // then "emma"; plain byte order would put "Emma" first and the names starting with "É" or "é"
    // after "Zoé".
    for (const char* nom : {"Zoé", "lucas", "Marc", "Emma", "Émile", "émilie"}) {
        ASSERT_TRUE(dossier.ecrire(QString::fromUtf8(nom), inscrit));
    }
    EXPECT_EQ(noms(suivi::lireClasse(dossier.chemin())),
              (std::vector<std::string>{"Émile", "émilie", "Emma", "lucas", "Marc", "Zoé"}));
}

TEST(ClasseDuDossier, aFolderThatDoesNotExistIsAnEmptyClass) {
    DossierEleves dossier;
    suivi::LecteurClasse lecteur(dossier.fichier("Eleves/BoulesKOVA1"));
    // Nothing before and nothing now: an empty class is no change, so relire answers false even on
    // the first call.
    EXPECT_FALSE(lecteur.relire());
    EXPECT_FALSE(lecteur.dossierExiste());
    EXPECT_TRUE(lecteur.eleves().empty());
}

// What can be seen of a file from outside. The access time is left out, since a mere reading may
// move it.
struct Etat {
    timespec modifie;
    timespec change;
    QByteArray contenu;
    bool operator==(const Etat& autre) const {
        return modifie.tv_sec == autre.modifie.tv_sec && modifie.tv_nsec == autre.modifie.tv_nsec &&
               change.tv_sec == autre.change.tv_sec && change.tv_nsec == autre.change.tv_nsec &&
               contenu == autre.contenu;
    }
};

Etat etat(const QString& chemin) {
    struct stat infos {};
    ::stat(chemin.toLocal8Bit().constData(), &infos);
    QFile fichier(chemin);
    fichier.open(QIODevice::ReadOnly);
    return {infos.st_mtim, infos.st_ctim, fichier.readAll()};
}

// The change time moves with any write, rename or change of rights, which a content check
// alone would miss.
TEST(ClasseDuDossier, readingChangesNoFileAndAddsNoneToTheFolder) {
    DossierEleves dossier;
    ASSERT_TRUE(dossier.ecrire("Lucas",
                               "Ton niveau :\r\n2\r\nTes résultats :\r\n"
                               "05/03/2013 -> Niveau 1. Nombres 0 à 5 : 11 point(s).\r\n"));
    ASSERT_TRUE(dossier.ecrire("Zoé", "Ton niveau :\r\nabc\r\n"));
    const Etat lucas = etat(dossier.fichier("Lucas"));
    const Etat zoe = etat(dossier.fichier("Zoé"));
    // Hidden entries are asked for as well: a lock or temporary file left by the reader would
    // probably begin with a dot and go unseen otherwise.
    const QStringList entrees = QDir(dossier.chemin()).entryList(QDir::AllEntries | QDir::Hidden);

    suivi::LecteurClasse lecteur(dossier.chemin());
    // Read twice, then once more for the export: the second call meets files the reader already
    // knows, which may take another path than a first reading.
    lecteur.relire();
    lecteur.relire();
    (void)suivi::csvClasse(suivi::lireClasse(dossier.chemin()));

    EXPECT_EQ(etat(dossier.fichier("Lucas")), lucas);
    EXPECT_EQ(etat(dossier.fichier("Zoé")), zoe);
    EXPECT_EQ(QDir(dossier.chemin()).entryList(QDir::AllEntries | QDir::Hidden), entrees);
}

TEST(ClasseDuDossier, aReadingAgainSeesTheGamesRewriteNewPupilsAndGoneOnes) {
    DossierEleves dossier;
    const QByteArray avant =
        "Ton niveau :\r\n1\r\nTes résultats :\r\n"
        "05/03/2013 -> Niveau 1. Nombres 0 à 5 : 7 point(s).\r\n";
    ASSERT_TRUE(dossier.ecrire("Lucas", avant));
    ASSERT_TRUE(dossier.ecrire("Marc", inscrit));
    suivi::LecteurClasse lecteur(dossier.chemin());
    // The first reading goes from no pupil to two and so reports a change; the second finds the
    // same files and must not.
    ASSERT_TRUE(lecteur.relire());
    EXPECT_FALSE(lecteur.relire());

    // The level goes from 1 to 2 and a second series follows. The old text ends with a line end,
    // so the added line stands on its own.
    ASSERT_TRUE(dossier.reecrireCommeLeJeu(
        "Lucas", QByteArray(avant).replace("Ton niveau :\r\n1", "Ton niveau :\r\n2") +
                     "06/03/2013 -> Niveau 1. Nombres 0 à 5 : 12 point(s).\r\n"));
    EXPECT_TRUE(lecteur.relire());
    // Asserted rather than expected, because the next lines index the first pupil and take it to
    // be Lucas.
    ASSERT_EQ(noms(lecteur.eleves()), (std::vector<std::string>{"Lucas", "Marc"}));
    EXPECT_EQ(lecteur.eleves()[0].releve.niveau, 2);
    EXPECT_EQ(lecteur.eleves()[0].releve.resultats.size(), 2u);

    // One pupil comes and another goes between two readings, so the number stays at two; a reader
    // that compared only the counts would miss it.
    ASSERT_TRUE(dossier.ecrire("Zoé", inscrit));
    ASSERT_TRUE(QFile::remove(dossier.fichier("Marc")));
    EXPECT_TRUE(lecteur.relire());
    EXPECT_EQ(noms(lecteur.eleves()), (std::vector<std::string>{"Lucas", "Zoé"}));
}

// One file and the row expected from it. An empty optional means that the file gives no such
// value, which is not the same as zero.
struct CasBilan {
    const char* nom;
    QByteArray contenu;
    std::optional<int> niveau;
    int series;
    QDate derniereDate;  // null: none
    std::optional<int> derniersPoints;
    std::optional<int> meilleursPoints;
    // Series of the seven days that end on aujourdhui, that day included.
    int seriesSemaine;
    const char* remarques;
};

// GoogleTest finds this by the argument's type, so it must stay in the same namespace as CasBilan;
// a failure then shows the case's name instead of raw bytes.
void PrintTo(const CasBilan& c, std::ostream* sortie) {
    *sortie << c.nom;
}

const QDate aujourdhui(2026, 12, 15);

// With today the 15th of December, the week runs from the 9th to the 15th: in the second case the
// series of the 8th falls out and those of the 9th and 15th give 2. There the last points are 9,
// from the last line, and the best are 14, from the first. When a file has two remarks they are
// joined by " ; ".
const CasBilan casBilan[] = {
    {"a pupil just registered", inscrit, 1, 0, QDate(), std::nullopt, std::nullopt, 0, ""},
    {"the last line is the last series, the week is today and the six days before",
     "Ton niveau :\r\n4\r\nTes résultats :\r\n"
     "01/12/2026 -> Niveau 1. Nombres 0 à 5 : 14 point(s).\r\n"
     "08/12/2026 -> Niveau 2. Nombres 0 à 5 : 7 point(s).\r\n"
     "09/12/2026 -> Niveau 2. Nombres 0 à 5 : 11 point(s).\r\n"
     "15/12/2026 -> Niveau 3. Nombres 0 à 6 : 9 point(s).\r\n",
     4, 4, QDate(2026, 12, 15), 9, 14, 2, ""},
    {"a series dated after today is no series of the last 7 days",
     "Ton niveau :\r\n2\r\nTes résultats :\r\n"
     "16/12/2026 -> Niveau 1. Nombres 0 à 5 : 10 point(s).\r\n",
     2, 1, QDate(2026, 12, 16), 10, 10, 0, ""},
    {"a level line that is no number",
     "Ton niveau :\r\ndeux\r\nTes résultats :\r\n"
     "14/12/2026 -> Niveau 1. Nombres 0 à 5 : 3 point(s).\r\n",
     std::nullopt, 1, QDate(2026, 12, 14), 3, 3, 1, "Niveau illisible : «\u00a0deux\u00a0»"},
    {"an empty file", "", std::nullopt, 0, QDate(), std::nullopt, std::nullopt, 0, "Fichier vide"},
    {"a file of one line", "Ton niveau :\r\n", std::nullopt, 0, QDate(), std::nullopt, std::nullopt,
     0, "Pas de ligne de niveau"},
    {"one unreadable line", "Ton niveau :\r\n1\r\nTes résultats :\r\n05/03/2013 -> Niveau 1.\r\n",
     1, 0, QDate(), std::nullopt, std::nullopt, 0, "1 ligne illisible"},
    {"unreadable lines and an empty level line",
     "Ton niveau :\r\n\r\nTes résultats :\r\n?\r\n"
     "10/12/2026 -> Niveau 1. Nombres 0 à 5 : 5 point(s).\r\n!\r\n",
     std::nullopt, 1, QDate(2026, 12, 10), 5, 5, 1, "Ligne du niveau vide ; 2 lignes illisibles"},
};

class BilanDUnEleve : public testing::TestWithParam<CasBilan> {};

TEST_P(BilanDUnEleve, givesTheRowOfTheClassTable) {
    const CasBilan& c = GetParam();
    DossierEleves dossier;
    ASSERT_TRUE(dossier.ecrire("Lucas", c.contenu));
    const auto eleves = suivi::lireClasse(dossier.chemin());
    // Stops here if the folder does not give exactly one pupil, since the next line takes the
    // first.
    ASSERT_EQ(eleves.size(), 1u);

    const suivi::Bilan b = suivi::bilan(eleves[0], aujourdhui);
    EXPECT_EQ(b.niveau, c.niveau);
    EXPECT_EQ(b.series, c.series);
    // A missing date is turned into a null QDate, which is how the cases write "none".
    EXPECT_EQ(b.derniereDate.value_or(QDate()), c.derniereDate);
    EXPECT_EQ(b.derniersPoints, c.derniersPoints);
    EXPECT_EQ(b.meilleursPoints, c.meilleursPoints);
    EXPECT_EQ(b.seriesSemaine, c.seriesSemaine);
    EXPECT_EQ(b.remarques.toStdString(), c.remarques);
}

INSTANTIATE_TEST_SUITE_P(Cas, BilanDUnEleve, testing::ValuesIn(casBilan));

// Every readable series of every pupil, pupils by name, dates in ISO 8601 whatever their form
// in the file; unreadable lines and pupils without a series give no row.
TEST(ExportCsv, isTheClassByteForByte) {
    DossierEleves dossier;
    // The level line is unreadable, yet the two good series must be exported: the level of the
    // file has no part in the rows.
    ASSERT_TRUE(dossier.ecrire("Zoé",
                               "Ton niveau :\r\nabc\r\nTes résultats :\r\n"
                               "2013-03-05 -> Niveau 12. Nombres 0 à 10 : 8 point(s).\r\n"
                               "pas une série\r\n"
                               "06.03.2013 -> Niveau 13. Nombres 0 à 5 : 15 point(s).\r\n"));
    // Line feeds alone and dates with the month first: 3/14/13 becomes 2013-03-14. The series stay
    // in the order of the file, the 14th before the 5th, and a negative level is kept as it is.
    ASSERT_TRUE(dossier.ecrire("lucas",
                               "Ton niveau :\n1\nTes résultats :\n"
                               "3/14/13 -> Niveau 1. Nombres 0 à 5 : 4 point(s).\n"
                               "3/5/13 -> Niveau -1. Nombres 0 à 5 : 6 point(s).\n"));
    // Holds both a semicolon and quotes, so the CSV field must be wrapped in quotes and the inner
    // ones doubled.
    ASSERT_TRUE(dossier.ecrire("Jean \"Jo\"; B",
                               "Ton niveau :\r\n2\r\nTes résultats :\r\n"
                               "05/03/2013 -> Niveau 1. Nombres 0 à 5 : 11 point(s).\r\n"));
    ASSERT_TRUE(dossier.ecrire("Noé", inscrit));

    const QByteArray attendu =
        "\xEF\xBB\xBF"
        "Élève;Date;Niveau;Plus petit nombre;Plus grand nombre;Points\r\n"
        "\"Jean \"\"Jo\"\"; B\";2013-03-05;1;0;5;11\r\n"
        "lucas;2013-03-14;1;0;5;4\r\n"
        "lucas;2013-03-05;-1;0;5;6\r\n"
        "Zoé;2013-03-05;12;0;10;8\r\n"
        "Zoé;2013-03-06;13;0;5;15\r\n";
    EXPECT_EQ(suivi::csvClasse(suivi::lireClasse(dossier.chemin())).toStdString(),
              attendu.toStdString());
}

}  // namespace
