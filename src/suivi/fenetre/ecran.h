#pragma once

class QSplitter;
class QTableView;
class QWidget;

// The window on the screen: the screen of a school laptop used whole, the class table read
// without scrolling sideways.
namespace suivi {

// Before the window shows: the whole screen where it is small, a large window in the middle
// of a larger one.
void placerSurLEcran(QWidget& fenetre, QSplitter& separation);

// Once the window manager has framed and placed the window: whatever part of it lies off the
// screen comes back on it.
void ramenerSurLEcran(QWidget& fenetre);

// Each column as wide as its title and its longest cell, a very long name and the remarks
// wrapped over as many lines as they need, the remarks in the room left.
void preparerColonnes(QTableView& tableau);
void ajusterColonnes(QTableView& tableau);

}  // namespace suivi
