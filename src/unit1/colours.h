#pragma once

#include "toolkit/colours.h"

// The answer signal is the brush of Shape1: only lime scores.
inline constexpr tk::TColor clOrange = 0x0078FF;
inline constexpr tk::TColor couleurReponse = 0xFF9CFF;        // Edit1 at rest
inline constexpr tk::TColor couleurReponseFausse = 0x0000DD;  // Edit1 after a wrong check
