/*
 * Asks which pupils stay when a school year is archived, and shows how many leave as boxes are
 * ticked. The ticks in the list are the one record of the choice: compter and the caller both read
 * them through gardes(). Accepting the dialog moves no file; that is left to the caller, who reads
 * gardes() afterwards.
 */
#include "suivi/fenetre/choix_annee.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "suivi/fenetre/liste_a_cocher.h"
#include "suivi/lecture/texte.h"

namespace suivi {

ChoixAnnee::ChoixAnnee(const QStringList& noms, const QString& annee, const QString& archive,
                       QWidget* parent)
    : QDialog(parent),
      consigne_(new QLabel(this)),
      compte_(new QLabel(this)),
      liste_(new QListWidget(this)),
      boutons_(new QDialogButtonBox(this)),
      eleves_(static_cast<int>(noms.size())) {
    setWindowTitle(QStringLiteral("Nouvelle année scolaire"));
    auto* disposition = new QVBoxLayout(this);
    consigne_->setText(
        QStringLiteral("La classe de l’année %1 va dans les archives, %2, où elle se consulte "
                       "toujours ; rien n’est effacé. Cochez les élèves qui restent dans la "
                       "classe : leur fichier reste tel quel.")
            .arg(annee, guillemets(archive)));
    consigne_->setWordWrap(true);
    disposition->addWidget(consigne_);
    remplirListeACocher(*liste_, noms, false);
    disposition->addWidget(liste_);
    disposition->addWidget(compte_);
    // The buttons carry their own texts, so it is their roles that make the box emit accepted or
    // rejected.
    boutons_->addButton(QStringLiteral("Archiver l’année"), QDialogButtonBox::AcceptRole);
    boutons_->addButton(QStringLiteral("Annuler"), QDialogButtonBox::RejectRole);
    connect(boutons_, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(boutons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
    disposition->addWidget(boutons_);
    // Connected once the list is filled, so that filling it does not recount row by row; the call
    // that follows writes the first count.
    connect(liste_, &QListWidget::itemChanged, this, &ChoixAnnee::compter);
    compter();
    // Measured in characters, so the width follows the font and the wrapped instructions keep
    // lines of a readable length.
    setMinimumWidth(fontMetrics().averageCharWidth() * 80);
}

std::vector<std::size_t> ChoixAnnee::gardes() const {
    // The numbers are positions in the `noms` given to the constructor, so the caller must still
    // have that list in the same order.
    return rangsCoches(*liste_);
}

QString ChoixAnnee::consigne() const {
    return consigne_->text() + QLatin1Char('\n') + compte_->text();
}

// What the move will do, said before it is done.
void ChoixAnnee::compter() {
    // Made signed before the subtraction, to keep it out of unsigned arithmetic. With 24 pupils
    // and 3 ticked, 21 go to the archive and 3 stay; with none ticked, the second part says
    // "aucun" instead of 0.
    const auto gardes = static_cast<qint64>(this->gardes().size());
    const qint64 partent = eleves_ - gardes;
    compte_->setText(QStringLiteral("%1 aux archives, %2 dans la classe.")
                         .arg(pluriel(partent, QStringLiteral("élève")),
                              gardes == 0 ? QStringLiteral("aucun") : QString::number(gardes)));
}

}  // namespace suivi
