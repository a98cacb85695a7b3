/*
 * Puts a level number into French words, at several lengths: its content alone, the number with
 * its content, or a full phrase for a pupil's standing. contenuNiveau is the base that the longer
 * forms build on. The last three functions also take whether every level was passed, and then
 * speak of the level being replayed.
 */
#include "suivi/niveau.h"

#include <string_view>

#include "progression/niveaux.h"

namespace suivi {
namespace {

// The game's names for its activities are identifiers; the teacher reads them in French.
QString activite(const char* nom) {
    // The string_view makes the comparisons look at the characters, not at the pointers. An
    // activity without a translation keeps its identifier.
    const std::string_view a = nom;
    if (a == progression::representer) {
        return QStringLiteral("représenter");
    }
    if (a == progression::lire2) {
        return QStringLiteral("lire deux groupes");
    }
    return QString::fromUtf8(nom);
}

}  // namespace

QString contenuNiveau(std::int32_t niveau) {
    // This test and the next leave only levels from 1 to niveauxDisponibles for the table lookup
    // below.
    if (niveau > progression::niveauxDisponibles) {
        return QStringLiteral("les %1 niveaux réussis, le jeu reprend au niveau %2")
            .arg(progression::niveauxDisponibles)
            .arg(progression::niveauDeRetour);
    }
    if (niveau < 1) {
        return QStringLiteral("hors de la table des niveaux");
    }
    const progression::ParametresNiveau p = progression::parametresNiveau(niveau);
    return QStringLiteral("%1, %2 à %3, boulier %4")
        .arg(activite(p.activite))
        .arg(progression::plusPetitNombrePropose(p))
        .arg(p.nombreMax)
        .arg(p.typeBoulier);
}

QString sensNiveau(std::int32_t niveau) {
    return QStringLiteral("%1 : %2").arg(niveau).arg(contenuNiveau(niveau));
}

// A level past the table becomes the one the game returns to; others, even below 1, pass
// unchanged.
std::int32_t niveauRejoue(std::int32_t niveau) {
    return niveau > progression::niveauxDisponibles ? progression::niveauDeRetour : niveau;
}

QString celluleNiveau(const std::optional<std::int32_t>& niveau, bool tousReussis) {
    if (tousReussis) {
        return QStringLiteral("tous réussis");
    }
    return niveau ? QString::number(*niveau) : QString();
}

QString celluleContenu(const std::optional<std::int32_t>& niveau, bool tousReussis) {
    if (!niveau) {
        return tousReussis ? QString::fromUtf8(tousLesNiveaux) : QString();
    }
    if (tousReussis) {
        // Without niveauRejoue, a level past the table would read as the sentence about levels
        // passed, not as the content being replayed.
        return QStringLiteral("rejoue le %1").arg(sensNiveau(niveauRejoue(*niveau)));
    }
    return contenuNiveau(*niveau);
}

// Unlike the two cell texts, which stay empty when nothing is known, this one says that the level
// is unknown.
QString niveauAtteint(const std::optional<std::int32_t>& niveau, bool tousReussis) {
    if (tousReussis) {
        const QString tous = QString::fromUtf8(tousLesNiveaux);
        return niveau ? tous + QStringLiteral(", rejoue le niveau ") +
                            sensNiveau(niveauRejoue(*niveau))
                      : tous;
    }
    return niveau ? QStringLiteral("niveau ") + sensNiveau(*niveau)
                  : QStringLiteral("niveau inconnu");
}

}  // namespace suivi
