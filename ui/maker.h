#pragma once

namespace pelodar {

// Where the splash, the toolbar and the updater send the user.
inline constexpr char kMakerWebAddress[] = "https://www.pelodar.org";
inline constexpr char kMakerEmail[] = "support@pelodar.org";

} // namespace pelodar
