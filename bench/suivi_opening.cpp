#include <QApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QTableView>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "progression/format.h"
#include "progression/niveaux.h"
#include "suivi/fenetre/fenetre.h"
#include "suivi/fenetre/modele.h"
#include "suivi/lecture/classe.h"

// suivi_opening --creer DIR [PUPILS [SERIES [MOST_SERIES [A_DAY]]]]: writes a class as the game
// would after many series played on school days up to today, A_DAY (10) series a day; each
// pupil has SERIES series, or from SERIES to MOST_SERIES.
// suivi_opening DIR: opens the teachers' view on DIR, then reads the folder once more alone;
// prints the pupils, the series, the milliseconds from creating the window to the first paint
// of its table, those of the reading alone, and the processor time of the opening.
namespace {

const char* const prenoms[] = {"Léa",    "Lucas",  "Zoé",     "Hugo",    "Chloé",   "Nathan",
                               "Inès",   "Théo",   "Manon",   "Jules",   "Camille", "Louis",
                               "Emma",   "Noé",    "Jade",    "Gabriel", "Louise",  "Raphaël",
                               "Anaïs",  "Arthur", "Lina",    "Maël",    "Rose",    "Sacha",
                               "Éloïse", "Adam",   "Margaux", "Tom",     "Céleste", "Yanis"};

int creer(const QString& dossier, int eleves, int seriesMin, int seriesMax, int parJour) {
    QDir().mkpath(dossier);
    std::mt19937 hasard(2013);
    const QDate aujourdhui = QDate::currentDate();
    for (int e = 0; e < eleves; ++e) {
        std::string nom = prenoms[e % std::size(prenoms)];
        if (e >= static_cast<int>(std::size(prenoms))) {
            nom += ' ';
            nom += std::to_string(e / std::size(prenoms) + 1);
        }
        const double aisance = 7.0 + (e * 7 % 11) * 0.45;
        std::normal_distribution<double> tirage(aisance, 2.5);
        int niveau = 1;
        std::vector<std::string> lignes;
        // Pupils last played from today to three weeks ago.
        QDate jour = aujourdhui.addDays(-(e * 5 % 22));
        const int series = seriesMin + (e * 37) % (seriesMax - seriesMin + 1);
        for (int s = 0; s < series; ++s) {
            if (s % parJour == 0) {
                do {
                    jour = jour.addDays(-1);
                } while (jour.dayOfWeek() == 3 || jour.dayOfWeek() >= 6);
            }
            lignes.push_back(jour.toString(QStringLiteral("dd/MM/yyyy")).toStdString());
        }
        std::reverse(lignes.begin(), lignes.end());
        std::vector<std::string> fichier{progression::etiquetteNiveau, "",
                                         progression::etiquetteResultats};
        for (const std::string& date : lignes) {
            int points = 0;
            while (points <= 0) {
                points = static_cast<int>(std::lround(tirage(hasard) + niveau * 0.05));
            }
            const progression::ParametresNiveau p = progression::parametresNiveau(niveau);
            fichier.push_back(
                progression::ligneResultat(date, niveau, p.nombreMin, p.nombreMax, points));
            if (points >= progression::seuilPassage) {
                niveau = progression::niveauJoue(niveau + 1);
            }
        }
        fichier[1] = std::to_string(niveau);
        QFile sortie(QDir(dossier).filePath(QString::fromStdString(nom)));
        if (!sortie.open(QIODevice::WriteOnly)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(sortie.fileName()));
            return 1;
        }
        const std::string texte = progression::contenu(fichier);
        sortie.write(texte.data(), static_cast<qint64>(texte.size()));
    }
    return 0;
}

// Milliseconds of processor time used by the whole process so far: unlike the wall time, it
// does not grow when other programs share the processor.
double tempsProcesseur() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
}

class ApresPremierePeinture : public QObject {
public:
    explicit ApresPremierePeinture(std::function<void()> faire) : faire_(std::move(faire)) {}
    bool eventFilter(QObject*, QEvent* event) override {
        if (!vu_ && event->type() == QEvent::Paint) {
            vu_ = true;
            QTimer::singleShot(0, qApp, faire_);
        }
        return false;
    }

private:
    std::function<void()> faire_;
    bool vu_ = false;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 3 && std::string(argv[1]) == "--creer") {
        const int seriesMin = argc > 4 ? std::atoi(argv[4]) : 4000;
        return creer(QString::fromLocal8Bit(argv[2]), argc > 3 ? std::atoi(argv[3]) : 30, seriesMin,
                     argc > 5 ? std::atoi(argv[5]) : seriesMin, argc > 6 ? std::atoi(argv[6]) : 10);
    }
    QApplication application(argc, argv);
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() != 2) {
        std::fprintf(stderr,
                     "usage: suivi_opening [--creer DIR [PUPILS [SERIES [MOST [A_DAY]]]] | DIR]\n");
        return 2;
    }

    QElapsedTimer ouverture;
    ouverture.start();
    const double processeurAvant = tempsProcesseur();
    suivi::FenetreSuivi fenetre(arguments[1]);
    qint64 msOuverture = 0;
    double msProcesseur = 0;
    ApresPremierePeinture fin([&] {
        msOuverture = ouverture.elapsed();
        msProcesseur = tempsProcesseur() - processeurAvant;
        QApplication::quit();
    });
    fenetre.tableau()->viewport()->installEventFilter(&fin);
    fenetre.show();
    QApplication::exec();

    QElapsedTimer lecture;
    lecture.start();
    const auto classe = suivi::lireClasse(arguments[1]);
    const qint64 msLecture = lecture.elapsed();

    std::size_t series = 0;
    for (const auto& eleve : fenetre.modele().synthese().eleves) {
        series += eleve.nombreSeries();
    }
    std::printf("%d %zu %lld %lld %.0f\n", fenetre.modele().rowCount(), series,
                static_cast<long long>(msOuverture), static_cast<long long>(msLecture),
                msProcesseur);
    return classe.size() == static_cast<std::size_t>(fenetre.modele().rowCount()) ? 0 : 1;
}
