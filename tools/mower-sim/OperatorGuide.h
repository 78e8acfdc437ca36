#pragma once

#include <QString>

namespace mowersim {

// For the technician at the simulator's console: which keypad button each "key N" is on
// a mower of model `type`, and what each test page and calibration of the tool wants from
// the mower's side (and how long to hold the tool's SPACE bar where that is judged).
// One line per page, no blank lines, so it reads as one block after "help".
QString operatorGuide(int type);

} // namespace mowersim
