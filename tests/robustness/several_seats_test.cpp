#include <gtest/gtest.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <QString>

#include "fichiers/files.h"
#include "fichiers/lock.h"
#include "fichiers/reservation.h"
#include "fichiers/system_calls.h"
#include "recorded_game.h"
#include "scratch_folder.h"
#include "suivi/gestion/gestion.h"
#include "unit1/form1.h"

// Several games, as on several computers, play for the same pupil in one class folder at the
// same time, through the game's own handlers. The folder is on the local disk, or on the
// network share(s) named by BOULIER_DOSSIER_PARTAGE (folders separated by ':', one per mount,
// the seats spread over them), as tests/robustness/network_share.sh sets it. BOULIER_POSTES
// ("5-8", from 1) keeps some seats here, the others playing on another computer at the same
// time, as tests/vm/ has it: the file is then checked once theirs are in it too.

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Horloge = std::chrono::steady_clock;

constexpr int postes = 8;
constexpr int seriesParPoste = 200;
constexpr int seuilPassage = 10;

// A date that no other series has: the seat, then the series, each from 1.
std::string dateDe(int poste, int serie) {
    return std::to_string(poste + 1) + "/" + std::to_string(serie + 1) + "/2026";
}

// A few points in most series, a pass in two of each seat's: the level climbs, within the
// level table.
int pointsDe(int poste, int serie) {
    return serie % 67 == 66 ? seuilPassage : 1 + (poste + serie) % 4;
}

// The working directories of the seats, one per share or one on the local disk: a folder
// named after the test, so that each test starts from an empty one.
std::vector<fs::path> racines(const fs::path& local) {
    const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    const char* partage = std::getenv("BOULIER_DOSSIER_PARTAGE");
    std::string_view reste = partage != nullptr && *partage != '\0' ? partage : "";
    std::vector<fs::path> liste;
    while (!reste.empty()) {
        const std::size_t fin = reste.find(':');
        liste.push_back(fs::path(reste.substr(0, fin)) / test);
        reste.remove_prefix(fin == std::string_view::npos ? reste.size() : fin + 1);
    }
    if (liste.empty()) {
        liste.push_back(local / test);
    }
    for (const fs::path& racine : liste) {
        fs::create_directories(racine);
    }
    return liste;
}

// The seats this process plays, from 0, of the `nombre` seats of the class.
std::vector<int> postesIci(int nombre = postes) {
    int premier = 1, dernier = nombre;
    const char* choix = std::getenv("BOULIER_POSTES");
    if (choix != nullptr && std::sscanf(choix, "%d-%d", &premier, &dernier) != 2) {
        premier = 1;
        dernier = nombre;
    }
    std::vector<int> ici;
    for (int p = std::max(premier, 1); p <= std::min(dernier, nombre); ++p) {
        ici.push_back(p - 1);
    }
    return ici;
}

// The seats' deadlines, and each game's wait for another seat's write, are multiplied by
// BOULIER_DELAIS_FOIS (a whole number, 1 by default): emulated computers, three classes at
// once, play several times slower than this one.
int facteurDesDelais() {
    const char* fois = std::getenv("BOULIER_DELAIS_FOIS");
    int facteur = 1;
    if (fois != nullptr && (std::sscanf(fois, "%d", &facteur) != 1 || facteur < 1)) {
        facteur = 1;
    }
    return facteur;
}

// What a seat does once started, in a game of its own; what it reports, and whether it went
// as it should.
struct Fin {
    std::string rapport;
    bool reussi = false;
    bool operator==(const Fin&) const = default;
    friend std::ostream& operator<<(std::ostream& os, const Fin& f) {
        return os << (f.reussi ? "done" : "failed") << " " << f.rapport;
    }
};
using Role = std::function<Fin(Partie& partie, int poste)>;

// A box that says another seat held the folder too long: the series then waits, and goes to the
// file at the seat's next recording. Any other box is a failure.
bool dossierTenuTropLongtemps(const std::string& boite) {
    return boite.starts_with("Le fichier « Lucas » est en cours d'écriture sur un autre poste");
}

