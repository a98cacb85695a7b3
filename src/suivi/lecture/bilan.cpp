#include "suivi/lecture/bilan.h"

#include <QStringList>
#include <algorithm>
#include <cmath>

#include "progression/niveaux.h"
#include "suivi/lecture/texte.h"

namespace suivi {
namespace {

// The branches on the content go from the gravest to the mildest and only the first that fits is
// reported, while the old file name and the unreadable lines add to it. An empty level line with
// two unreadable lines gives "Ligne du niveau vide ; 2 lignes illisibles".
QString remarquesDe(const Eleve& eleve) {
    const auto illisibles = eleve.nombreIllisibles;
    QStringList remarques;
    if (eleve.nomAncienCodage) {
        remarques << QStringLiteral("Nom du fichier en ancien codage");
    }
    if (!eleve.erreur.isEmpty()) {
        remarques << QStringLiteral("Fichier illisible : %1").arg(eleve.erreur);
    } else if (eleve.taille == 0) {
        remarques << QStringLiteral("Fichier vide");
    } else if (eleve.pasUnReleve) {
        // Its lines are none of a pupil's: none is counted as unreadable.
        remarques << QStringLiteral(
            "Fichier qui n’est pas celui d’un élève : son contenu n’est pas une progression du "
            "jeu");
        return remarques.join(QStringLiteral(" ; "));
    } else if (!eleve.ligneNiveau) {
        // The order of these tests matters: ligneNiveau is dereferenced only once it is known to
        // be there.
        remarques << QStringLiteral("Pas de ligne de niveau");
    } else if (eleve.ligneNiveau->find_first_not_of(" \t") == std::string::npos) {
        remarques << QStringLiteral("Ligne du niveau vide");
    } else if (!eleve.niveau) {
        remarques << QStringLiteral("Niveau illisible : %1")
                         .arg(estDuTexte(*eleve.ligneNiveau)
                                  ? guillemets(extrait(*eleve.ligneNiveau, 20))
                                  : QStringLiteral("la ligne n’est pas du texte"));
    }
    if (illisibles == 1) {
        remarques << QStringLiteral("1 ligne illisible");
    } else if (illisibles > 1) {
        remarques << QStringLiteral("%1 lignes illisibles").arg(illisibles);
    }
    return remarques.join(QStringLiteral(" ; "));
}

}  // namespace

qint64 Bilan::minutes() const {
    // Halves round up: 89 s give 1 minute, 90 s give 2.
    return std::lround(static_cast<double>(secondes) / 60);
}

namespace {

QDate dateDe(std::int32_t jour) {
    return enQDate(dateDuNumero(jour));
}

// The series of the period, their time, days and best points.
void compterPeriode(Bilan& b, const Historique& h, const JoursPeriode& periode) {
    std::vector<std::int32_t> jours;
    for (std::size_t i = 0; i < h.size(); ++i) {
        const std::int32_t jour = h.jour(i);
        if (!periode.contient(jour)) {
            continue;
        }
        const std::int32_t points = h.points(i);
        b.series.ajouter(i);
        b.secondes += progression::dureeSerieMs(h.niveau(i)) / 1000;
        if (jours.empty() || jours.back() != jour) {
            jours.push_back(jour);
        }
        b.meilleursPoints = std::max(b.meilleursPoints.value_or(points), points);
    }
    std::sort(jours.begin(), jours.end());
    jours.erase(std::unique(jours.begin(), jours.end()), jours.end());
    for (const std::int32_t jour : jours) {
        b.jours.push_back(dateDe(jour));
    }
    // The last line is the last series played: the game appends, oldest first.
    if (!b.series.empty()) {
        const progression::Resultat derniere = b.series.back();
        b.derniereDate = enQDate(derniere.date);
        b.derniersPoints = derniere.points;
    }
}

}  // namespace

Bilan bilan(const Eleve& eleve, const Periode& periode, const QDate& aujourdhui) {
    static const Historique aucune;
    const Historique& h = eleve.historique ? *eleve.historique : aucune;
    Bilan b;
    b.remarques = remarquesDe(eleve);
    b.series = SeriesChoisies(eleve.historique);
    const JoursPeriode jours = periode.enJours();
    compterPeriode(b, h, jours);

    // A period that ended before today shows the pupil as they stood then.
    const bool passee = periode.fin && *periode.fin < aujourdhui;
    const QDate reference = passee ? *periode.fin : aujourdhui;
    std::optional<std::size_t> derniere;
    std::optional<std::size_t> premiereApres;
    std::optional<std::int32_t> premierJour;
    std::optional<std::int32_t> jourReussi;
    for (std::size_t i = 0; i < h.size(); ++i) {
        const std::int32_t jour = h.jour(i);
        if (passee && jour > jours.fin) {
            premiereApres = premiereApres ? premiereApres : i;
            continue;
        }
        premierJour = premierJour ? premierJour : jour;
        derniere = i;
        if (h.points(i) >= progression::seuilPassage) {
            b.tousReussis = b.tousReussis || h.niveau(i) == progression::niveauxDisponibles;
            b.seriesSansReussite = 0;
            jourReussi = jour;
        } else if (jours.contient(jour)) {
            // The failures of the period only: a week not played is no week of failures.
            ++b.seriesSansReussite;
        }
    }
    // Only a series moves the level: at the end of a past period it is what the last series
    // before that end left, or, with none before, the level the next one was played at.
    if (!passee || (!premiereApres && eleve.niveau)) {
        b.niveau = eleve.niveau;
    } else if (derniere) {
        b.niveau = h.niveau(*derniere) + (h.points(*derniere) >= progression::seuilPassage ? 1 : 0);
    } else if (premiereApres) {
        b.niveau = h.niveau(*premiereApres);
    }
    b.tousReussis = b.tousReussis || (b.niveau && *b.niveau > progression::niveauxDisponibles);
    if (jourReussi) {
        b.derniereReussite = dateDe(*jourReussi);
    }
    const std::optional<QDate> depuis =
        b.derniereReussite ? b.derniereReussite
                           : (premierJour ? std::optional(dateDe(*premierJour)) : std::nullopt);
    if (depuis) {
        b.joursSansReussite = static_cast<int>(std::max<qint64>(0, depuis->daysTo(reference)));
    }
    // Who passed all 32 levels replays the last ones for practice: failing them is no reason
    // to need help.
    b.bloque = !b.tousReussis && b.seriesSansReussite >= seriesPourBloque;
    return b;
}

}  // namespace suivi
