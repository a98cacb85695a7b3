/*
 * Runs the class reader over real folders and checks what it makes of them: who counts as a pupil,
 * which entries are set aside with a reason, and which error is worded when rights or links stand
 * in the way. The tests fill a DossierEleves of their own with files, links or changed rights,
 * then read it either in one go through lireClasse or through a LecteurClasse, whose relire()
 * comes before any look at its lists or its error. Expected texts are compared whole, so a change
 * of wording in the reader shows up here. Tests that change rights read inside sansPrivileges, as
 * root would not be refused.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <QDate>
#include <QDir>
#include <QFile>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "dossier.h"
#include "progression/dossier.h"
#include "stale_copy.h"
#include "suivi/lecture/bilan.h"
#include "suivi/lecture/classe.h"
#include "suivi/lecture/synthese.h"
#include "without_privileges.h"

namespace {

// Keeps the order of the reading, so comparing the result with a vector checks the sorting as well
// as the names.
std::vector<std::string> noms(const std::vector<suivi::Eleve>& eleves) {
    std::vector<std::string> resultat;
    for (const suivi::Eleve& eleve : eleves) {
        resultat.push_back(eleve.nom.toStdString());
    }
    return resultat;
}

// Gives a pointer into the caller's vector, good only as long as that vector lives unchanged, and
// null when no pupil bears the name. The match is exact, accents and case included.
const suivi::Eleve* trouver(const std::vector<suivi::Eleve>& eleves, const char* nom) {
    for (const suivi::Eleve& eleve : eleves) {
        if (eleve.nom == QString::fromUtf8(nom)) {
            return &eleve;
        }
    }
    return nullptr;
}

// The plainest pupil's file, level 1 and no series given, for tests that care about the name or
// the entry rather than the progress.
const QByteArray inscrit = texteEleve("1");

// Keyed by name, so the comparison ignores the order in which entries were left out; should a name
// come twice, the last reason wins.
std::map<std::string, std::string> raisons(const std::vector<suivi::Eleve>& horsClasse) {
    std::map<std::string, std::string> resultat;
    for (const suivi::Eleve& e : horsClasse) {
        resultat[e.nom.toStdString()] = e.horsClasse.toStdString();
    }
    return resultat;
}

// The game lists every entry but folders and its own files; the view leaves out, and says why,
// those that hold no progress: a pipe (never opened, since opening it would wait for a writer),
// a folder, a link that leads nowhere.
TEST(ClasseDuDossier, everyEntryButTheGamesOwnFilesAndWhatHoldsNoProgressIsAPupil) {
    DossierEleves dossier;
    // The last two names resemble the game's temporary files without being such: one has the
    // ".~boulier-" start but no ".tmp" end, the other the end but not the start. Both must stay
    // pupils.
    for (const char* nom : {"Zoé", ".Léa", ".~boulier-sans-fin", "boulier-1.tmp"}) {
        ASSERT_TRUE(dossier.ecrire(QString::fromUtf8(nom), inscrit));
    }
    // This file and the lock below must show up nowhere, neither among the pupils nor among the
    // entries left out with a reason.
    ASSERT_TRUE(dossier.ecrire(".~boulier-1234.tmp", inscrit));
    ASSERT_TRUE(dossier.ecrire(QString::fromUtf8(progression::nomVerrou), ""));
    ASSERT_TRUE(QDir(dossier.chemin()).mkdir("archives"));
    ASSERT_EQ(::mkfifo(dossier.fichier("tuyau").toLocal8Bit().constData(), 0600), 0);
    // "Parti" is never created, so the link leads nowhere.
    ASSERT_EQ(::symlink("Parti", QFile::encodeName(dossier.fichier("Lien")).constData()), 0);

    suivi::LecteurClasse lecteur(dossier.chemin());
    lecteur.relire();

    const auto lus = noms(lecteur.eleves());
    EXPECT_EQ(std::set<std::string>(lus.begin(), lus.end()),
              (std::set<std::string>{"Zoé", ".Léa", ".~boulier-sans-fin", "boulier-1.tmp"}));
    EXPECT_EQ(trouver(lecteur.eleves(), "Zoé")->niveau, 1);
    // The whole map is compared: a temporary file or a lock reported here would fail the test just
    // as a missing reason would.
    EXPECT_EQ(raisons(lecteur.horsClasse()), (std::map<std::string, std::string>{
                                                 {"Lien", "lien vers un fichier qui n’existe pas"},
                                                 {"archives", "c’est un dossier"},
                                                 {"tuyau", "ce n’est pas un fichier ordinaire"},
                                             }));
}

TEST(ClasseDuDossier, pupilsComeInAlphabeticalOrderWithoutRegardToCaseOrAccents) {
    DossierEleves dossier;
    // Written out of order on purpose. With accents and case set aside, "emile" comes before
    // "emilie", and both before "emma", since i precedes m; an order by bytes would put "Émile"
    // after "Zoé".
    for (const char* nom : {"Zoé", "lucas", "Marc", "Emma", "Émile", "émilie"}) {
        ASSERT_TRUE(dossier.ecrire(QString::fromUtf8(nom), inscrit));
    }
    EXPECT_EQ(noms(suivi::lireClasse(dossier.chemin())),
              (std::vector<std::string>{"Émile", "émilie", "Emma", "lucas", "Marc", "Zoé"}));
}

struct CasNom {
    const char* fichier;  // as the system holds it
    const char* nom;      // as the view shows it
    // True when the bytes are not valid UTF-8, in which case the remark is expected. "Ana\xefs"
    // and "Ana\xc3\xafs" both show as "Anaïs", but only the first gets the remark.
    bool ancienCodage;
};

// GoogleTest finds this by its name and signature and uses it to show the parameter in its
// messages; without it, it would dump the bytes of the struct.
void PrintTo(const CasNom& c, std::ostream* sortie) {
    *sortie << c.nom;
}

// A name written by an old system in Latin-1 or Windows-1252 reads as it was meant, with a
// remark; the file itself is read under its true name.
const CasNom casNoms[] = {
    {"Ana\xefs", "Anaïs", true},
    {"Jos\xe9 C\x9cur", "José Cœur", true},
    {"Ana\xc3\xafs", "Anaïs", false},
    {"L\xe9"
     "a \x81",
     "Léa \uFFFD", true},
};

// Among the cases, 0x9c is "œ" in Windows-1252 but a control character in Latin-1, and 0x81 has no
// character in Windows-1252, hence the U+FFFD. The literal with "L\xe9" is cut in two because the
// "a" after it would otherwise be taken as another hexadecimal digit.
class NomDeFichier : public testing::TestWithParam<CasNom> {};

TEST_P(NomDeFichier, readsAsItWasMeant) {
    const CasNom& c = GetParam();
    DossierEleves dossier;
    // The path is put together as bytes and opened with fopen: passing the name through QString
    // would encode it anew, and the file would not bear the old bytes under test.
    const QByteArray chemin = QFile::encodeName(dossier.chemin()) + "/" + c.fichier;
    FILE* fichier = std::fopen(chemin.constData(), "wb");
    ASSERT_NE(fichier, nullptr);
    std::fputs(texteEleve("4", {progression::ligneResultat("05/03/2013", 3, 0, 6, 12)}).constData(),
               fichier);
    std::fclose(fichier);

    const auto eleves = suivi::lireClasse(dossier.chemin());
    // The folder's own removal skips a name it cannot decode.
    ::unlink(chemin.constData());

    // The checks wait until the file is unlinked, because a failed ASSERT leaves the test at once
    // and would leave the file behind.
    ASSERT_EQ(eleves.size(), 1u);
    EXPECT_EQ(eleves[0].nom.toStdString(), c.nom);
    // The raw bytes are kept beside the decoded name, since the shown name could not be turned
    // back into the true one for certain.
    EXPECT_EQ(eleves[0].fichier, QByteArray(c.fichier));
    EXPECT_EQ(eleves[0].niveau, 4);
    EXPECT_EQ(eleves[0].nombreSeries(), 1u);
    EXPECT_EQ(suivi::bilan(eleves[0], {}, QDate(2026, 12, 15)).remarques.toStdString(),
              c.ancienCodage ? "Nom du fichier en ancien codage" : "");
}

INSTANTIATE_TEST_SUITE_P(Cas, NomDeFichier, testing::ValuesIn(casNoms));

TEST(ClasseDuDossier, aFolderThatDoesNotExistIsAnEmptyClassWithoutError) {
    DossierEleves dossier;
    // A path inside the temporary folder that nothing has created.
    suivi::LecteurClasse lecteur(dossier.fichier(progression::dossierDesEleves));
    EXPECT_FALSE(lecteur.relire());
    EXPECT_FALSE(lecteur.dossierExiste());
    EXPECT_EQ(lecteur.erreur(), QString());
    EXPECT_TRUE(lecteur.eleves().empty());
}

// Root reads whatever the rights say: the reading runs as nobody, who may reach the folder.
TEST(ClasseDuDossier, aFolderOneMayNotReadSaysSoRatherThanShowingAnEmptyClass) {
    DossierEleves dossier;
    ASSERT_TRUE(dossier.ecrire("Lucas", inscrit));
    // Write and search without read: the files inside can still be reached by name, but the folder
    // cannot be listed.
    ASSERT_EQ(::chmod(QFile::encodeName(dossier.chemin()).constData(), 0300), 0);
    // The reader is built and used inside the call, so that the listing itself meets the refusal.
    // The answer comes back as two strings: whether the folder exists, then the error.
    const auto lu = sansPrivileges([&] {
        suivi::LecteurClasse lecteur(dossier.chemin());
        lecteur.relire();
        return std::vector<std::string>{lecteur.dossierExiste() ? "existe" : "absent",
                                        lecteur.erreur().toStdString()};
    });
    ::chmod(QFile::encodeName(dossier.chemin()).constData(), 0700);

    // The rights are given back before the first check that can end the test, so that the folder
    // can be cleaned up even on a failure.
    ASSERT_TRUE(lu.has_value());
    ASSERT_EQ(lu->size(), 2u);
    EXPECT_EQ((*lu)[0], "existe");
    EXPECT_EQ(QString::fromStdString((*lu)[1]),
              QStringLiteral("La lecture du dossier «\u00a0%1\u00a0» est refusée : vous n’avez "
                             "pas le droit de lire ce dossier.")
                  .arg(dossier.chemin()));
}

TEST(ClasseDuDossier, aFileOneMayNotReadNamesTheRefusedRight) {
    DossierEleves dossier;
    // Others may list and cross the folder, so the refusal can only come from the file's own
    // rights.
    ASSERT_EQ(::chmod(QFile::encodeName(dossier.chemin()).constData(), 0755), 0);
    ASSERT_TRUE(dossier.ecrire("Lucas", inscrit));
    // Write only, for the owner alone. The pupil must still be listed, with the refusal as their
    // own error, which is why one string is expected below rather than none.
    ASSERT_EQ(::chmod(QFile::encodeName(dossier.fichier("Lucas")).constData(), 0200), 0);
    const auto lu = sansPrivileges([&] {
        std::vector<std::string> erreurs;
        for (const suivi::Eleve& eleve : suivi::lireClasse(dossier.chemin())) {
            erreurs.push_back(eleve.erreur.toStdString());
        }
        return erreurs;
    });
    ASSERT_TRUE(lu.has_value());
    ASSERT_EQ(lu->size(), 1u);
    EXPECT_EQ(QString::fromStdString((*lu)[0]),
              QStringLiteral("lecture refusée : vous n’avez pas le droit de lire ce fichier"));
}

struct Etat {
    timespec modifie;
    timespec change;
    QByteArray contenu;
    // Nanoseconds count too: a write within the same second as the first state would otherwise
    // pass unseen. The fields are compared one by one because timespec has no equality of its own.
    bool operator==(const Etat& autre) const {
        return modifie.tv_sec == autre.modifie.tv_sec && modifie.tv_nsec == autre.modifie.tv_nsec &&
               change.tv_sec == autre.change.tv_sec && change.tv_nsec == autre.change.tv_nsec &&
               contenu == autre.contenu;
    }
};

// Taking the state does not disturb it: reading a file may move its access time, which is not kept
// here, but not its modification or change time.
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
    ASSERT_TRUE(dossier.ecrire(
        "Lucas", texteEleve("2", {progression::ligneResultat("05/03/2013", 1, 0, 5, 11)})));
    ASSERT_TRUE(dossier.ecrire("Zoé", "Ton niveau :\r\nabc\r\n"));
    const Etat lucas = etat(dossier.fichier("Lucas"));
    const Etat zoe = etat(dossier.fichier("Zoé"));
    // Hidden entries are asked for, as a temporary file whose name starts with a dot would
    // otherwise escape the comparison.
    const QStringList entrees = QDir(dossier.chemin()).entryList(QDir::AllEntries | QDir::Hidden);

    suivi::LecteurClasse lecteur(dossier.chemin());
    lecteur.relire();
    // The second reading starts from pupils already held, a different case from the first; neither
    // may write.
    lecteur.relire();
    (void)suivi::lireClasse(dossier.chemin());

    EXPECT_EQ(etat(dossier.fichier("Lucas")), lucas);
    EXPECT_EQ(etat(dossier.fichier("Zoé")), zoe);
    EXPECT_EQ(QDir(dossier.chemin()).entryList(QDir::AllEntries | QDir::Hidden), entrees);
}

TEST(ClasseDuDossier, aReadingAgainSeesTheGamesRewriteNewPupilsAndGoneOnes) {
    DossierEleves dossier;
    const std::string serie = progression::ligneResultat("05/03/2013", 1, 0, 5, 7);
    const QByteArray avant = texteEleve("1", {serie});
    ASSERT_TRUE(dossier.ecrire("Lucas", avant));
    ASSERT_TRUE(dossier.ecrire("Marc", inscrit));
    suivi::LecteurClasse lecteur(dossier.chemin());
    ASSERT_TRUE(lecteur.relire());
    // Nothing moved since the reading above, so this one reports no change.
    EXPECT_FALSE(lecteur.relire());

    ASSERT_TRUE(dossier.reecrireCommeLeJeu(
        "Lucas", texteEleve("2", {serie, progression::ligneResultat("06/03/2013", 1, 0, 5, 12)})));
    EXPECT_TRUE(lecteur.relire());
    ASSERT_EQ(noms(lecteur.eleves()), (std::vector<std::string>{"Lucas", "Marc"}));
    EXPECT_EQ(lecteur.eleves()[0].niveau, 2);
    EXPECT_EQ(lecteur.eleves()[0].nombreSeries(), 2u);

    // One pupil comes and another goes before the same reading: the count stays at two, so only
    // the names can tell the change.
    ASSERT_TRUE(dossier.ecrire("Zoé", inscrit));
    ASSERT_TRUE(QFile::remove(dossier.fichier("Marc")));
    EXPECT_TRUE(lecteur.relire());
    EXPECT_EQ(noms(lecteur.eleves()), (std::vector<std::string>{"Lucas", "Zoé"}));
}

// A share's client may serve an older copy of a file another computer's game rewrote, as the
// game's own read knows: the view reads each pupil as the server has it.
TEST(ClasseDuDossier, aPupilIsReadAsTheServerHasItNotFromAnOlderCopyOnThisComputer) {
    DossierEleves dossier;
    const std::string serie = progression::ligneResultat("05/03/2013", 1, 0, 5, 7);
    ASSERT_TRUE(dossier.ecrire("Lucas", texteEleve("1", {serie})));
    // The file in the folder has level 1 and one series, while this text has level 2 and two. The
    // reading must give the second, and the object has to live until it is done.
    const CopieEnRetard client(
        texteEleve("2", {serie, progression::ligneResultat("06/03/2013", 1, 0, 5, 12)})
            .toStdString());

    const auto eleves = suivi::lireClasse(dossier.chemin());

    ASSERT_EQ(noms(eleves), std::vector<std::string>{"Lucas"});
    EXPECT_EQ(eleves[0].erreur, QString());
    EXPECT_EQ(eleves[0].niveau, 2);
    EXPECT_EQ(eleves[0].nombreSeries(), 2u);
}

}  // namespace

// The start of a picture: bytes that are no text, NULs among them.
constexpr char photo[] = "\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\x01\0\xff\xd8\r\n\x01\x02\x03";

// A file that holds no pupil's progress is left out and said in plain French, never by an error
// number, never by its bytes; a pupil's file, however damaged, stays a pupil with its remark.
TEST(ClasseDuDossier, aFileThatIsNoPupilsIsLeftOutAndSaidInPlainFrench) {
    DossierEleves dossier;
    ASSERT_EQ(::symlink("Boucle", QFile::encodeName(dossier.fichier("Boucle")).constData()), 0);
    // The size is given because the bytes hold NULs, at which a plain C string would stop; the
    // minus one drops the literal's own final NUL.
    ASSERT_TRUE(dossier.ecrire("Photo", QByteArray(photo, sizeof photo - 1)));
    ASSERT_TRUE(dossier.ecrire("Lettre", "Chers parents,\r\nla sortie est lundi.\r\n"));
    ASSERT_TRUE(dossier.ecrire("Vide", ""));
    ASSERT_TRUE(dossier.ecrire("Niveau abîmé", "Ton niveau :\r\ntrois\r\nTes résultats :\r\n"));
    // No heading and an empty level line, yet one readable series is enough to make this a pupil's
    // file, unlike the letter above.
    ASSERT_TRUE(dossier.ecrire(
        "Séries sans niveau",
        QByteArray::fromStdString("x\r\n\r\n\r\n" +
                                  progression::ligneResultat("05/03/2013", 3, 0, 6, 12) + "\r\n")));
    suivi::LecteurClasse lecteur(dossier.chemin());
    lecteur.relire();

    std::map<std::string, std::string> remarques;
    for (const suivi::Eleve& eleve : lecteur.eleves()) {
        remarques[eleve.nom.toStdString()] =
            suivi::bilan(eleve, {}, QDate(2026, 12, 15)).remarques.toStdString();
    }
    EXPECT_EQ(remarques, (std::map<std::string, std::string>{
                             {"Niveau abîmé", "Niveau illisible : «\u00a0trois\u00a0»"},
                             {"Séries sans niveau", "Ligne du niveau vide"},
                             {"Vide", "Fichier vide"},
                         }));
    const std::string pasUnEleve = "son contenu n’est pas une progression du jeu";
    EXPECT_EQ(raisons(lecteur.horsClasse()),
              (std::map<std::string, std::string>{
                  {"Boucle",
                   "un lien symbolique renvoie à lui-même ou il y a trop de liens à "
                   "suivre"},
                  {"Lettre", pasUnEleve},
                  {"Photo", pasUnEleve},
              }));
    // One sentence for each entry left out, in the order of the names, each built from the same
    // reason as in the map above.
    EXPECT_EQ(suivi::avisHorsClasse(lecteur.horsClasse()).join('\n').toStdString(),
              "«\u00a0Boucle\u00a0» n’est pas un élève : un lien symbolique renvoie à lui-même "
              "ou il y a trop de liens à suivre.\n"
              "«\u00a0Lettre\u00a0» n’est pas un élève : " +
                  pasUnEleve +
                  ".\n"
                  "«\u00a0Photo\u00a0» n’est pas un élève : " +
                  pasUnEleve + ".");

    // Put right by the teacher, the file is a pupil at the next reading.
    ASSERT_TRUE(dossier.ecrire("Photo", inscrit));
    EXPECT_TRUE(lecteur.relire());
    EXPECT_EQ(trouver(lecteur.eleves(), "Photo")->niveau, 1);
    // "Boucle" and "Lettre" remain; "Photo" has moved to the pupils rather than being in both
    // lists.
    EXPECT_EQ(lecteur.horsClasse().size(), 2u);
}

TEST(ClasseDuDossier, aFolderThatCannotBeListedSaysWhyInPlainFrench) {
    DossierEleves dossier;
    // Here the folder itself is a link to itself, so the error belongs to the reader as a whole
    // and not to one entry.
    const QString boucle = dossier.fichier("CE1");
    ASSERT_EQ(::symlink("CE1", QFile::encodeName(boucle).constData()), 0);
    suivi::LecteurClasse lecteur(boucle);
    lecteur.relire();
    EXPECT_EQ(lecteur.erreur().toStdString(),
              "Le dossier «\u00a0" + boucle.toStdString() +
                  "\u00a0» ne peut pas être lu : un lien symbolique renvoie à lui-même ou il y a "
                  "trop de liens à suivre.");
}

// A school's folder is read on several threads: each pupil still gets their own file's level
// and series, none lost or swapped.
TEST(ClasseDuDossier, aLargeFolderIsReadWholeAndEachPupilKeepsTheirOwnFile) {
    DossierEleves dossier;
    std::vector<std::string> series;
    for (int s = 0; s < 3600; ++s) {  // some 190 kB a pupil, 7.5 MB in all
        series.push_back(progression::ligneResultat("05/03/2013", 1, 0, 5, 7));
    }
    constexpr int eleves = 40;
    for (int e = 0; e < eleves; ++e) {
        // Each pupil takes a different length from the shared lines, 3,000 for the first and 3,039
        // for the last, well within the 3,600 made. Two files swapped or cut short would therefore
        // show in the counts.
        const std::vector<std::string> siennes(series.begin(), series.begin() + 3000 + e);
        // Two digits with a leading zero make the alphabetical order that of the numbers: "Élève
        // 02" comes before "Élève 10". The checks below rely on it to find pupil e at place e.
        ASSERT_TRUE(dossier.ecrire(QStringLiteral("Élève %1").arg(e, 2, 10, QLatin1Char('0')),
                                   texteEleve(std::to_string(e + 1), siennes)));
    }
    const auto lus = suivi::lireClasse(dossier.chemin());
    ASSERT_EQ(lus.size(), std::size_t{eleves});
    // Counted on several threads too, each pupil's figures their own.
    const auto synthese = suivi::synthetiser(dossier.chemin(), lus, {}, QDate(2026, 12, 15));
    // 40 times 3,000, plus 0 + 1 + … + 39 = 780 for the growing lengths: 120,780 series.
    EXPECT_EQ(synthese->series, qint64{40 * 3000 + 39 * 40 / 2});
    for (int e = 0; e < eleves; ++e) {
        // Names the pupil's number in any failure of the loop, whose checks otherwise all look
        // alike.
        SCOPED_TRACE(e);
        const suivi::Eleve& eleve = lus[static_cast<std::size_t>(e)];
        EXPECT_EQ(eleve.nom, QStringLiteral("Élève %1").arg(e, 2, 10, QLatin1Char('0')));
        EXPECT_EQ(eleve.niveau, e + 1);
        EXPECT_EQ(eleve.nombreSeries(), static_cast<std::size_t>(3000 + e));
        EXPECT_EQ(eleve.erreur, QString());
        const suivi::Bilan& b = synthese->bilans[static_cast<std::size_t>(e)];
        EXPECT_EQ(b.niveau, e + 1);
        EXPECT_EQ(b.series.size(), static_cast<std::size_t>(3000 + e));
    }
}
