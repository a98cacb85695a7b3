#include "toolkit/controls.h"
#include "unit1/colours.h"
#include "unit1/form1.h"

// The built number sets the same signal as a typed answer; verifier alone decides the point.
void TForm1::Image11Click() {
    Shape1.setBrushColor(compterPoints() == etat.nombrePropose ? tk::clLime : clOrange);
    verifier();
}
