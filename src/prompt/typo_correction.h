#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "prompt/lexicon.h"

namespace quelvo {

// The known word an unknown folded word was meant to be, tried in this order: stretched letters
// ("zoooom", "nheeee", "spinn"), Telex keys typed with the input method off ("nhanhs", "nhipj",
// "chaamj", "luw"), then one wrong, missing, extra or swapped letter ("shaek", "rotat") when the
// word and the known word both have four letters or more and only one known word is that close.
// Nothing for a known word, a word with other digits, or a guess that is not unique. A word typed with
// diacritics is a real word: only its stretched letters and a Telex key left at its end are read
// ("nhẹeee", "lưw"). A word typed with VNI keys ("nhi5p", "cha65m") is read without its digits, and a
// short word with a Telex tone key typed inside it ("nary") as a word written with that tone.
std::optional<std::string> CorrectedWord(std::string_view word, const Lexicon& lexicon,
                                         bool typedWithDiacritics = false);

// How a correction shows the known folded word `meant` that `typed` was read as: the written form
// that keeps the diacritics typed ("mạnhh" → "mạnh", not "mảnh") or carries the tone of the Telex
// key typed ("manhj" → "mạnh"); else the vocabulary's usual one.
std::string ShownCorrection(std::string_view meant, std::string_view typed, const Lexicon& lexicon);

// The known phrase, as written, closest to an unknown word of five letters or more within two
// edits ("kaledoscpe" gives "kaleidoscope"); empty when none is that close.
std::string SuggestedPhrase(std::string_view word, const Lexicon& lexicon);

// Letter edits between two words, a swap of neighbours counting as one (optimal string alignment);
// `limit` + 1 for any count past `limit`.
std::size_t EditDistance(std::string_view a, std::string_view b, std::size_t limit);

}  // namespace quelvo