// Where the share's server is restarted during the play (BOULIER_SERVEUR_INTERROMPU, as
// tests/vm/ sets it), a box may also say that the server failed a write: the series then waits
// the same way. The file must still hold every line at the end.
bool serieGardee(const std::string& boite) {
    return std::getenv("BOULIER_SERVEUR_INTERROMPU") != nullptr &&
           boite.find("La série de Lucas n'est pas encore enregistrée : ") != std::string::npos;
}

bool boiteAttendue(const std::string& boite) {
    return dossierTenuTropLongtemps(boite) || serieGardee(boite);
}

// One series of seat `poste`, "Continuer" after it; only the boxes `attendue` says are
// expected, by default those of a folder held too long and of a series kept.
Fin jouerUne(Partie& partie, int poste, int serie,
             const std::function<bool(const std::string&)>& attendue = boiteAttendue) {
    partie.app.setToday(dateDe(poste, serie));
    if (!partie.commencer()) {
        // The box the game showed, if any, says why: the pupil not found, the folder busy.
        const auto& boites = partie.app.errors();
        return {"series " + std::to_string(serie) + " did not start" +
                (boites.empty() ? "" : ", the last box: " + boites.back())};
    }
    for (int i = 0; i < pointsDe(poste, serie); ++i) {
        partie.repondre(true);
    }
    partie.finirSerie();
    for (const std::string& boite : partie.app.errors()) {
        if (!attendue(boite)) {
            return {"series " + std::to_string(serie) + ": " + boite};
        }
    }
    partie.oublier();
    partie.app.click(partie.form1.BitBtn2);
    return {"", true};
}

// Closing the window writes what still waits; another seat may hold the folder meanwhile.
Fin fermer(Partie& partie) {
    for (int essai = 0; essai < 5 && partie.form1.Form1.visible(); ++essai) {
        partie.app.closeWindow(partie.form1.Form1);
    }
    if (partie.form1.Form1.visible()) {
        return {"the window could not close: " + partie.app.errors().back()};
    }
    return {"", true};
}

// One seat of the class: registers Lucas as every other seat does at the same moment, then
// plays its series one after another, "Continuer" between them, and closes its window at the
// end, which writes what still waits.
Fin jouerSerie(Partie& partie, int poste) {
    partie.inscrire("Lucas");
    partie.choisir("Lucas");
    partie.app.click(partie.form1.BitBtn1);
    for (int serie = 0; serie < seriesParPoste; ++serie) {
        if (const Fin fin = jouerUne(partie, poste, serie); !fin.reussi) {
            return fin;
        }
    }
    return fermer(partie);
}

// The same, on a seat whose writes are slow, as over a slow network: every 50th rewrite of the
// pupil's file takes six seconds to write.
Fin jouerSerieLentement(Partie& partie, int poste) {
    if (poste == 0) {
        fichier::Systeme& s = fichier::systeme();
        s.ecrire = [ecrire = s.ecrire, ecritures = 0](int d, const void* octets,
                                                      std::size_t taille) mutable {
            // The game writes its reservation, short, then a whole pupil's file.
            if (taille > 200 && ++ecritures % 50 == 1) {
                std::this_thread::sleep_for(6s);
            }
            return ecrire(d, octets, taille);
        };
    }
    return jouerSerie(partie, poste);
}

struct Poste {
    int numero = 0;
    pid_t pid = -1;
    int rapport = -1;
};

// With BOULIER_POSTES_AUTRE_DEMARRAGE set, every odd seat runs as on another computer: a boot
// id of its own over the system's, in a mount namespace of its own (root only). What went
// wrong, or "".
std::string autreDemarrage(int poste) {
    if (std::getenv("BOULIER_POSTES_AUTRE_DEMARRAGE") == nullptr || poste % 2 == 0) {
        return "";
    }
    const fs::path faux =
        fs::temp_directory_path() / ("boulier-demarrage-" + std::to_string(::getpid()));
    std::FILE* f = std::fopen(faux.c_str(), "w");
    if (f == nullptr) {
        return "cannot write " + faux.string();
    }
    std::fprintf(f, "00000000-0000-4000-8000-%012d\n", poste + 1);
    std::fclose(f);
    const char* const demarrage = "/proc/sys/kernel/random/boot_id";
    const bool fait = ::unshare(CLONE_NEWNS) == 0 &&
                      ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
                      ::mount(faux.c_str(), demarrage, nullptr, MS_BIND, nullptr) == 0;
    const int erreur = errno;
    fs::remove(faux);
    return fait ? "" : std::string("no boot id of its own: ") + std::strerror(erreur);
}

