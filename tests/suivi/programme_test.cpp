/*
 * Starts the boulier-suivi program as a child process and judges it by what a caller can see: its
 * exit code, its two output streams and the files it leaves behind. The tests build their own
 * temporary folders with pupil files in a known state, start the program through a common helper
 * that collects the outcome, then compare French messages and exports, often byte for byte.
 * Failures that differ only in arguments and message are rows of parameterised tables, and a
 * fixture prepares the cases that hinge on file permissions. The tests share no folder, so they
 * can run in any order. Within a test the order often counts: a reader or listener must be there
 * before the program writes.
 */
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cstring>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "dossier.h"

// boulier-suivi run as a script runs it: no window, no display, French messages, exit codes.
namespace {

// What one run left behind. The code stays at -1 unless the program ended by itself, so a crash or
// a timeout can't pass for one of the exit codes 0, 1 and 2 that the tests expect.
struct Execution {
    int code = -1;
    QByteArray sortie;
    QByteArray erreurs;
};

// No display at all, and a platform that would fail at once if a window were tried.
QProcessEnvironment sansEcran() {
    QProcessEnvironment environnement = QProcessEnvironment::systemEnvironment();
    environnement.remove(QStringLiteral("DISPLAY"));
    environnement.remove(QStringLiteral("WAYLAND_DISPLAY"));
    // With xcb forced and no display variable, any attempt to open a window has nothing to connect
    // to. An export that passes here therefore got by without a screen.
    environnement.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    return environnement;
}

// Runs the program to its end and gathers its result. `avant` is a command to put in front: with
// {setpriv, "--reuid=65534"} the process started is setpriv, and its arguments are that option,
// the program's path, then the program's own arguments. No shell is involved, so spaces and
// accents in arguments need no quoting.
Execution lancer(const QStringList& arguments, const QStringList& avant = {},
                 const QProcessEnvironment& environnement = sansEcran()) {
    QProcess processus;
    processus.setProcessEnvironment(environnement);
    if (avant.isEmpty()) {
        processus.start(QStringLiteral(BOULIER_SUIVI), arguments);
    } else {
        processus.start(avant.front(), avant.mid(1) + QStringList{BOULIER_SUIVI} + arguments);
    }
    Execution e;
    // The wait also returns false for a program that could not be started. Either way the test is
    // marked as failed and the caller gets code -1 with empty outputs.
    if (!processus.waitForFinished(60000)) {
        processus.kill();
        // After the kill, wait again so that the child is really gone before the QProcess is
        // destroyed.
        processus.waitForFinished();
        ADD_FAILURE() << "boulier-suivi did not end within a minute";
        return e;
    }
    // Qt gives a meaningful exitCode() only after a normal exit, so a crash is turned into -1
    // here.
    e.code = processus.exitStatus() == QProcess::NormalExit ? processus.exitCode() : -1;
    e.sortie = processus.readAllStandardOutput();
    e.erreurs = processus.readAllStandardError();
    return e;
}

// Reads a whole file as bytes. A file that can't be opened gives "(absent)", so that a failed
// comparison shows the difference between a missing file and an empty one.
QByteArray lire(const QString& chemin) {
    QFile fichier(chemin);
    return fichier.open(QIODevice::ReadOnly) ? fichier.readAll() : QByteArray("(absent)");
}

// March 2013, long past: the figures do not depend on the day the test runs.
void remplir(const DossierEleves& dossier) {
    // The numbers after the date are level, smallest number, greatest number and points, as the
    // series export shows them. Lucas has one series in February and two in March, which lets a
    // test see whether a period cuts in the right place. Zoé has none, which covers the rows with
    // empty cells. Many expected texts depend on these exact values.
    dossier.ecrire("Lucas",
                   texteEleve("3", {progression::ligneResultat("28/02/2013", 1, 0, 5, 11),
                                    progression::ligneResultat("05/03/2013", 2, 0, 5, 12),
                                    progression::ligneResultat("06/03/2013", 3, 0, 6, 4)}));
    dossier.ecrire("Zoé", texteEleve("1"));
}

TEST(Programme, helpAndVersionAreFrenchAndOpenNoWindow) {
    const Execution aide = lancer({"--help"});
    EXPECT_EQ(aide.code, 0);
    // Only the first line is pinned down, so the rest of the help can change without touching this
    // test.
    EXPECT_TRUE(aide.sortie.startsWith("Usage : boulier-suivi [OPTION…] [DOSSIER]\n"))
        << aide.sortie.toStdString();
    EXPECT_EQ(aide.erreurs.toStdString(), "");
    const Execution version = lancer({"--version"});
    EXPECT_EQ(version.code, 0);
    EXPECT_EQ(version.sortie.toStdString(), "boulier-suivi (Boulier) 1.0\n");
}

TEST(Programme, writesEveryExportOfThePeriodWithoutADisplay) {
    DossierEleves dossier;
    remplir(dossier);
    QTemporaryDir sorties;
    const QString series = sorties.filePath("séries.csv");
    const QString tableau = sorties.filePath("tableau.csv");
    const QString pdf = sorties.filePath("rapport.pdf");

    // One run must write three exports, and the two dates use different notations on purpose:
    // day/month/two-digit year, then year-month-day. Both have to be understood for the February
    // series to drop out.
    const Execution e = lancer({"--csv", series, "--table-csv", tableau, "--pdf", pdf, "--since",
                                "1/3/13", "--until", "2013-03-31", dossier.chemin()});

    ASSERT_EQ(e.code, 0) << e.erreurs.toStdString();
    EXPECT_EQ(e.erreurs.toStdString(), "");
    // The export starts with the UTF-8 byte order mark and ends its lines with CR LF. Both are
    // part of the comparison, so a change of encoding or line ending fails here.
    EXPECT_EQ(lire(series).toStdString(),
              "\xEF\xBB\xBF"
              "Élève;Date;Niveau;Plus petit nombre;Plus grand nombre;Points;Nombres proposés\r\n"
              "Lucas;2013-03-05;2;0;5;12;1 à 5\r\n"
              "Lucas;2013-03-06;3;0;6;4;1 à 6\r\n");
    // Lucas's figures can be checked by hand: 26 is the number of days from 05/03, his 12-point
    // series, to the period's end on 31/03. The two March series last 50 s and 60 s, 110 s
    // together, shown as 2 minutes. The 11 points of February appear nowhere, the best being 12.
    EXPECT_EQ(lire(tableau).toStdString(),
              "\xEF\xBB\xBF"
              "Élève;Niveau atteint;Activité, nombres proposés, boulier;Bloqué;Séries sans "
              "réussite;"
              "Jours sans réussite;Séries;Minutes de jeu;Jours joués;Dernière série;"
              "Points de la dernière;Meilleurs points;Remarques\r\n"
              "Lucas;3;lire, 1 à 6, boulier 1;;1;26;2;2;2;06/03/2013;4;12;\r\n"
              "Zoé;1;lire, 1 à 5, boulier 1;;;;0;0;0;;;;\r\n");
    EXPECT_TRUE(lire(pdf).startsWith("%PDF-"));
    // Hidden files are listed too, so a temporary or lock file left among the pupils would show
    // up.
    EXPECT_EQ(QDir(dossier.chemin()).entryList(QDir::Files | QDir::Hidden),
              (QStringList{"Lucas", "Zoé"}));
}

TEST(Programme, writesOnTheStandardOutputForADash) {
    DossierEleves dossier;
    remplir(dossier);
    // Without --since the period has no start, and the end date counts as inside it: the series of
    // 28/02/2013 itself is the one expected.
    const Execution e = lancer({"--csv", "-", "--until", "28/02/2013", dossier.chemin()});
    EXPECT_EQ(e.code, 0);
    EXPECT_EQ(e.sortie.toStdString(),
              "\xEF\xBB\xBF"
              "Élève;Date;Niveau;Plus petit nombre;Plus grand nombre;Points;Nombres proposés\r\n"
              "Lucas;2013-02-28;1;0;5;11;1 à 5\r\n");
}

// The "Eleves" folder a teacher backs up, and the installed game's folder above it, open the
// pupil folder inside, and say so; the pupil folder itself is opened without a word. Dates
// the wrong way round are swapped, and said.
TEST(Programme, aFolderAboveThePupilsOpensThemAndSaysSo) {
    QTemporaryDir racine;
    const QString jeu = racine.filePath(QStringLiteral("boulier"));
    const QString eleves = jeu + QStringLiteral("/Eleves/BoulesKOVA1");
    ASSERT_TRUE(QDir().mkpath(eleves));
    QFile lucas(eleves + QStringLiteral("/Lucas"));
    ASSERT_TRUE(lucas.open(QIODevice::WriteOnly));
    lucas.write(texteEleve("3", {progression::ligneResultat("05/03/2013", 2, 0, 5, 12)}));
    lucas.close();
    const std::string ligne = "Lucas;2013-03-05;2;0;5;12;1 à 5\r\n";
    // The same class is opened from three depths. The export must be the same each time, while the
    // notice appears for the two outer folders and not for the pupil folder.
    for (const QString& choisi : {jeu, jeu + QStringLiteral("/Eleves"), eleves}) {
        SCOPED_TRACE(choisi.toStdString());
        const Execution e = lancer({"--csv", "-", choisi});
        EXPECT_EQ(e.code, 0);
        // The end of the output is enough here: it shows that Lucas's file was found, and the
        // header is already checked elsewhere.
        EXPECT_TRUE(e.sortie.toStdString().ends_with(ligne)) << e.sortie.toStdString();
        const std::string avis = "boulier-suivi : Le dossier «\u00a0" + choisi.toStdString() +
                                 "\u00a0» contient le dossier des élèves du jeu : c’est «\u00a0" +
                                 eleves.toStdString() + "\u00a0» qui est ouvert.\n";
        EXPECT_EQ(e.erreurs.toStdString(), choisi == eleves ? std::string() : avis);
    }
    // Taken as given, a period from 06/03 to 01/03 would hold no day. Once swapped it contains
    // 05/03, so finding Lucas's line proves that the swap was applied and not merely announced.
    const Execution envers =
        lancer({"--csv", "-", "--since", "06/03/2013", "--until", "01/03/2013", eleves});
    EXPECT_EQ(envers.code, 0);
    EXPECT_TRUE(envers.sortie.toStdString().ends_with(ligne)) << envers.sortie.toStdString();
    EXPECT_EQ(envers.erreurs.toStdString(),
              "boulier-suivi : les dates de --since (06/03/2013) et de --until (01/03/2013) sont "
              "à l’envers : la période va du 01/03/2013 au 06/03/2013.\n");
}

// The class's name on the report: the folder above the game's own, or the one given.
TEST(Programme, theReportNamesTheClassAfterItsFolderOrAsGiven) {
    QTemporaryDir racine;
    // The expected class name comes from the path: "CP-A" is the folder that contains
    // Eleves/BoulesKOVA1.
    const QString eleves = racine.filePath(QStringLiteral("CP-A/Eleves/BoulesKOVA1"));
    ASSERT_TRUE(QDir().mkpath(eleves));
    QFile lucas(eleves + QStringLiteral("/Lucas"));
    ASSERT_TRUE(lucas.open(QIODevice::WriteOnly));
    lucas.write(texteEleve("2"));
    lucas.close();
    const QString pdf = racine.filePath(QStringLiteral("rapport.pdf"));
    // Both runs write to the same PDF, so the second one also has to replace the first report: a
    // leftover would still say "CP-A" instead of "CM1 bis".
    for (const auto& [arguments, classe] :
         {std::pair{QStringList{"--pdf", pdf, eleves}, "CP-A"},
          std::pair{QStringList{"--classe", "CM1 bis", "--pdf", pdf, eleves}, "CM1 bis"}}) {
        SCOPED_TRACE(classe);
        const Execution e = lancer(arguments);
        ASSERT_EQ(e.code, 0) << e.erreurs.toStdString();
        QProcess texte;
        // Reads the text of the first page with pdftotext, which must be installed: if it can't be
        // started, the wait below returns false and the test stops there.
        texte.start(QStringLiteral("pdftotext"), {"-l", "1", pdf, "-"});
        ASSERT_TRUE(texte.waitForFinished(60000));
        // simplified() turns each run of whitespace, including line breaks and no-break spaces,
        // into one plain space, so the search does not depend on how the page is laid out.
        EXPECT_TRUE(QString::fromUtf8(texte.readAllStandardOutput())
                        .simplified()
                        .contains(QStringLiteral("Classe « %1 »").arg(classe)));
    }
}

// The class table of `remplir`, as "--table-csv -" writes it.
QByteArray tableauDe(const DossierEleves& dossier) {
    // Gives the reference bytes for the tests that send the same table elsewhere. They compare
    // against this output rather than a copied text, so a new column needs no change there.
    return lancer({"--table-csv", "-", dossier.chemin()}).sortie;
}

// lstat describes a link itself instead of what it points to, which is how a test can tell that a
// link is still a link. If the path doesn't exist the structure keeps its zeros, and no file type
// test matches. The word `struct` is needed because `stat` is also a function.
struct stat etat(const QString& chemin) {
    struct stat infos {};
    ::lstat(QFile::encodeName(chemin).constData(), &infos);
    return infos;
}

// An export aimed at a pipe, a terminal, a device or a link to one is written into it, and
// leaves it what it was: the reader gets the whole table.
TEST(Programme, anExportIntoAPipeOrADeviceIsWrittenIntoIt) {
    DossierEleves dossier;
    remplir(dossier);
    const QByteArray tableau = tableauDe(dossier);
    // Makes sure the reference is a real table first. Otherwise two empty outputs would compare
    // equal and the test would prove nothing.
    ASSERT_TRUE(tableau.startsWith("\xEF\xBB\xBF\xC3\x89l\xC3\xA8ve;")) << tableau.toStdString();
    QTemporaryDir sorties;

    const QString tube = sorties.filePath(QStringLiteral("tube"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(tube).constData(), 0600), 0);
    // Opening a named pipe for writing normally blocks until someone opens it for reading, so cat
    // has to be started before the program. It ends by itself once the writer closes the pipe.
    QProcess lecteur;
    lecteur.start(QStringLiteral("cat"), {tube});
    ASSERT_TRUE(lecteur.waitForStarted(60000));
    const Execution dansLeTube = lancer({"--table-csv", tube, dossier.chemin()});
    EXPECT_EQ(dansLeTube.code, 0) << dansLeTube.erreurs.toStdString();
    ASSERT_TRUE(lecteur.waitForFinished(60000));
    EXPECT_EQ(lecteur.readAllStandardOutput(), tableau);
    // Still a pipe afterwards: an export that wrote a new file and renamed it over the target
    // would leave a regular file here.
    EXPECT_TRUE(S_ISFIFO(etat(tube).st_mode));

    // The program's own output, a pipe here, by the name the system gives it.
    const Execution sortie = lancer({"--table-csv", "/dev/fd/1", dossier.chemin()});
    EXPECT_EQ(sortie.code, 0) << sortie.erreurs.toStdString();
    EXPECT_EQ(sortie.sortie, tableau);

    // A device made in the folder, as root may, else the system's own, which only root could
    // replace: written into through a link, link and device left as they were.
    const QString fait = sorties.filePath(QStringLiteral("null"));
    // `root` records whether the device could be made, not who runs the test. Where mknod is
    // refused, even to root as in some containers, the system's /dev/null is used instead.
    const bool root =
        ::mknod(QFile::encodeName(fait).constData(), S_IFCHR | 0666, makedev(1, 3)) == 0;
    const QString peripherique = root ? fait : QStringLiteral("/dev/null");
    const QString lien = sorties.filePath(QStringLiteral("vers-null"));
    ASSERT_TRUE(QFile::link(peripherique, lien));
    for (const QString& chemin : {peripherique, lien}) {
        SCOPED_TRACE(chemin.toStdString());
        const Execution e = lancer({"--table-csv", chemin, dossier.chemin()});
        EXPECT_EQ(e.code, 0) << e.erreurs.toStdString();
    }
    // Checks link, target and device separately, as each could be replaced on its own while the
    // exit code stays 0.
    EXPECT_TRUE(S_ISLNK(etat(lien).st_mode));
    EXPECT_EQ(QFileInfo(lien).symLinkTarget(), peripherique);
    EXPECT_TRUE(S_ISCHR(etat(peripherique).st_mode));
}

// A socket is connected to and written into: what listens there gets the whole table.
TEST(Programme, anExportIntoASocketIsWrittenIntoIt) {
    DossierEleves dossier;
    remplir(dossier);
    const QByteArray tableau = tableauDe(dossier);
    QTemporaryDir sorties;
    const QString chemin = sorties.filePath(QStringLiteral("prise"));
    // Close-on-exec keeps the listening socket out of the program started below, which must reach
    // it by its path like any other client.
    const int serveur = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_GE(serveur, 0);
    sockaddr_un adresse{};
    adresse.sun_family = AF_UNIX;
    const QByteArray nom = QFile::encodeName(chemin);
    // A socket address has a small fixed buffer for the path. The strict comparison leaves room
    // for the final zero, already there since the structure starts zeroed. A very long temporary
    // folder path stops the test here instead of overrunning the buffer.
    ASSERT_LT(nom.size(), static_cast<qsizetype>(sizeof adresse.sun_path));
    std::memcpy(adresse.sun_path, nom.constData(), static_cast<std::size_t>(nom.size()));
    ASSERT_EQ(::bind(serveur, reinterpret_cast<const sockaddr*>(&adresse), sizeof adresse), 0);
    // Listening comes before the program starts: from then on a connection is queued even if
    // accept has not been called yet.
    ASSERT_EQ(::listen(serveur, 1), 0);
    // `lancer` can't be used here, because it returns only after the program has ended, while this
    // test must accept and read as the program writes.
    QProcess programme;
    programme.setProcessEnvironment(sansEcran());
    programme.start(QStringLiteral(BOULIER_SUIVI), {"--table-csv", chemin, dossier.chemin()});
    pollfd attente{serveur, POLLIN, 0};
    // Waiting with poll puts a limit on accept, which would otherwise block for good if the
    // program never connected.
    ASSERT_EQ(::poll(&attente, 1, 60000), 1);
    const int prise = ::accept4(serveur, nullptr, nullptr, SOCK_CLOEXEC);
    ASSERT_GE(prise, 0);
    QByteArray recu;
    // One deadline covers the whole reading. Each poll gets what is left of the minute, so data
    // trickling in can't stretch the test without end.
    QDeadlineTimer limite(60000);
    for (;;) {
        pollfd lecture{prise, POLLIN, 0};
        if (::poll(&lecture, 1, static_cast<int>(limite.remainingTime())) != 1) {
            ADD_FAILURE() << "the socket got no end within a minute";
            break;
        }
        char morceau[4096];
        const ssize_t n = ::read(prise, morceau, sizeof morceau);
        // A read of 0 bytes means the other side has closed, the normal end of the table. An error
        // ends the loop too, and the comparison further down then shows what is missing.
        if (n <= 0) {
            break;
        }
        recu.append(morceau, n);
    }
    ::close(prise);
    ::close(serveur);
    // Wait for the end before looking at the exit code, which means nothing while the process is
    // running.
    ASSERT_TRUE(programme.waitForFinished(60000));
    EXPECT_EQ(programme.exitCode(), 0) << programme.readAllStandardError().toStdString();
    EXPECT_EQ(recu, tableau);
    EXPECT_TRUE(S_ISSOCK(etat(chemin).st_mode));
}

// A disk or a folder is refused, in French, and left as it was.
TEST(Programme, anExportIntoADiskOrAFolderIsRefused) {
    DossierEleves dossier;
    remplir(dossier);
    QTemporaryDir sorties;
    // The folder case runs for everyone. The disk case is added below only if the node can be
    // made, so the number of cases depends on the rights of the user running the tests.
    std::vector<std::pair<QString, std::string>> cas{
        {sorties.path(), "est un dossier, pas un fichier."}};
    // A disk no system has (loop device 250), made as root may: nothing could be written to it.
    const QString disque = sorties.filePath(QStringLiteral("disque"));
    if (::mknod(QFile::encodeName(disque).constData(), S_IFBLK | 0600, makedev(7, 250)) == 0) {
        cas.emplace_back(disque, "est un disque, pas un fichier : un export n’y est jamais écrit.");
    }
    for (const auto& [chemin, raison] : cas) {
        SCOPED_TRACE(chemin.toStdString());
        // The whole mode is kept, file type and permission bits together, so both a replaced
        // target and a changed right would be noticed.
        const mode_t avant = etat(chemin).st_mode;
        const Execution e = lancer({"--table-csv", chemin, dossier.chemin()});
        EXPECT_EQ(e.code, 1);
        EXPECT_EQ(e.erreurs.toStdString(),
                  "boulier-suivi : «\u00a0" + chemin.toStdString() + "\u00a0» " + raison + "\n");
        EXPECT_EQ(etat(chemin).st_mode, avant);
    }
}

// /proc makes no new file, whoever asks: the reason is said, in French.
TEST(Programme, aFileTheSystemWillNotCreateSaysWhy) {
    DossierEleves dossier;
    remplir(dossier);
    const Execution e = lancer({"--csv", "/proc/x.csv", dossier.chemin()});
    EXPECT_EQ(e.code, 1);
    // Permission checks don't stop root, so root gets as far as /proc's own refusal, while another
    // user is already stopped by the folder's rights. The program words the two differently.
    const std::string raison =
        ::geteuid() == 0 ? "le dossier «\u00a0/proc\u00a0» n’accepte pas de nouveau fichier"
                         : "vous n’avez pas le droit d’écrire dans le dossier "
                           "«\u00a0/proc\u00a0»";
    EXPECT_EQ(e.erreurs.toStdString(),
              "boulier-suivi : Le fichier «\u00a0/proc/x.csv\u00a0» ne peut pas être créé : " +
                  raison + ".\n");
}

// One way of having no usable screen, with the reason the program must give for it.
struct CasSansEcran {
    const char* nom;
    const char* display;  // empty: none
    const char* raison;
};

// GoogleTest finds this function through the type's namespace and uses it to name the failing
// case. Without it a failure would print the raw bytes of the structure.
void PrintTo(const CasSansEcran& c, std::ostream* sortie) {
    *sortie << c.nom;
}

const CasSansEcran casSansEcran[] = {
    {"no display at all", "",
     "aucun écran : la fenêtre ne peut pas s’ouvrir sans affichage graphique (la variable "
     "DISPLAY est vide)."},
    {"a display that nothing answers on", ":4242",
     "l’écran «\u00a0:4242\u00a0» ne répond pas : la fenêtre ne peut pas s’ouvrir."},
};

class SansEcran : public testing::TestWithParam<CasSansEcran> {};

// Qt's own end is an abort with an English message: the teacher reads why in French, and
// that the exports need no screen.
TEST_P(SansEcran, theWindowSaysWhyInFrenchAndExitsWith1) {
    const CasSansEcran& c = GetParam();
    QProcessEnvironment environnement = sansEcran();
    // The case without a display needs nothing more, since `sansEcran` has already removed the
    // variable.
    if (*c.display != '\0') {
        // An X server for display :4242 puts its socket at this path. If one is there the display
        // might answer, and the case would no longer test what it says.
        if (QFile::exists(QStringLiteral("/tmp/.X11-unix/X4242"))) {
            GTEST_SKIP() << "an X server answers on :4242 here";
        }
        environnement.insert(QStringLiteral("DISPLAY"), QString::fromUtf8(c.display));
    }
    DossierEleves dossier;
    remplir(dossier);
    // The empty list stands for "no command in front"; it is given only to reach the third
    // parameter. No export is asked for, so the program has to try its window.
    const Execution e = lancer({dossier.chemin()}, {}, environnement);
    EXPECT_EQ(e.code, 1);
    EXPECT_EQ(e.erreurs.toStdString(),
              std::string("boulier-suivi : ") + c.raison +
                  "\nLes exports --csv, --table-csv, --pdf, --deux-periodes et --fiches n’ont pas "
                  "besoin d’écran : ils "
                  "écrivent leurs fichiers sans ouvrir de fenêtre (boulier-suivi --help).\n");
    EXPECT_EQ(e.sortie, QByteArray());
}

INSTANTIATE_TEST_SUITE_P(Cas, SansEcran, testing::ValuesIn(casSansEcran));

// One refused command line. The placeholders are needed because the temporary folders get their
// names only when the test runs, long after this table is built.
struct CasEchec {
    const char* nom;
    // %d: the pupil folder, %s: a folder for the output, %l: a name longer than any system's
    QStringList arguments;
    // In these cases 2 goes with a command line that is wrong in itself, such as an unknown option
    // or an impossible date, and comes with a pointer to --help. 1 goes with a well-formed request
    // that can't be carried out.
    int code;
    // %l is replaced here as well, as the case of the too long name needs.
    QString erreurs;  // %d and %s as above
};

void PrintTo(const CasEchec& c, std::ostream* sortie) {
    *sortie << c.nom;
}

// The date case uses 31/02/2026, which has the right form but names no real day, so checking the
// form alone would not be enough. The last case gives the pupil folder as both source and target:
// the program must refuse to write where a file counts as a pupil.
const CasEchec casEchecs[] = {
    {"an unknown option",
     {"--tableau", "%s/t.csv", "%d"},
     2,
     "boulier-suivi : option inconnue «\u00a0--tableau\u00a0».\n"
     "L’aide : boulier-suivi --help\n"},
    {"a date that is no date",
     {"--since", "31/02/2026", "--csv", "-", "%d"},
     2,
     "boulier-suivi : la date «\u00a031/02/2026\u00a0» après --since ne se lit pas ; écrivez-la "
     "par exemple 05/03/2026 (jour, mois, année) ou 2026-03-05.\n"
     "L’aide : boulier-suivi --help\n"},
    {"a folder that does not exist",
     {"--csv", "%s/s.csv", "%d/absent"},
     1,
     "boulier-suivi : Le dossier «\u00a0%d/absent\u00a0» n’existe pas.\n"},
    {"an output folder that does not exist",
     {"--pdf", "%s/absent/r.pdf", "%d"},
     1,
     "boulier-suivi : Le fichier «\u00a0%s/absent/r.pdf\u00a0» ne peut pas être créé : le "
     "dossier «\u00a0%s/absent\u00a0» n’existe pas.\n"},
    {"two exports onto the standard output",
     {"--csv", "-", "--table-csv", "-", "%d"},
     2,
     "boulier-suivi : --csv et --table-csv écriraient tous deux sur la sortie standard "
     "(«\u00a0-\u00a0») : un seul export peut y aller.\n"
     "L’aide : boulier-suivi --help\n"},
    {"a file name the system finds too long",
     {"--csv", "%s/%l.csv", "%d"},
     1,
     "boulier-suivi : Le fichier «\u00a0%s/%l.csv\u00a0» ne peut pas être créé : le nom est trop "
     "long.\n"},
    {"an export into the pupil folder",
     {"--table-csv", "%d/tableau.csv", "%d"},
     1,
     "boulier-suivi : Le fichier «\u00a0%d/tableau.csv\u00a0» irait dans le dossier des élèves, "
     "où le jeu prend chaque fichier pour un élève. Choisissez un autre dossier.\n"},
};

class EchecDuProgramme : public testing::TestWithParam<CasEchec> {};

TEST_P(EchecDuProgramme, saysWhyInFrenchAndExitsWithItsCode) {
    const CasEchec& c = GetParam();
    DossierEleves dossier;
    remplir(dossier);
    QTemporaryDir sorties;
    // Used on the arguments and on the expected message alike, so both name the same paths. The
    // text is taken by value because replace() changes it in place. With 300 letters plus ".csv"
    // the long name has 304 characters, above the 255 bytes that common Linux file systems allow.
    const auto remplacer = [&](QString texte) {
        return texte.replace("%d", dossier.chemin())
            .replace("%s", sorties.path())
            .replace("%l", QString(300, QLatin1Char('l')));
    };
    QStringList arguments;
    for (const QString& argument : c.arguments) {
        arguments << remplacer(argument);
    }
    const Execution e = lancer(arguments);
    EXPECT_EQ(e.code, c.code);
    EXPECT_EQ(QString::fromUtf8(e.erreurs), remplacer(c.erreurs));
    // A refusal must leave nothing behind: the pupil folder holds its two files as before, and the
    // output folder, empty at the start, has no half-written export.
    EXPECT_EQ(QDir(dossier.chemin()).entryList(QDir::Files | QDir::Hidden),
              (QStringList{"Lucas", "Zoé"}));
    EXPECT_EQ(QDir(sorties.path()).entryList(QDir::Files | QDir::Hidden), QStringList{});
}

INSTANTIATE_TEST_SUITE_P(Cas, EchecDuProgramme, testing::ValuesIn(casEchecs));

// A refused right is a real condition only for a user the rights bind: root runs the program
// as the user "nobody", anyone else as themselves.
class SousDesDroits : public testing::Test {
protected:
    // Builds a class with one pupil in a folder that the user running the program can reach. A
    // skip here also skips the body of the test.
    void SetUp() override {
        if (::geteuid() == 0) {
            const QString setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
            if (setpriv.isEmpty()) {
                GTEST_SKIP() << "running as root without setpriv to run as another user";
            }
            // Dropping the supplementary groups matters as much as changing user and group: a
            // group kept from root could still open files meant to be refused.
            avant_ = {setpriv, "--reuid=65534", "--regid=65534", "--clear-groups"};
        }
        // QTemporaryDir makes its folder for its owner alone. Without the 0755 set below, "nobody"
        // could not even pass through it, and the tests would meet a refusal in the wrong place.
        ASSERT_TRUE(racine_.isValid());
        ::chmod(QFile::encodeName(racine_.path()).constData(), 0755);
        classe_ = racine_.filePath("CE1");
        ASSERT_TRUE(QDir().mkdir(classe_));
        QFile lucas(classe_ + "/Lucas");
        ASSERT_TRUE(lucas.open(QIODevice::WriteOnly));
        lucas.write(texteEleve("2"));
    }
    // Gives the folder its rights back before racine_ is destroyed, as it can't be emptied and
    // removed by an ordinary user while it is unreadable.
    void TearDown() override { ::chmod(QFile::encodeName(classe_).constData(), 0755); }
    // Checks that the change was made, since a test of refused rights would mean nothing
    // otherwise. The assertion leaves this function only; the calling test carries on, marked as
    // failed.
    void droits(const QString& chemin, mode_t mode) {
        ASSERT_EQ(::chmod(QFile::encodeName(chemin).constData(), mode), 0);
    }

