// How the pupils' files grow on the real Qt backend: loading and rewriting a pupil with 1,000
// and 10,000 result lines (results list filled), and listing 100 and 1,000 pupils at start-up
// (player box filled). Prints the median of several runs of each; the target is 50 ms each,
// growing with the size and no faster.
#include <time.h>
#include <QApplication>
#include <QCoreApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "fichiers/files.h"
#include "game.h"
#include "pupil_files.h"
#include "scratch_folder.h"
#include "toolkit/controls.h"
#include "toolkit/qt/qt_application.h"

namespace {

namespace fs = std::filesystem;
using Horloge = std::chrono::steady_clock;

constexpr int essais = 9;
constexpr double cibleMs = 50.0;
const std::string ligne = "05/03/2013 -> Niveau 1. Nombres 0 \xC3\xA0 5 : 7 point(s).";

// A working directory of its own, removed at the end.
struct Dossier : DossierJetable {
    fs::path eleves() const { return dossierEleves(chemin()); }
    void ecrireEleve(const std::string& nom, int resultats) const {
        deposerEleve(chemin(), nom, "1",
                     std::vector<std::string>(static_cast<std::size_t>(resultats), ligne));
    }
};

// The screen catches up with what the handler changed.
void afficher() {
    QCoreApplication::processEvents();
}

// Wall time is what the pupil waits for; the thread's processor time shows the work itself
// when other programs share the machine.
struct Duree {
    double mur = 0, cpu = 0;
};

double cpuMs() {
    timespec t{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// The medians of several runs of `mesure`; `avant` runs untimed before each.
Duree mediane(const std::function<void()>& avant, const std::function<void()>& mesure) {
    std::vector<double> murs, cpus;
    for (int i = 0; i < essais; ++i) {
        avant();
        const auto debut = Horloge::now();
        const double debutCpu = cpuMs();
        mesure();
        cpus.push_back(cpuMs() - debutCpu);
        murs.push_back(std::chrono::duration<double, std::milli>(Horloge::now() - debut).count());
    }
    std::sort(murs.begin(), murs.end());
    std::sort(cpus.begin(), cpus.end());
    return {murs[murs.size() / 2], cpus[cpus.size() / 2]};
}

void afficherLigne(const char* quoi, int taille, Duree d) {
    std::printf("%-44s %6d %9.2f %9.2f   %s\n", quoi, taille, d.mur, d.cpu,
                d.mur < cibleMs ? "ok" : "OVER 50 ms");
}

void afficherCroissance(const char* quoi, Duree petit, Duree grand) {
    std::printf("%-44s %6s %8.1fx %8.1fx\n", quoi, "10x", grand.mur / petit.mur,
                grand.cpu / petit.cpu);
}

struct Eleve {
    Duree chargement, reecriture, ecriture;
};

Eleve mesurerEleve(tk::Application& application, int resultats) {
    Dossier dossier;
    dossier.ecrireEleve("Lucas", resultats);
    Jeu jeu(application, dossier.chemin());
    jeu.montrer();
    afficher();
    TForm1& form1 = jeu.form1;

    Eleve e{};
    e.chargement = mediane([&] { form1.ComboBox1.setText("Lucas"); },
                           [&] {
                               form1.chargeinfos();
                               afficher();
                           });
    // The rewrite as at the end of a series: the new file beside the old one, synced and
    // renamed, then the pupil loaded again.
    e.reecriture = mediane(
        [&] { form1.etat.serieEnregistree = 0; },
        [&] {
            if (const auto echec = form1.enregistrer(
                    {"Lucas", "05/03/2013", form1.etat.niveau, 0, 5, 7, form1.etat.niveau})) {
                std::fprintf(stderr, "the recording failed: %s\n", echec->c_str());
                std::exit(1);
            }
            afficher();
        });
    // Of which the file alone.
    const std::string contenu = contenuFichier(dossier.eleves() / "Lucas");
    e.ecriture = mediane([] {}, [&] { fichier::remplacer(dossier.eleves() / "Copie", contenu); });
    if (form1.ListBox1.count() < resultats + 3) {
        std::fprintf(stderr, "the results list holds %d lines, not %d\n", form1.ListBox1.count(),
                     resultats + 3);
        std::exit(1);
    }
    return e;
}

struct Liste {
    Duree demarrage, toutdebut;
};

Liste mesurerListe(tk::Application& application, int eleves) {
    Dossier dossier;
    for (int i = 0; i < eleves; ++i) {
        dossier.ecrireEleve("El\xC3\xA8ve " + std::to_string(i), 0);
    }
    Liste l{};
    // Both windows created, the folder listed, the main window shown and painted.
    l.demarrage = mediane([] {},
                          [&] {
                              Jeu jeu(application, dossier.chemin());
                              jeu.montrer();
                              afficher();
                          });
    Jeu jeu(application, dossier.chemin());
    jeu.montrer();
    afficher();
    l.toutdebut = mediane([] {},
                          [&] {
                              jeu.form1.Toutdebut();
                              afficher();
                          });
    if (jeu.form1.ComboBox1.itemCount() != eleves) {
        std::fprintf(stderr, "the player box lists %d pupils, not %d\n",
                     jeu.form1.ComboBox1.itemCount(), eleves);
        std::exit(1);
    }
    return l;
}

}  // namespace

int main(int argc, char** argv) {
    tk::qt::QtApplication application(argc, argv);

    std::printf("median of %d runs, pupil folder under %s\n\n", essais,
                fs::temp_directory_path().c_str());
    std::printf("%-44s %6s %9s %9s\n", "", "size", "wall ms", "cpu ms");
    const Eleve mille = mesurerEleve(application, 1000);
    const Eleve dixMille = mesurerEleve(application, 10000);
    afficherLigne("load a pupil (result lines)", 1000, mille.chargement);
    afficherLigne("load a pupil (result lines)", 10000, dixMille.chargement);
    afficherLigne("rewrite and reload a pupil (result lines)", 1000, mille.reecriture);
    afficherLigne("rewrite and reload a pupil (result lines)", 10000, dixMille.reecriture);
    afficherLigne("  of which the file: temp, fsync, rename", 1000, mille.ecriture);
    afficherLigne("  of which the file: temp, fsync, rename", 10000, dixMille.ecriture);

    const Liste aucun = mesurerListe(application, 0);
    const Liste cent = mesurerListe(application, 100);
    const Liste millePupils = mesurerListe(application, 1000);
    afficherLigne("start-up to the first paint (pupils)", 0, aucun.demarrage);
    afficherLigne("start-up to the first paint (pupils)", 100, cent.demarrage);
    afficherLigne("start-up to the first paint (pupils)", 1000, millePupils.demarrage);
    afficherLigne("list the pupil folder, Toutdebut (pupils)", 100, cent.toutdebut);
    afficherLigne("list the pupil folder, Toutdebut (pupils)", 1000, millePupils.toutdebut);

    std::printf("\ngrowth, larger over smaller:\n");
    afficherCroissance("load", mille.chargement, dixMille.chargement);
    afficherCroissance("rewrite and reload", mille.reecriture, dixMille.reecriture);
    afficherCroissance("list the pupil folder", cent.toutdebut, millePupils.toutdebut);
    return 0;
}
