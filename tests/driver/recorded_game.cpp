/*
 * Ties the driver to the recorded game; JeuEnregistre must stay the first base, because Pilote is
 * built from its app and form.
 */
#include "recorded_game.h"

#include "unit1/form1.h"

Partie::Partie(const std::filesystem::path& racine, std::uint32_t graine)
    : JeuEnregistre(racine, graine), Pilote(app, jeu.form1), form1(jeu.form1) {}

std::filesystem::path Partie::dossierEleves() const {
    return ::dossierEleves(form1.racine);
}

void Partie::oublier() {
    app.clearLog();
    form1.form.get<tk::recording::Surface>("gauge").clearOperations();
}
