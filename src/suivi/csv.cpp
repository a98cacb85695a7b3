#include "suivi/csv.h"

#include <string_view>

#include "suivi/colonnes.h"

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

QByteArray csvSeries(const Synthese& synthese, const std::vector<std::size_t>& ordre) {
    QByteArray csv = bom;
    csv +=
        QStringLiteral("Élève;Date;Niveau;Plus petit nombre;Plus grand nombre;Points\r\n").toUtf8();
    for (const std::size_t i : ordre) {
        const QByteArray nom = champCsv(synthese.eleves[i].nom);
        for (const progression::Resultat& r : synthese.bilans[i].series) {
            csv += nom + ';' + enQDate(r.date).toString(Qt::ISODate).toLatin1() + ';' +
                   QByteArray::number(r.niveau) + ';' + QByteArray::number(r.nombreMin) + ';' +
                   QByteArray::number(r.nombreMax) + ';' + QByteArray::number(r.points) + "\r\n";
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
