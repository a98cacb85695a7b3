/*
 * Turns the command line into a Commande and carries out its exports without a window. Arguments
 * are matched against a table that says which field of the Commande each value goes to; they are
 * read one by one up to the first mistake, then the combination as a whole is checked. Errors come
 * back as French text, an empty string meaning none. Changes to the class are only collected here,
 * in the order given. Exporting builds one synthesis of the class and draws each requested file
 * from it, so one failed file doesn't stop the others.
 */
#include "suivi/commande.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <utility>

#include "suivi/ecriture/csv.h"
#include "suivi/ecriture/exports.h"
#include "suivi/lecture/classe.h"
#include "suivi/lecture/synthese.h"
#include "suivi/lecture/texte.h"
#include "suivi/papier/deux_periodes.h"
#include "suivi/papier/fiche.h"
#include "suivi/papier/rapport.h"

#ifndef BOULIER_VERSION
// Stands in when the build defines no version: --version then prints "boulier-suivi (Boulier) ?".
#define BOULIER_VERSION "?"
#endif

namespace suivi {
namespace {

// What kind of value an option takes. It picks the words for a missing or empty value, and
// appliquer uses it to set the changes to the class apart from the rest and to tidy names.
enum class Valeur { fichier, dossier, date, nom, periode, geste };

// One option that takes a value, and where that value goes. appliquer tries valeur == geste first,
// then texte, then periode; an option with none of these is a bound of the period.
struct Option {
    const char* nom;
    Valeur valeur;
    // Null for a geste too, whose value is appended to gestes instead of replacing a field.
    QString Commande::*texte;  // nullptr: a date of the period, or one of two periods
    std::optional<Periode> Commande::*periode = nullptr;
    // Has a meaning only when valeur is geste: the other options carry the default inscrire as
    // well, so valeur has to be tested first.
    Geste::Sorte geste = Geste::Sorte::inscrire;
};

// Options without a value (--help, -h, --version, --nouvelle-annee and the bare --) are not here:
// analyser handles them before it looks in this table. The names have to differ, since optionDe
// keeps the last entry that matches.
const Option optionsAvecValeur[] = {
    {"--csv", Valeur::fichier, &Commande::series},
    {"--table-csv", Valeur::fichier, &Commande::tableau},
    {"--pdf", Valeur::fichier, &Commande::pdf},
    {"--fiches", Valeur::dossier, &Commande::fiches},
    {"--deux-periodes", Valeur::fichier, &Commande::deuxPeriodes},
    {"--premiere", Valeur::periode, nullptr, &Commande::premiere},
    {"--seconde", Valeur::periode, nullptr, &Commande::seconde},
    {"--classe", Valeur::nom, &Commande::classe},
    {"--inscrire", Valeur::geste, nullptr, nullptr, Geste::Sorte::inscrire},
    {"--niveau", Valeur::geste, nullptr, nullptr, Geste::Sorte::niveau},
    {"--renommer", Valeur::geste, nullptr, nullptr, Geste::Sorte::renommer},
    {"--archiver", Valeur::geste, nullptr, nullptr, Geste::Sorte::archiver},
    {"--desarchiver", Valeur::geste, nullptr, nullptr, Geste::Sorte::desarchiver},
    {"--since", Valeur::date, nullptr},
    {"--until", Valeur::date, nullptr},
};

// The words that fill "il manque … après …" and "… est vide après …". The default serves dates; a
// geste has its own words in the overload below, which callers holding an Option of that kind go
// through.
QString ceQuiManque(Valeur valeur) {
    switch (valeur) {
        case Valeur::fichier:
            return QStringLiteral("le nom du fichier");
        case Valeur::dossier:
            return QStringLiteral("le nom du dossier");
        case Valeur::nom:
            return QStringLiteral("le nom de la classe");
        case Valeur::periode:
            return QStringLiteral("la période");
        default:
            return QStringLiteral("la date");
    }
}

QString ceQuiManque(const Option& option) {
    if (option.valeur != Valeur::geste) {
        return ceQuiManque(option.valeur);
    }
    switch (option.geste) {
        case Geste::Sorte::inscrire:
            return QStringLiteral("le fichier de la liste");
        case Geste::Sorte::niveau:
            return QStringLiteral("NOM=NIVEAU");
        case Geste::Sorte::renommer:
            return QStringLiteral("ANCIEN=NOUVEAU");
        // Archiving and bringing back both take one pupil's name.
        default:
            return QStringLiteral("le nom de l’élève");
    }
}

// One file is one place however it is spelt: "./a.csv" and "a.csv", or a link and its target.
QString memeFichier(const QString& fichier) {
    // Standard output is kept as it is: made absolute it would become a file called "-" in the
    // current folder. Such a file can still be named as "./-", which gives a full path and so
    // stays distinct.
    if (fichier == QLatin1String("-")) {
        return fichier;
    }
    const QFileInfo info(fichier);
    // Empty when the file doesn't exist yet, the usual case for a new export. The absolute path,
    // cleaned of "." and "..", is then compared instead: "./a.csv" and "a.csv" both give the
    // current folder followed by "/a.csv".
    const QString reel = info.canonicalFilePath();
    return reel.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : reel;
}

// One file under two names: hard links, or "-" and /dev/stdout.
bool memeInode(const QString& a, const QString& b) {
    // "-" is looked up through the open descriptor, so a shell redirection counts: with "> a.csv",
    // "-" and "a.csv" have the same inode. stat follows links, so a link gives its target's.
    const auto infos = [](const QString& fichier, struct stat& i) {
        return fichier == QLatin1String("-")
                   ? ::fstat(STDOUT_FILENO, &i) == 0
                   : ::stat(QFile::encodeName(fichier).constData(), &i) == 0;
    };
    struct stat ia {};
    struct stat ib {};
    // An inode number is unique only within its device, hence both comparisons. A file that can't
    // be looked up, for instance because it doesn't exist yet, makes this false and leaves the
    // decision to the paths.
    return infos(a, ia) && infos(b, ib) && ia.st_dev == ib.st_dev && ia.st_ino == ib.st_ino;
}

// Two exports into one file would leave only the last, or pour both into one output.
QString fichierEnDouble(const Commande& c) {
    // --fiches is absent because it names a folder, not a file.
    const std::pair<const char*, QString> exports[] = {{"--csv", c.series},
                                                       {"--table-csv", c.tableau},
                                                       {"--pdf", c.pdf},
                                                       {"--deux-periodes", c.deuxPeriodes}};
    for (std::size_t i = 0; i < std::size(exports); ++i) {
        // Starting at i + 1 takes each pair once and never compares an export with itself. The
        // first pair found, in the order of the array, is the one reported.
        for (std::size_t j = i + 1; j < std::size(exports); ++j) {
            const auto& [premier, fichier] = exports[i];
            const auto& [second, autre] = exports[j];
            // An empty name is an export that wasn't asked for. The others clash if either their
            // paths or their inodes agree.
            if (fichier.isEmpty() || autre.isEmpty() ||
                (memeFichier(fichier) != memeFichier(autre) && !memeInode(fichier, autre))) {
                continue;
            }
            if (fichier == QLatin1String("-") && autre == QLatin1String("-")) {
                return QStringLiteral(
                           "%1 et %2 écriraient tous deux sur la sortie standard (%3) : un seul "
                           "export peut y aller.")
                    .arg(QLatin1String(premier), QLatin1String(second),
                         guillemets(QStringLiteral("-")));
            }
            // At most one of the two is "-" here, as with --csv - --pdf /dev/stdout. The message
            // then shows the other one, which has a real path.
            return QStringLiteral(
                       "%1 et %2 écriraient dans le même fichier %3 : donnez à chacun un fichier "
                       "à lui.")
                .arg(QLatin1String(premier), QLatin1String(second),
                     guillemets(QDir::toNativeSeparators(
                         memeFichier(fichier == QLatin1String("-") ? autre : fichier))));
        }
    }
    return {};
}

// The option an argument names, "--csv" or "--csv=FILE"; its value when the argument gives it.
const Option* optionDe(const QString& argument, QString& valeur, bool& valeurDonnee) {
    const Option* option = nullptr;
    for (const Option& o : optionsAvecValeur) {
        const QString nom = QLatin1String(o.nom);
        // The name has to match whole, or be followed at once by "=": an abbreviation such as
        // "--cs" or a longer word such as "--csvx" is unknown.
        if (argument == nom) {
            option = &o;
        } else if (argument.startsWith(nom + QLatin1Char('='))) {
            option = &o;
            // Cuts at the first "=" only, so "--niveau=Léo=5" leaves "Léo=5" for appliquerGeste to
            // split. "--csv=" gives an empty value but still counts as given: the next argument
            // isn't taken, and appliquer refuses the empty name.
            valeur = argument.mid(nom.size() + 1);
            valeurDonnee = true;
        }
    }
    return option;
}

// "Léo=5", "Léo=Léon": the pupil, then what comes after the one "=".
QString appliquerGeste(Commande& c, const Option& option, const QString& valeur) {
    Geste geste;
    geste.sorte = option.geste;
    // The whole value is the name by default: the list's file for --inscrire, the pupil for
    // --archiver and --desarchiver, where an "=" is an ordinary character. --niveau and --renommer
    // replace it with the part before the "=".
    geste.nom = valeur;
    const QString nom = QLatin1String(option.nom);
    if (option.geste == Geste::Sorte::niveau || option.geste == Geste::Sorte::renommer) {
        const QStringList parties = valeur.split(QLatin1Char('='));
        // Exactly one "=" with something on both sides: "Léo=5" gives two parts, while "Léo",
        // "Léo=" and "A=B=C" are refused, since a second "=" would leave it unclear where the name
        // ends.
        if (parties.size() != 2 || parties[0].isEmpty() || parties[1].isEmpty()) {
            return option.geste == Geste::Sorte::niveau
                       ? QStringLiteral(
                             "%1 attend NOM=NIVEAU, par exemple --niveau Léo=5 ; "
                             "%2 ne se lit pas ainsi.")
                             .arg(nom, guillemets(valeur))
                       : QStringLiteral(
                             "%1 attend ANCIEN=NOUVEAU, par exemple --renommer "
                             "Leo=Léo ; %2 ne se lit pas ainsi.")
                             .arg(nom, guillemets(valeur));
        }
        geste.nom = parties[0];
        if (option.geste == Geste::Sorte::renommer) {
            geste.nouveau = parties[1];
        } else {
            bool nombre = false;
            geste.niveau = parties[1].toInt(&nombre);
            // toInt gives 0 when the text is no number, so nombre is what tells "abc" from a typed
            // 0. Both are refused, as is 33.
            if (!nombre || geste.niveau < 1 || geste.niveau > 32) {
                return QStringLiteral("le niveau %1 après %2 n’est pas un nombre de 1 à 32.")
                    .arg(guillemets(parties[1]), nom);
            }
        }
    } else if (valeur.isEmpty()) {
        return QStringLiteral("%1 est vide après %2.").arg(ceQuiManque(option), nom);
    }
    // Appended, so repeating an option adds another change and the order of the command line is
    // kept. A refused value has returned earlier and leaves no half-filled entry.
    c.gestes.push_back(geste);
    return {};
}

// The option's value into the command; what is wrong with it, or nothing.
QString appliquer(Commande& c, const Option& option, const QString& valeur) {
    // Has to come first: these options have neither texte nor periode, and would otherwise be read
    // as dates.
    if (option.valeur == Valeur::geste) {
        return appliquerGeste(c, option, valeur);
    }
    if (option.texte != nullptr) {
        // A name's blanks are a typing slip; a file's are part of its name.
        const QString texte = option.valeur == Valeur::nom ? valeur.simplified() : valeur;
        // A class name made only of blanks is empty once simplified and is refused here; a file
        // name made of blanks is accepted.
        if (texte.isEmpty()) {
            return QStringLiteral("%1 est vide après %2.")
                .arg(ceQuiManque(option.valeur), QLatin1String(option.nom));
        }
        // Given twice, an option keeps its last value.
        c.*(option.texte) = texte;
        return {};
    }
    if (option.periode != nullptr) {
        // "01/09/2026..18/12/2026": two dates, either way round.
        const QStringList dates = valeur.split(QStringLiteral(".."));
        // Anything but two parts counts as unreadable, so a lone date or three dates get the same
        // message as a misspelt one. Single dots don't split: "05.03.2026..18.12.2026" is still
        // two parts.
        const auto debut = dates.size() == 2 ? lireDateDonnee(dates[0]) : std::nullopt;
        const auto fin = dates.size() == 2 ? lireDateDonnee(dates[1]) : std::nullopt;
        if (!debut || !fin) {
            return QStringLiteral(
                       "la période %1 après %2 ne se lit pas ; écrivez-la par exemple "
                       "01/09/2026..18/12/2026 (du premier au dernier jour, compris).")
                .arg(guillemets(valeur), QLatin1String(option.nom));
        }
        // Put in order without a notice, unlike --since and --until: "18/12/2026..01/09/2026"
        // becomes 1 September to 18 December.
        c.*(option.periode) = Periode{std::min(*debut, *fin), std::max(*debut, *fin)};
        return {};
    }
    // Only --since and --until come this far. The assignment below tells them apart by name, and
    // whatever isn't --since sets the end, so another date option would need a case of its own.
    const auto date = lireDateDonnee(valeur);
    if (!date) {
        return QStringLiteral(
                   "la date %1 après %2 ne se lit pas ; écrivez-la par exemple "
                   "05/03/2026 (jour, mois, année) ou 2026-03-05.")
            .arg(guillemets(valeur), QLatin1String(option.nom));
    }
    (QLatin1String(option.nom) == QLatin1String("--since") ? c.periode.debut : c.periode.fin) =
        *date;
    return {};
}

}  // namespace

// Reads the arguments, given without the program's name, in one pass, then checks what can only be
// judged once all are known. It returns at the first error, with the Commande filled only up to
// that point, so erreur has to be looked at before commande is used. avis holds remarks that don't
// prevent the command from running.
Analyse analyser(const QStringList& arguments) {
    Analyse a;
    Commande& c = a.commande;
    bool options = true;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        // A lone "-" is taken as the folder here, not as an option; it means standard output only
        // as an option's value. After "--", arguments that begin with a dash are folders too.
        if (!options || !argument.startsWith(QLatin1Char('-')) || argument == QLatin1String("-")) {
            if (c.dossier) {
                a.erreur = QStringLiteral("un seul dossier à la fois : %1 et %2.")
                               .arg(guillemets(*c.dossier), guillemets(argument));
                return a;
            }
            c.dossier = argument;
            continue;
        }
        if (argument == QLatin1String("--")) {
            options = false;
            continue;
        }
        if (argument == QLatin1String("--help") || argument == QLatin1String("-h")) {
            // Reading goes on, so a mistake further along is still reported in erreur.
            c.aide = true;
            continue;
        }
        if (argument == QLatin1String("--version")) {
            c.version = true;
            continue;
        }
        if (argument == QLatin1String("--nouvelle-annee")) {
            // Takes no value, and joins the same list as the other changes so that its place among
            // them is kept.
            c.gestes.emplace_back().sorte = Geste::Sorte::nouvelleAnnee;
            continue;
        }
        QString valeur;
        bool valeurDonnee = false;
        const Option* option = optionDe(argument, valeur, valeurDonnee);
        if (option == nullptr) {
            a.erreur = QStringLiteral("option inconnue %1.").arg(guillemets(argument));
            return a;
        }
        if (!valeurDonnee) {
            if (i + 1 >= arguments.size()) {
                a.erreur =
                    QStringLiteral("il manque %1 après %2.").arg(ceQuiManque(*option), argument);
                return a;
            }
            // Takes the next argument whatever it looks like, which is what lets "--csv -" work;
            // "--csv --pdf" therefore names a file "--pdf". Advancing i keeps the value from being
            // read again as an option or a folder.
            valeur = arguments[++i];
        }
        a.erreur = appliquer(c, *option, valeur);
        if (!a.erreur.isEmpty()) {
            return a;
        }
    }
    // As in the window: two dates the wrong way round mean the days between them.
    if (c.periode.debut && c.periode.fin && *c.periode.debut > *c.periode.fin) {
        // The message is written after the swap, so fin now holds what --since gave. With --since
        // 10/03/2026 --until 01/03/2026, %1 is 10/03/2026 and %2 is 01/03/2026, and the period
        // runs from the 1st to the 10th.
        std::swap(c.periode.debut, c.periode.fin);
        a.avis << QStringLiteral(
                      "les dates de --since (%1) et de --until (%2) sont à l’envers : la "
                      "période va du %2 au %1.")
                      .arg(dateCourte(*c.periode.fin), dateCourte(*c.periode.debut));
    }
    if (c.fiches == QLatin1String("-")) {
        a.erreur = QStringLiteral(
                       "--fiches attend un dossier, où chaque élève a son PDF : la sortie "
                       "standard (%1) ne peut pas les recevoir.")
                       .arg(guillemets(QStringLiteral("-")));
        return a;
    }
    // exporter dereferences both periods without testing them again, so a Commande with
    // deuxPeriodes set must never get past this point without them.
    if (!c.deuxPeriodes.isEmpty() && (!c.premiere || !c.seconde)) {
        a.erreur = QStringLiteral(
            "--deux-periodes demande les deux périodes : --premiere et "
            "--seconde, par exemple --premiere 01/09/2026..18/12/2026.");
        return a;
    }
    // Refused instead of ignored, so that periods typed without their export don't go unnoticed.
    if (c.deuxPeriodes.isEmpty() && (c.premiere || c.seconde)) {
        a.erreur = QStringLiteral("--premiere et --seconde ne servent qu’avec --deux-periodes.");
        return a;
    }
    if (c.gere() && c.exporte()) {
        a.erreur = QStringLiteral(
            "les changements de la classe (--inscrire, --niveau, --renommer, --archiver, "
            "--desarchiver, --nouvelle-annee) se font sans export : lancez les exports ensuite.");
        return a;
    }
    // Left to the end because it looks at the disk; an empty answer leaves erreur empty, which is
    // success.
    a.erreur = fichierEnDouble(c);
    return a;
}

