/*
 * Keeps a pupil's series in compact form and gives them back as full results on demand. A series
 * whose level, bounds and points each fit in a byte is packed with its date as a day number;
 * another goes whole into aPart_, and its packed entry holds only a mark and an index.
 * SeriesChoisies selects series by their position in such a history, without copying them until
 * asked.
 */
#include "suivi/lecture/historique.h"

#include <limits>

namespace suivi {
namespace {

using Octet = std::numeric_limits<std::int8_t>;
// The level that marks a series kept apart; no series kept in a byte has it.
constexpr std::int8_t aPart = Octet::min();

// The range is -127 to 127: -128 is left out because it is the mark, so a real level of -128 is
// kept apart and cannot be mistaken for it.
bool tientDansUnOctet(std::int32_t valeur) {
    return valeur > Octet::min() && valeur <= Octet::max();
}

}  // namespace

// Days from the 1st of January 1970, counted in eras of 400 years, which repeat exactly.
std::int32_t numeroJour(const progression::Date& date) {
    const int annee = date.annee - (date.mois <= 2 ? 1 : 0);
    // Division rounds towards zero, so years below zero are shifted first: year -1 gives era -1,
    // not 0.
    const int ere = (annee >= 0 ? annee : annee - 399) / 400;
    const int anneeDeLEre = annee - ere * 400;
    // Years are counted from March, which puts a leap day last. The 1st of January 1970 thus falls
    // in year 1969, at day 306, and the function returns 0 for it.
    const int jourDeLAnnee = (153 * (date.mois + (date.mois > 2 ? -3 : 9)) + 2) / 5 + date.jour - 1;
    const int jourDeLEre = anneeDeLEre * 365 + anneeDeLEre / 4 - anneeDeLEre / 100 + jourDeLAnnee;
    return ere * 146097 + jourDeLEre - 719468;
}

progression::Date dateDuNumero(std::int32_t jour) {
    const int z = jour + 719468;
    const int ere = (z >= 0 ? z : z - 146096) / 146097;
    const int jourDeLEre = z - ere * 146097;
    // Leap days are taken out before dividing by 365. For day 0 of 1970, jourDeLEre is 135080 and
    // the result is 369.
    const int anneeDeLEre =
        (jourDeLEre - jourDeLEre / 1460 + jourDeLEre / 36524 - jourDeLEre / 146096) / 365;
    const int jourDeLAnnee = jourDeLEre - (365 * anneeDeLEre + anneeDeLEre / 4 - anneeDeLEre / 100);
    const int m = (5 * jourDeLAnnee + 2) / 153;
    const int mois = m < 10 ? m + 3 : m - 9;
    return {anneeDeLEre + ere * 400 + (mois <= 2 ? 1 : 0), mois,
            jourDeLAnnee - (153 * m + 2) / 5 + 1};
}

void Historique::ajouter(const progression::Resultat& serie) {
    if (tientDansUnOctet(serie.niveau) && tientDansUnOctet(serie.nombreMin) &&
        tientDansUnOctet(serie.nombreMax) && tientDansUnOctet(serie.points)) {
        series_.push_back({numeroJour(serie.date), static_cast<std::int8_t>(serie.niveau),
                           static_cast<std::int8_t>(serie.nombreMin),
                           static_cast<std::int8_t>(serie.nombreMax),
                           static_cast<std::int8_t>(serie.points)});
        return;
    }
    // For a series kept apart, the day field holds its index in aPart_, so the size must be read
    // before the series is added.
    series_.push_back({static_cast<std::int32_t>(aPart_.size()), aPart, 0, 0, 0});
    aPart_.push_back(serie);
    // The packed form has no room for the line number, so it is cleared here too and both kinds
    // read back alike.
    aPart_.back().ligne = 0;
}

// Room for every line of a file leaves none over, but for its unreadable and blank lines.
void Historique::ajuster() {
    if (series_.capacity() > series_.size()) {
        series_.shrink_to_fit();
    }
    aPart_.shrink_to_fit();
}

std::int32_t Historique::jour(std::size_t i) const {
    const Serie& s = series_[i];
    // The mark must be tested before the day is used, since the field may be an index.
    return s.niveau == aPart ? numeroJour(aPart_[static_cast<std::size_t>(s.jour)].date) : s.jour;
}

std::int32_t Historique::niveau(std::size_t i) const {
    const Serie& s = series_[i];
    return s.niveau == aPart ? aPart_[static_cast<std::size_t>(s.jour)].niveau : s.niveau;
}

std::int32_t Historique::points(std::size_t i) const {
    const Serie& s = series_[i];
    return s.niveau == aPart ? aPart_[static_cast<std::size_t>(s.jour)].points : s.points;
}

progression::Resultat Historique::operator[](std::size_t i) const {
    const Serie& s = series_[i];
    if (s.niveau == aPart) {
        return aPart_[static_cast<std::size_t>(s.jour)];
    }
    return {0, dateDuNumero(s.jour), s.niveau, s.nombreMin, s.nombreMax, s.points};
}

// Places that follow one another are held as a range, end excluded; the first gap turns it into a
// list for good. Adding 3, 4, 5 gives 3 to 6, and adding 8 then gives the list 3, 4, 5, 8.
void SeriesChoisies::ajouter(std::size_t place) {
    if (enSuite_ && (debut_ == fin_ || place == fin_)) {
        // The start is settled before the end moves, as an empty range is known by their being
        // equal.
        debut_ = debut_ == fin_ ? place : debut_;
        fin_ = place + 1;
        return;
    }
    if (enSuite_) {
        enSuite_ = false;
        for (std::size_t p = debut_; p < fin_; ++p) {
            places_.push_back(static_cast<std::uint32_t>(p));
        }
    }
    places_.push_back(static_cast<std::uint32_t>(place));
}

progression::Resultat SeriesChoisies::operator[](std::size_t rang) const {
    return (*historique_)[place(rang)];
}

std::int32_t SeriesChoisies::jour(std::size_t rang) const {
    return historique_->jour(place(rang));
}

std::vector<progression::Resultat> SeriesChoisies::copie() const {
    std::vector<progression::Resultat> series;
    copier(series);
    return series;
}

// Whatever the vector held is dropped but its memory is reused, which spares allocations when one
// vector serves several times.
void SeriesChoisies::copier(std::vector<progression::Resultat>& dans) const {
    dans.clear();
    dans.reserve(size());
    for (std::size_t rang = 0; rang < size(); ++rang) {
        dans.push_back((*this)[rang]);
    }
}

}  // namespace suivi