    // Stays empty for an ordinary user, in which case `lancer` starts the program directly.
    QStringList avant_;
    QTemporaryDir racine_;
    QString classe_;
};

TEST_F(SousDesDroits, aFolderOneMayNotReadIsAFailureThatNamesTheFolder) {
    // 0333 leaves the rights to write and to pass through but not to list, the same for owner,
    // group and others. The refusal is thus met whether the program runs as the owner or as
    // "nobody".
    droits(classe_, 0333);
    const Execution e = lancer({"--table-csv", "-", classe_}, avant_);
    EXPECT_EQ(e.code, 1);
    EXPECT_EQ(QString::fromUtf8(e.erreurs),
              QStringLiteral("boulier-suivi : La lecture du dossier «\u00a0%1\u00a0» est refusée : "
                             "vous n’avez pas le droit de lire ce dossier.\n")
                  .arg(classe_));
    EXPECT_EQ(e.sortie, QByteArray());
}

TEST_F(SousDesDroits, aFileOneMayNotReadIsListedWithTheRefusedRight) {
    // 0600 is enough when root owns the file and "nobody" reads it. An ordinary user owns the
    // file, and the owner's bits decide, so the read right is taken from the owner below with
    // 0200. The folder itself stays readable, so that the refusal concerns the file alone.
    droits(classe_ + "/Lucas", 0600);
    droits(classe_, 0755);
    if (::geteuid() != 0) {
        droits(classe_ + "/Lucas", 0200);
    }
    const Execution e = lancer({"--table-csv", "-", classe_}, avant_);
    // One unreadable file is no failure of the export: the code is 0, and the pupil keeps a row
    // with zeros and the reason as its remark.
    EXPECT_EQ(e.code, 0) << e.erreurs.toStdString();
    EXPECT_TRUE(e.sortie.endsWith(
        "\r\nLucas;;;;;;0;0;0;;;;Fichier illisible : lecture refusée : vous n’avez pas le droit "
        "de lire ce fichier\r\n"))
        << e.sortie.toStdString();
}

}  // namespace

