#include "suivi/bilan.h"

#include <QStringList>
#include <algorithm>

namespace suivi {

QDate enQDate(const progression::Date& date) {
    return QDate(date.annee, date.mois, date.jour);
}

QString dateCourte(const QDate& date) {
    return date.toString(QStringLiteral("dd/MM/yyyy"));
}

Bilan bilan(const Eleve& eleve, QDate aujourdhui) {
    const progression::Releve& releve = eleve.releve;
    Bilan b;
    b.niveau = releve.niveau;
    b.series = static_cast<int>(releve.resultats.size());
    b.illisibles = static_cast<int>(releve.illisibles.size());
    // The last line is the last series played: the game appends, oldest first.
    if (!releve.resultats.empty()) {
        b.derniereDate = enQDate(releve.resultats.back().date);
        b.derniersPoints = releve.resultats.back().points;
    }
    const QDate debutSemaine = aujourdhui.addDays(-6);
    for (const progression::Resultat& resultat : releve.resultats) {
        b.meilleursPoints = std::max(b.meilleursPoints.value_or(resultat.points), resultat.points);
        const QDate date = enQDate(resultat.date);
        if (date >= debutSemaine && date <= aujourdhui) {
            ++b.seriesSemaine;
        }
    }

    QStringList remarques;
    if (!eleve.erreur.isEmpty()) {
        remarques << QStringLiteral("Fichier illisible : %1").arg(eleve.erreur);
    } else if (eleve.taille == 0) {
        remarques << QStringLiteral("Fichier vide");
    } else if (!releve.ligneNiveau) {
        remarques << QStringLiteral("Pas de ligne de niveau");
    } else if (releve.ligneNiveau->find_first_not_of(" \t") == std::string::npos) {
        remarques << QStringLiteral("Ligne du niveau vide");
    } else if (!releve.niveau) {
        remarques << QStringLiteral("Niveau illisible : « %1 »")
                         .arg(QString::fromUtf8(releve.ligneNiveau->c_str()));
    }
    if (b.illisibles == 1) {
        remarques << QStringLiteral("1 ligne illisible");
    } else if (b.illisibles > 1) {
        remarques << QStringLiteral("%1 lignes illisibles").arg(b.illisibles);
    }
    b.remarques = remarques.join(QStringLiteral(" ; "));
    return b;
}

}  // namespace suivi
