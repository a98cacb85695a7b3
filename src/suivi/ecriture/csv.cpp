#include "suivi/ecriture/csv.h"

#include <cstdio>
#include <map>
#include <string_view>
#include <tuple>

#include "suivi/ecriture/colonnes.h"
#include "suivi/lecture/niveau.h"

namespace suivi {
namespace {

constexpr char bom[] = "\xEF\xBB\xBF";

bool nombreEntier(const QByteArray& octets) {
    bool entier = false;
    octets.toLongLong(&entier);
    return entier && octets == QByteArray::number(octets.toLongLong());
}

}  // namespace

QByteArray champCsv(const QString& texte) {
    QByteArray octets = texte.toUtf8();
    // A negative number is no formula, and stays a number for the spreadsheet.
    if (!octets.isEmpty() &&
        std::string_view("=+-@\t\r").find(octets.front()) != std::string_view::npos &&
        !nombreEntier(octets)) {
        octets.prepend('\'');
    }
    if (octets.contains(';') || octets.contains('"') || octets.contains('\r') ||
        octets.contains('\n')) {
        octets.replace("\"", "\"\"");
        octets = '"' + octets + '"';
    }
    return octets;
}

// The columns up to the points are those teachers' spreadsheets have relied on since the
// first export, bounds as the file writes them; the numbers proposed come after.
QByteArray csvSeries(const Synthese& synthese, const std::vector<std::size_t>& ordre) {
    QByteArray csv = bom;
    csv += QStringLiteral(
               "Élève;Date;Niveau;Plus petit nombre;Plus grand nombre;Points;Nombres proposés\r\n")
               .toUtf8();
    std::map<std::tuple<std::int32_t, std::int32_t, std::int32_t>, QByteArray> proposes;
    char date[16];
    for (const std::size_t i : ordre) {
        const QByteArray nom = champCsv(synthese.eleves[i].nom);
        for (const progression::Resultat& r : synthese.bilans[i].series) {
            QByteArray& nombres = proposes[{r.niveau, r.nombreMin, r.nombreMax}];
            if (nombres.isEmpty()) {
                nombres = nombresProposes(r).toUtf8();
            }
            std::snprintf(date, sizeof date, "%04d-%02d-%02d", r.date.annee, r.date.mois,
                          r.date.jour);
            csv += nom + ';' + date + ';' + QByteArray::number(r.niveau) + ';' +
                   QByteArray::number(r.nombreMin) + ';' + QByteArray::number(r.nombreMax) + ';' +
                   QByteArray::number(r.points) + ';' + nombres + "\r\n";
        }
    }
    return csv;
}

QByteArray csvTableau(const Synthese& synthese, const std::vector<std::size_t>& ordre) {
    QByteArray csv = bom;
    for (int c = 0; c < nombreColonnes; ++c) {
        csv += (c > 0 ? ";" : "") + champCsv(titreColonneEnLigne(c));
    }
    csv += "\r\n";
    for (const std::size_t i : ordre) {
        for (int c = 0; c < nombreColonnes; ++c) {
            csv += (c > 0 ? ";" : "") +
                   champCsv(texteCellule(synthese.eleves[i], synthese.bilans[i], c));
        }
        csv += "\r\n";
    }
    return csv;
}

}  // namespace suivi