// The seats, started together: each makes its game, then waits on the same pipe until the
// test closes it.
class Classe {
public:
    Classe(const std::vector<fs::path>& racines, const Role& role, int nombre = postes) {
        int depart[2];
        if (::pipe(depart) != 0) {
            return;
        }
        for (const int p : postesIci(nombre)) {
            int tube[2];
            if (::pipe(tube) != 0) {
                break;
            }
            const pid_t pid = ::fork();
            if (pid == 0) {
                // The games' own patience with another seat's write, stretched as the seats'
                // deadlines are: on slower computers a write takes longer, and nothing else
                // changes.
                fichier::Verrou::attenteMaximale *= facteurDesDelais();
                ::close(depart[1]);
                ::close(tube[0]);
                const std::string autre = autreDemarrage(p);
                Partie partie(racines[static_cast<std::size_t>(p) % racines.size()],
                              static_cast<std::uint32_t>(p));
                char octet = 0;
                const Fin fin = !autre.empty()                      ? Fin{autre}
                                : ::read(depart[0], &octet, 1) == 0 ? role(partie, p)
                                                                    : Fin{"no start"};
                [[maybe_unused]] const ssize_t n =
                    ::write(tube[1], fin.rapport.data(), fin.rapport.size());
                ::_exit(fin.reussi ? 0 : 1);
            }
            ::close(tube[1]);
            postes_.push_back({p, pid, tube[0]});
        }
        ::close(depart[0]);
        ::close(depart[1]);
    }
    ~Classe() {
        for (const Poste& p : postes_) {
            if (p.pid > 0) {
                ::kill(p.pid, SIGKILL);
                ::waitpid(p.pid, nullptr, 0);
            }
            ::close(p.rapport);
        }
    }
    Classe(const Classe&) = delete;
    Classe& operator=(const Classe&) = delete;

    int nombre() const { return static_cast<int>(postes_.size()); }
    int numero(std::size_t i) const { return postes_[i].numero; }
    // A seat of another computer is left to it.
    void tuer(int poste) {
        for (const Poste& p : postes_) {
            if (p.numero == poste) {
                ::kill(p.pid, SIGKILL);
            }
        }
    }

    std::vector<Fin> attendreFin(std::chrono::seconds delai) {
        std::vector<Fin> fins;
        const auto limite = Horloge::now() + delai * facteurDesDelais();
        for (Poste& p : postes_) {
            Fin fin;
            char morceau[512];
            bool fini = false;
            for (;;) {
                const auto reste =
                    std::chrono::duration_cast<std::chrono::milliseconds>(limite - Horloge::now());
                pollfd attente{p.rapport, POLLIN, 0};
                if (reste.count() <= 0 ||
                    ::poll(&attente, 1, static_cast<int>(reste.count())) <= 0) {
                    fin.rapport += "still running at the deadline";
                    break;
                }
                const ssize_t n = ::read(p.rapport, morceau, sizeof morceau);
                if (n <= 0) {
                    fini = true;
                    break;
                }
                fin.rapport.append(morceau, static_cast<std::size_t>(n));
            }
            int statut = 0;
            if (fini && ::waitpid(p.pid, &statut, 0) == p.pid) {
                p.pid = -1;
                fin.reussi = WIFEXITED(statut) && WEXITSTATUS(statut) == 0;
                if (WIFSIGNALED(statut)) {
                    fin.rapport += "killed by signal " + std::to_string(WTERMSIG(statut));
                }
            }
            fins.push_back(fin);
        }
        return fins;
    }

private:
    std::vector<Poste> postes_;
};

// What the pupil's file holds: every difference from what the rules make of the series.
struct Releve {
    std::vector<std::string> ecarts;
    std::map<int, std::vector<int>> series;  // by seat, the series in file order
};

