#include "prompt/typo_correction.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace quelvo {
namespace {

struct CorrectionCase {
  const char* typed;  // folded, as the reader holds a word
  const char* meant;  // nullptr: no guess
};

const CorrectionCase kCorrections[] = {
    // stretched letters
    {"zoooom", "zoom"},
    {"slowwww", "slow"},
    {"nheeee", "nhe"},
    {"spinn", "spin"},
    {"zoomm", "zoom"},
    // Telex keys typed with the input method off
    {"nhanhs", "nhanh"},
    {"nhipj", "nhip"},
    {"chaamj", "cham"},
    {"luw", "lu"},
    // VNI keys: the digits typed after the letters they mark
    {"nhi5p", "nhip"},
    {"cha65m", "cham"},
    {"ma5nh", "manh"},
    {"nhi0p", nullptr},  // 0 is no VNI key
    // a Telex tone key typed inside a short word, right after its vowel, read only as a word
    // written with that tone
    {"nary", "nay"},
    // Telex keys typed after the final consonant, or between it and the vowel
    {"lacws", "lac"},
    {"lawsc", "lac"},
    {"news", nullptr},  // a w marks only an a, o or u
    // one letter wrong, missing, extra or swapped, four letters or more
    {"shaek", "shake"},
    {"rotat", "rotate"},
    {"glich", "glitch"},
    {"beta", "beat"},
    {"nhjp", "nhip"},
    {"pixilate", "pixelate"},
    // a Telex tone key on a word that also slipped: the word one slip away with that tone
    {"nhiepj", "nhip"},
    {"nhiepf", nullptr},  // nhịp carries no grave accent
    // of two words one letter away, the one typed with two letters the wrong way round
    {"thoe", "theo"},
    // the few short slips common enough to read
    {"teh", "the"},
    {"adn", "and"},
    {"zom", "zoom"},
    {"shak", "shake"},
    {"rug", "rung"},
    // not guesses: known words, short words, digits, a slip onto a far key
    {"zoom", nullptr},
    {"zon", nullptr},
    {"3rd", nullptr},
    {"write", nullptr},
    {"hello", nullptr},
};

TEST(TypoCorrection, ReadsTheWordThatWasMeant) {
  const Lexicon& lexicon = Lexicon::Instance();
  for (const CorrectionCase& c : kCorrections) {
    const std::optional<std::string> meant = CorrectedWord(c.typed, lexicon);
    if (c.meant == nullptr) {
      EXPECT_FALSE(meant.has_value()) << c.typed << " -> " << meant.value_or("");
    } else {
      EXPECT_EQ(meant.value_or("(none)"), c.meant) << c.typed;
    }
  }
}

struct ShownCase {
  const char* meant;  // folded
  const char* typed;  // as typed
  const char* shown;
};

// A folded word the vocabulary writes several ways is shown as the one the typing points to.
const ShownCase kShown[] = {
    {"manh", "mạnhh", "mạnh"},  // the diacritics typed, not the first row's "mảnh"
    {"manh", "manhj", "mạnh"},  // j is the Telex key of the dot below
    {"manh", "manhr", "mảnh"},  // r of the hook
    {"nhe", "nhej", "nhẹ"},     {"nhe", "nhes", "nhé"},
    {"toi", "toois", "tối"},                             // oo is the circumflex, whatever the tone key
    {"toi", "towis", "tới"},                             // ow is the horn
    {"lu", "luw", "lư"},                                 // a word of one writing shows it whatever was typed
    {"cham", "cha65m", "chậm"},                          // VNI: 6 is the circumflex, 5 the dot below
    {"nhip", "nhi5p", "nhịp"},  {"nay", "nary", "nảy"},  // r of the hook, typed inside the word
    {"zoom", "zooom", "zoom"},
};

TEST(TypoCorrection, ShowsTheWrittenFormTheTypingPointsTo) {
  for (const ShownCase& c : kShown)
    EXPECT_EQ(ShownCorrection(c.meant, c.typed, Lexicon::Instance()), c.shown) << c.typed;
}

struct SuggestionCase {
  const char* typed;
  const char* suggested;  // "" for none
};

const SuggestionCase kSuggestions[] = {
    {"kaledoscpe", "kaleidoscope"},  // two edits in a long word
    {"psycadelic", "psychedelic"},
    {"pixalat", "pixelate"},
    {"hello", ""},   // two edits in a short word is another word
    {"degree", ""},  // a known word is not suggested to itself
    {"abcd", ""},
};

TEST(TypoCorrection, SuggestsOnlyCloseLongPhrases) {
  for (const SuggestionCase& c : kSuggestions)
    EXPECT_EQ(SuggestedPhrase(c.typed, Lexicon::Instance()), c.suggested) << c.typed;
}

TEST(TypoCorrection, CountsSwapsAsOneEditUpToALimit) {
  EXPECT_EQ(EditDistance("shaek", "shake", 2), 1u);
  EXPECT_EQ(EditDistance("spin", "spin", 2), 0u);
  EXPECT_EQ(EditDistance("", "zoom", 4), 4u);
  EXPECT_EQ(EditDistance("kaledoscpe", "kaleidoscope", 2), 2u);
  EXPECT_EQ(EditDistance("kaledoscpe", "kaleidoscope", 1), 2u);  // past the limit: limit + 1
  EXPECT_EQ(EditDistance("zoom", "shake", 1), 2u);
}

}  // namespace
}  // namespace quelvo