namespace {

// --fiches: one PDF a pupil in the folder given, made if need be; never in the pupil folder.
TEST(Programme, writesOneSheetAPupilIntoTheFolderGivenNeverIntoThePupilFolder) {
    DossierEleves dossier;
    remplir(dossier);
    // A name starting with a vowel, to check that the sheet is called "Fiche d'Adèle" and not
    // "Fiche de Adèle".
    dossier.ecrire("Adèle", texteEleve("2"));
    QTemporaryDir sorties;
    const QString fiches = sorties.filePath(QStringLiteral("Fiches CP"));
    const Execution e = lancer({"--fiches", fiches, dossier.chemin()});
    EXPECT_EQ(e.code, 0) << e.erreurs.toStdString();
    EXPECT_EQ(e.erreurs.toStdString(), "");
    // Lists folders and hidden entries too, so that nothing but the three sheets may be there.
    EXPECT_EQ(QDir(fiches).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              (QStringList{"Fiche d'Adèle.pdf", "Fiche de Lucas.pdf", "Fiche de Zoé.pdf"}));
    EXPECT_TRUE(lire(QDir(fiches).filePath("Fiche de Lucas.pdf")).startsWith("%PDF-"));

    // A folder that does not exist yet, inside the pupil folder. The listing at the end shows that
    // the refusal comes without the folder being made.
    const QString dedans = dossier.fichier(QStringLiteral("Fiches"));
    const Execution refus = lancer({"--fiches", dedans, dossier.chemin()});
    EXPECT_EQ(refus.code, 1);
    EXPECT_EQ(
        refus.erreurs.toStdString(),
        QStringLiteral(
            "boulier-suivi : Le dossier «\u00a0%1\u00a0» est dans le dossier des élèves, où le "
            "jeu prend chaque fichier pour un élève. Choisissez un autre "
            "dossier.\n")
            .arg(dedans)
            .toStdString());
    EXPECT_EQ(
        QDir(dossier.chemin()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
        (QStringList{"Adèle", "Lucas", "Zoé"}));
}

}  // namespace

namespace {

// A photo, a broken link and a folder put in the pupil folder are no pupils: out of the table
// and the sheets, each said on the standard error, which is no failure.
TEST(Programme, filesThatAreNoPupilsAreLeftOutAndSaidOnTheStandardError) {
    DossierEleves dossier;
    remplir(dossier);
    const char photo[] = "\xff\xd8\xff\xe0\0\x10JFIF\0\r\n\x01\x02";
    // The bytes contain zeros, so the length comes from the array, less its final zero. Built from
    // the pointer alone, the content would stop at the first zero.
    dossier.ecrire(QStringLiteral("Photo de classe.jpg"), QByteArray(photo, sizeof photo - 1));
    // The link's target is relative and never made, which leaves the link broken.
    ASSERT_EQ(::symlink("Parti", QFile::encodeName(dossier.fichier("Lien")).constData()), 0);
    ASSERT_TRUE(QDir(dossier.chemin()).mkdir(QStringLiteral("Archives")));
    QTemporaryDir sorties;
    const QString fiches = sorties.filePath(QStringLiteral("Fiches"));

    // Table and sheets are asked for in one run, to check that both leave out the same entries and
    // that each notice is given once, not once per export.
    const Execution e = lancer({"--table-csv", "-", "--fiches", fiches, dossier.chemin()});

    EXPECT_EQ(e.code, 0) << e.erreurs.toStdString();
    EXPECT_EQ(e.erreurs.toStdString(),
              "boulier-suivi : «\u00a0Archives\u00a0» n’est pas un élève : c’est un dossier.\n"
              "boulier-suivi : «\u00a0Lien\u00a0» n’est pas un élève : lien vers un fichier qui "
              "n’existe pas.\n"
              "boulier-suivi : «\u00a0Photo de classe.jpg\u00a0» n’est pas un élève : son "
              "contenu n’est pas une progression du jeu.\n");
    const QList<QByteArray> lignes = e.sortie.split('\n');
    // Four pieces for three lines: header, Lucas, Zoé, and the empty piece after the last line
    // feed.
    ASSERT_EQ(lignes.size(), 4) << e.sortie.toStdString();
    EXPECT_TRUE(lignes[1].startsWith("Lucas;")) << e.sortie.toStdString();
    EXPECT_TRUE(lignes[2].startsWith("Zoé;")) << e.sortie.toStdString();
    EXPECT_EQ(QDir(fiches).entryList(QDir::Files),
              (QStringList{"Fiche de Lucas.pdf", "Fiche de Zoé.pdf"}));
}

}  // namespace

namespace {

// --deux-periodes: February against March 2013, each pupil's and the class's figures.
TEST(Programme, writesTwoPeriodsSideBySide) {
    DossierEleves dossier;
    remplir(dossier);
    QTemporaryDir sorties;
    const QString pdf = sorties.filePath(QStringLiteral("trimestres.pdf"));
    // Each period is two dates joined by "..", and the two use different date notations.
    const Execution e = lancer({"--deux-periodes", pdf, "--premiere", "01/02/2013..28/02/2013",
                                "--seconde", "2013-03-01..2013-03-31", dossier.chemin()});
    ASSERT_EQ(e.code, 0) << e.erreurs.toStdString();
    EXPECT_EQ(e.erreurs.toStdString(), "");
    QProcess pdftotext;
    // -layout keeps the cells of a table row on one line, so a pupil's name is followed by that
    // pupil's own figures.
    pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, "-"});
    ASSERT_TRUE(pdftotext.waitForFinished(60000));
    const QString texte = QString::fromUtf8(pdftotext.readAllStandardOutput()).simplified();
    // Lucas: level 1 to 2 in February, one series; 2 to 3 in March, two series of 50 s and 60 s.
    for (const char* attendu :
         {"1re période : du 01/02/2013 au 28/02/2013 — 2de période : du 01/03/2013 au 31/03/2013",
          "Toute la classe +1 +1 1 2 1 2 1 2", "Lucas +1 +1 1 2 1 2 1 2", "Zoé 0 0 0 0 0 0 0 0"}) {
        EXPECT_TRUE(texte.contains(QString::fromUtf8(attendu))) << attendu << "\n"
                                                                << texte.toStdString();
    }
}

}  // namespace

