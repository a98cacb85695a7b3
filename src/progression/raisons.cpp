/*
 * Turns a system error number, or a std::error_code, into a French clause. The error_code overload
 * first checks that its number belongs to the system's own numbering, then hands it to the int
 * overload, which searches a constant table from the top and falls back on the system's message
 * when no row matches.
 */
#include "progression/raisons.h"

#include <cerrno>
#include <cstring>

namespace progression {
namespace {

// One row of the table. Several numbers may share a text, as EACCES and EPERM do, but a number
// listed twice would give the text of its first row.
struct Raison {
    int erreur;
    const char* texte;
};

// The reasons a teacher or a pupil meets with files on a disk or a network share.
constexpr Raison raisons[] = {
    {ENOSPC, "il n'y a plus de place sur le disque"},
    {EDQUOT, "le quota d'espace de ce compte sur le disque est dépassé"},
    {EACCES, "la permission est refusée"},
    {EPERM, "la permission est refusée"},
    {EROFS, "le disque ou le partage ne s'ouvre qu'en lecture"},
    {EISDIR, "c'est un dossier, pas un fichier"},
    {ENOENT, "le fichier ou le dossier n'existe pas"},
    {ENOTDIR, "un élément du chemin n'est pas un dossier"},
    {ENAMETOOLONG, "le nom est trop long"},
    {ELOOP, "un lien symbolique renvoie à lui-même ou il y a trop de liens à suivre"},
    {EMLINK, "il y a trop de liens"},
    {EIO, "erreur de lecture ou d'écriture sur le disque ou le partage"},
    {ESTALE, "le fichier n'est plus valide sur le partage réseau"},
    {ENOTCONN, "la connexion au serveur est perdue"},
    {ECONNRESET, "la connexion au serveur est perdue"},
    {ECONNABORTED, "la connexion au serveur est perdue"},
    {ECONNREFUSED, "le serveur refuse la connexion"},
    {ENETDOWN, "la connexion au serveur est perdue"},
    {ENETUNREACH, "le serveur ne peut pas être joint"},
    {EHOSTUNREACH, "le serveur ne peut pas être joint"},
    {EHOSTDOWN, "le serveur ne peut pas être joint"},
    {ETIMEDOUT, "le serveur ne répond pas dans le délai"},
    {ENOLCK, "aucun verrou n'est disponible"},
    {EBUSY, "le fichier est occupé"},
    {EEXIST, "le fichier existe déjà"},
    {EFBIG, "le fichier est trop gros"},
    {EMFILE, "trop de fichiers sont ouverts"},
    {ENFILE, "trop de fichiers sont ouverts"},
    {ENOMEM, "la mémoire manque"},
};

}  // namespace

// An unlisted reason keeps the system's own words, in parentheses, for whoever helps.
std::string raisonSysteme(int erreur) {
    for (const Raison& r : raisons) {
        if (r.erreur == erreur) {
            return r.texte;
        }
    }
    // strerror follows the locale of the process, so the words in parentheses may be in another
    // language than the rest.
    return std::string("le système a refusé l'opération (") + std::strerror(erreur) + ")";
}

std::string raisonSysteme(const std::error_code& erreur) {
    // On a POSIX system both categories carry errno values, which the table understands. In
    // another category the same number can mean something else, so it is not looked up and the
    // error's own message is kept.
    if (erreur.category() == std::generic_category() ||
        erreur.category() == std::system_category()) {
        return raisonSysteme(erreur.value());
    }
    return "le système a refusé l'opération (" + erreur.message() + ")";
}

}  // namespace progression
