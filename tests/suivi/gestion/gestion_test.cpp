/*
 * Exercises the operations a teacher runs on a class folder against real files, checking both the
 * answer returned and the bytes left on disk. The fixture gives each test a folder tree of its
 * own, with helpers that lay down pupil files and read back files and the note of changes. Setting
 * a level or moving a file answers with an empty string on success and the reason on refusal,
 * whereas registering a list and opening a new year report on several names at once. A change and
 * its line in the note go together: a refused change must leave neither.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QDate>
#include <QString>
#include <QStringList>
#include <filesystem>
#include <string>
#include <vector>

#include "fichier_eleve.h"
#include "pupil_files.h"
#include "scratch_folder.h"
#include "suivi/gestion/gestion.h"

namespace {

namespace fs = std::filesystem;
using Issue = suivi::Inscription::Issue;

// Both dates, January 2027 and September 2026, fall in the school year 2026-2027, which the
// new-year tests rely on. The escapes are the two UTF-8 bytes of "à". The strings carry no line
// ending.
const std::string ligneJanvier = "03/01/2027 -> Niveau 4. Nombres 0 \xC3\xA0 6 : 12 point(s).";
const std::string ligneSeptembre = "15/09/2026 -> Niveau 3. Nombres 0 \xC3\xA0 6 : 4 point(s).";

// A class as the game leaves it: Eleves/BoulesKOVA1 below a folder of the test's own.
class Classe : public ::testing::Test {
protected:
    fs::path eleves() const { return dossierEleves(racine.chemin()); }
    fs::path archives() const { return racine.chemin() / "Eleves" / "Archives"; }
    // Lies beside the class folder, not in it, so it can't be taken for a pupil's file.
    fs::path note() const { return racine.chemin() / "Eleves" / "deplacements-du-suivi.txt"; }
    QString dossier() const { return QString::fromStdString(eleves().string()); }
    void eleve(const std::string& nom, const std::string& niveau,
               const std::vector<std::string>& lignes = {}) const {
        deposerEleve(racine.chemin(), nom, niveau, lignes);
    }
    // Compares raw bytes, so a changed line ending or encoding fails a test as surely as a changed
    // word.
    std::string octets(const fs::path& chemin) const { return contenuFichier(chemin); }
    // The note's lines without their time: what was done, from where to where.
    std::vector<std::string> gestesNotes() const {
        std::vector<std::string> gestes;
        const std::string texte = contenuFichier(note());
        // Skips the note's first line, which is a heading and not a change. The loop relies on the
        // last line, like the others, ending in CR LF.
        std::size_t debut = texte.find("\r\n") + 2;
        while (debut < texte.size()) {
            const std::size_t fin = texte.find("\r\n", debut);
            const std::string ligne = texte.substr(debut, fin - debut);
            // Cuts through the first tab, which ends the time:
            // "<time>\tniveau\tBoulesKOVA1/Léo\t5" becomes "niveau\tBoulesKOVA1/Léo\t5". The time
            // varies from run to run and could not be compared.
            gestes.push_back(ligne.substr(ligne.find('\t') + 1));
            debut = fin + 2;
        }
        return gestes;
    }

    // GoogleTest builds a new fixture object for each test, so no file or note carries over from
    // one test to the next.
    DossierJetable racine;
};

TEST_F(Classe, aListIsRegisteredAsTheGameRegistersEachNameAndEveryIssueIsSaid) {
    eleve("Léo", "7", {ligneJanvier});
    // Order matters in this list: the second "Hugo" is a duplicate only because the first came
    // earlier, while "Léo" is already there because its file is on disk. "léo" is registered all
    // the same, with a mention of the name it resembles, so this needs a file system that tells
    // case apart.
    const std::vector<suivi::Inscription> issues = suivi::inscrire(
        dossier(), {"Léo", "Hugo", "Hugo", "léo", "a/b", "..", ".~boulier-verrou.tmp",
                    "Inscrire nouveau joueur ici.", " ", "Ta\tb", QString(), "Zoé"});
    struct Attendu {
        const char* nom;
        Issue issue;
        const char* raison;
        const char* memeSaufCasse;
    };
    // One entry for each name passed above, in the same order, since the loop pairs them by index.
    const Attendu attendus[] = {
        {"Léo", Issue::dejaLa, "", ""},
        {"Hugo", Issue::inscrit, "", ""},
        {"Hugo", Issue::enDouble, "", ""},
        {"léo", Issue::inscrit, "", "Léo"},
        {"a/b", Issue::refuse,
         "un prénom ne peut contenir ni « / » ni « \\ », ni être « . » ou « .. »", ""},
        {"..", Issue::refuse,
         "un prénom ne peut contenir ni « / » ni « \\ », ni être « . » ou « .. »", ""},
        {".~boulier-verrou.tmp", Issue::refuse,
         "ce nom est celui des fichiers du jeu (« .~boulier-….tmp »)", ""},
        {"Inscrire nouveau joueur ici.", Issue::refuse,
         "c’est le texte du champ où le jeu inscrit un élève", ""},
        {" ", Issue::refuse, "le prénom n’est qu’un blanc", ""},
        {"Ta\tb", Issue::refuse,
         "le prénom contient un caractère de contrôle (une tabulation, un saut de ligne…)", ""},
        {"", Issue::refuse, "le prénom est vide", ""},
        {"Zoé", Issue::inscrit, "", ""},
    };
    // Stops the test here on a mismatch, otherwise the loop could read past the end of the
    // expected table.
    ASSERT_EQ(issues.size(), std::size(attendus));
    for (std::size_t i = 0; i < issues.size(); ++i) {
        SCOPED_TRACE(attendus[i].nom);
        EXPECT_EQ(issues[i].nom, QString::fromUtf8(attendus[i].nom));
        EXPECT_EQ(issues[i].issue, attendus[i].issue);
        EXPECT_EQ(issues[i].raison, QString::fromUtf8(attendus[i].raison));
        EXPECT_EQ(issues[i].memeSaufCasse, QString::fromUtf8(attendus[i].memeSaufCasse));
    }
    // Registering a name already there must not reset the pupil to level 1 or drop the results.
    EXPECT_EQ(octets(eleves() / "Léo"), progression::fichierEleve("7", {ligneJanvier}));
    for (const char* nouveau : {"Hugo", "léo", "Zoé"}) {
        // A new file holds the level title, level 1 and the results title with nothing after it,
        // each line ended by CR LF.
        EXPECT_EQ(octets(eleves() / nouveau), "Ton niveau :\r\n1\r\nTes résultats :\r\n")
            << nouveau;
    }
    EXPECT_FALSE(fs::exists(eleves() / "Ta\tb"));
    // Had "a/b" been used as a path, a folder "a" could have appeared.
    EXPECT_FALSE(fs::exists(racine.chemin() / "Eleves" / "a"));
}

TEST_F(Classe, aNameTooLongForTheSystemIsRefusedWithTheSystemsReason) {
    // 300 bytes exceed the 255 that common Linux file systems allow for a name. The name breaks
    // none of the game's own rules, so the refusal can come only when the file is created.
    const std::vector<suivi::Inscription> issues =
        suivi::inscrire(dossier(), {QString(300, QLatin1Char('a'))});
    ASSERT_EQ(issues.size(), 1u);
    EXPECT_EQ(issues[0].issue, Issue::refuse);
    EXPECT_TRUE(issues[0].raison.contains(QStringLiteral("le nom est trop long")))
        << issues[0].raison.toStdString();
}

TEST_F(Classe, aLevelSetKeepsEveryLineAndIsNoted) {
    // The damaged line sits between two good ones, so a rewrite that kept only the lines it could
    // parse would lose it and fail the comparison.
    eleve("Léo", "12", {ligneSeptembre, "une ligne abîmée", ligneJanvier});
    EXPECT_EQ(suivi::fixerNiveau(dossier(), "Léo", 5), QString());
    EXPECT_EQ(octets(eleves() / "Léo"),
              progression::fichierEleve("5", {ligneSeptembre, "une ligne abîmée", ligneJanvier}));
    EXPECT_EQ(gestesNotes(), std::vector<std::string>{"niveau\tBoulesKOVA1/Léo\t5"});
}

TEST_F(Classe, aLevelOutOfTheTableOrOnWhatIsNoPupilsProgressIsRefusedAndNothingWritten) {
    eleve("Léo", "12");
    deposer(racine.chemin(), "photo.jpg", "\xFF\xD8\xFF\xE0 JFIF");
    // 0 and 33 are the nearest values outside the range 1 to 32.
    EXPECT_EQ(suivi::fixerNiveau(dossier(), "Léo", 0), QStringLiteral("le niveau va de 1 à 32."));
    EXPECT_EQ(suivi::fixerNiveau(dossier(), "Léo", 33), QStringLiteral("le niveau va de 1 à 32."));
    // The wording is left free for these three; only a refusal is required. The last name is a
    // path that does lead to Léo's real file, so it must be refused for its form and not because
    // nothing is found.
    EXPECT_NE(suivi::fixerNiveau(dossier(), "photo.jpg", 3), QString());
    EXPECT_NE(suivi::fixerNiveau(dossier(), "Paul", 3), QString());
    EXPECT_NE(suivi::fixerNiveau(dossier(), "../Eleves/BoulesKOVA1/Léo", 3), QString());
    EXPECT_EQ(octets(eleves() / "Léo"), progression::fichierEleve("12"));
    EXPECT_EQ(octets(eleves() / "photo.jpg"), "\xFF\xD8\xFF\xE0 JFIF");
    // The note is created by the first change that succeeds, so its absence shows that no refusal
    // was recorded.
    EXPECT_FALSE(fs::exists(note()));
    EXPECT_FALSE(fs::exists(eleves() / "Paul"));
}

// A folder where the note goes: no game could follow the change, so it is taken back.
TEST_F(Classe, aChangeThatCannotBeNotedIsTakenBackAndSaid) {
    eleve("Léo", "12", {ligneJanvier});
    // A folder in the note's place makes writing it fail even for an administrator, which removing
    // permissions would not.
    fs::create_directory(note());
    // The three calls run on the same pupil in turn, so each depends on the one before being
    // undone: were the rename left in place, archiving would find no "Léo" and give another
    // reason.
    const QString niveau = suivi::fixerNiveau(dossier(), "Léo", 5);
    const QString renomme = suivi::renommer(dossier(), "Léo", "Léon");
    const QString archive = suivi::archiver(dossier(), "Léo");
    for (const QString& refus : {niveau, renomme, archive}) {
        EXPECT_TRUE(refus.contains(QStringLiteral("c'est un dossier"))) << refus.toStdString();
    }
    EXPECT_EQ(octets(eleves() / "Léo"), progression::fichierEleve("12", {ligneJanvier}));
    EXPECT_FALSE(fs::exists(eleves() / "Léon"));
    EXPECT_FALSE(fs::exists(archives() / "Léo"));
}

TEST_F(Classe, renamingArchivingAndBringingBackMoveTheWholeFileBesideThePupilFolderAndAreNoted) {
    eleve("Leo", "4", {ligneJanvier});
    // Each step starts from the name and place the previous one left: Leo, then Léo in the class,
    // then Léo in the archives, then back. Nothing in this test creates the Archives folder
    // beforehand.
    EXPECT_EQ(suivi::renommer(dossier(), "Leo", "Léo"), QString());
    EXPECT_EQ(suivi::archiver(dossier(), "Léo"), QString());
    EXPECT_FALSE(fs::exists(eleves() / "Léo"));
    EXPECT_EQ(octets(archives() / "Léo"), progression::fichierEleve("4", {ligneJanvier}));
    EXPECT_EQ(suivi::dossierDesArchives(dossier()), QString::fromStdString(archives().string()));
    EXPECT_EQ(suivi::desarchiver(dossier(), "Léo"), QString());
    EXPECT_EQ(octets(eleves() / "Léo"), progression::fichierEleve("4", {ligneJanvier}));
    EXPECT_FALSE(fs::exists(archives() / "Léo"));
    // Paths in the note are relative to Eleves and name the folder as well as the file, so a
    // rename and an archiving are both written as a move.
    EXPECT_EQ(gestesNotes(), (std::vector<std::string>{
                                 "déplacé\tBoulesKOVA1/Leo\tBoulesKOVA1/Léo",
                                 "déplacé\tBoulesKOVA1/Léo\tArchives/Léo",
                                 "déplacé\tArchives/Léo\tBoulesKOVA1/Léo",
                             }));
}

// A move never replaces what is there; nothing is deleted; a refused move is not noted.
TEST_F(Classe, aMoveOntoAFileAlreadyThereIsRefusedAndBothStay) {
    eleve("Léo", "4", {ligneJanvier});
    eleve("Hugo", "9");
    // Must exist before the next line writes into it. That path starts from the class folder, so
    // "../Archives/Léo" lands in Eleves/Archives.
    fs::create_directories(archives());
    deposer(racine.chemin(), "../Archives/Léo", "un autre Léo");
    const QString renomme = suivi::renommer(dossier(), "Léo", "Hugo");
    const QString archive = suivi::archiver(dossier(), "Léo");
    for (const QString& refus : {renomme, archive}) {
        EXPECT_TRUE(refus.contains(QStringLiteral("il y a déjà un fichier")))
            << refus.toStdString();
    }
    EXPECT_EQ(octets(eleves() / "Léo"), progression::fichierEleve("4", {ligneJanvier}));
    EXPECT_EQ(octets(eleves() / "Hugo"), progression::fichierEleve("9"));
    // A plain rename on POSIX silently replaces its target, so the contents are compared, not just
    // the presence of the files.
    EXPECT_EQ(octets(archives() / "Léo"), "un autre Léo");
    EXPECT_FALSE(fs::exists(note()));
}

TEST_F(Classe, aNewNameIsCheckedAsTheGameChecksANameItRegisters) {
    eleve("Léo", "4");
    // The last name is "Léo" with a line feed after it: it must be refused, not trimmed back to
    // the current name.
    for (const QString& nouveau :
         {QStringLiteral("a/b"), QStringLiteral(".."), QStringLiteral(".~boulier-x.tmp"),
          QStringLiteral("L\u00e9o\n")}) {
        EXPECT_NE(suivi::renommer(dossier(), "Léo", nouveau), QString()) << nouveau.toStdString();
    }
    EXPECT_EQ(octets(eleves() / "Léo"), progression::fichierEleve("4"));
    EXPECT_FALSE(fs::exists(note()));
}

TEST_F(Classe, aLinkOrAFolderIsNotMoved) {
    eleve("Léo", "4");
    // The link's target is relative, so it points at the pupil file next to it. Archiving "Lien"
    // is refused even though it leads to a valid progress file.
    fs::create_symlink("Léo", eleves() / "Lien");
    fs::create_directory(eleves() / "Dossier");
    EXPECT_NE(suivi::archiver(dossier(), "Lien"), QString());
    EXPECT_NE(suivi::archiver(dossier(), "Dossier"), QString());
    // is_symlink looks at the link itself, whereas exists would follow it and could not tell a
    // link from a copy.
    EXPECT_TRUE(fs::is_symlink(eleves() / "Lien"));
    EXPECT_TRUE(fs::is_directory(eleves() / "Dossier"));
}

// The archive on another file system, as when "Eleves/Archives" is a link to a memory stick.
TEST_F(Classe, aMoveAcrossFileSystemsIsRefusedNotCopied) {
    eleve("Léo", "4");
    DossierJetable ailleurs("/dev/shm");
    struct stat ici {};
    struct stat la {};
    ASSERT_EQ(::stat(eleves().c_str(), &ici), 0);
    ASSERT_EQ(::stat(ailleurs.chemin().c_str(), &la), 0);
    // The case makes sense only if the two folders are on different devices. Where they are not,
    // the move would simply succeed, so the test is skipped and not failed.
    if (ici.st_dev == la.st_dev) {
        GTEST_SKIP() << "/dev/shm is on the same file system as the temporary folder";
    }
    fs::create_directory_symlink(ailleurs.chemin(), archives());
    const QString refus = suivi::archiver(dossier(), "Léo");
    EXPECT_TRUE(refus.contains(QStringLiteral("autre disque"))) << refus.toStdString();
    EXPECT_EQ(octets(eleves() / "Léo"), progression::fichierEleve("4"));
    // Neither a full nor a partial copy may remain on the other side when the move is refused.
    EXPECT_FALSE(fs::exists(ailleurs.chemin() / "Léo"));
}

// The school year of the latest series, whatever the order of the files; what is no pupil's
// progress stays, and so do the pupils kept.
TEST_F(Classe, aNewYearMovesTheClassIntoTheSchoolYearOfItsLatestSeries) {
    eleve("Léo", "4", {ligneSeptembre});
    eleve("Zoé", "6", {ligneJanvier});
    eleve("Hugo", "2");
    eleve("Paul", "3");
    deposer(racine.chemin(), "photo.jpg", "\xFF\xD8\xFF\xE0 JFIF");
    // The date passed as today lies in the school year 2027-2028. The expected 2026-2027 therefore
    // has to come from Zoé's series of 03/01/2027.
    const suivi::NouvelleAnnee a = suivi::nouvelleAnnee(dossier(), {"Paul"}, QDate(2027, 10, 1));
    EXPECT_EQ(a.annee, QStringLiteral("2026-2027"));
    EXPECT_FALSE(a.sansSerie);
    EXPECT_EQ(a.erreurs, QStringList());
    // Sorted because the order in which files are moved is not part of what is checked.
    QStringList archives = a.archives;
    archives.sort();
    EXPECT_EQ(archives, (QStringList{"Hugo", "Léo", "Zoé"}));
    EXPECT_EQ(a.gardes, QStringList{"Paul"});
    EXPECT_EQ(a.restes, QStringList{"photo.jpg"});
    const fs::path annee = racine.chemin() / "Eleves" / "Archives" / "2026-2027";
    EXPECT_EQ(octets(annee / "Zoé"), progression::fichierEleve("6", {ligneJanvier}));
    // Hugo has no series of his own, yet he goes into the same year as the rest of the class.
    EXPECT_EQ(octets(annee / "Hugo"), progression::fichierEleve("2"));
    EXPECT_TRUE(fs::exists(eleves() / "Paul"));
    EXPECT_TRUE(fs::exists(eleves() / "photo.jpg"));
    EXPECT_FALSE(fs::exists(eleves() / "Léo"));
}

TEST_F(Classe, aNewYearLeavesAPupilWhoseNameIsInTheYearsArchiveAlreadyInTheClass) {
    eleve("Léo", "4", {ligneJanvier});
    eleve("Zoé", "6", {ligneJanvier});
    fs::create_directories(archives() / "2026-2027");
    deposer(racine.chemin(), "../Archives/2026-2027/Léo", "un autre Léo");
    const suivi::NouvelleAnnee a = suivi::nouvelleAnnee(dossier(), {}, QDate(2027, 10, 1));
    // A name that can't be moved goes into the errors and does not stop the others: Léo stays, Zoé
    // is archived, and only her move is noted.
    EXPECT_EQ(a.archives, QStringList{"Zoé"});
    ASSERT_EQ(a.erreurs.size(), 1);
    EXPECT_TRUE(a.erreurs[0].contains(QStringLiteral("il y a déjà un fichier")))
        << a.erreurs[0].toStdString();
    EXPECT_EQ(octets(eleves() / "Léo"), progression::fichierEleve("4", {ligneJanvier}));
    EXPECT_EQ(gestesNotes(),
              std::vector<std::string>{"déplacé\tBoulesKOVA1/Zoé\tArchives/2026-2027/Zoé"});
}

TEST_F(Classe, aNewYearOfAClassWithoutSeriesTakesTodaysSchoolYear) {
    eleve("Léo", "1");
    // With no series to date the class, today decides: 31 August 2027 still belongs to the year
    // begun in 2026.
    const suivi::NouvelleAnnee a = suivi::nouvelleAnnee(dossier(), {}, QDate(2027, 8, 31));
    EXPECT_EQ(a.annee, QStringLiteral("2026-2027"));
    EXPECT_TRUE(a.sansSerie);
    EXPECT_EQ(a.archives, QStringList{"Léo"});
}

}  // namespace
