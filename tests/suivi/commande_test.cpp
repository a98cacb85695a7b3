/*
 * Checks how suivi::analyser reads a command line: into an error text in French, or into a command
 * holding the folder, exports, periods and class changes. A table of cases runs through one
 * parameterised test, which compares error and notices first and looks at the command itself where
 * no error is expected. What the table cannot hold has tests of its own: files that must exist on
 * disk, fields without a column, and the ordered list of changes. The help text is searched for
 * the options and headings it must name.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <QDate>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <optional>
#include <ostream>
#include <utility>

#include "suivi/commande.h"

namespace {

// One row of the table: the arguments and what reading them must give. Rows are filled by
// position, so a field inserted before `classe` shifts the values of the existing rows; the last
// two fields have defaults and may be left off.
struct CasCommande {
    const char* nom;
    QStringList arguments;
    // Optional, so that no folder on the line differs from a folder given, even one with an empty
    // name.
    std::optional<QString> dossier;
    QString series;
    QString tableau;
    QString pdf;
    suivi::Periode periode;
    bool aide;
    bool version;
    QString erreur;  // empty: understood
    QString classe = {};
    QStringList avis = {};  // what is said of how the line was taken
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// CasCommande. Without it a failing row would be shown as raw bytes instead of its name.
void PrintTo(const CasCommande& c, std::ostream* sortie) {
    *sortie << c.nom;
}

// Takes the text as typed, then the option it followed. It must stay above casCommandes: globals
// of one source file are built in the order written, and a row calls arg() on it.
const QString erreurDeDate = QStringLiteral(
    "la date «\u00a0%1\u00a0» après %2 ne se lit pas ; écrivez-la par exemple "
    "05/03/2026 (jour, mois, année) ou 2026-03-05.");

// Dates are read day first and a two-digit year falls in the 2000s: "5/3/26" is 5 March 2026.
// Paths are compared once tidied, so /tmp/./rapport.csv meets /tmp/rapport.csv; that message names
// --csv before --pdf although --pdf was typed first. A period typed backwards is no error: it
// comes out swapped, with a notice. In a row that expects an error, the columns other than the
// error and the notices are not compared.
const CasCommande casCommandes[] = {
    {"nothing: the window on the usual folder", {}, {}, {}, {}, {}, {}, false, false, {}},
    {"a folder", {"/classes/CE1"}, "/classes/CE1", {}, {}, {}, {}, false, false, {}},
    {"--help", {"--help"}, {}, {}, {}, {}, {}, true, false, {}},
    {"-h", {"-h", "/classes/CE1"}, "/classes/CE1", {}, {}, {}, {}, true, false, {}},
    {"--version", {"--version"}, {}, {}, {}, {}, {}, false, true, {}},
    {"a folder named --help after --",
     {"--", "--help"},
     "--help",
     {},
     {},
     {},
     {},
     false,
     false,
     {}},
    {"every export with a period",
     {"--csv", "s.csv", "--table-csv=t.csv", "--pdf", "r.pdf", "--since", "01/09/2026",
      "--until=2026-12-18", "CE1"},
     "CE1",
     "s.csv",
     "t.csv",
     "r.pdf",
     {QDate(2026, 9, 1), QDate(2026, 12, 18)},
     false,
     false,
     {}},
    {"the standard output", {"--csv", "-"}, {}, "-", {}, {}, {}, false, false, {}},
    {"a start only",
     {"--since", "5/3/26"},
     {},
     {},
     {},
     {},
     {QDate(2026, 3, 5), {}},
     false,
     false,
     {}},
    {"an unknown option",
     {"--tableau", "t.csv"},
     {},
     {},
     {},
     {},
     {},
     false,
     false,
     QStringLiteral("option inconnue «\u00a0--tableau\u00a0».")},
    {"an option without its file",
     {"/classes/CE1", "--pdf"},
     "/classes/CE1",
     {},
     {},
     {},
     {},
     false,
     false,
     QStringLiteral("il manque le nom du fichier après --pdf.")},
    {"an option without its date",
     {"--until"},
     {},
     {},
     {},
     {},
     {},
     false,
     false,
     QStringLiteral("il manque la date après --until.")},
    {"an empty file name",
     {"--csv="},
     {},
     {},
     {},
     {},
     {},
     false,
     false,
     QStringLiteral("le nom du fichier est vide après --csv.")},
    {"a date that is no date",
     {"--since", "31/02/2026"},
     {},
     {},
     {},
     {},
     {},
     false,
     false,
     erreurDeDate.arg("31/02/2026", "--since")},
    {"a period that ends before it starts: swapped, and said",
     {"--since", "18/12/2026", "--until", "01/09/2026"},
     {},
     {},
     {},
     {},
     {QDate(2026, 9, 1), QDate(2026, 12, 18)},
     false,
     false,
     {},
     {},
     {QStringLiteral("les dates de --since (18/12/2026) et de --until (01/09/2026) sont à "
                     "l’envers : la période va du 01/09/2026 au 18/12/2026.")}},
    {"a class's name, its blanks tidied",
     {"--classe", "  CM1   bis ", "--table-csv", "-"},
     {},
     {},
     "-",
     {},
     {},
     false,
     false,
     {},
     QStringLiteral("CM1 bis")},
    {"a class's name missing",
     {"--classe"},
     {},
     {},
     {},
     {},
     {},
     false,
     false,
     QStringLiteral("il manque le nom de la classe après --classe.")},
    {"an empty class's name",
     {"--classe=  "},
     {},
     {},
     {},
     {},
     {},
     false,
     false,
     QStringLiteral("le nom de la classe est vide après --classe.")},
    {"the standard output named twice",
     {"--csv", "-", "--table-csv", "-"},
     {},
     {},
     {},
     {},
     {},
     false,
     false,
     QStringLiteral("--csv et --table-csv écriraient tous deux sur la sortie standard "
                    "(«\u00a0-\u00a0») : un seul export peut y aller.")},
    {"one file named twice, spelt two ways",
     {"--pdf", "/tmp/rapport.csv", "--csv=/tmp/./rapport.csv"},
     {},
     {},
     {},
     {},
     {},
     false,
     false,
     QStringLiteral(
         "--csv et --pdf écriraient dans le même fichier «\u00a0/tmp/rapport.csv\u00a0» : "
         "donnez à chacun un fichier à lui.")},
    {"the sheets onto the standard output",
     {"--fiches", "-", "CE1"},
     {},
     {},
     {},
     {},
     {},
     false,
     false,
     QStringLiteral("--fiches attend un dossier, où chaque élève a son PDF : la sortie "
                    "standard («\u00a0-\u00a0») ne peut pas les recevoir.")},
    {"a sheets' folder missing",
     {"--fiches"},
     {},
     {},
     {},
     {},
     {},
     false,
     false,
     QStringLiteral("il manque le nom du dossier après --fiches.")},
    {"two periods without the second",
     {"--deux-periodes", "t.pdf", "--premiere", "01/09/2026..18/12/2026"},
     {},
     {},
     {},
     {},
     {},
     false,
     false,
     QStringLiteral("--deux-periodes demande les deux périodes : --premiere et --seconde, par "
                    "exemple --premiere 01/09/2026..18/12/2026.")},
    {"a period without the two periods' export",
     {"--seconde", "04/01/2027..04/04/2027"},
     {},
     {},
     {},
     {},
     {},
     false,
     false,
     QStringLiteral("--premiere et --seconde ne servent qu’avec --deux-periodes.")},
    {"a period that is one date",
     {"--deux-periodes", "t.pdf", "--premiere", "01/09/2026"},
     {},
     {},
     {},
     {},
     {},
     false,
     false,
     QStringLiteral("la période «\u00a001/09/2026\u00a0» après --premiere ne se lit pas ; "
                    "écrivez-la par exemple 01/09/2026..18/12/2026 (du premier au dernier "
                    "jour, compris).")},
    {"two periods' export into the report's file",
     {"--deux-periodes", "/tmp/r.pdf", "--pdf", "/tmp/r.pdf", "--premiere", "1/9/26..18/12/26",
      "--seconde", "2027-01-04..2027-04-04"},
     {},
     {},
     {},
     {},
     {},
     false,
     false,
     QStringLiteral(
         "--pdf et --deux-periodes écriraient dans le même fichier «\u00a0/tmp/r.pdf\u00a0» : "
         "donnez à chacun un fichier à lui.")},
    {"two folders",
     {"CE1", "CE2"},
     "CE1",
     {},
     {},
     {},
     {},
     false,
     false,
     QStringLiteral("un seul dossier à la fois : «\u00a0CE1\u00a0» et «\u00a0CE2\u00a0».")},
};

// Needs no state of its own. The table's cases are registered as Cas/LigneDeCommande, so the plain
// TESTs below that share the name form a separate suite and have no GetParam().
class LigneDeCommande : public testing::TestWithParam<CasCommande> {};

// The notices are compared before the early return, so a refused line that also gives an
// unexpected notice fails too.
TEST_P(LigneDeCommande, isUnderstoodOrRefusedInFrench) {
    const CasCommande& c = GetParam();
    const suivi::Analyse a = suivi::analyser(c.arguments);
    EXPECT_EQ(a.erreur, c.erreur);
    EXPECT_EQ(a.avis, c.avis);
    // After a refusal the command may be half filled, and the table makes no promise about it.
    if (!c.erreur.isEmpty()) {
        return;
    }
    EXPECT_EQ(a.commande.dossier, c.dossier);
    EXPECT_EQ(a.commande.series, c.series);
    EXPECT_EQ(a.commande.tableau, c.tableau);
    EXPECT_EQ(a.commande.pdf, c.pdf);
    EXPECT_EQ(a.commande.periode, c.periode);
    EXPECT_EQ(a.commande.aide, c.aide);
    EXPECT_EQ(a.commande.version, c.version);
    EXPECT_EQ(a.commande.classe, c.classe);
}

// Cases are numbered by their place in the table, so a row inserted in the middle renumbers those
// after it for anyone filtering by name.
INSTANTIATE_TEST_SUITE_P(Cas, LigneDeCommande, testing::ValuesIn(casCommandes));

// One file by two names: a hard link, the standard output and the path that names it.
TEST(LigneDeCommande, twoExportsIntoOneFileByAnyNameAreRefused) {
    QTemporaryDir dossier;
    const QString a = dossier.filePath(QStringLiteral("a.csv"));
    const QString b = dossier.filePath(QStringLiteral("b.csv"));
    QFile fichier(a);
    // Opening for writing creates the file, which has to exist before a second name can be linked
    // to it.
    ASSERT_TRUE(fichier.open(QIODevice::WriteOnly));
    fichier.close();
    // A hard link has no target to resolve: tidied or canonical paths would still tell a from b.
    // Recognising them takes the identity of the file itself.
    ASSERT_EQ(::link(QFile::encodeName(a).constData(), QFile::encodeName(b).constData()), 0);
    // The second case keeps what comes before the opening quote, because the name given to the
    // standard output depends on where the test runs. The third names a file that does not exist
    // yet, which must not count as a clash.
    const QString memeFichier = QStringLiteral(
        "--csv et --table-csv écriraient dans le même fichier «\u00a0%1\u00a0» : donnez à "
        "chacun un fichier à lui.");
    // The standard output is named after what it is: a terminal, a pipe, a log file.
    const std::pair<QStringList, QString> cas[] = {
        {{"--csv", a, "--table-csv", b}, memeFichier.arg(a)},
        {{"--csv", "-", "--table-csv", "/dev/stdout"}, memeFichier.section("«", 0, 0)},
        {{"--csv", a, "--table-csv", dossier.filePath(QStringLiteral("c.csv"))}, QString()},
    };
    for (const auto& [arguments, erreur] : cas) {
        SCOPED_TRACE(arguments.join(' ').toStdString());
        const QString donnee = suivi::analyser(arguments).erreur;
        // An empty text is a prefix of any other, so the prefix check below would accept an error
        // where none is expected; comparing emptiness first catches that.
        EXPECT_EQ(donnee.isEmpty(), erreur.isEmpty()) << donnee.toStdString();
        EXPECT_TRUE(donnee.startsWith(erreur)) << donnee.toStdString();
    }
}

// The table has no column for the sheets' folder. This folder alone must make the command an
// export, and the blank inside its name must survive.
TEST(LigneDeCommande, theSheetsFolderIsAnExport) {
    const suivi::Analyse a = suivi::analyser({"--fiches", "Fiches CP", "CE1"});
    EXPECT_EQ(a.erreur, QString());
    EXPECT_EQ(a.commande.fiches, QStringLiteral("Fiches CP"));
    EXPECT_TRUE(a.commande.exporte());
}

// Each period two dates, in any form and either way round.
TEST(LigneDeCommande, twoPeriodsAreReadWhicheverWayRound) {
    // The first period is typed backwards with two-digit years and becomes 1 September to 18
    // December 2026; the second mixes an ISO date with a French one.
    const suivi::Analyse a =
        suivi::analyser({"--deux-periodes", "-", "--premiere", "18/12/26..1/9/26", "--seconde",
                         "2027-01-04..04/04/2027", "CE1"});
    EXPECT_EQ(a.erreur, QString());
    EXPECT_TRUE(a.commande.exporte());
    EXPECT_EQ(a.commande.premiere, (suivi::Periode{QDate(2026, 9, 1), QDate(2026, 12, 18)}));
    EXPECT_EQ(a.commande.seconde, (suivi::Periode{QDate(2027, 1, 4), QDate(2027, 4, 4)}));
}

TEST(LigneDeCommande, theHelpNamesEveryOptionAndTheExitCodes) {
    const QString aide = suivi::texteAide();
    // The texts hold characters outside ASCII, such as the ellipsis, hence the explicit UTF-8
    // conversion before searching.
    for (const char* attendu :
         {"Usage : boulier-suivi [OPTION…] [DOSSIER]", "--csv FICHIER", "--table-csv FICHIER",
          "--pdf FICHIER", "--fiches DOSSIER", "--deux-periodes FICHIER", "--premiere DATE..DATE",
          "--seconde DATE..DATE", "--since DATE", "--until DATE", "--classe NOM", "--help",
          "--version", "Codes de sortie"}) {
        EXPECT_TRUE(aide.contains(QString::fromUtf8(attendu))) << attendu;
    }
}

}  // namespace

namespace {

using Sorte = suivi::Geste::Sorte;

// Order matters because a change may rely on an earlier one: Leo becomes Léo, then Léo is given
// level 5. In "--niveau=Léo=5" the first equals sign ends the option and the second parts the name
// from the level. --nouvelle-annee takes no value, so the --inscrire after it stays an option.
TEST(CommandeDeLaClasse, theChangesAreKeptInTheOrderGiven) {
    const suivi::Analyse a = suivi::analyser({"--renommer", "Leo=Léo", "--niveau=Léo=5",
                                              "--archiver", "Zoé", "--nouvelle-annee", "--inscrire",
                                              "liste.csv", "--desarchiver", "Hugo", "Eleves"});
    ASSERT_EQ(a.erreur, QString());
    const std::vector<suivi::Geste>& g = a.commande.gestes;
    // An ASSERT, since the lines below index the list up to 5 and would run past the end of a
    // shorter one.
    ASSERT_EQ(g.size(), 6u);
    EXPECT_EQ(g[0].sorte, Sorte::renommer);
    EXPECT_EQ(g[0].nom, QStringLiteral("Leo"));
    EXPECT_EQ(g[0].nouveau, QStringLiteral("Léo"));
    EXPECT_EQ(g[1].sorte, Sorte::niveau);
    EXPECT_EQ(g[1].nom, QStringLiteral("Léo"));
    EXPECT_EQ(g[1].niveau, 5);
    EXPECT_EQ(g[2].sorte, Sorte::archiver);
    EXPECT_EQ(g[3].sorte, Sorte::nouvelleAnnee);
    EXPECT_EQ(g[4].sorte, Sorte::inscrire);
    EXPECT_EQ(g[4].nom, QStringLiteral("liste.csv"));
    EXPECT_EQ(g[5].sorte, Sorte::desarchiver);
    EXPECT_EQ(a.commande.dossier, QStringLiteral("Eleves"));
    EXPECT_TRUE(a.commande.gere());
    EXPECT_FALSE(a.commande.exporte());
}

// A level needs a name, an equals sign and a number from 1 to 32: "=5" has no name and gets the
// same answer as "Léo" alone, while 0 and "cinq" fail on the number. "A=B=C" is refused because
// nothing tells where the old name ends. The last case is well formed but mixes a change with an
// export.
TEST(CommandeDeLaClasse, aChangeThatCannotBeReadIsRefusedWithWhatItExpects) {
    const std::pair<QStringList, QString> cas[] = {
        {{"--niveau", "Léo"},
         "--niveau attend NOM=NIVEAU, par exemple --niveau Léo=5 ; «\u00a0Léo\u00a0» ne se lit "
         "pas ainsi."},
        {{"--niveau", "=5"},
         "--niveau attend NOM=NIVEAU, par exemple --niveau Léo=5 ; «\u00a0=5\u00a0» ne se lit "
         "pas ainsi."},
        {{"--niveau", "Léo=0"},
         "le niveau «\u00a00\u00a0» après --niveau n’est pas un nombre de 1 à 32."},
        {{"--niveau", "Léo=cinq"},
         "le niveau «\u00a0cinq\u00a0» après --niveau n’est pas un nombre de 1 à 32."},
        {{"--renommer", "A=B=C"},
         "--renommer attend ANCIEN=NOUVEAU, par exemple --renommer Leo=Léo ; «\u00a0A=B=C\u00a0» "
         "ne se lit pas ainsi."},
        {{"--archiver", ""}, "le nom de l’élève est vide après --archiver."},
        {{"--inscrire"}, "il manque le fichier de la liste après --inscrire."},
        {{"--niveau"}, "il manque NOM=NIVEAU après --niveau."},
        {{"--niveau", "Léo=3", "--csv", "-"},
         "les changements de la classe (--inscrire, --niveau, --renommer, --archiver, "
         "--desarchiver, --nouvelle-annee) se font sans export : lancez les exports ensuite."},
    };
    for (const auto& [arguments, erreur] : cas) {
        SCOPED_TRACE(arguments.join(QLatin1Char(' ')).toStdString());
        EXPECT_EQ(suivi::analyser(arguments).erreur, erreur);
    }
}

}  // namespace