// Reads Lucas's file back. Each result line is "seat/series/2026 -> Niveau N. Nombres a à b : P
// point(s)."; the level line must be the highest level any series reached.
Releve relire(const std::string& contenu) {
    Releve r;
    std::vector<std::string> lignes;
    std::size_t debut = 0;
    while (debut < contenu.size()) {
        const std::size_t fin = contenu.find("\r\n", debut);
        if (fin == std::string::npos) {
            r.ecarts.push_back("a last line without CR LF: " + contenu.substr(debut));
            break;
        }
        lignes.push_back(contenu.substr(debut, fin - debut));
        debut = fin + 2;
    }
    if (lignes.size() < 3 || lignes[0] != "Ton niveau :" || lignes[2] != "Tes résultats :") {
        r.ecarts.push_back("the file does not start as a registered pupil's");
        return r;
    }
    int niveauAtteint = 1;
    for (std::size_t i = 3; i < lignes.size(); ++i) {
        const std::string& l = lignes[i];
        int poste = 0, serie = 0, niveau = 0, points = 0;
        char fin = 0;
        if (std::sscanf(l.c_str(),
                        "%d/%d/2026 -> Niveau %d. Nombres %*d \xC3\xA0 %*d : %d point(s%c", &poste,
                        &serie, &niveau, &points, &fin) != 5 ||
            fin != ')' || !l.ends_with(" point(s).")) {
            r.ecarts.push_back("line " + std::to_string(i + 1) + " is no result line: " + l);
            continue;
        }
        if (points != pointsDe(poste - 1, serie - 1)) {
            r.ecarts.push_back("line " + std::to_string(i + 1) + " has the wrong points: " + l);
        }
        r.series[poste - 1].push_back(serie - 1);
        niveauAtteint = std::max(niveauAtteint, niveau + (points >= seuilPassage ? 1 : 0));
    }
    if (lignes[1] != std::to_string(niveauAtteint)) {
        r.ecarts.push_back("the level line is " + lignes[1] + ", the series reached " +
                           std::to_string(niveauAtteint));
    }
    return r;
}

// Seat `poste` has its first `n` series in the file, each once and in order.
void verifierPoste(const Releve& r, int poste, int n) {
    std::vector<int> attendues(static_cast<std::size_t>(n));
    for (int s = 0; s < n; ++s) {
        attendues[static_cast<std::size_t>(s)] = s;
    }
    const auto trouvees = r.series.find(poste);
    const std::vector<int> vues =
        trouvees == r.series.end() ? std::vector<int>{} : trouvees->second;
    // The first place where the file parts from the seat's order says what went wrong there.
    std::size_t i = 0;
    while (i < vues.size() && i < attendues.size() && vues[i] == attendues[i]) {
        ++i;
    }
    EXPECT_EQ(vues, attendues) << "seat " << poste << ": " << vues.size() << " series, the "
                               << i + 1 << "th is series "
                               << (i < vues.size() ? std::to_string(vues[i] + 1) : "none")
                               << ", series " << i + 1 << " was expected";
}

// The pupil folder as a new game would list it: Lucas alone.
void verifierListe(const fs::path& racine) {
    Partie apres(racine);
    ASSERT_EQ(apres.form1.ComboBox1.itemCount(), 1);
    EXPECT_EQ(apres.form1.ComboBox1.item(0), "Lucas");
}

// The file as the share's server has it, once every seat is done: a mount may serve an older
// copy for a while after another computer replaced the file, so it is read as the game reads
// it under its lock, which asks the server.
std::string contenuAuServeur(const fs::path& chemin) {
    return fichier::lireSiPresent(chemin).value_or("");
}

// The file once the seats of the other computer, if any, have all their series in it (or at the
// deadline), but for `sauf`, which may stop anywhere. Meanwhile a read may fail as the other
// computer replaces the file (a CIFS client then says EINVAL): it is read again.
Releve releveFinal(const fs::path& chemin, int sauf = -1) {
    if (postesIci().size() == static_cast<std::size_t>(postes)) {
        return relire(contenuAuServeur(chemin));
    }
    const auto lire = [&] {
        try {
            return relire(contenuAuServeur(chemin));
        } catch (const std::exception& e) {
            return Releve{{std::string("the file could not be read: ") + e.what()}, {}};
        }
    };
    Releve r = lire();
    const auto complet = [&] {
        for (int p = 0; p < postes; ++p) {
            if (p != sauf && r.series[p].size() < static_cast<std::size_t>(seriesParPoste)) {
                return false;
            }
        }
        return true;
    };
    const auto limite = Horloge::now() + 15min * facteurDesDelais();
    while (!complet() && Horloge::now() < limite) {
        std::this_thread::sleep_for(1s);
        r = lire();
    }
    return r;
}

