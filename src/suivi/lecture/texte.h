#pragma once

#include <QByteArray>
#include <QString>
#include <string_view>

// Small pieces of the French texts the view shows and prints.
namespace suivi {

// A line of a file as it can be shown: at most `caracteres` characters, control characters
// (a power cut leaves NUL bytes) shown as U+FFFD like bytes that are not UTF-8, "…" where it
// was cut. Only the start of a huge line is ever decoded.
QString extrait(std::string_view octets, int caracteres = 60);

// UTF-8 without control characters but the tab, and line ends where `lignes` says so: what a
// teacher can be shown of a file.
bool estDuTexte(std::string_view octets, bool lignes = false);

// A file's name as it was meant: UTF-8, or else written by an old system in Windows-1252 (of
// which Latin-1 is a part), which `ancienCodage` then tells.
QString nomDeFichier(const QByteArray& octets, bool* ancienCodage);

// «\u00a0texte\u00a0», with the French spaces inside.
QString guillemets(const QString& texte);

// "1 série", "1 683 séries": the French thousands separator, a plural from 2 on.
QString pluriel(qint64 nombre, const QString& mot);
// "1 élève rangé", "3 élèves rangés": the participle agrees as the noun does.
QString accorde(qint64 nombre, const QString& mot, const QString& participe);

// "d'Adèle", "d'Hugo", "de Paul": "de" before a name, elided before a vowel (accented or
// not), a y or an h.
QString deNom(const QString& nom);

// "Fiche d'Adèle": the title of a pupil's sheet.
QString titreFiche(const QString& nom);

}  // namespace suivi
