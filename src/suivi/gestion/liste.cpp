/*
 * Turns a class list, given as bytes or as a file, into first names. The decoded text is tried as
 * a CSV with semicolons, then with commas, and the first separator whose header shows the wanted
 * column is used; failing both, each line is a name. Blank names are dropped, but duplicates and
 * names the game would refuse stay in, as registration judges them. Reading from a file adds
 * errors of its own, among them a list that gives no name.
 */
#include "suivi/gestion/liste.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QRegularExpression>
#include <cerrno>
#include <optional>

#include "progression/raisons.h"
#include "suivi/lecture/texte.h"

namespace suivi {
namespace {

constexpr char colonnePrenom[] = "Prénom";

// The fields of a CSV, row by row: a quoted field may hold the separator, doubled quotes and
// line ends.
std::vector<QStringList> rangees(const QString& texte, QChar separateur) {
    // Starts with one row, so that there is a first row to look at even for an empty text.
    std::vector<QStringList> resultat(1);
    QString champ;
    bool entreGuillemets = false;
    for (qsizetype i = 0; i < texte.size(); ++i) {
        const QChar c = texte[i];
        if (entreGuillemets) {
            // Must come before the test for a closing quote: "a""b" gives a"b, where the closing
            // test alone would end the field at the second quote.
            if (c == QLatin1Char('"') && i + 1 < texte.size() && texte[i + 1] == QLatin1Char('"')) {
                champ += c;
                ++i;
            } else if (c == QLatin1Char('"')) {
                entreGuillemets = false;
            } else {
                champ += c;
            }
        } else if (c == QLatin1Char('"')) {
            entreGuillemets = true;
        } else if (c == separateur) {
            resultat.back() << champ;
            champ.clear();
        } else if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            resultat.back() << champ;
            champ.clear();
            // CR LF is one line end; counted as two, it would add an empty row after each line.
            if (c == QLatin1Char('\r') && i + 1 < texte.size() &&
                texte[i + 1] == QLatin1Char('\n')) {
                ++i;
            }
            resultat.emplace_back();
        } else {
            champ += c;
        }
    }
    // The last field has no separator after it. A text that ends with a line end thus leaves a
    // final row with one empty field, which the reader drops as blank.
    resultat.back() << champ;
    return resultat;
}

// The column "Prénom" of the header with this separator, if it has one.
std::optional<qsizetype> colonneDesPrenoms(const QStringList& entete) {
    for (qsizetype i = 0; i < entete.size(); ++i) {
        // Blanks and case are ignored, so " PRÉNOM " is found too.
        if (entete[i].trimmed().compare(QString::fromUtf8(colonnePrenom), Qt::CaseInsensitive) ==
            0) {
            return i;
        }
    }
    return std::nullopt;
}

}  // namespace

ListeDeNoms lireListe(const QByteArray& contenu) {
    QByteArray octets = contenu;
    // Left in place, the mark would stick to the first header field and hide the column when it
    // comes first.
    if (octets.startsWith("\xEF\xBB\xBF")) {
        octets.remove(0, 3);
    }
    bool ancienCodage = false;
    const QString texte = nomDeFichier(octets, &ancienCodage);
    ListeDeNoms liste;
    const auto garder = [&](const QString& nom) {
        const QString sansBlancs = nom.trimmed();
        if (!sansBlancs.isEmpty()) {
            liste.noms << sansBlancs;
        }
    };
    // Read with commas, "Nom;Prénom" is a single field and does not match, so a wrong separator is
    // passed over. A header of "Prénom" alone matches at once, and is not taken for a pupil.
    for (const QChar separateur : {QLatin1Char(';'), QLatin1Char(',')}) {
        const std::vector<QStringList> lues = rangees(texte, separateur);
        const auto colonne = colonneDesPrenoms(lues.front());
        if (!colonne) {
            continue;
        }
        for (std::size_t r = 1; r < lues.size(); ++r) {
            // A row shorter than the header, such as an empty line, has no such field.
            if (*colonne < lues[r].size()) {
                garder(lues[r][*colonne]);
            }
        }
        return liste;
    }
    for (const QString& ligne : texte.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")))) {
        garder(ligne);
    }
    return liste;
}

ListeDeNoms lireFichierListe(const QString& fichier) {
    ListeDeNoms liste;
    const QByteArray chemin = QFile::encodeName(fichier);
    // Without O_NONBLOCK, opening a named pipe that nobody writes to would wait. The type is then
    // checked on the descriptor, so the file checked is the one read.
    const int descripteur = ::open(chemin.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descripteur < 0) {
        liste.erreur = QStringLiteral("Impossible de lire la liste %1 : %2.")
                           .arg(guillemets(fichier),
                                QString::fromStdString(progression::raisonSysteme(errno)));
        return liste;
    }
    struct stat infos {};
    if (::fstat(descripteur, &infos) != 0 || !S_ISREG(infos.st_mode)) {
        ::close(descripteur);
        liste.erreur =
            QStringLiteral("La liste %1 n’est pas un simple fichier.").arg(guillemets(fichier));
        return liste;
    }
    QFile lu;
    QByteArray contenu;
    // From here `lu` owns the descriptor and closes it; the earlier return had to close it itself.
    if (lu.open(descripteur, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        contenu = lu.readAll();
    }
    // Asked after the read, since readAll gives back what it got without reporting a failure.
    if (lu.error() != QFileDevice::NoError) {
        liste.erreur = QStringLiteral("Impossible de lire la liste %1.").arg(guillemets(fichier));
        return liste;
    }
    liste = lireListe(contenu);
    if (liste.noms.isEmpty()) {
        liste.erreur =
            QStringLiteral("La liste %1 ne donne aucun prénom.").arg(guillemets(fichier));
    }
    return liste;
}

}  // namespace suivi
