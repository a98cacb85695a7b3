#pragma once

class QPushButton;

namespace tk::qt {

// Makes `button` the default button of its window: while it is shown and enabled, the Enter
// or Return key anywhere in that window clicks it and goes no further.
void installDefaultButton(QPushButton& button);

}  // namespace tk::qt
