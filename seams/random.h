#pragma once

#include <functional>

namespace pelodar {

// An inclusive uniform draw from low to high.
using RandomSource = std::function<int(int low, int high)>;

// Seeds a generator afresh from the high-resolution clock for every draw, so draws do not
// remember earlier ones.
int FreshlySeededDraw(int low, int high);

} // namespace pelodar
