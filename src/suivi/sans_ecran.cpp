/*
 * Holds back Qt's messages while the application starts, so that a fatal one ends in a plain
 * explanation instead of Qt's own text. Call garderDemarrage before the application object is
 * built and finirDemarrage once it stands; the messages kept in between are then printed in order.
 */
#include "suivi/sans_ecran.h"

#include <QStringList>
#include <cstdio>
#include <cstdlib>

#include "suivi/commande.h"
#include "suivi/lecture/texte.h"

namespace suivi {
namespace {

QStringList& notesRetenues() {
    static QStringList notes;
    return notes;
}

// Flushed at once, because _Exit need not write out what is still buffered.
void ecrire(const QString& texte) {
    const QByteArray octets = texte.toUtf8();
    std::fwrite(octets.constData(), 1, static_cast<std::size_t>(octets.size()), stderr);
    std::fflush(stderr);
}

// Qt aborts when a handler returns from a fatal message, so this one leaves the process itself.
// The notes kept so far are then not printed.
void pendantLeDemarrage(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type != QtFatalMsg) {
        notesRetenues() << message;
        return;
    }
    ecrire(QStringLiteral("boulier-suivi : %1\n")
               .arg(messageSansEcran(qgetenv("DISPLAY"), qgetenv("WAYLAND_DISPLAY"))));
    // Not exit(): the half-made application must not be taken apart.
    std::_Exit(sortieEchec);
}

}  // namespace

// DISPLAY is named first; WAYLAND_DISPLAY counts only when it is empty.
QString messageSansEcran(const QByteArray& display, const QByteArray& waylandDisplay) {
    const QString ecran = QString::fromLocal8Bit(display.isEmpty() ? waylandDisplay : display);
    const QString raison =
        ecran.isEmpty()
            ? QStringLiteral(
                  "aucun écran : la fenêtre ne peut pas s’ouvrir sans affichage "
                  "graphique (la variable DISPLAY est vide).")
            : QStringLiteral("l’écran %1 ne répond pas : la fenêtre ne peut pas s’ouvrir.")
                  .arg(guillemets(ecran));
    return raison + QStringLiteral(
                        "\nLes exports --csv, --table-csv, --pdf, --deux-periodes et --fiches "
                        "n’ont pas besoin d’écran : "
                        "ils écrivent leurs fichiers sans ouvrir de fenêtre "
                        "(boulier-suivi --help).");
}

void garderDemarrage() {
    qInstallMessageHandler(pendantLeDemarrage);
}

void finirDemarrage() {
    // Qt's default handler is put back, not one installed earlier.
    qInstallMessageHandler(nullptr);
    for (const QString& note : notesRetenues()) {
        ecrire(note + QLatin1Char('\n'));
    }
    notesRetenues().clear();
}

}  // namespace suivi
