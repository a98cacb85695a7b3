/*
 * Puts together what the view shows of a class: the pupils, one Bilan for each, and the totals
 * over them. synthetiser takes the pupils over, has their figures computed on one or more threads,
 * adds the remarks on look-alike names, then counts on the calling thread alone. Pupils and bilans
 * are matched by position throughout, so neither vector may be reordered without the other;
 * ordreDesNoms gives a sorted order without moving either.
 */
#include "suivi/lecture/synthese.h"

#include <QHash>
#include <QStringList>
#include <algorithm>
#include <atomic>
#include <numeric>
#include <thread>

#include "progression/niveaux.h"
#include "suivi/lecture/fils.h"
#include "suivi/lecture/nom_classe.h"
#include "suivi/lecture/texte.h"

namespace suivi {
namespace {

// Below this many series, a second thread costs more than it saves.
constexpr std::size_t seriesPourPlusieursFils = 50000;

// A school's pupils are counted on every core, each pupil by one thread.
std::vector<Bilan> bilans(const std::vector<Eleve>& eleves, const Periode& periode,
                          const QDate& aujourdhui) {
    // Sized before the threads start: each writes only the elements whose index it drew from the
    // counter, so no lock is needed and the vector never reallocates under them.
    std::vector<Bilan> resultat(eleves.size());
    std::size_t series = 0;
    for (const Eleve& eleve : eleves) {
        series += eleve.nombreSeries();
    }
    // hardware_concurrency may return 0 when the count is unknown, hence the floor of 1.
    const unsigned fils =
        series < seriesPourPlusieursFils ? 1 : std::max(1u, std::thread::hardware_concurrency());
    std::atomic<std::size_t> suivant{0};
    const auto compter = [&] {
        for (std::size_t i = suivant++; i < eleves.size(); i = suivant++) {
            resultat[i] = bilan(eleves[i], periode, aujourdhui);
        }
    };
    surPlusieursFils(fils, compter);
    return resultat;
}

// "Léo" and "léo" are two pupils to the game, and one child to the teacher, maybe: each says
// the other.
void signalerCasse(const std::vector<Eleve>& eleves, std::vector<Bilan>& bilans) {
    // Positions grouped by case-folded name. With "Léo", "léo" and "LÉO" in one group, each of the
    // three gets a remark naming the other two; a name alone in its group gets none.
    QHash<QString, std::vector<std::size_t>> parNom;
    for (std::size_t i = 0; i < eleves.size(); ++i) {
        parNom[eleves[i].nom.toCaseFolded()].push_back(i);
    }
    for (const std::vector<std::size_t>& memes : std::as_const(parNom)) {
        if (memes.size() < 2) {
            continue;
        }
        for (const std::size_t i : memes) {
            QStringList autres;
            for (const std::size_t j : memes) {
                if (j != i) {
                    autres << guillemets(eleves[j].nom);
                }
            }
            QString& remarques = bilans[i].remarques;
            // Added after any remark the bilan already holds, so this has to run once the bilans
            // are computed.
            remarques += (remarques.isEmpty() ? QString() : QStringLiteral(" ; ")) +
                         QStringLiteral("Ne diffère de %1 que par les majuscules")
                             .arg(autres.join(QStringLiteral(", ")));
        }
    }
}

}  // namespace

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
    // Computed from s->eleves, since the parameter has just been moved from.
    s->bilans = bilans(s->eleves, periode, aujourdhui);
    signalerCasse(s->eleves, s->bilans);
    for (const Bilan& b : s->bilans) {
        s->series += static_cast<qint64>(b.series.size());
        s->bloques += b.bloque ? 1 : 0;
        // Tested before the level, so a pupil who passed everything counts one place above the
        // last level, not at the level being replayed. Each pupil lands in exactly one of the
        // three counts.
        if (b.tousReussis) {
            ++s->parNiveau[progression::niveauxDisponibles + 1];
        } else if (b.niveau) {
            ++s->parNiveau[*b.niveau];
        } else {
            ++s->sansNiveau;
        }
    }
    return s;
}

std::vector<std::size_t> ordreDesNoms(const Synthese& synthese) {
    // Positions are sorted, not pupils: if the second of two pupils comes first, the result is {1,
    // 0}. The stable sort leaves pupils that compare equal in their original order.
    std::vector<std::size_t> ordre(synthese.eleves.size());
    std::iota(ordre.begin(), ordre.end(), std::size_t{0});
    std::stable_sort(ordre.begin(), ordre.end(), [&synthese](std::size_t a, std::size_t b) {
        return avantDansLaClasse(synthese.eleves[a], synthese.eleves[b]);
    });
    return ordre;
}

}  // namespace suivi
