#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The pupil's progress file as text: one place for its lines and for the result line, shared
// by the game, which writes it, and by the teachers' view, which reads it and, when the teacher
// manages the class, makes it or sets its level.
namespace progression {

inline constexpr char etiquetteNiveau[] = "Ton niveau :";
inline constexpr char etiquetteResultats[] = "Tes résultats :";
inline constexpr char finDeLigne[] = "\r\n";

// The pieces of a result line, in order around the date, the level, the two bounds and the
// points: "05/03/2013 -> Niveau 1. Nombres 0 à 5 : 7 point(s)."
inline constexpr char apresDate[] = " -> Niveau ";
inline constexpr char apresNiveau[] = ". Nombres ";
inline constexpr char entreBornes[] = " à ";
inline constexpr char avantPoints[] = " : ";
inline constexpr char apresPoints[] = " point(s).";

std::string ligneResultat(const std::string& date, std::int32_t niveau, std::int32_t nombreMin,
                          std::int32_t nombreMax, std::int32_t points);

// Splits a file's content into lines ended by CR LF, LF or CR. A last line without an end
// counts; the end of the last line opens no further line.
std::vector<std::string> lignes(std::string_view contenu);

// The file's content: every line followed by CR LF.
std::string contenu(const std::vector<std::string>& lignes);

// A new pupil's file, line by line: the level's label, the level as it stands, the results'
// title.
std::vector<std::string> lignesNouvelEleve(std::string_view niveau);

// A file rewritten at `niveau`: its two level lines made anew; from the third on, the lines it
// held, the third copied as it stands, whatever it says; then the `nouvelles` lines.
std::vector<std::string> lignesReecrites(std::int32_t niveau,
                                         const std::vector<std::string>& tenues,
                                         const std::vector<std::string>& nouvelles);

// A whole number in decimal with an optional sign, leading blanks allowed, that fits 32 bits;
// nothing for any other text.
std::optional<std::int32_t> entier(std::string_view texte);

// Whether `contenu` is a pupil's progress file, as the game loads it and the teachers' view
// reads its level: its second line is a whole number. The first line may say anything.
bool fichierDeProgression(std::string_view contenu);

// Not empty, no slash, backslash or NUL, neither "." nor "..": a name that can only designate
// a file of that very name directly inside the pupil folder.
bool nomFichierSimple(std::string_view nom);

// Whether the name holds a control character (C0, DEL or C1 in UTF-8): a line break pasted into
// the name field, say. No one types it, and a file name holding one breaks every list.
bool contientControle(std::string_view nom);

}  // namespace progression
