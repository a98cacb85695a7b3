#include "suivi/niveau.h"

#include "progression/niveaux.h"

namespace suivi {

QString contenuNiveau(std::int32_t niveau) {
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
        .arg(QString::fromUtf8(p.activite))
        .arg(progression::plusPetitNombrePropose(p))
        .arg(p.nombreMax)
        .arg(p.typeBoulier);
}

QString sensNiveau(std::int32_t niveau) {
    return QStringLiteral("%1 : %2").arg(niveau).arg(contenuNiveau(niveau));
}

}  // namespace suivi
