#pragma once

#include <string_view>

namespace pelodar {

// The keys of the scrambled tables. They are part of the data-file format, not a secret:
// the program and datatools/scramble must use the same values.
inline constexpr std::string_view kFirstKey = "Pq7rM2x"; // py, ws, hzjm, dyjm, dictjm
inline constexpr std::string_view kSecondKey = "Hs4k";   // hsk\cs.txt

} // namespace pelodar
