#pragma once

#include <string>
#include <system_error>

// Why the system refused, in French whatever message catalogues the machine has: the game's
// error boxes and the teachers' view say it in these words. A reason is a clause that follows
// a colon ("Impossible d'écrire le fichier « Lucas » : il n'y a plus de place sur le disque.").
namespace progression {

std::string raisonSysteme(int erreur);
std::string raisonSysteme(const std::error_code& erreur);

}  // namespace progression
