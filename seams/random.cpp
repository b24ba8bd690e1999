/*
 * Each call seeds a new Mersenne Twister from the clock's tick count and returns one inclusive
 * uniform integer from low to high.
 */
#include "seams/random.h"

#include <chrono>
#include <random>

namespace pelodar {

int FreshlySeededDraw(int low, int high)
{
    const auto seed = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    std::mt19937 generator(static_cast<std::mt19937::result_type>(seed));
    return std::uniform_int_distribution<int>(low, high)(generator);
}

} // namespace pelodar
