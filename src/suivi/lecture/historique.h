#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <vector>

#include "progression/lecture.h"

// A pupil's series as the view keeps them: a school keeps every pupil in one folder, and
// millions of series must fit in a few megabytes.
namespace suivi {

// Days on the proleptic Gregorian calendar from a fixed origin, for every year a file can
// write: two dates compare as two numbers.
std::int32_t numeroJour(const progression::Date& date);
progression::Date dateDuNumero(std::int32_t jour);

// The series of one file in the order played, eight bytes each. A value that a byte cannot hold
// (only a damaged or forged line has one) keeps its whole series apart.
class Historique {
public:
    void reserver(std::size_t series) { series_.reserve(series); }
    void ajouter(const progression::Resultat& serie);
    // Gives back the room kept for more series, once the file is read, where there is some.
    void ajuster();

    std::size_t size() const { return series_.size(); }
    bool empty() const { return series_.empty(); }
    // Without the date's making, for the figures that walk a whole history.
    std::int32_t jour(std::size_t i) const;
    std::int32_t niveau(std::size_t i) const;
    std::int32_t points(std::size_t i) const;
    // The series, its line number excepted.
    progression::Resultat operator[](std::size_t i) const;

private:
    struct Serie {
        std::int32_t jour;  // for a series kept apart, its place among them
        std::int8_t niveau;
        std::int8_t nombreMin;
        std::int8_t nombreMax;
        std::int8_t points;
    };
    std::vector<Serie> series_;
    std::vector<progression::Resultat> aPart_;
};

// Some series of a history in the order played, those of a period: one run of it in a file whose
// dates go forward, as the game writes them, or a list of places otherwise. No series is copied.
class SeriesChoisies {
public:
    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = progression::Resultat;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = progression::Resultat;

        const_iterator() = default;
        const_iterator(const SeriesChoisies* series, std::size_t rang)
            : series_(series), rang_(rang) {}
        progression::Resultat operator*() const { return (*series_)[rang_]; }
        const_iterator& operator++() {
            ++rang_;
            return *this;
        }
        const_iterator operator++(int) {
            const_iterator avant = *this;
            ++rang_;
            return avant;
        }
        bool operator==(const const_iterator& autre) const { return rang_ == autre.rang_; }

    private:
        const SeriesChoisies* series_ = nullptr;
        std::size_t rang_ = 0;
    };

    SeriesChoisies() = default;
    explicit SeriesChoisies(std::shared_ptr<const Historique> historique)
        : historique_(std::move(historique)) {}

    // Places are added in increasing order.
    void ajouter(std::size_t place);

    std::size_t size() const { return enSuite_ ? fin_ - debut_ : places_.size(); }
    bool empty() const { return size() == 0; }
    progression::Resultat operator[](std::size_t rang) const;
    std::int32_t jour(std::size_t rang) const;
    progression::Resultat back() const { return (*this)[size() - 1]; }
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }
    // For a chart, which walks the series many times; `dans` keeps its memory from one pupil's
    // chart to the next.
    std::vector<progression::Resultat> copie() const;
    void copier(std::vector<progression::Resultat>& dans) const;

private:
    std::size_t place(std::size_t rang) const { return enSuite_ ? debut_ + rang : places_[rang]; }

    std::shared_ptr<const Historique> historique_;
    bool enSuite_ = true;
    std::size_t debut_ = 0;
    std::size_t fin_ = 0;
    std::vector<std::uint32_t> places_;
};

}  // namespace suivi
