#pragma once

#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <utility>

#include "fichiers/system_calls.h"
#include "system_calls_restored.h"

// A network share's client that keeps an older copy of a file another computer rewrote: the
// file on disk here is that copy, `serveur` what the server holds now. Asked for the file's
// state, the client gives the server's size; read, it serves its copy first, and the server's
// content only to a read made again after the end of that copy. A reader that stops at the end
// of what it is first given keeps the old copy.
class CopieEnRetard {
public:
    explicit CopieEnRetard(std::string serveur) : serveur_(std::move(serveur)) {
        fichier::Systeme& s = fichier::systeme();
        s.etatFrais = [this](int d, struct statx* etat) {
            const int resultat = retabli_.avant().etatFrais(d, etat);
            if (resultat == 0) {
                etat->stx_size = serveur_.size();
            }
            return resultat;
        };
        s.lire = [this](int d, void* tampon, std::size_t taille) -> ssize_t {
            struct stat etat {};
            if (::fstat(d, &etat) != 0) {
                return retabli_.avant().lire(d, tampon, taille);
            }
            auto [lecture, nouvelle] = lectures_.try_emplace(etat.st_ino);
            if (!lecture->second.copieLue) {
                const ssize_t n = retabli_.avant().lire(d, tampon, taille);
                lecture->second.copieLue = n == 0;
                return n;
            }
            const std::size_t n = std::min(taille, serveur_.size() - lecture->second.position);
            std::memcpy(tampon, serveur_.data() + lecture->second.position, n);
            lecture->second.position = n == 0 ? 0 : lecture->second.position + n;
            return static_cast<ssize_t>(n);
        };
    }

private:
    struct Lecture {
        bool copieLue = false;
        std::size_t position = 0;
    };
    SystemeRetabli retabli_;
    std::string serveur_;
    std::map<ino_t, Lecture> lectures_;
};
