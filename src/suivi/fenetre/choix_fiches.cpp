/*
 * Lets the teacher tick pupils and name a folder, then accept or cancel; it writes no sheet
 * itself. The caller reads choisis() and dossier() for the answer. Changes to the list and to the
 * folder field both lead to activer(), which decides whether the accept button may be pressed.
 * Ticking all or browsing for a folder only alters those widgets, and their signals do the rest.
 */
#include "suivi/fenetre/choix_fiches.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "suivi/fenetre/liste_a_cocher.h"

namespace suivi {

ChoixFiches::ChoixFiches(const QStringList& noms, const QString& dossier, QWidget* parent)
    : QDialog(parent),
      liste_(new QListWidget(this)),
      dossier_(new QLineEdit(dossier, this)),
      boutons_(new QDialogButtonBox(this)) {
    setWindowTitle(QStringLiteral("Fiches pour les familles"));
    auto* disposition = new QVBoxLayout(this);
    auto* consigne = new QLabel(
        QStringLiteral("Cochez les élèves dont la fiche est à écrire : un PDF par élève, à "
                       "remettre à sa famille."),
        this);
    consigne->setWordWrap(true);
    disposition->addWidget(consigne);
    // Filled before itemChanged is connected below, so that activer() does not run for the rows
    // being added.
    remplirListeACocher(*liste_, noms, true);
    disposition->addWidget(liste_);
    auto* cases = new QHBoxLayout;
    auto* tout = new QPushButton(QStringLiteral("Tout cocher"), this);
    auto* rien = new QPushButton(QStringLiteral("Tout décocher"), this);
    connect(tout, &QPushButton::clicked, this, [this] { cocherTout(true); });
    connect(rien, &QPushButton::clicked, this, [this] { cocherTout(false); });
    cases->addWidget(tout);
    cases->addWidget(rien);
    cases->addStretch();
    disposition->addLayout(cases);

    disposition->addWidget(new QLabel(QStringLiteral("Dossier où écrire les fiches :"), this));
    auto* ligneDossier = new QHBoxLayout;
    auto* parcourir = new QPushButton(QStringLiteral("Choisir…"), this);
    connect(parcourir, &QPushButton::clicked, this, &ChoixFiches::choisirDossier);
    ligneDossier->addWidget(dossier_, 1);
    ligneDossier->addWidget(parcourir);
    disposition->addLayout(ligneDossier);

    boutons_->addButton(QStringLiteral("Écrire les fiches"), QDialogButtonBox::AcceptRole);
    boutons_->addButton(QStringLiteral("Annuler"), QDialogButtonBox::RejectRole);
    connect(boutons_, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(boutons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
    disposition->addWidget(boutons_);
    connect(liste_, &QListWidget::itemChanged, this, &ChoixFiches::activer);
    connect(dossier_, &QLineEdit::textChanged, this, &ChoixFiches::activer);
    // Nothing has fired yet, so the button's first state is set by hand: with an empty starting
    // folder it begins disabled.
    activer();
    // Room for a folder's whole path, a memory stick's included.
    setMinimumWidth(fontMetrics().averageCharWidth() * 90);
}

std::vector<std::size_t> ChoixFiches::choisis() const {
    return rangsCoches(*liste_);
}

QString ChoixFiches::dossier() const {
    // Trimmed, so that a field holding only spaces counts as no folder.
    return dossier_->text().trimmed();
}

void ChoixFiches::cocherTout(bool coche) {
    for (int i = 0; i < liste_->count(); ++i) {
        // Each box that flips emits itemChanged, which brings activer() up to date without a call
        // here.
        liste_->item(i)->setCheckState(coche ? Qt::Checked : Qt::Unchecked);
    }
}

void ChoixFiches::choisirDossier() {
    const QString choisi = QFileDialog::getExistingDirectory(
        this, QStringLiteral("Choisir le dossier des fiches"), dossier());
    // A cancelled dialog gives an empty string: the folder already in the field is kept.
    if (!choisi.isEmpty()) {
        dossier_->setText(choisi);
    }
}

// Nothing to write, or nowhere: the sheets are not offered.
void ChoixFiches::activer() {
    // The box lists its buttons by role, accept before reject, so the first is the one that
    // writes.
    boutons_->buttons().front()->setEnabled(!choisis().empty() && !dossier().isEmpty());
}

}  // namespace suivi
