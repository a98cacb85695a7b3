#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <initializer_list>
#include <map>
#include <ostream>
#include <string>
#include <system_error>
#include <vector>

#include "fichiers/system_calls.h"
#include "progression/dossier.h"
#include "pupil_fixture.h"
#include "system_calls_restored.h"

namespace {

using Lignes = std::vector<std::string>;
namespace fs = std::filesystem;

// Every system call of the file layer while it is alive, as "what it did, to which file":
// "synchronise temporaire". A run of reads or writes on one file is noted once.
class Journal {
public:
    explicit Journal(fs::path dossier) : dossier_(std::move(dossier)) {
        fichier::Systeme& s = fichier::systeme();
        s.ouvrir = [this](const char* chemin, int drapeaux, mode_t mode) {
            const int d = avant_.ouvrir(chemin, drapeaux, mode);
            if (d >= 0) {
                ouverts_[d] = nom(chemin);
                noter("ouvre " + ouverts_[d]);
            }
            return d;
        };
        s.lire = [this](int d, void* tampon, std::size_t taille) {
            noter("lit " + ouverts_[d]);
            return avant_.lire(d, tampon, taille);
        };
        s.ecrire = [this](int d, const void* octets, std::size_t taille) {
            noter("écrit " + ouverts_[d]);
            return avant_.ecrire(d, octets, taille);
        };
        s.changerMode = [this](int d, mode_t mode) {
            noter("mode " + ouverts_[d]);
            return avant_.changerMode(d, mode);
        };
        s.synchroniser = [this](int d) {
            noter("synchronise " + ouverts_[d]);
            return avant_.synchroniser(d);
        };
        s.fermer = [this](int d) {
            noter("ferme " + ouverts_[d]);
            return avant_.fermer(d);
        };
        s.renommer = [this](const char* ancien, const char* nouveau) {
            noter("renomme " + nom(ancien) + " en " + nom(nouveau));
            return avant_.renommer(ancien, nouveau);
        };
        s.supprimer = [this](const char* chemin) {
            noter("supprime " + nom(chemin));
            return avant_.supprimer(chemin);
        };
        s.lier = [this](const char* existant, const char* nouveau) {
            noter("lie " + nom(existant) + " à " + nom(nouveau));
            return avant_.lier(existant, nouveau);
        };
        s.etatFrais = [this](int d, struct statx* etat) {
            noter("demande la taille de " + ouverts_[d]);
            return avant_.etatFrais(d, etat);
        };
        s.verrouiller = [this](int d, int commande, struct flock* zone) {
            noter((zone->l_type == F_UNLCK ? "déverrouille " : "verrouille ") + ouverts_[d]);
            return avant_.verrouiller(d, commande, zone);
        };
    }

    const Lignes& appels() const { return appels_; }

private:
    std::string nom(const fs::path& chemin) const {
        std::error_code autre;
        if (fs::equivalent(chemin, dossier_, autre)) {
            return "dossier";
        }
        const std::string n = chemin.filename().string();
        if (n == progression::nomVerrou) {
            return "verrou";
        }
        if (n == progression::nomReservation) {
            return "réservation";
        }
        return progression::fichierDuJeu(n) ? "temporaire" : n;
    }
    void noter(const std::string& appel) {
        if (appels_.empty() || appels_.back() != appel) {
            appels_.push_back(appel);
        }
    }

    fs::path dossier_;
    const SystemeRetabli retabli_;
    const fichier::Systeme& avant_ = retabli_.avant();
    std::map<int, std::string> ouverts_;
    Lignes appels_;
};

// The folder's entries but the lock file, which a game keeps.
Lignes entreesSaufLeVerrou(const fs::path& dossier) {
    Lignes entrees;
    for (const auto& entree : fs::directory_iterator(dossier)) {
        if (entree.path().filename() != progression::nomVerrou) {
            entrees.push_back(entree.path().filename().string());
        }
    }
    return entrees;
}

// Lucas, at level 2 with one result, is loaded and plays.
class OrdreDesAppels : public JeuDeTest {
protected:
    void SetUp() override {
        deposer("Lucas", avant);
        demarrer();
        choisir("Lucas");
    }
    const std::string avant =
        fichierEleve("2", {"05/03/2013 -> Niveau 1. Nombres 0 \xC3\xA0 5 : 11 point(s)."});
};

// A killed process cannot tell a missing sync from a present one; only the order of the calls
// can: the data is on disk before the name points to it, and the name is on disk before the
// game goes on. All of it under the folder's lock and its reservation, from the file as the
// server has it then, its size asked anew; the reservation is checked to be this game's still
// just before the rename, and removed only if it is. The first write makes the lock file, as
// writable as the folder.
TEST_F(OrdreDesAppels, underTheLockTheFileIsReadThenWrittenSyncedRenamedAndTheFolderSynced) {
    // The reservation appears whole: written under a temporary name, then linked to its own.
    const Lignes reserver{"ouvre temporaire",
                          "mode temporaire",
                          "écrit temporaire",
                          "ferme temporaire",
                          "lie temporaire à réservation",
                          "supprime temporaire"};
    const Lignes relireReservation{"ouvre réservation", "demande la taille de réservation",
                                   "lit réservation", "ferme réservation"};
    const auto suite = [](std::initializer_list<Lignes> morceaux) {
        Lignes tout;
        for (const Lignes& m : morceaux) {
            tout.insert(tout.end(), m.begin(), m.end());
        }
        return tout;
    };
    commencerSerie();
    {
        const Journal journal(dossierEleves());
        finirSerieAvec(12);
        EXPECT_EQ(journal.appels(),
                  suite({{"ouvre verrou", "mode verrou", "verrouille verrou"},
                         reserver,
                         {"ouvre Lucas", "demande la taille de Lucas", "lit Lucas", "ferme Lucas",
                          "ouvre temporaire", "écrit temporaire", "mode temporaire",
                          "synchronise temporaire", "ferme temporaire"},
                         relireReservation,
                         {"renomme temporaire en Lucas"},
                         relireReservation,
                         {"ouvre dossier", "synchronise dossier", "ferme dossier"},
                         relireReservation,
                         {"supprime réservation", "ferme verrou"}}));
    }
    ASSERT_TRUE(app.click(form1->BitBtn3));
    {
        const Journal journal(dossierEleves());
        inscrire("Zoé");
        EXPECT_EQ(journal.appels(),
                  suite({{"ouvre verrou", "verrouille verrou"},
                         reserver,
                         {"ouvre temporaire", "écrit temporaire", "synchronise temporaire",
                          "ferme temporaire"},
                         relireReservation,
                         {"renomme temporaire en Zoé"},
                         relireReservation,
                         {"ouvre dossier", "synchronise dossier", "ferme dossier"},
                         relireReservation,
                         {"supprime réservation", "ferme verrou"}}));
    }
    EXPECT_EQ(app.errors(), Lignes{});
}

// The system reports a failure at one call: the old file stays, the error box names the pupil
// with the system's reason, and no temporary file is left.
struct Panne {
    const char* nom;
    const char* appel;
    int erreur;
    const char* raison;

