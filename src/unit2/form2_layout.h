#pragma once

#include "toolkit/layout.h"

// The full-screen backdrop window, with its one button.
const tk::FormLayout& form2Layout();
