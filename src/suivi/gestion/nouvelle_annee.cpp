/*
 * Moves a class into the archive's folder of its school year, leaving the pupils to keep. Under
 * the class's lock, a first pass sorts the entries into kept, left behind and to move, and finds
 * the latest series. That date names the destination, so no file can move before the pass is over.
 * A pupil who cannot be moved does not stop the others, but all the moves are noted together, and
 * if that fails they are all reversed.
 */
#include <dirent.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <exception>
#include <memory>
#include <optional>

#include "fichiers/files.h"
#include "fichiers/lock.h"
#include "progression/deplacements.h"
#include "progression/dossier.h"
#include "progression/format.h"
#include "progression/lecture.h"
#include "suivi/gestion/gestion.h"
#include "suivi/gestion/lieux.h"
#include "suivi/lecture/texte.h"

namespace suivi {
namespace {

// `fichier` keeps the bytes on disk, for paths; `nom` is the decoded text, for the teacher and for
// comparing with `gardes`.
struct Candidat {
    std::string fichier;
    QString nom;
};

// The latest day of the file's series, as the game wrote them.
std::optional<progression::Date> derniereSerie(const std::string& contenu) {
    std::optional<progression::Date> derniere;
    const std::vector<std::string> lignes = progression::lignes(contenu);
    // Results are looked for from the third line on, the second being the level. Every line is
    // read, as the latest date need not be on the last one; lines that are no result are skipped.
    for (std::size_t i = 2; i < lignes.size(); ++i) {
        if (const auto serie = progression::lireResultat(lignes[i])) {
            if (!derniere || serie->date > *derniere) {
                derniere = serie->date;
            }
        }
    }
    return derniere;
}

}  // namespace

NouvelleAnnee nouvelleAnnee(const QString& dossier, const QStringList& gardes,
                            const QDate& aujourdhui) {
    NouvelleAnnee annee;
    QString erreur;
    const auto l = gestion::lieux(dossier, &erreur);
    if (!l) {
        annee.erreurs << erreur;
        return annee;
    }
    try {
        const std::string classe = l->eleves.filename().string();
        const fichier::Verrou verrou(l->eleves, classe);
        std::vector<Candidat> candidats;
        std::optional<progression::Date> derniere;
        const std::unique_ptr<DIR, int (*)(DIR*)> liste(::opendir(l->eleves.c_str()), &::closedir);
        // A folder that cannot be opened gives no entry, and so the same result as an empty class.
        while (const dirent* entree = liste ? ::readdir(liste.get()) : nullptr) {
            const std::string fichier = entree->d_name;
            const std::filesystem::path ici = l->eleves / fichier;
            struct stat infos {};
            const bool estUnDossier = ::stat(ici.c_str(), &infos) == 0 && S_ISDIR(infos.st_mode);
            if (!progression::estUnEleve(fichier, estUnDossier)) {
                continue;
            }
            bool ancienCodage = false;
            const QString nom = nomDeFichier(QByteArray::fromStdString(fichier), &ancienCodage);
            // Set apart before the file is read, so a kept pupil's series have no say in the year:
            // if one played in September 2027 and the others stopped in June 2027, the folder is
            // still "2026-2027".
            if (gardes.contains(nom)) {
                annee.gardes << nom;
                continue;
            }
            std::optional<std::string> contenu;
            if (gestion::refusDuFichier(ici, nom).isEmpty()) {
                try {
                    // A file that cannot be read leaves `contenu` empty and joins `restes`, rather
                    // than ending the whole operation.
                    contenu = fichier::lireSiPresent(ici, nullptr, nullptr, true);
                } catch (const std::exception&) {
                }
            }
            if (!contenu || !progression::fichierDeProgression(*contenu)) {
                annee.restes << nom;
                continue;
            }
            if (const auto date = derniereSerie(*contenu);
                date && (!derniere || *date > *derniere)) {
                derniere = date;
            }
            candidats.push_back({fichier, nom});
        }
        annee.sansSerie = !derniere;
        // The year turns on 1 September: June 2027 gives "2026-2027", September 2027 gives
        // "2027-2028". Without any series, today's date is used.
        annee.annee = QString::fromStdString(
            derniere ? progression::anneeScolaire(derniere->annee, derniere->mois)
                     : progression::anneeScolaire(aujourdhui.year(), aujourdhui.month()));
        const std::filesystem::path vers = l->archives / annee.annee.toStdString();
        annee.dossier = gestion::texte(vers);
        // Returns before the folder is made, so a class with nobody to move leaves no empty year
        // in the archive; the year and its path are already filled in.
        if (candidats.empty()) {
            return annee;
        }
        std::error_code e;
        std::filesystem::create_directories(vers, e);
        const fichier::Verrou arrivee(vers, classe);
        std::vector<std::string> notes;
        // Points into `candidats`, which must not grow from here on or the pointers would dangle.
        std::vector<const Candidat*> deplaces;
        for (const Candidat& c : candidats) {
            verrou.verifier();
            const int erreurDeplacement =
                gestion::deplacerSansRemplacer(l->eleves / c.fichier, vers / c.fichier);
            if (erreurDeplacement != 0) {
                annee.erreurs << QStringLiteral("%1 : %2 L’élève reste dans la classe.")
                                     .arg(guillemets(c.nom),
                                          gestion::raisonDuDeplacement(erreurDeplacement,
                                                                       vers / c.fichier));
            } else {
                // Only moves that succeeded are written down, so the note does not mention a pupil
                // who stayed.
                notes.push_back(progression::ligneDeplacement(gestion::maintenant(),
                                                              l->dansLaNote(l->eleves / c.fichier),
                                                              l->dansLaNote(vers / c.fichier)));
                deplaces.push_back(&c);
            }
        }
        try {
            if (!notes.empty()) {
                gestion::noter(*l, notes);
            }
        } catch (const std::exception& e) {
            // Goes through the moves that were made, not the candidates: a file that was already
            // in the archive under the same name is not brought into the class.
            for (const Candidat* c : deplaces) {
                gestion::deplacerSansRemplacer(vers / c->fichier, l->eleves / c->fichier);
            }
            annee.erreurs << QString::fromUtf8(e.what()) +
                                 QStringLiteral(" Les élèves restent dans la classe.");
            return annee;
        }
        // Filled only once the note is written, so after a failed note the list of archived pupils
        // stays empty.
        for (const Candidat* c : deplaces) {
            annee.archives << c->nom;
        }
    } catch (const std::exception& e) {
        annee.erreurs << QString::fromUtf8(e.what());
    }
    return annee;
}

}  // namespace suivi
