#pragma once

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>

// A small file system of its own, unmounted (lazily, so nothing can keep it busy) at the end.
class PetitDisque {
public:
    PetitDisque(const std::filesystem::path& point, const std::string& options) : point_(point) {
        std::filesystem::create_directories(point);
        monte_ = ::mount("tmpfs", point.c_str(), "tmpfs", 0, options.c_str()) == 0;
        erreur_ = monte_ ? 0 : errno;
    }
    ~PetitDisque() {
        if (monte_) {
            ::umount2(point_.c_str(), MNT_DETACH);
        }
    }
    PetitDisque(const PetitDisque&) = delete;
    PetitDisque& operator=(const PetitDisque&) = delete;

    bool monte() const { return monte_; }
    int erreur() const { return erreur_; }

private:
    std::filesystem::path point_;
    bool monte_ = false;
    int erreur_ = 0;
};

// What a filling takes of the small disk.
enum class Manque { Octets, Inodes };

// Takes the free bytes but `laisser` of them, or every free inode, of the small disk, in a
// folder outside the pupil folder. Only ever on that disk: on the machine's own it would fill
// the disk of every user.
class Remplissage {
public:
    Remplissage(const PetitDisque& disque, const std::filesystem::path& dossier, Manque manque,
                std::uintmax_t laisser = 0)
        : dossier_(dossier) {
        if (!disque.monte()) {
            return;
        }
        std::filesystem::create_directories(dossier);
        if (manque == Manque::Inodes) {
            for (int i = 0; i < 100000; ++i) {
                const auto chemin = dossier / std::to_string(i);
                const int d = ::open(chemin.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
                if (d < 0) {
                    plein_ = errno == ENOSPC;
                    break;
                }
                ::close(d);
            }
            return;
        }
        const auto bloc = dossier / "bloc";
        const int d = ::open(bloc.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const std::string octets(4096, 'x');
        while (d >= 0) {
            if (::write(d, octets.data(), octets.size()) < 0) {
                plein_ = errno == ENOSPC;
                break;
            }
        }
        ::close(d);
        std::error_code erreur;
        const auto taille = std::filesystem::file_size(bloc, erreur);
        if (plein_ && laisser > 0 && !erreur && taille >= laisser) {
            std::filesystem::resize_file(bloc, taille - laisser);
        }
    }
    void liberer() {
        std::error_code ignore;
        std::filesystem::remove_all(dossier_, ignore);
    }
    bool plein() const { return plein_; }

private:
    std::filesystem::path dossier_;
    bool plein_ = false;
};
