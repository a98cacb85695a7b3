#include "suivi/ecriture/colonnes.h"

#include <optional>

#include "progression/niveaux.h"
#include "suivi/lecture/niveau.h"

namespace suivi {
namespace {

QString nombre(const std::optional<int>& valeur) {
    return valeur ? QString::number(*valeur) : QString();
}

}  // namespace

QString titreColonne(int colonne) {
    switch (colonne) {
        case colEleve:
            return QStringLiteral("Élève");
        case colNiveau:
            return QStringLiteral("Niveau\natteint");
        case colContenu:
            return QStringLiteral("Activité, nombres\nproposés, boulier");
        case colSeries:
            return QStringLiteral("Séries");
        case colMinutes:
            return QStringLiteral("Minutes\nde jeu");
        case colJours:
            return QStringLiteral("Jours\njoués");
        case colDerniereDate:
            return QStringLiteral("Dernière\nsérie");
        case colDerniersPoints:
            return QStringLiteral("Points\nde la\ndernière");
        case colMeilleursPoints:
            return QStringLiteral("Meilleurs\npoints");
        case colSansReussite:
            return QStringLiteral("Séries\nsans\nréussite");
        case colJoursSansReussite:
            return QStringLiteral("Jours\nsans\nréussite");
        case colBloque:
            return QStringLiteral("Bloqué");
        case colRemarques:
            return QStringLiteral("Remarques");
        default:
            return {};
    }
}

QString titreColonneEnLigne(int colonne) {
    return titreColonne(colonne).replace(QLatin1Char('\n'), QLatin1Char(' '));
}

QString texteCellule(const Eleve& eleve, const Bilan& b, int colonne) {
    switch (colonne) {
        case colEleve:
            return eleve.nom;
        case colNiveau:
            return celluleNiveau(b.niveau, b.tousReussis);
        case colContenu:
            return celluleContenu(b.niveau, b.tousReussis);
        case colSeries:
            return QString::number(b.series.size());
        case colMinutes:
            return QString::number(b.minutes());
        case colJours:
            return QString::number(b.jours.size());
        case colDerniereDate:
            return b.derniereDate ? dateCourte(*b.derniereDate) : QString();
        case colDerniersPoints:
            return nombre(b.derniersPoints);
        case colMeilleursPoints:
            return nombre(b.meilleursPoints);
        case colSansReussite:
            return b.joursSansReussite ? QString::number(b.seriesSansReussite) : QString();
        case colJoursSansReussite:
            return nombre(b.joursSansReussite);
        case colBloque:
            return b.bloque ? QStringLiteral("bloqué") : QString();
        case colRemarques:
            return b.remarques;
        default:
            return {};
    }
}

QString explicationColonne(int colonne) {
    switch (colonne) {
        case colNiveau:
            return QStringLiteral("Le niveau où l’élève en est à la fin de la période.");
        case colContenu:
            return QStringLiteral(
                "Ce que le niveau demande : l’activité, les nombres proposés et le boulier. Le "
                "fichier de l’élève écrit d’autres bornes, dont la plus petite n’est jamais "
                "proposée : les séries CSV donnent les unes et les autres.");
        case colMinutes:
            return QStringLiteral(
                       "Le temps de jeu sur la période : chaque série dure le temps "
                       "de son niveau (%1 à %2 secondes).")
                .arg(progression::secondesSerieLaPlusCourte())
                .arg(progression::secondesSerieLaPlusLongue());
        case colJours:
            return QStringLiteral("Le nombre de jours où l’élève a joué sur la période.");
        case colSansReussite:
            return QStringLiteral(
                       "Les séries de la période jouées depuis la dernière série réussie "
                       "(%1 points ou plus), ou depuis la première si aucune ne l’est. Qui a "
                       "réussi les 32 niveaux n’est jamais bloqué.")
                .arg(progression::seuilPassage);
        case colJoursSansReussite:
            return QStringLiteral(
                "Les jours passés depuis la dernière série réussie, ou depuis "
                "la première série si aucune ne l’est.");
        case colBloque:
            return QStringLiteral(
                       "%1 séries ou plus sans réussite : l’élève a sans doute besoin "
                       "d’aide.")
                .arg(seriesPourBloque);
        default:
            return {};
    }
}

}  // namespace suivi
