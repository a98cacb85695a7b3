#pragma once

#include <QByteArray>
#include <QString>

// Writing what the view exports, the same from the window and from the command line.
namespace suivi {

// The whole file or nothing: written beside, then renamed over. A pipe, a socket, a terminal
// or a character device (or a link to one) is written into, never replaced; a disk or a
// folder is refused. False with the reason in French.
bool ecrireFichier(const QString& fichier, const QByteArray& contenu, QString* erreur);

// Why a file cannot be created there, in French, after the system refused it with `erreur`.
QString raisonEchecEcriture(const QString& fichier, int erreur);

// Any file put in the pupil folder becomes a pupil for the game, or replaces one: the reason
// not to write there, in French; empty when the file lies elsewhere.
QString destinationRefusee(const QString& fichier, const QString& dossierEleves);

// The same for a folder to write files into: the pupil folder or any folder below it.
QString dossierDeSortieRefuse(const QString& dossier, const QString& dossierEleves);

}  // namespace suivi
