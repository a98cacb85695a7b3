#pragma once

#include <QDate>
#include <QString>
#include <map>
#include <memory>
#include <vector>

#include "suivi/lecture/bilan.h"
#include "suivi/lecture/classe.h"
#include "suivi/lecture/periode.h"

namespace suivi {

// The class over a period, computed once from the files read: the window's table and charts,
// the printed report, the pupils' pages and every export show this and nothing else.
struct Synthese {
    QString dossier;
    QString classe;         // its name on paper and in the exports' names
    QString erreurDossier;  // why the folder could not be listed; empty when it could
    QDate aujourdhui;
    Periode periode;
    std::vector<Eleve> eleves;  // in name order
    std::vector<Bilan> bilans;  // one per pupil, in the same order
    // How many pupils stand at each level reached; those who passed all 32 above the last.
    std::map<int, int> parNiveau;
    int sansNiveau = 0;  // pupils whose level cannot be told
    qint64 series = 0;   // over the period, the whole class
    int bloques = 0;     // pupils marked as stuck
};

// Without a name, the class is named after its folder.
std::shared_ptr<const Synthese> synthetiser(const QString& dossier, std::vector<Eleve> eleves,
                                            const Periode& periode, const QDate& aujourdhui,
                                            const QString& erreurDossier = {},
                                            const QString& classe = {});

// The pupils in the class's name order, whatever order they come in: the order of the
// command-line exports.
std::vector<std::size_t> ordreDesNoms(const Synthese& synthese);

}  // namespace suivi
