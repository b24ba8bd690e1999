#pragma once

namespace pelodar {

// The public half of the release signing key (Ed25519, hex). The private half never enters
// the repository; README tells how releases are signed.
inline constexpr char kReleasePublicKeyHex[] = "a04f250cfa041b2a5fd7378be3290f71f7e5eda9fa789d41ea691655e898360d";

} // namespace pelodar
