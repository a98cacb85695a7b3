#include "suivi/lecture/releve.h"

#include <algorithm>

#include "progression/format.h"
#include "suivi/lecture/texte.h"

namespace suivi {
namespace {

// More than the chart shows of a line, and a bound on what a damaged file can make us keep.
constexpr std::size_t octetsGardes = 256;
// Enough of a file to tell text from a picture or a program.
constexpr std::size_t octetsExamines = 4096;

class Lecture : public progression::LecteurReleve {
public:
    explicit Lecture(Eleve& eleve) : eleve_(eleve) {}

    // Every line but the first three may be a series.
    void lignes(int nombre) override {
        historique_->reserver(static_cast<std::size_t>(std::max(nombre - 3, 0)));
    }
    void ligneNiveau(std::string_view texte) override {
        eleve_.ligneNiveau = std::string(texte);
        eleve_.niveau = progression::entier(texte);
    }
    void resultat(const progression::Resultat& resultat) override {
        historique_->ajouter(resultat);
    }
    void illisible(int ligne, std::string_view texte) override {
        if (eleve_.illisibles.size() < illisiblesGardees) {
            eleve_.illisibles.push_back({ligne, std::string(texte.substr(0, octetsGardes)),
                                         texte.size(), estDuTexte(texte)});
        }
        ++eleve_.nombreIllisibles;
    }

    void terminer() {
        if (!historique_->empty()) {
            historique_->ajuster();
            eleve_.historique = std::move(historique_);
        }
    }

private:
    Eleve& eleve_;
    std::shared_ptr<Historique> historique_ = std::make_shared<Historique>();
};

}  // namespace

void lireContenu(Eleve& eleve, std::string_view contenu) {
    eleve.niveau.reset();
    eleve.ligneNiveau.reset();
    eleve.historique.reset();
    eleve.illisibles.clear();
    eleve.nombreIllisibles = 0;
    eleve.pasUnReleve = false;
    Lecture lecture(eleve);
    progression::lireReleve(contenu, lecture);
    lecture.terminer();
    // A file whose level line is damaged but whose series read is a pupil's still.
    if (!contenu.empty() && !progression::fichierDeProgression(contenu) && !eleve.historique) {
        const std::string_view premiere = contenu.substr(0, contenu.find_first_of("\r\n"));
        // Whole lines only, so that a character cut at the edge is no fault of the file.
        std::string_view debut = contenu.substr(0, octetsExamines);
        const std::size_t finDeLigne = debut.find_last_of("\r\n");
        if (debut.size() < contenu.size() && finDeLigne != std::string_view::npos) {
            debut = debut.substr(0, finDeLigne);
        }
        eleve.pasUnReleve = premiere != progression::etiquetteNiveau || !estDuTexte(debut, true);
    }
}

}  // namespace suivi
