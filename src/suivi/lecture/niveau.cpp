/*
 * Turns a level number, or the bounds of a series, into French wording for the teacher.
 * contenuNiveau looks the level up in the game's table and describes it, sensNiveau puts the
 * number in front, and the cell and full-sentence functions build on those two. No state is kept:
 * each text comes from the arguments, fixed wording and the progression functions.
 */
#include "suivi/lecture/niveau.h"

#include <string_view>

#include "progression/niveaux.h"

namespace suivi {
namespace {

// The game's names for its activities are identifiers; the teacher reads them in French.
QString activite(const char* nom) {
    const std::string_view a = nom;
    if (a == progression::representer) {
        return QStringLiteral("représenter");
    }
    if (a == progression::lire2) {
        return QStringLiteral("lire deux groupes");
    }
    // An activity without a French wording above is shown under the game's own name.
    return QString::fromUtf8(nom);
}

}  // namespace

QString contenuNiveau(std::int32_t niveau, Forme forme) {
    // Both ends are ruled out first, so the table lookup below gets only levels from 1 to
    // niveauxDisponibles.
    if (niveau > progression::niveauxDisponibles) {
        return QStringLiteral("les %1 niveaux réussis, le jeu reprend au niveau %2")
            .arg(progression::niveauxDisponibles)
            .arg(progression::niveauDeRetour);
    }
    if (niveau < 1) {
        return QStringLiteral("hors de la table des niveaux");
    }
    const progression::ParametresNiveau p = progression::parametresNiveau(niveau);
    const QString modele = forme == Forme::nommee
                               ? QStringLiteral("%1, nombres proposés de %2 à %3, boulier %4")
                               : QStringLiteral("%1, %2 à %3, boulier %4");
    return modele.arg(activite(p.activite))
        .arg(progression::plusPetitNombrePropose(p))
        .arg(p.nombreMax)
        .arg(p.typeBoulier);
}

QString sensNiveau(std::int32_t niveau, Forme forme) {
    return QStringLiteral("%1 : %2").arg(niveau).arg(contenuNiveau(niveau, forme));
}

QString nombresProposes(const progression::Resultat& serie) {
    // The level gives the activity, the series its own bounds: plusPetitNombrePropose then answers
    // for the numbers this series had, not the table's.
    progression::ParametresNiveau p = progression::parametresNiveau(serie.niveau);
    p.nombreMin = serie.nombreMin;
    p.nombreMax = serie.nombreMax;
    return QStringLiteral("%1 à %2").arg(progression::plusPetitNombrePropose(p)).arg(p.nombreMax);
}

std::int32_t niveauRejoue(std::int32_t niveau) {
    return progression::niveauJoue(niveau);
}

QString celluleNiveau(const std::optional<std::int32_t>& niveau, bool tousReussis) {
    // The flag wins over a known level: a pupil replaying 30 is shown as having passed them all.
    if (tousReussis) {
        return QStringLiteral("tous réussis");
    }
    return niveau ? QString::number(*niveau) : QString();
}

QString celluleContenu(const std::optional<std::int32_t>& niveau, bool tousReussis) {
    // Tested before the flag, because both texts below dereference the level.
    if (!niveau) {
        return tousReussis ? QString::fromUtf8(tousLesNiveaux) : QString();
    }
    if (tousReussis) {
        return QStringLiteral("rejoue le %1").arg(sensNiveau(niveauRejoue(*niveau)));
    }
    return contenuNiveau(*niveau);
}

QString niveauAtteint(const std::optional<std::int32_t>& niveau, bool tousReussis, Forme forme) {
    if (tousReussis) {
        const QString tous = QString::fromUtf8(tousLesNiveaux);
        return niveau ? tous + QStringLiteral(", rejoue le niveau ") +
                            sensNiveau(niveauRejoue(*niveau), forme)
                      : tous;
    }
    return niveau ? QStringLiteral("niveau ") + sensNiveau(*niveau, forme)
                  : QStringLiteral("niveau inconnu");
}

}  // namespace suivi
