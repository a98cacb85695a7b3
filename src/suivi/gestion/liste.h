#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The class list a teacher registers at once: one first name a line, or the CSV the school's
// administration exports, whose header names a column "Prénom".
namespace suivi {

struct ListeDeNoms {
    QStringList noms;  // in the list's order, blanks around each name taken off
    QString erreur;    // in French; empty when the list could be read
};

// UTF-8 with or without its byte-order mark where the bytes are valid UTF-8, Windows-1252
// otherwise; ";" or "," between the CSV's fields, which may be quoted.
ListeDeNoms lireListe(const QByteArray& contenu);
// The same from a file, opened only if it is a plain file, without blocking.
ListeDeNoms lireFichierListe(const QString& fichier);

}  // namespace suivi