class PlusieursPostes : public ::testing::Test {
protected:
    fs::path fichierLucas() const { return dossierEleves(dossiers.front()) / "Lucas"; }

    // Every seat plays `role` to its end within `limite`: then the file holds each seat's series
    // once, in its order, and the folder its one pupil.
    void jouerJusquAuBout(const Role& role, std::chrono::minutes limite) {
        Classe classe(dossiers, role);
        ASSERT_EQ(classe.nombre(), static_cast<int>(postesIci().size()));
        EXPECT_EQ(classe.attendreFin(limite), std::vector<Fin>(classe.nombre(), Fin{"", true}));

        const Releve r = releveFinal(fichierLucas());
        EXPECT_EQ(r.ecarts, std::vector<std::string>{});
        for (int p = 0; p < postes; ++p) {
            verifierPoste(r, p, seriesParPoste);
        }
        verifierListe(dossiers.front());
    }

    DossierJetable local;
    const std::vector<fs::path> dossiers = racines(local.chemin());
};

TEST_F(PlusieursPostes, eightGamesPlayingOnePupilKeepEveryLineOnceInItsSeatsOrder) {
    jouerJusquAuBout(jouerSerie, 10min);
}

// One seat writes so slowly that the others wait for it, some for longer than the wait the game
// allows: their series wait and are written later, and still no line is lost, cut or put out of
// its seat's order.
TEST_F(PlusieursPostes, eightGamesOneOfThemSlowKeepEveryLineOnceInItsSeatsOrder) {
    jouerJusquAuBout(jouerSerieLentement, 15min);
}

// Killed in the middle of its recordings, maybe with the lock held or a file half written:
// the others finish, and the file holds every line of theirs and the killed seat's first ones.
TEST_F(PlusieursPostes, aGameKilledMidwayNeitherBlocksTheOthersNorLosesOrCutsALine) {
    constexpr int victime = 3;
    constexpr int avantLaFin = seriesParPoste / 2;
    Classe classe(dossiers, jouerSerie);
    ASSERT_EQ(classe.nombre(), static_cast<int>(postesIci().size()));
    const auto limite = Horloge::now() + 5min;
    for (;;) {
        const Releve r = relire(contenuFichier(fichierLucas()));
        const auto siennes = r.series.find(victime);
        if (siennes != r.series.end() && siennes->second.size() >= avantLaFin) {
            break;
        }
        ASSERT_LT(Horloge::now(), limite)
            << "seat " << victime << " never reached series " << avantLaFin;
        std::this_thread::sleep_for(2ms);
    }
    classe.tuer(victime);
    const std::vector<Fin> fins = classe.attendreFin(10min);
    for (std::size_t i = 0; i < fins.size(); ++i) {
        const int p = classe.numero(i);
        const Fin attendue = p == victime ? Fin{"killed by signal 9"} : Fin{"", true};
        EXPECT_EQ(fins[i], attendue) << "seat " << p;
    }
    const Releve r = releveFinal(fichierLucas(), victime);
    EXPECT_EQ(r.ecarts, std::vector<std::string>{});
    for (int p = 0; p < postes; ++p) {
        if (p != victime) {
            verifierPoste(r, p, seriesParPoste);
        }
    }
    const auto siennes = r.series.find(victime);
    ASSERT_NE(siennes, r.series.end());
    EXPECT_GE(siennes->second.size(), static_cast<std::size_t>(avantLaFin));
    verifierPoste(r, victime, static_cast<int>(siennes->second.size()));
    verifierListe(dossiers.front());
}

