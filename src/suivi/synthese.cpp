/*
 * Builds the class summary that is then shared read-only: the pupils are moved in, each gets a
 * Bilan at the same index, and the class totals are added up in the same pass. ordreDesNoms gives
 * the starting order of the table as indices into those pupils; it sorts nothing and relies on the
 * order they came in.
 */
#include "suivi/synthese.h"

#include <numeric>

#include "progression/niveaux.h"
#include "suivi/nom_classe.h"

namespace suivi {

std::shared_ptr<const Synthese> synthetiser(const QString& dossier, std::vector<Eleve> eleves,
                                            const Periode& periode, const QDate& aujourdhui,
                                            const QString& erreurDossier, const QString& classe) {
    auto s = std::make_shared<Synthese>();
    s->dossier = dossier;
    s->classe = classe.isEmpty() ? nomClasseParDefaut(dossier) : classe;
    s->erreurDossier = erreurDossier;
    s->aujourdhui = aujourdhui;
    s->periode = periode;
    s->eleves = std::move(eleves);
    s->bilans.reserve(s->eleves.size());
    for (const Eleve& eleve : s->eleves) {
        Bilan b = bilan(eleve, periode, aujourdhui);
        s->series += static_cast<qint64>(b.series.size());
        s->bloques += b.bloque ? 1 : 0;
        // Each pupil is counted once: the slot after the last level if all are passed, whatever
        // niveau holds, else the slot of the level, else sansNiveau.
        if (b.tousReussis) {
            ++s->parNiveau[progression::niveauxDisponibles + 1];
        } else if (b.niveau) {
            ++s->parNiveau[*b.niveau];
        } else {
            ++s->sansNiveau;
        }
        s->bilans.push_back(std::move(b));
    }
    return s;
}

std::vector<std::size_t> ordreDesNoms(const Synthese& synthese) {
    std::vector<std::size_t> ordre(synthese.eleves.size());
    std::iota(ordre.begin(), ordre.end(), std::size_t{0});
    return ordre;
}

}  // namespace suivi
