#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <optional>
#include <string>

#include "game.h"
#include "pupil_files.h"
#include "toolkit/qt/qt_application.h"
#include "toolkit/qt/qt_widgets.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr char finDeSerie[] = "C'est fini pour cette fois.";
constexpr double dureeAttendue = 50.0;  // 100 ticks of 500 ms at level 1
constexpr double tolerance = 0.001;

// The real application, which notes the moment the end message comes and closes the box
// itself once it is up, as a pupil would with its OK button.
class Chronometre : public tk::qt::QtApplication {
public:
    using QtApplication::QtApplication;

    void showMessage(const std::string& text) override {
        if (text == finDeSerie && !fin) {
            fin = Clock::now();
        }
        QTimer::singleShot(200, [] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                box->accept();
            }
        });
        QtApplication::showMessage(text);
    }

    std::optional<Clock::time_point> fin;
};

void clic(tk::Control& bouton) {
    static_cast<QAbstractButton*>(tk::qt::widgetOf(bouton))->click();
}

// Types the number shown and Enter into the answer box, through its key handler.
void repondre(Jeu& jeu) {
    auto* edit = static_cast<QLineEdit*>(tk::qt::widgetOf(jeu.form1.Edit1));
    if (!edit->isEnabled() || !edit->text().isEmpty() || jeu.form1.etat.repondu != 0) {
        return;
    }
    for (const QChar chiffre : QString::number(jeu.form1.etat.nombrePropose)) {
        QKeyEvent touche(QEvent::KeyPress, Qt::Key_0 + chiffre.digitValue(), Qt::NoModifier,
                         QString(chiffre));
        QCoreApplication::sendEvent(edit, &touche);
    }
    QKeyEvent entree(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QCoreApplication::sendEvent(edit, &entree);
}

}  // namespace

// The length of one series at level 1 on the real window: from the click on "Commencer" to
// the end message, on the monotonic clock, with a right answer every second meanwhile.
int main(int argc, char** argv) {
    Chronometre application(argc, argv);
    QTemporaryDir dossier;
    const std::string racine = dossier.path().toStdString();
    deposerEleve(racine, "Zoe", "1");
    Jeu jeu(application, racine);
    jeu.montrer();

    Clock::time_point debut;
    QTimer reponses;
    QObject::connect(&reponses, &QTimer::timeout, [&] { repondre(jeu); });
    QTimer::singleShot(500, [&] {
        jeu.form1.ComboBox1.setText("Zoe");
        application.dispatch([&] { jeu.form1.ComboBox1Change(); });
        clic(jeu.form1.BitBtn1);
        debut = Clock::now();
        clic(jeu.form1.commence);
        reponses.start(1000);
    });
    QTimer fini;
    QObject::connect(&fini, &QTimer::timeout, [&] {
        if (jeu.form1.Fini.visible()) {
            application.terminate();
        }
    });
    fini.start(100);
    QTimer::singleShot(90'000, [&] { application.terminate(); });
    application.run();

    if (!application.fin) {
        std::printf("the series did not end within 90 s\n");
        return 1;
    }
    const double duree = std::chrono::duration<double>(*application.fin - debut).count();
    const double ecart = (duree - dureeAttendue) / dureeAttendue;
    std::printf(
        "series at level 1: %.3f s from \"Commencer\" to the end message "
        "(target %.1f s within %.1f%%: %s)\n",
        duree, dureeAttendue, tolerance * 100, std::abs(ecart) <= tolerance ? "met" : "MISSED");
    std::ifstream fichier(dossierEleves(racine) / "Zoe");
    std::string ligne;
    while (std::getline(fichier, ligne)) {
        if (!ligne.empty() && ligne.back() == '\r') {
            ligne.pop_back();
        }
        if (ligne.find("Niveau") != std::string::npos) {
            std::printf("recorded: %s\n", ligne.c_str());
        }
    }
    return std::abs(ecart) <= tolerance ? 0 : 1;
}