// Nothing ties this text to the table or to the checks: a new option, or another range than 1 to
// 32 for --niveau, has to be written here by hand as well.
QString texteAide() {
    return QStringLiteral(
        "Usage : boulier-suivi [OPTION…] [DOSSIER]\n"
        "Montre les progrès des élèves au jeu du boulier, à partir des fichiers que le jeu\n"
        "tient pour chaque élève dans DOSSIER. Sans DOSSIER : le dossier choisi la dernière\n"
        "fois, sinon celui du jeu installé (~/.local/share/boulier/Eleves/BoulesKOVA1).\n"
        "Le dossier Eleves, ou celui où le jeu est installé, ouvre le dossier des élèves\n"
        "qu’il contient, et le programme le dit.\n"
        "Le programme lit les fichiers des élèves ; il ne les change qu’à la demande de\n"
        "l’enseignant, par les commandes de la classe ci-dessous.\n"
        "\n"
        "Sans option d’export, la fenêtre s’ouvre. Avec une option d’export, le programme\n"
        "écrit les fichiers demandés sans ouvrir de fenêtre, même sans écran, puis s’arrête.\n"
        "\n"
        "Exports (FICHIER « - » : la sortie standard) :\n"
        "  --csv FICHIER        chaque série de la période, une ligne par série (CSV)\n"
        "  --table-csv FICHIER  le tableau de la classe, une ligne par élève (CSV)\n"
        "  --pdf FICHIER        le rapport de la classe (PDF, pages A4)\n"
        "  --deux-periodes FICHIER\n"
        "                       deux périodes côte à côte (PDF) : pour chaque élève et\n"
        "                       pour la classe, niveaux gagnés, séries, minutes et jours\n"
        "                       de jeu dans chacune ; avec les deux suivantes :\n"
        "  --premiere DATE..DATE   la première période, jours compris\n"
        "  --seconde DATE..DATE    la seconde, par exemple 04/01/2027..04/04/2027\n"
        "  --fiches DOSSIER     les fiches pour les familles, un PDF par élève dans\n"
        "                       DOSSIER (créé s’il n’existe pas, jamais dans le dossier\n"
        "                       des élèves) : « Fiche d'Adèle.pdf », les caractères\n"
        "                       qu’une clé USB refuse remplacés par « _ », deux noms\n"
        "                       qu’elle confondrait numérotés ; un fichier déjà là n’est\n"
        "                       remplacé que si c’est un simple fichier\n"
        "  Un tube, une prise, un terminal ou un périphérique reçoit l’export tel quel ;\n"
        "  un disque ou un dossier est refusé, de même que deux exports dans un même\n"
        "  fichier, sous quelque nom que ce soit.\n"
        "\n"
        "La classe (sans fenêtre, sans export ; dans l’ordre donné, puis le programme\n"
        "s’arrête) :\n"
        "  --inscrire LISTE     inscrit chaque prénom de LISTE comme le jeu l’inscrit,\n"
        "                       au niveau 1 : un prénom par ligne, ou un CSV (« ; » ou\n"
        "                       « , ») dont l’en-tête a une colonne « Prénom » ; UTF-8,\n"
        "                       sinon Windows-1252. Un élève déjà inscrit reste tel quel ;\n"
        "                       un prénom refusé est dit, avec la raison\n"
        "  --niveau NOM=N       l’élève NOM jouera au niveau N (1 à 32) dès sa prochaine\n"
        "                       série, même sur un poste où il joue déjà ; ses lignes de\n"
        "                       résultats restent\n"
        "  --renommer ANCIEN=NOUVEAU\n"
        "                       renomme l’élève, le nouveau nom vérifié comme le jeu le\n"
        "                       vérifie\n"
        "  --archiver NOM       range l’élève dans le dossier Archives, à côté du dossier\n"
        "                       des élèves (Eleves/Archives pour Eleves/BoulesKOVA1)\n"
        "  --desarchiver NOM    le ramène des archives dans la classe ; AAAA-AAAA/NOM le\n"
        "                       ramène de l’année rangée par --nouvelle-annee\n"
        "  --nouvelle-annee     range toute la classe dans Archives/AAAA-AAAA, l’année\n"
        "                       scolaire (1er septembre – 31 août) de la dernière série ;\n"
        "                       un fichier qui n’est pas celui d’un élève reste, et c’est dit\n"
        "  Un déplacement ne remplace jamais un fichier déjà là, ne copie rien d’un disque\n"
        "  à un autre, et rien n’est jamais effacé. Un jeu qui joue l’élève à ce moment\n"
        "  écrit sa série suivante là où l’élève a été rangé, au niveau donné.\n"
        "\n"
        "Classe, pour la fenêtre comme pour les exports :\n"
        "  --classe NOM         le nom de la classe sur le rapport, les fiches et les noms\n"
        "                       des exports ; sans lui, le nom donné dans la fenêtre, sinon\n"
        "                       celui du dossier qui contient Eleves (« Ma classe » pour\n"
        "                       le dossier du jeu installé)\n"
        "\n"
        "Période, pour la fenêtre comme pour les exports (sans elle : toutes les séries) :\n"
        "  --since DATE         à partir de ce jour, compris\n"
        "  --until DATE         jusqu’à ce jour, compris\n"
        "  Une DATE s’écrit comme dans les fichiers des élèves, le jour d’abord :\n"
        "  05/03/2026, 5/3/26, 05.03.2026 ; ou bien 2026-03-05. Deux dates à l’envers\n"
        "  sont échangées, et la sortie d’erreur le dit.\n"
        "\n"
        "Autres options :\n"
        "  -h, --help           affiche cette aide et s’arrête\n"
        "  --version            affiche la version et s’arrête\n"
        "  --                   ce qui suit est le DOSSIER, même s’il commence par « - »\n"
        "\n"
        "Codes de sortie :\n"
        "  0  tout s’est bien passé\n"
        "  1  le dossier n’a pas pu être lu, un fichier n’a pas pu être écrit, un\n"
        "     changement de la classe a été refusé, ou la fenêtre n’a pas d’écran où\n"
        "     s’ouvrir\n"
        "  2  la ligne de commande est incorrecte\n");
}

