// The game's recording in a virtual computer whose power is cut: three games of one computer,
// one pupil each, play series through the real file layer, and every series the game has
// written is told on standard output as soon as it is, so that what the host received before
// the cut is what was acknowledged. After the next boot, `check` reads the pupils' files
// against that list.
//
//   recorder play FOLDER RUN [--without-file-fsync | --without-folder-fsync]
//   recorder check FOLDER ACKNOWLEDGED
//
// The two options leave one of the layer's syncs out, through its table of system calls: the
// proof's must-fail variants, which the shipped game has no way to take.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "fichiers/system_calls.h"
#include "recorded_game.h"
#include "unit1/form1.h"

namespace {

namespace fs = std::filesystem;

const std::vector<std::string> eleves{"Ana", "Leo", "Zoe"};

// A few points in most series, a pass now and then, so that the level line moves too.
int pointsDe(int serie) {
    return serie % 40 == 39 ? 10 : 1 + serie % 4;
}

// Leaves out the syncs of regular files or of folders: the game's calls still succeed.
void sansSynchronisation(bool dossiers) {
    fichier::Systeme& s = fichier::systeme();
    s.synchroniser = [synchroniser = s.synchroniser, dossiers](int d) {
        struct stat etat {};
        if (::fstat(d, &etat) == 0 && (dossiers ? S_ISDIR(etat.st_mode) : S_ISREG(etat.st_mode))) {
            return 0;
        }
        return synchroniser(d);
    };
}

std::set<std::string> datesEnAttente(const TForm1& form1) {
    std::set<std::string> dates;
    for (const SerieEnAttente& s : form1.seriesEnAttente) {
        dates.insert(s.date);
    }
    return dates;
}

int jouer(const fs::path& racine, const std::string& run) {
    std::vector<std::unique_ptr<Partie>> parties;
    for (std::size_t i = 0; i < eleves.size(); ++i) {
        auto partie = std::make_unique<Partie>(racine, static_cast<std::uint32_t>(i + 1));
        partie->inscrire(eleves[i]);
        if (!partie->choisir(eleves[i])) {
            std::printf("play: %s cannot be chosen\n", eleves[i].c_str());
            return 1;
        }
        partie->app.click(partie->form1.BitBtn1);
        parties.push_back(std::move(partie));
    }
    std::printf("play: started\n");
    std::fflush(stdout);
    for (int serie = 0;; ++serie) {
        const std::size_t i = static_cast<std::size_t>(serie) % parties.size();
        Partie& partie = *parties[i];
        // The run, then the series: a date no other series of the proof has.
        const std::string date = run + "/" + std::to_string(serie + 1) + "/2026";
        std::set<std::string> jouees = datesEnAttente(partie.form1);
        jouees.insert(date);
        partie.app.setToday(date);
        if (!partie.commencer()) {
            std::printf("play: series %s did not start\n", date.c_str());
            return 1;
        }
        for (int p = 0; p < pointsDe(serie); ++p) {
            partie.repondre(true);
        }
        partie.finirSerie();
        // What the game kept no longer waits: it is in the file.
        const std::set<std::string> restent = datesEnAttente(partie.form1);
        for (const std::string& d : jouees) {
            if (!restent.contains(d)) {
                std::printf("ack:%s:%s:end\n", eleves[i].c_str(), d.c_str());
            }
        }
        for (const std::string& boite : partie.app.errors()) {
            std::printf("play: box: %s\n", boite.c_str());
        }
        std::fflush(stdout);
        partie.oublier();
        partie.app.click(partie.form1.BitBtn2);
    }
}

// The pupil's file as written by the game: its head, then result lines only, each ending in
// CR LF, no NUL byte. Empty when it is whole, else what is wrong.
std::string dechirure(const std::string& contenu) {
    if (contenu.find('\0') != std::string::npos) {
        return "a NUL byte";
    }
    std::vector<std::string> lignes;
    std::size_t debut = 0;
    while (debut < contenu.size()) {
        const std::size_t fin = contenu.find("\r\n", debut);
        if (fin == std::string::npos) {
            return "a last line without CR LF";
        }
        lignes.push_back(contenu.substr(debut, fin - debut));
        debut = fin + 2;
    }
    if (lignes.size() < 3 || lignes[0] != "Ton niveau :" || lignes[2] != "Tes résultats :") {
        return "not a pupil's head (" + std::to_string(contenu.size()) + " bytes)";
    }
    if (lignes[1].empty() || !std::all_of(lignes[1].begin(), lignes[1].end(),
                                          [](char c) { return c >= '0' && c <= '9'; })) {
        return "the level line is " + lignes[1];
    }
    for (std::size_t i = 3; i < lignes.size(); ++i) {
        int jour = 0, mois = 0, niveau = 0, points = 0;
        char fin = 0;
        if (std::sscanf(lignes[i].c_str(),
                        "%d/%d/2026 -> Niveau %d. Nombres %*d \xC3\xA0 %*d : %d point(s%c", &jour,
                        &mois, &niveau, &points, &fin) != 5 ||
            fin != ')' || !lignes[i].ends_with(" point(s).")) {
            return "line " + std::to_string(i + 1) + " is no result line: " + lignes[i];
        }
    }
    return "";
}

std::string contenu(const fs::path& chemin) {
    std::ifstream f(chemin, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// Prints one line: "check: A acknowledged, L lost, D twice, T torn, list ok" and the details
// before it. Exit status 0 when nothing was lost, doubled or torn and the list is the pupils'.
int verifier(const fs::path& racine, const fs::path& acquittees) {
    const fs::path dossier = Partie(racine).dossierEleves();
    std::map<std::string, std::string> fichiers;
    int dechires = 0;
    for (const std::string& eleve : eleves) {
        fichiers[eleve] = contenu(dossier / eleve);
        const std::string faute = dechirure(fichiers[eleve]);
        if (!faute.empty() && fs::exists(dossier / eleve)) {
            std::printf("check: %s torn: %s\n", eleve.c_str(), faute.c_str());
            ++dechires;
        }
    }
    int acquittes = 0, perdues = 0, doublees = 0;
    std::ifstream liste(acquittees);
    std::string ligne;
    while (std::getline(liste, ligne)) {
        std::istringstream champs(ligne);
        std::string eleve, date;
        if (!(champs >> eleve >> date) || !fichiers.contains(eleve)) {
            continue;
        }
        ++acquittes;
        const std::string& f = fichiers[eleve];
        const std::string cle = "\n" + date + " -> ";
        std::size_t fois = 0;
        for (std::size_t at = f.find(cle); at != std::string::npos; at = f.find(cle, at + 1)) {
            ++fois;
        }
        if (fois == 0) {
            std::printf("check: lost %s %s\n", eleve.c_str(), date.c_str());
            ++perdues;
        } else if (fois > 1) {
            std::printf("check: twice %s %s\n", eleve.c_str(), date.c_str());
            ++doublees;
        }
    }
    // The list a new game shows: the pupils, nothing the cut left behind.
    Partie apres(racine);
    std::string intrus;
    for (int i = 0; i < apres.form1.ComboBox1.itemCount(); ++i) {
        const std::string nom = apres.form1.ComboBox1.item(i);
        if (std::find(eleves.begin(), eleves.end(), nom) == eleves.end()) {
            intrus += " " + nom;
        }
    }
    std::printf("check: %d acknowledged, %d lost, %d twice, %d torn, list %s\n", acquittes, perdues,
                doublees, dechires, intrus.empty() ? "ok" : ("has" + intrus).c_str());
    std::fflush(stdout);
    return perdues + doublees + dechires == 0 && intrus.empty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    if (args.size() >= 3 && args[0] == "play") {
        if (args.size() > 3 && args[3] == "--without-file-fsync") {
            sansSynchronisation(false);
        } else if (args.size() > 3 && args[3] == "--without-folder-fsync") {
            sansSynchronisation(true);
        }
        return jouer(fs::path(args[1]), std::string(args[2]));
    }
    if (args.size() == 3 && args[0] == "check") {
        return verifier(fs::path(args[1]), fs::path(args[2]));
    }
    std::fprintf(stderr,
                 "usage: recorder play FOLDER RUN [--without-file-fsync | "
                 "--without-folder-fsync]\n       recorder check FOLDER ACKNOWLEDGED\n");
    return 2;
}
