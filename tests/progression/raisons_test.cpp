/*
 * Checks that raisonSysteme turns an error number into a French sentence, whether it comes as a
 * plain errno or as a std::error_code. Listed errors have fixed sentences, and any other falls
 * back to a general sentence followed by the system's own words.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <system_error>

#include "progression/raisons.h"

namespace {

// Each reason a school meets with its disks and shares, in French whatever the machine's
// message catalogues say.
TEST(RaisonsSysteme, theReasonsASchoolMeetsAreSaidInFrench) {
    struct Cas {
        int erreur;
        const char* raison;
    };
    // Several errors may share a sentence: EACCES and EPERM both mean a refused permission,
    // ENOTCONN and ECONNRESET a lost connection.
    const Cas cas[] = {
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
        {ETIMEDOUT, "le serveur ne répond pas dans le délai"},
        {EHOSTUNREACH, "le serveur ne peut pas être joint"},
        {ENOLCK, "aucun verrou n'est disponible"},
    };
    for (const Cas& c : cas) {
        EXPECT_EQ(progression::raisonSysteme(c.erreur), c.raison) << "errno " << c.erreur;
        // The generic category gives the number its errno meaning, so both overloads must agree on
        // each row.
        EXPECT_EQ(progression::raisonSysteme(std::error_code(c.erreur, std::generic_category())),
                  c.raison)
            << "errno " << c.erreur;
    }
}

// EINVAL is in no row above. The words in parentheses come from the C library, so this expectation
// holds where its messages are in English.
TEST(RaisonsSysteme, anUnlistedReasonKeepsTheSystemsOwnWordsInParentheses) {
    EXPECT_EQ(progression::raisonSysteme(EINVAL),
              "le système a refusé l'opération (Invalid argument)");
    // An errc value also lands in the generic category, hence the same text as for the bare
    // number.
    EXPECT_EQ(progression::raisonSysteme(std::make_error_code(std::errc::invalid_argument)),
              "le système a refusé l'opération (Invalid argument)");
}

}  // namespace