QString texteVersion() {
    return QStringLiteral("boulier-suivi (Boulier) %1\n").arg(QLatin1String(BOULIER_VERSION));
}

// Reads the folder, then exports from it. What relire returns is of no use for a first reading; a
// failure is picked up through lecteur.erreur() in the overload below.
int exporter(const Commande& commande, const QString& dossier, const QDate& aujourdhui,
             QByteArray* sortie, QString* erreurs) {
    // Made absolute so that the messages and the check of each destination work on the full path,
    // even when the folder was given as a relative one.
    LecteurClasse lecteur(QFileInfo(dossier).absoluteFilePath());
    lecteur.relire();
    return exporter(commande, lecteur, aujourdhui, sortie, erreurs);
}

// Exports from a class already read: the caller must have called relire, as this doesn't read the
// folder again. Standard output is only appended to sortie and messages to erreurs, both of which
// must be non-null. An unreadable or missing folder ends it before anything is written.
int exporter(const Commande& commande, const LecteurClasse& lecteur, const QDate& aujourdhui,
             QByteArray* sortie, QString* erreurs) {
    if (!lecteur.erreur().isEmpty()) {
        *erreurs += lecteur.erreur() + QLatin1Char('\n');
        return sortieEchec;
    }
    if (!lecteur.dossierExiste()) {
        *erreurs += QStringLiteral("Le dossier %1 n’existe pas.\n")
                        .arg(guillemets(QDir::toNativeSeparators(lecteur.dossier())));
        return sortieEchec;
    }
    // Said, never a failure: the game lists them, and the exports are whole without them.
    for (const QString& avis : avisHorsClasse(lecteur.horsClasse())) {
        *erreurs += avis + QLatin1Char('\n');
    }
    const auto synthese = synthetiser(lecteur.dossier(), lecteur.eleves(), commande.periode,
                                      aujourdhui, {}, commande.classe);
    // ordre holds indices into synthese->eleves and goes to every export below, so the pupils come
    // in the same order in each.
    const Rapport rapport{synthese, ordreDesNoms(*synthese)};
    // Only ever moves from success to failure: a later export that works doesn't hide an earlier
    // one that failed.
    int code = sortieReussie;
    // Writes one export, or does nothing when its option wasn't given. produire is called only
    // once the destination is accepted, so nothing is drawn for a file that would be refused. "-"
    // skips that check, having no path to judge.
    const auto ecrire = [&](const QString& fichier, const auto& produire) {
        if (fichier.isEmpty()) {
            return;
        }
        QString erreur = fichier == QLatin1String("-")
                             ? QString()
                             : destinationRefusee(fichier, lecteur.dossier());
        if (erreur.isEmpty()) {
            const QByteArray contenu = produire();
            // An empty result means the drawing failed; stopping here keeps an existing file from
            // being replaced by an empty one.
            if (contenu.isEmpty()) {
                erreur = QStringLiteral("Le rapport n’a pas pu être dessiné.");
            } else if (fichier == QLatin1String("-")) {
                *sortie += contenu;
                return;
            } else if (ecrireFichier(fichier, contenu, &erreur)) {
                return;
            }
        }
        *erreurs += erreur + QLatin1Char('\n');
        code = sortieEchec;
    };
    ecrire(commande.series, [&] { return csvSeries(*synthese, rapport.ordre); });
    ecrire(commande.tableau, [&] { return csvTableau(*synthese, rapport.ordre); });
    ecrire(commande.pdf, [&] { return pdfRapport(rapport); });
    ecrire(commande.deuxPeriodes, [&] {
        // Runs only when deuxPeriodes is set, which is why the two periods can be dereferenced.
        // noms and eleves are filled in the same loop, so the same position in both is the same
        // pupil; filtering or sorting one alone would put results beside the wrong name.
        RapportDeuxPeriodes r{synthese->classe, aujourdhui, {}, {}};
        std::vector<Eleve> eleves;
        for (const std::size_t e : rapport.ordre) {
            r.noms << synthese->eleves[e].nom;
            eleves.push_back(synthese->eleves[e]);
        }
        r.comparaison = comparer(eleves, *commande.premiere, *commande.seconde, aujourdhui);
        return pdfDeuxPeriodes(r);
    });
    // Handled apart from ecrire because it fills a folder with one file per pupil. It runs even if
    // an export above failed, and adds its own messages to erreurs.
    if (!commande.fiches.isEmpty()) {
        QStringList ecrits;
        if (!ecrireFiches(rapport, commande.fiches, lecteur.dossier(), &ecrits, erreurs)) {
            code = sortieEchec;
        }
    }
    return code;
}

}  // namespace suivi
