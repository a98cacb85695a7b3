/*
 * Builds the periods a teacher can choose, puts them in words, and converts dates between QDate,
 * the files' own form and day numbers. A period keeps optional dates; enJours turns it into two
 * plain numbers, and contient goes through that same conversion, so a test by date and a test by
 * day number agree.
 */
#include "suivi/lecture/periode.h"

#include <limits>

#include "suivi/lecture/historique.h"

namespace suivi {

namespace {
std::int32_t numero(const QDate& date) {
    return numeroJour({date.year(), date.month(), date.day()});
}
}  // namespace

bool Periode::contient(const QDate& jour) const {
    return enJours().contient(numero(jour));
}

JoursPeriode Periode::enJours() const {
    // An open end becomes the type's extreme value, so JoursPeriode::contient needs no special
    // case: with no dates at all, every day number passes.
    return {debut ? numero(*debut) : std::numeric_limits<std::int32_t>::min(),
            fin ? numero(*fin) : std::numeric_limits<std::int32_t>::max()};
}

Periode cetteSemaine(const QDate& aujourdhui) {
    // dayOfWeek runs from 1 for Monday to 7 for Sunday: a Thursday (4) goes back 3 days, a Sunday
    // 6.
    const QDate lundi = aujourdhui.addDays(1 - aujourdhui.dayOfWeek());
    return {lundi, lundi.addDays(6)};
}

Periode ceMois(const QDate& aujourdhui) {
    const QDate premier(aujourdhui.year(), aujourdhui.month(), 1);
    // Going through the next month's first day gives the right length: for February 2024, 1 March
    // less a day is the 29th.
    return {premier, premier.addMonths(1).addDays(-1)};
}

QString decrire(const Periode& periode) {
    if (periode.debut && periode.fin) {
        return QStringLiteral("du %1 au %2")
            .arg(dateCourte(*periode.debut), dateCourte(*periode.fin));
    }
    if (periode.debut) {
        return QStringLiteral("depuis le %1").arg(dateCourte(*periode.debut));
    }
    if (periode.fin) {
        return QStringLiteral("jusqu’au %1").arg(dateCourte(*periode.fin));
    }
    return QStringLiteral("toutes les séries");
}

QString aucuneSerie(const Periode& periode) {
    return periode == Periode{} ? QStringLiteral("Aucune série enregistrée")
                                : QStringLiteral("Aucune série sur cette période");
}

std::optional<QDate> lireDateDonnee(const QString& texte) {
    const QByteArray octets = texte.trimmed().toUtf8();
    const auto date = progression::lireDate(
        std::string_view(octets.constData(), static_cast<std::size_t>(octets.size())),
        progression::OrdreDate::jourMois);
    if (!date || !enQDate(*date).isValid()) {  // QDate has no year 0
        return std::nullopt;
    }
    return enQDate(*date);
}

QDate enQDate(const progression::Date& date) {
    return QDate(date.annee, date.mois, date.jour);
}

QString dateCourte(const QDate& date) {
    return date.toString(QStringLiteral("dd/MM/yyyy"));
}

}  // namespace suivi
