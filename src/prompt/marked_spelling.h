#pragma once

#include <string>
#include <string_view>

namespace quelvo {

// A word's marked text written back as lower-case precomposed UTF-8: "ma.nhh" gives "mạnhh".
// However the word was typed — capitals, decomposed marks — it reads back in one spelling. A base
// letter whose marks no precomposed letter carries is written bare.
std::string MarkedSpelling(std::string_view markedText);

}  // namespace quelvo
