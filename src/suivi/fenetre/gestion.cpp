/*
 * Adds the pupils' menu to the window and carries out its actions on the class folder. Most
 * actions come in two halves: one asks the teacher through a dialog, the other takes the answer,
 * does the work and returns whether it succeeded. The second half works on the folder the window
 * has open, has the window read it again, then warns of a failure or announces the result in the
 * status bar. The chosen pupil is asked of the window when needed, never stored here.
 */
#include "suivi/fenetre/gestion.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>
#include <QStatusBar>
#include <algorithm>

#include "suivi/fenetre/fenetre.h"
#include "suivi/gestion/gestion.h"
#include "suivi/gestion/liste.h"
#include "suivi/lecture/texte.h"

namespace suivi {

QString GestionDeLaClasse::chemin(const QString& dossier) {
    return guillemets(QDir::toNativeSeparators(dossier));
}

// The window is the parent, so this object is destroyed with it and the reference stays valid.
// archives_ takes menu_ as its parent, so menu_ must stay declared before it in the class: members
// are initialised in declaration order.
GestionDeLaClasse::GestionDeLaClasse(FenetreSuivi& fenetre)
    : QObject(&fenetre),
      fenetre_(fenetre),
      menu_(fenetre.menuBar()->addMenu(QStringLiteral("É&lèves"))),
      archives_(new QMenu(QStringLiteral("Voir les archives"), menu_)) {
    preparerMenu();
}

void GestionDeLaClasse::preparerMenu() {
    // Returns the action so that the entries needing a pupil can be collected in actionsEleve_;
    // the others ignore it.
    const auto action = [this](const QString& texte, auto methode) {
        QAction* a = menu_->addAction(texte);
        connect(a, &QAction::triggered, this, methode);
        return a;
    };
    action(QStringLiteral("Inscrire une liste d’élèves…"), &GestionDeLaClasse::inscrireUneListe);
    menu_->addSeparator();
    actionsEleve_ << action(QStringLiteral("Changer le niveau de l’élève…"),
                            &GestionDeLaClasse::changerLeNiveau);
    actionsEleve_ << action(QStringLiteral("Renommer l’élève…"),
                            &GestionDeLaClasse::renommerLEleve);
    actionsEleve_ << action(QStringLiteral("Ranger l’élève dans les archives…"),
                            &GestionDeLaClasse::archiverLEleve);
    menu_->addSeparator();
    action(QStringLiteral("Ramener un élève des archives…"), &GestionDeLaClasse::ramenerUnEleve);
    menu_->addMenu(archives_);
    menu_->addSeparator();
    action(QStringLiteral("Nouvelle année scolaire…"), &GestionDeLaClasse::nouvelleAnnee);
    // What needs a pupil is offered only with one chosen, as the table stands when the menu opens.
    connect(menu_, &QMenu::aboutToShow, this, [this] {
        // as_const keeps the loop from detaching the shared Qt list.
        for (QAction* a : std::as_const(actionsEleve_)) {
            a->setEnabled(fenetre_.eleveChoisi() != nullptr);
        }
    });
    // The submenu is filled on opening rather than here, so it lists the archives as they are at
    // that moment.
    connect(archives_, &QMenu::aboutToShow, this, &GestionDeLaClasse::preparerArchives);
}

void GestionDeLaClasse::preparerArchives() {
    // Clearing also deletes the actions the menu owns, and their connections with them, so entries
    // do not pile up from one opening to the next.
    archives_->clear();
    const QStringList sousDossiers = sousDossiersDesArchives();
    if (sousDossiers.isEmpty()) {
        // A greyed entry tells that there is nothing to see, where an empty submenu would show
        // nothing.
        archives_->addAction(QStringLiteral("Aucune archive"))->setEnabled(false);
    }
    for (const QString& sd : sousDossiers) {
        // An empty name stands for the pupils who left; any other is shown as a year. The name is
        // copied into the handler because the loop's variable is gone when the entry is clicked.
        QAction* a = archives_->addAction(sd.isEmpty() ? QStringLiteral("Les élèves partis")
                                                       : QStringLiteral("L’année %1").arg(sd));
        connect(a, &QAction::triggered, this, [this, sd] { montrerArchive(sd); });
    }
}

void GestionDeLaClasse::annoncer(const QString& message) {
    // Shown for fifteen seconds unless another message takes its place.
    fenetre_.statusBar()->showMessage(message, 15000);
}

void GestionDeLaClasse::refuser(const QString& titre, const QString& raison) {
    QMessageBox::warning(&fenetre_, titre, raison);
}

bool GestionDeLaClasse::confirmer(const QString& titre, const QString& question,
                                  const QString& oui) {
    // The box gets no standard button, so that the accepting one can name the action itself.
    QMessageBox boite(QMessageBox::Question, titre, question, QMessageBox::NoButton, &fenetre_);
    QPushButton* faire = boite.addButton(oui, QMessageBox::AcceptRole);
    boite.addButton(QStringLiteral("Annuler"), QMessageBox::RejectRole);
    boite.setDefaultButton(faire);
    boite.exec();
    // Only a click on the accepting button, or Enter on it as the default, gives true. Escape or
    // closing the box counts as the cancel button.
    return boite.clickedButton() == faire;
}

void GestionDeLaClasse::inscrireUneListe() {
    // The documents folder where the school's lists are saved, when there is one.
    QString depart = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // writableLocation may name a folder that does not exist, or none; the home folder is then the
    // starting point.
    if (!QFileInfo(depart).isDir()) {
        depart = QDir::homePath();
    }
    const QString liste = QFileDialog::getOpenFileName(
        &fenetre_, QStringLiteral("Inscrire une liste d’élèves"), depart,
        QStringLiteral("Listes d’élèves (*.txt *.csv);;Tous les fichiers (*)"));
    if (!liste.isEmpty()) {
        inscrireDepuis(liste);
    }
}

// Returns false when the list cannot be read or when a name is refused. In the second case the
// other names may still have been enrolled.
bool GestionDeLaClasse::inscrireDepuis(const QString& liste) {
    const QString titre = QStringLiteral("Inscrire une liste d’élèves");
    const ListeDeNoms lue = lireFichierListe(liste);
    // An unreadable list stops here, before anything is attempted in the class folder.
    if (!lue.erreur.isEmpty()) {
        refuser(titre, lue.erreur);
        return false;
    }
    QStringList avis;
    const std::vector<Inscription> inscriptions = inscrire(fenetre_.dossier(), lue.noms);
    for (const Inscription& i : inscriptions) {
        // The two tests are independent: a name neither newly enrolled nor refused, and differing
        // from another only by case, yields two lines.
        if (i.issue != Inscription::Issue::inscrit) {
            avis << avisDInscription(i);
        }
        // A refused name is left out, since the message says the game makes two pupils of the
        // pair.
        if (!i.memeSaufCasse.isEmpty() && i.issue != Inscription::Issue::refuse) {
            avis << QStringLiteral(
                        "%1 ne diffère de %2 que par les majuscules : le jeu en fait "
                        "deux élèves.")
                        .arg(guillemets(i.nom), guillemets(i.memeSaufCasse));
        }
    }
    // Read again before any box opens, so the table behind it already shows the new pupils.
    fenetre_.relire();
    const QString bilan = bilanDInscription(inscriptions);
    const bool refus = unRefus(inscriptions);
    annoncer(bilan);
    // The summary goes to the status bar in all cases; the box opens only when some name needs a
    // remark, as a warning if one was refused and as information otherwise.
    if (!avis.isEmpty()) {
        QMessageBox boite(refus ? QMessageBox::Warning : QMessageBox::Information, titre, bilan,
                          QMessageBox::Ok, &fenetre_);
        boite.setInformativeText(avis.join(QLatin1Char('\n')));
        boite.exec();
    }
    return !refus;
}

void GestionDeLaClasse::changerLeNiveau() {
    const Eleve* eleve = fenetre_.eleveChoisi();
    if (eleve == nullptr) {
        return;
    }
    // Copied because eleve points into the window's synthesis, which a new reading can replace
    // while the dialog runs its event loop. Nothing after exec() may use the pointer.
    const QString nom = eleve->nom;
    QInputDialog dialogue(&fenetre_);
    dialogue.setWindowTitle(QStringLiteral("Changer le niveau"));
    dialogue.setLabelText(QStringLiteral("Le niveau de la prochaine série de %1, de %2 à %3 ; "
                                         "ses séries restent dans son fichier :")
                              .arg(guillemets(nom))
                              .arg(niveauMinimal)
                              .arg(niveauMaximal));
    dialogue.setInputMode(QInputDialog::IntInput);
    dialogue.setIntRange(niveauMinimal, niveauMaximal);
    // A pupil without a level starts at the minimum, and a level outside the range is brought to
    // its nearest bound, so the dialog opens on a value it can accept.
    dialogue.setIntValue(
        std::clamp(eleve->niveau.value_or(niveauMinimal), niveauMinimal, niveauMaximal));
    dialogue.setOkButtonText(QStringLiteral("Changer le niveau"));
    dialogue.setCancelButtonText(QStringLiteral("Annuler"));
    if (dialogue.exec() == QDialog::Accepted) {
        fixerLeNiveau(nom, dialogue.intValue());
    }
}

// fixerNiveau answers with an empty string on success and with the reason otherwise.
bool GestionDeLaClasse::fixerLeNiveau(const QString& nom, int niveau) {
    const QString erreur = fixerNiveau(fenetre_.dossier(), nom, niveau);
    // Done before the result is looked at: even after a failure, the table shows what the folder
    // really holds.
    fenetre_.relire();
    if (!erreur.isEmpty()) {
        refuser(QStringLiteral("Changer le niveau"),
                QStringLiteral("Le niveau de %1 ne change pas : %2")
                    .arg(guillemets(nom), enPhrase(erreur)));
        return false;
    }
    annoncer(avisNiveauFixe(nom, niveau));
    return true;
}

void GestionDeLaClasse::renommerLEleve() {
    const Eleve* eleve = fenetre_.eleveChoisi();
    if (eleve == nullptr) {
        return;
    }
    // A copy, for the same reason as in changerLeNiveau: the pointer may not outlive the dialog's
    // event loop.
    const QString nom = eleve->nom;
    QInputDialog dialogue(&fenetre_);
    dialogue.setWindowTitle(QStringLiteral("Renommer l’élève"));
    dialogue.setLabelText(
        QStringLiteral("Le nouveau nom de %1, dont le fichier garde toutes ses séries :")
            .arg(guillemets(nom)));
    dialogue.setTextValue(nom);
    dialogue.setOkButtonText(QStringLiteral("Renommer"));
    dialogue.setCancelButtonText(QStringLiteral("Annuler"));
    // Accepting the name unchanged does nothing, like cancelling. The comparison is exact, so a
    // change of case or spacing goes on to renommer, which decides.
    if (dialogue.exec() == QDialog::Accepted && dialogue.textValue() != nom) {
        renommerEn(nom, dialogue.textValue());
    }
}

// The pupil is found by name in the folder open now. As with the level, the window reads the
// folder again whatever the outcome, and a failure leaves only the warning, without a notice.
bool GestionDeLaClasse::renommerEn(const QString& nom, const QString& nouveau) {
    const QString erreur = renommer(fenetre_.dossier(), nom, nouveau);
    fenetre_.relire();
    if (!erreur.isEmpty()) {
        refuser(QStringLiteral("Renommer l’élève"),
                QStringLiteral("%1 n’est pas renommé : %2").arg(guillemets(nom), enPhrase(erreur)));
        return false;
    }
    annoncer(avisRenomme(nom, nouveau));
    return true;
}

void GestionDeLaClasse::archiverLEleve() {
    const Eleve* eleve = fenetre_.eleveChoisi();
    if (eleve == nullptr) {
        return;
    }
    // Copied before the question is asked: the confirmation box runs an event loop too, during
    // which the window may recount the class.
    const QString nom = eleve->nom;
    // The question gives the path of the archives, so the teacher knows where the file goes before
    // agreeing.
    if (confirmer(QStringLiteral("Ranger l’élève dans les archives"),
                  QStringLiteral("Ranger %1 dans les archives, %2 ? Son fichier y garde toutes "
                                 "ses séries ; rien n’est effacé, et « Ramener un élève des "
                                 "archives… » le fait revenir dans la classe.")
                      .arg(guillemets(nom), chemin(dossierDesArchives(fenetre_.dossier()))),
                  QStringLiteral("Ranger dans les archives"))) {
        archiverEleve(nom);
    }
}

// Asks nothing: the confirmation belongs to archiverLEleve, and a caller coming straight here
// moves the pupil at once.
bool GestionDeLaClasse::archiverEleve(const QString& nom) {
    const QString erreur = archiver(fenetre_.dossier(), nom);
    // Without this reading, the table would go on offering a pupil whose file has left the folder.
    fenetre_.relire();
    if (!erreur.isEmpty()) {
        refuser(
            QStringLiteral("Ranger l’élève dans les archives"),
            QStringLiteral("%1 reste dans la classe : %2").arg(guillemets(nom), enPhrase(erreur)));
        return false;
    }
    annoncer(avisArchive(nom, fenetre_.dossier()));
    return true;
}

}  // namespace suivi
