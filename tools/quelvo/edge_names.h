#pragma once

#include <string_view>

namespace quelvo::cli {

// The host's "Edges" choices by value, as the command line and the JSON spell them.
inline constexpr std::string_view kEdgeNames[] = {"auto", "fill", "mirror", "repeat", "transparent"};

}  // namespace quelvo::cli
