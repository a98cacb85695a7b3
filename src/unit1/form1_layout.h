#pragma once

#include "toolkit/layout.h"

// The main window and all its controls as both toolkits create them.
const tk::FormLayout& form1Layout();
