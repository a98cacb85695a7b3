#include "suivi/csv.h"

#include <QString>

#include "suivi/bilan.h"

namespace suivi {
namespace {

QByteArray champ(const QString& texte) {
    QByteArray octets = texte.toUtf8();
    if (octets.contains(';') || octets.contains('"') || octets.contains('\r') ||
        octets.contains('\n')) {
        octets.replace("\"", "\"\"");
        octets = '"' + octets + '"';
    }
    return octets;
}

}  // namespace

QByteArray csvClasse(const std::vector<Eleve>& eleves) {
    QByteArray csv = "\xEF\xBB\xBF";
    csv +=
        QStringLiteral("Élève;Date;Niveau;Plus petit nombre;Plus grand nombre;Points\r\n").toUtf8();
    for (const Eleve& eleve : eleves) {
        const QByteArray nom = champ(eleve.nom);
        for (const progression::Resultat& r : eleve.releve.resultats) {
            csv += nom + ';' + enQDate(r.date).toString(Qt::ISODate).toLatin1() + ';' +
                   QByteArray::number(r.niveau) + ';' + QByteArray::number(r.nombreMin) + ';' +
                   QByteArray::number(r.nombreMax) + ';' + QByteArray::number(r.points) + "\r\n";
        }
    }
    return csv;
}

}  // namespace suivi