    friend void PrintTo(const Panne& p, std::ostream* os) { *os << p.nom; }
};

class PanneDuSysteme : public OrdreDesAppels, public ::testing::WithParamInterface<Panne> {};

TEST_P(PanneDuSysteme, leavesTheOldFileAndShowsTheError) {
    const Panne& p = GetParam();
    const SystemeRetabli retabli;
    fichier::Systeme& s = fichier::systeme();
    const std::string appel = p.appel;
    const int erreur = p.erreur;
    if (appel == "synchronise") {
        s.synchroniser = [&](int) {
            errno = erreur;
            return -1;
        };
    } else if (appel == "ferme") {
        s.fermer = [&](int d) {
            retabli.avant().fermer(d);
            errno = erreur;
            return -1;
        };
    } else if (appel == "renomme") {
        s.renommer = [&](const char*, const char*) {
            errno = erreur;
            return -1;
        };
    }
    jouerSerieAvec(12);

    EXPECT_EQ(octets("Lucas"), this->avant);
    ASSERT_EQ(app.errors().size(), 1u);
    EXPECT_NE(app.errors()[0].find("« Lucas »"), std::string::npos) << app.errors()[0];
    EXPECT_NE(app.errors()[0].find(p.raison), std::string::npos) << app.errors()[0];
    EXPECT_EQ(entreesSaufLeVerrou(dossierEleves()), Lignes{"Lucas"});
}

INSTANTIATE_TEST_SUITE_P(
    Appels, PanneDuSysteme,
    ::testing::Values(Panne{"theSyncOfTheNewFile", "synchronise", EIO,
                            "erreur de lecture ou d'écriture sur le disque ou le partage"},
                      // A network share may report a lost write only when the file is closed.
                      Panne{"theCloseOfTheNewFile", "ferme", EIO,
                            "erreur de lecture ou d'écriture sur le disque ou le partage"},
                      Panne{"theRename", "renomme", EBUSY, "le fichier est occupé"}),
    [](const ::testing::TestParamInfo<Panne>& info) { return std::string(info.param.nom); });

// A Samba server refuses to replace a file that another computer holds open for a moment, and
// Linux's client then removes the file it was to replace, gone once that computer closes it.
// The game's new copy, which holds every line, takes the name once it is free: nothing lost,
// nothing said, no temporary left.
TEST_F(OrdreDesAppels, aFileTheShareClientRemovedOnARefusedRenameIsWrittenAgainFromTheNewCopy) {
    const SystemeRetabli retabli;
    int refus = 0;
    fichier::systeme().renommer = [&](const char* ancien, const char* nouveau) {
        if (refus++ == 0) {
            fs::remove(nouveau);
            errno = EACCES;
            return -1;
        }
        return retabli.avant().renommer(ancien, nouveau);
    };
    jouerSerieAvec(12);

    EXPECT_GE(refus, 2);
    EXPECT_EQ(octets("Lucas"),
              fichierEleve("3", {"05/03/2013 -> Niveau 1. Nombres 0 \xC3\xA0 5 : 11 point(s).",
                                 "05/03/2013 -> Niveau 2. Nombres 0 \xC3\xA0 5 : 12 point(s)."}));
    EXPECT_EQ(app.errors(), Lignes{});
    EXPECT_EQ(entreesSaufLeVerrou(dossierEleves()), Lignes{"Lucas"});
}

}  // namespace
