#pragma once

// The messages to the pupil, in a box with an OK button.
inline constexpr char messageRienEcrit[] = "Tu n'as rien écrit";
inline constexpr char messageFini[] = "C'est fini pour cette fois.";