// A seat held between its last check and its rename for longer than the takeover delay (a
// laptop's lid closed mid-write, a frozen network), while another computer takes the folder
// over and records sixteen series; then the held rename lands, over them. The other computer
// plays one more series and closes: every line of both is in the file, each seat's in its
// order, and the held seat said on standard error that its reservation had been taken.
class SeanceFigee : public PlusieursPostes {
protected:
    static constexpr int seriesDeB = 17;
    static constexpr int avantLaSuite = 16;

    // One byte through a pipe, or whether one came before the deadline.
    static void signaler(int tube) { [[maybe_unused]] const ssize_t n = ::write(tube, "x", 1); }
    static bool attendre(int tube, std::chrono::seconds delai) {
        pollfd attente{tube, POLLIN, 0};
        char octet = 0;
        return ::poll(&attente, 1, static_cast<int>(delai.count() * 1000)) == 1 &&
               ::read(tube, &octet, 1) == 1;
    }

    struct Tube {
        int lecture = -1, ecriture = -1;
        Tube() {
            int t[2];
            if (::pipe(t) == 0) {
                lecture = t[0];
                ecriture = t[1];
            }
        }
        ~Tube() {
            ::close(lecture);
            ::close(ecriture);
        }
    };

    // Seat 0 registers Lucas and plays two series; the rename of the second one's file waits
    // until the test lets it go. Its standard error goes to `erreurs`.
    Fin jouerPuisFiger(Partie& partie) {
        if (std::freopen(erreurs().c_str(), "w", stderr) == nullptr) {
            return {"standard error not redirected"};
        }
        fichier::Systeme& s = fichier::systeme();
        s.renommer = [renommer = s.renommer, this, renommages = 0](const char* ancien,
                                                                   const char* nouveau) mutable {
            if (fs::path(nouveau).filename() == "Lucas" && ++renommages == 3) {
                signaler(fige.ecriture);
                if (!attendre(relache.lecture, 10min)) {
                    std::_Exit(3);
                }
            }
            return renommer(ancien, nouveau);
        };
        partie.inscrire("Lucas");
        partie.choisir("Lucas");
        partie.app.click(partie.form1.BitBtn1);
        for (int serie = 0; serie < 2; ++serie) {
            if (const Fin fin = jouerUne(partie, 0, serie); !fin.reussi) {
                return fin;
            }
        }
        partie.app.closeWindow(partie.form1.Form1);
        std::fflush(stderr);
        signaler(aFerme.ecriture);
        return partie.form1.Form1.visible() ? Fin{"the window did not close"} : Fin{"", true};
    }

    // Seat 1, on another computer whose record locks the first one does not see: chooses
    // Lucas once told, plays sixteen series, waits, plays the seventeenth and closes.
    Fin jouerPendantLaFigee(Partie& partie) {
        fichier::systeme().verrouiller = [](int, int, struct flock*) { return 0; };
        if (!attendre(joue.lecture, 10min)) {
            return {"never told to play"};
        }
        partie.choisir("Lucas");
        partie.app.click(partie.form1.BitBtn1);
        for (int serie = 0; serie < seriesDeB; ++serie) {
            if (serie == avantLaSuite) {
                signaler(fait.ecriture);
                if (!attendre(suite.lecture, 10min)) {
                    return {"never told to go on"};
                }
            }
            if (const Fin fin = jouerUne(partie, 1, serie); !fin.reussi) {
                return fin;
            }
        }
        partie.app.closeWindow(partie.form1.Form1);
        return partie.form1.Form1.visible() ? Fin{"the window did not close"} : Fin{"", true};
    }

    fs::path erreurs() const { return local.chemin() / "erreurs-du-poste-fige"; }

