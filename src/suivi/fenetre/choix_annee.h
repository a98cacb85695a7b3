#pragma once

#include <QDialog>
#include <QStringList>
#include <vector>

class QDialogButtonBox;
class QLabel;
class QListWidget;

namespace suivi {

// A new school year: the whole class goes to the archive of the year that ends, but the pupils
// the teacher ticks, who stay in the class with their files whole.
class ChoixAnnee : public QDialog {
    Q_OBJECT

public:
    // `noms` in the order of the table, none ticked at first; `annee`: the school year the class
    // is archived under ("2026-2027"); `archive`: the folder it goes to, as shown.
    ChoixAnnee(const QStringList& noms, const QString& annee, const QString& archive,
               QWidget* parent = nullptr);

    // The rows of `noms` ticked, in their order.
    std::vector<std::size_t> gardes() const;

    QListWidget* liste() const { return liste_; }
    QDialogButtonBox* boutons() const { return boutons_; }
    QString consigne() const;

private:
    void compter();

    QLabel* consigne_;
    QLabel* compte_;
    QListWidget* liste_;
    QDialogButtonBox* boutons_;
    int eleves_;
};

}  // namespace suivi
