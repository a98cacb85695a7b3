#pragma once

#include <QDialog>
#include <QStringList>
#include <vector>

class QDialogButtonBox;
class QLineEdit;
class QListWidget;

namespace suivi {

// The families' sheets: which pupils, and the folder where each gets a PDF of their own.
class ChoixFiches : public QDialog {
    Q_OBJECT

public:
    // `noms` in the order of the table; every pupil is ticked at first.
    ChoixFiches(const QStringList& noms, const QString& dossier, QWidget* parent = nullptr);

    // The rows of `noms` ticked, in their order.
    std::vector<std::size_t> choisis() const;
    QString dossier() const;

    QListWidget* liste() const { return liste_; }
    QLineEdit* champDossier() const { return dossier_; }
    QDialogButtonBox* boutons() const { return boutons_; }

private:
    void cocherTout(bool coche);
    void choisirDossier();
    void activer();

    QListWidget* liste_;
    QLineEdit* dossier_;
    QDialogButtonBox* boutons_;
};

}  // namespace suivi