    void jouer(std::chrono::seconds abandon) {
        fichier::Reservation::abandonApres = abandon;
        Classe classe(
            dossiers,
            [this](Partie& partie, int poste) {
                return poste == 0 ? jouerPuisFiger(partie) : jouerPendantLaFigee(partie);
            },
            2);
        ASSERT_EQ(classe.nombre(), 2);
        ASSERT_TRUE(attendre(fige.lecture, 2min)) << "seat 0 never reached its rename";
        signaler(joue.ecriture);
        ASSERT_TRUE(attendre(fait.lecture, 5min)) << "seat 1 never played its sixteen series";
        signaler(relache.ecriture);
        ASSERT_TRUE(attendre(aFerme.lecture, 2min)) << "seat 0 never closed";
        signaler(suite.ecriture);
        EXPECT_EQ(classe.attendreFin(5min), std::vector<Fin>(2, Fin{"", true}));

        const Releve r = relire(contenuAuServeur(fichierLucas()));
        EXPECT_EQ(r.ecarts, std::vector<std::string>{});
        verifierPoste(r, 0, 2);
        verifierPoste(r, 1, seriesDeB);
        EXPECT_NE(contenuFichier(erreurs()).find("la réservation du dossier a été reprise par un "
                                                 "autre poste pendant l'écriture du fichier "
                                                 "« Lucas »"),
                  std::string::npos)
            << contenuFichier(erreurs());
    }

    void TearDown() override { fichier::Reservation::abandonApres = abandonDuJeu; }

    const std::chrono::seconds abandonDuJeu = fichier::Reservation::abandonApres;
    Tube fige, relache, joue, fait, aFerme, suite;
};

// The takeover delay shortened to two seconds, so that the proof runs on every share.
TEST_F(SeanceFigee, aSeatHeldInItsRenameLongerThanTheTakeoverLosesNoLineOfTheOtherComputer) {
    jouer(std::chrono::seconds{2});
}

// The same with the game's own minute: the other computer's first series wait behind the box
// until the reservation has stayed the same that long.
TEST_F(SeanceFigee, aSeatHeldInItsRenameLongerThanTheRealMinuteLosesNoLineOfTheOtherComputer) {
    jouer(std::chrono::seconds{60});
}

// Each seat registers the same twenty names, one after the other, all seats at once: each name
// is registered by one seat only, the others refused without a word, and each seat then loads
// it, registered there or on the other mount. A seat tells, name by name, whether its
// registration rebuilt its player list, which only a registration that made the file does.
TEST_F(PlusieursPostes, eightGamesRegisteringTheSameNamesAtOnceMakeEachFileOnce) {
    constexpr int noms = 20;
    const auto nom = [](int i) { return "\xC3\x89l\xC3\xA8ve " + std::to_string(i + 1); };
    Classe classe(dossiers, [&](Partie& partie, int) {
        Fin fin{"", true};
        for (int i = 0; i < noms; ++i) {
            partie.choisir("?");
            partie.inscrire(nom(i));
            fin.rapport += partie.form1.ComboBox1.text() == "Qui joue ?" ? '1' : '0';
            // Registered by this seat or on the other mount a moment ago, the pupil loads.
            partie.choisir(nom(i));
            if (partie.form1.fichierCharge != nom(i)) {
                fin.reussi = false;
            }
        }
        fin.reussi = fin.reussi && partie.app.errors().empty();
        if (!fin.reussi) {
            fin.rapport += " " + std::to_string(partie.app.errors().size()) +
                           " box(es), the last: " +
                           (partie.app.errors().empty() ? "" : partie.app.errors().back());
        }
        for (const std::string& boite : partie.app.errors()) {
            std::fprintf(stderr, "box: %s\n", boite.c_str());
        }
        return fin;
    });
    ASSERT_EQ(classe.nombre(), static_cast<int>(postesIci().size()));
    const std::vector<Fin> fins = classe.attendreFin(5min);

    for (int i = 0; i < noms; ++i) {
        int inscriptions = 0;
        for (const Fin& f : fins) {
            inscriptions +=
                f.rapport.size() == noms && f.rapport[static_cast<std::size_t>(i)] == '1';
        }
        // With seats on another computer, one of its seats may have made the file.
        if (classe.nombre() == postes) {
            EXPECT_EQ(inscriptions, 1) << nom(i);
        } else {
            EXPECT_LE(inscriptions, 1) << nom(i);
        }
        EXPECT_EQ(contenuFichier(dossierEleves(dossiers.front()) / nom(i)),
                  "Ton niveau :\r\n1\r\nTes résultats :\r\n");
    }
    for (const Fin& f : fins) {
        EXPECT_TRUE(f.reussi) << f;
    }
}

