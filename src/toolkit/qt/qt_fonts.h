#pragma once

#include <QString>

namespace tk::qt {

// Faces the layout names but a Debian desktop may lack are mapped to metric-compatible or
// look-alike faces that its packages provide, and every control without a font of its own
// (menus, message boxes, tooltips, lists, plain buttons) gets one the game depends on, in
// place of the desktop's default. Call before any widget is made.
void installFonts();

// The face to ask Qt for where a layout names `face`: the face itself where the system has
// it, else the first of its stand-ins that the system has, else `face`.
QString installedFace(const QString& face);

}  // namespace tk::qt