namespace {

// A class below a folder of the test's own, as the game leaves it: Eleves/BoulesKOVA1.
struct ClasseDuJeu {
    QTemporaryDir racine;
    QString eleves() const { return racine.filePath(QStringLiteral("Eleves/BoulesKOVA1")); }
    // Archived pupils go beside the pupil folder, not inside it, where the game would take the
    // entry for a pupil.
    QString archives() const { return racine.filePath(QStringLiteral("Eleves/Archives")); }
    // Makes the missing parent folders first, so a test gets an archive folder simply by writing a
    // file there. A test that writes none starts without one.
    void ecrire(const QString& chemin, const QByteArray& octets) const {
        QDir().mkpath(QFileInfo(chemin).absolutePath());
        QFile fichier(chemin);
        ASSERT_TRUE(fichier.open(QIODevice::WriteOnly));
        fichier.write(octets);
    }
};

// The exact content expected for a newly registered pupil: level 1, no result yet, CR LF line ends
// and UTF-8 accents. Tests compare whole files with it, so a single changed byte fails.
const QByteArray nouvelEleve = "Ton niveau :\r\n1\r\nTes r\xC3\xA9sultats :\r\n";

TEST(Gestion, aListIsRegisteredEachIssueSaidAndARefusalExitsWith1) {
    ClasseDuJeu classe;
    classe.ecrire(classe.eleves() + QStringLiteral("/Léo"), texteEleve("7"));
    const QString liste = classe.racine.filePath(QStringLiteral("liste.csv"));
    // The five rows cover one outcome each: already there, differing only by case, new, repeated,
    // and refused for its "/". The count follows: léo and Hugo make 2 registered, Léo 1 already
    // there, a/b 1 refused, and the second Hugo is not counted. Léo and léo need a file system
    // that tells upper from lower case.
    classe.ecrire(liste,
                  "\xEF\xBB\xBFNom;Pr\xC3\xA9nom\r\nA;L\xC3\xA9o\r\nB;l\xC3\xA9o\r\nC;Hugo\r\n"
                  "D;Hugo\r\nE;a/b\r\n");
    const Execution e = lancer({"--inscrire", liste, classe.eleves()});
    // One refusal makes the code 1, yet the other names are still registered, as the files checked
    // below show.
    EXPECT_EQ(e.code, 1);
    EXPECT_EQ(e.sortie.toStdString(),
              "«\u00a0Léo\u00a0» est déjà inscrit : son fichier reste tel quel.\n"
              "«\u00a0léo\u00a0» est inscrit. Ce nom ne diffère de «\u00a0Léo\u00a0» que par "
              "les majuscules.\n"
              "«\u00a0Hugo\u00a0» est inscrit.\n"
              "«\u00a0Hugo\u00a0» est plusieurs fois dans la liste : c’est un seul élève.\n"
              "2 élèves inscrits, 1 déjà là, 1 refusé.\n");
    EXPECT_EQ(e.erreurs.toStdString(),
              "boulier-suivi : «\u00a0a/b\u00a0» n’est pas inscrit : un prénom ne peut contenir "
              "ni « / » ni « \\ », ni être « . » ou « .. ».\n");
    EXPECT_EQ(lire(classe.eleves() + QStringLiteral("/Hugo")), nouvelEleve);
    // Registering a name that exists must not reset the pupil: Léo keeps level 7.
    EXPECT_EQ(lire(classe.eleves() + QStringLiteral("/Léo")), texteEleve("7"));

    const QString sansRefus = classe.racine.filePath(QStringLiteral("liste.txt"));
    // A plain list without header, with é as the single byte E9, which is not valid UTF-8. The
    // file must still come out as "Zoé" on disk. Hugo is already registered by now, which is no
    // refusal, so the code is 0.
    classe.ecrire(sansRefus, "Zo\xE9\nHugo\n");
    const Execution encore = lancer({"--inscrire", sansRefus, classe.eleves()});
    EXPECT_EQ(encore.code, 0) << encore.erreurs.toStdString();
    EXPECT_EQ(lire(classe.eleves() + QStringLiteral("/Zoé")), nouvelEleve);
}

TEST(Gestion, levelRenameArchiveAndBringBackAreMadeInTheOrderGiven) {
    ClasseDuJeu classe;
    const QByteArray serie =
        QByteArray::fromStdString(progression::ligneResultat("05/03/2013", 7, 4, 8, 12));
    classe.ecrire(classe.eleves() + QStringLiteral("/Leo"), texteEleve("8", {serie.toStdString()}));
    classe.ecrire(classe.eleves() + QStringLiteral("/Zoé"), texteEleve("2"));
    // The order shows in the result: --niveau uses the name that --renommer has just given, and
    // Zoé is archived, brought back and archived again. Done grouped by kind, or with repeats
    // dropped, these steps would fail or end elsewhere.
    const Execution e = lancer({"--renommer", "Leo=Léo", "--niveau", "Léo=3", "--archiver", "Zoé",
                                "--desarchiver", "Zoé", "--archiver", "Zoé", classe.eleves()});
    EXPECT_EQ(e.code, 0) << e.erreurs.toStdString();
    EXPECT_EQ(e.erreurs, QByteArray());
    // The level goes from 8 to 3 while the recorded series stays, byte for byte.
    EXPECT_EQ(lire(classe.eleves() + QStringLiteral("/Léo")),
              texteEleve("3", {serie.toStdString()}));
    EXPECT_EQ(lire(classe.archives() + QStringLiteral("/Zoé")), texteEleve("2"));
    EXPECT_FALSE(QFileInfo::exists(classe.eleves() + QStringLiteral("/Zoé")));
    EXPECT_FALSE(QFileInfo::exists(classe.eleves() + QStringLiteral("/Leo")));
}

TEST(Gestion, aMoveOntoAFileThereIsRefusedInFrenchAndExitsWith1) {
    ClasseDuJeu classe;
    classe.ecrire(classe.eleves() + QStringLiteral("/Léo"), texteEleve("4"));
    classe.ecrire(classe.archives() + QStringLiteral("/Léo"), "un autre Léo");
    const Execution e = lancer({"--archiver", "Léo", classe.eleves()});
    EXPECT_EQ(e.code, 1);
    // The rest of the message is left out of the comparison from the folder's name on.
    EXPECT_TRUE(
        e.erreurs.startsWith("boulier-suivi : «\u00a0Léo\u00a0» : il y a déjà un fichier "
                             "«\u00a0Léo\u00a0» dans"))
        << e.erreurs.toStdString();
    // Both files are checked, since a move that overwrote would lose one pupil's progress for
    // good.
    EXPECT_EQ(lire(classe.eleves() + QStringLiteral("/Léo")), texteEleve("4"));
    EXPECT_EQ(lire(classe.archives() + QStringLiteral("/Léo")), "un autre Léo");
}

// Opened from the folder the teacher backs up, as the other commands are.
TEST(Gestion, aNewYearArchivesTheClassAndSaysWhatStays) {
    ClasseDuJeu classe;
    classe.ecrire(classe.eleves() + QStringLiteral("/Léo"),
                  texteEleve("4", {progression::ligneResultat("05/03/2013", 3, 0, 6, 4)}));
    classe.ecrire(classe.eleves() + QStringLiteral("/photo.jpg"), "\xFF\xD8\xFF\xE0");
    const Execution e =
        lancer({"--nouvelle-annee", classe.racine.filePath(QStringLiteral("Eleves"))});
    EXPECT_EQ(e.code, 0) << e.erreurs.toStdString();
    // The year's folder comes from the last series played, not from today: 05/03/2013 falls in the
    // school year 2012-2013.
    const QString annee = classe.archives() + QStringLiteral("/2012-2013");
    EXPECT_EQ(e.sortie.toStdString(),
              "«\u00a0photo.jpg\u00a0» n’est pas le fichier de progrès d’un élève : il reste dans "
              "le dossier des élèves.\nNouvelle année : 1 élève rangé dans «\u00a0" +
                  annee.toStdString() +
                  "\u00a0» (année scolaire 2012-2013, celle de la dernière série jouée).\n");
    EXPECT_TRUE(e.erreurs.contains("qui est ouvert")) << e.erreurs.toStdString();
    EXPECT_TRUE(QFileInfo::exists(annee + QStringLiteral("/Léo")));
    EXPECT_TRUE(QFileInfo::exists(classe.eleves() + QStringLiteral("/photo.jpg")));

    // An archived pupil of a past year is named by year and first name, "2012-2013/Léo", relative
    // to the archive folder. Coming back must restore the file unchanged and leave no copy behind.
    const Execution retour = lancer({"--desarchiver", "2012-2013/Léo", classe.eleves()});
    EXPECT_EQ(retour.code, 0) << retour.erreurs.toStdString();
    EXPECT_EQ(lire(classe.eleves() + QStringLiteral("/Léo")),
              texteEleve("4", {progression::ligneResultat("05/03/2013", 3, 0, 6, 4)}));
    EXPECT_FALSE(QFileInfo::exists(annee + QStringLiteral("/Léo")));
}

TEST(Gestion, aLevelOutOfTheTableOrAChangeWithAnExportIsAnUnderstoodRefusal) {
    ClasseDuJeu classe;
    classe.ecrire(classe.eleves() + QStringLiteral("/Léo"), texteEleve("4"));
    // 33 is the first value above the allowed range of 1 to 32.
    const Execution hors = lancer({"--niveau", "Léo=33", classe.eleves()});
    EXPECT_EQ(hors.code, 2);
    EXPECT_TRUE(hors.erreurs.startsWith(
        "boulier-suivi : le niveau «\u00a033\u00a0» après --niveau n’est pas un nombre de 1 à 32."))
        << hors.erreurs.toStdString();
    const Execution avecExport = lancer({"--niveau", "Léo=3", "--csv", "-", classe.eleves()});
    EXPECT_EQ(avecExport.code, 2);
    // Still level 4: the refused combination must be noticed before the change of level is made,
    // not after.
    EXPECT_EQ(lire(classe.eleves() + QStringLiteral("/Léo")), texteEleve("4"));
}

}  // namespace