// The teacher, on another computer, manages the class while eight seats play Lucas: lowers his
// level from 10 to 3, renames him Lucien, then archives Lucien. Every seat's series land once,
// in its order, in the one file, wherever the teacher moved it; nothing comes back under an old
// name; the level the teacher set holds, no series passing after it.
constexpr int seriesPendantLaGestion = 40;

bool ecritureDUnAutrePoste(const std::string& boite) {
    return boite.starts_with("Le fichier « ") &&
           boite.find(" » est en cours d'écriture sur un autre poste") != std::string::npos;
}

Fin jouerPendantLaGestion(Partie& partie, int poste) {
    partie.choisir("Lucas");
    partie.app.click(partie.form1.BitBtn1);
    for (int serie = 0; serie < seriesPendantLaGestion; ++serie) {
        if (const Fin fin = jouerUne(partie, poste, serie, ecritureDUnAutrePoste); !fin.reussi) {
            return fin;
        }
    }
    return fermer(partie);
}

// The result lines of the file as the server has it, 0 while it cannot be read.
std::size_t resultats(const fs::path& chemin) {
    try {
        const std::string contenu = contenuAuServeur(chemin);
        const auto lignes =
            static_cast<std::size_t>(std::count(contenu.begin(), contenu.end(), '\n'));
        return lignes > 3 ? lignes - 3 : 0;
    } catch (const std::exception&) {
        return 0;
    }
}

// Waits until the file holds `n` series, then makes the teacher's change, again while the
// folder is held longer than the tool waits. What went wrong, or "".
std::string quandIlY_a(const fs::path& chemin, std::size_t n,
                       const std::function<QString()>& geste) {
    const auto limite = Horloge::now() + 2min;
    while (resultats(chemin) < n) {
        if (Horloge::now() > limite) {
            return chemin.filename().string() + " never held " + std::to_string(n) + " series";
        }
        std::this_thread::sleep_for(20ms);
    }
    QString erreur;
    for (int essai = 0; essai < 10; ++essai) {
        erreur = geste();
        if (erreur.isEmpty()) {
            return "";
        }
    }
    return erreur.toStdString();
}

TEST_F(PlusieursPostes,
       eightGamesPlayingWhileTheTeacherManagesTheClassLoseNothingAndDoubleNoHistory) {
    if (postesIci().size() != static_cast<std::size_t>(postes)) {
        GTEST_SKIP() << "the teacher's changes need every seat here, to know when to make them";
    }
    deposerEleve(dossiers.front(), "Lucas", "10");
    const QString classeDuProfesseur =
        QString::fromStdString(dossierEleves(dossiers.back()).string());
    const fs::path eleves = dossierEleves(dossiers.front());
    const fs::path archive = eleves.parent_path() / "Archives" / "Lucien";
    Classe classe(dossiers, jouerPendantLaGestion);
    ASSERT_EQ(classe.nombre(), postes);
    EXPECT_EQ(quandIlY_a(eleves / "Lucas", 40,
                         [&] { return suivi::fixerNiveau(classeDuProfesseur, "Lucas", 3); }),
              "");
    EXPECT_EQ(quandIlY_a(eleves / "Lucas", 120,
                         [&] { return suivi::renommer(classeDuProfesseur, "Lucas", "Lucien"); }),
              "");
    EXPECT_EQ(quandIlY_a(eleves / "Lucien", 200,
                         [&] { return suivi::archiver(classeDuProfesseur, "Lucien"); }),
              "");
    EXPECT_EQ(classe.attendreFin(10min), std::vector<Fin>(classe.nombre(), Fin{"", true}));

    const std::string contenu = contenuAuServeur(archive);
    Releve r = relire(contenu);
    // The level line is the teacher's, not the highest level played.
    std::erase_if(r.ecarts, [](const std::string& e) { return e.starts_with("the level line"); });
    EXPECT_EQ(r.ecarts, std::vector<std::string>{});
    EXPECT_TRUE(contenu.starts_with("Ton niveau :\r\n3\r\n")) << contenu.substr(0, 40);
    for (int p = 0; p < postes; ++p) {
        verifierPoste(r, p, seriesPendantLaGestion);
    }
    for (const char* ancien : {"Lucas", "Lucien"}) {
        EXPECT_FALSE(fichier::eleveExiste(eleves / ancien)) << ancien;
    }
}

}  // namespace
