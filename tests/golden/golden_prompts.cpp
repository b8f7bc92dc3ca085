/*
 * Builds the list of prompts for the golden read-back and renders each one as a text block.
 * GoldenPrompts gathers the preset prompts, every lexicon and idiom phrase passed through Typed,
 * and each line of the test-prompt text passed through Unescape, then sorts them and drops exact
 * duplicates. GoldenText parses each prompt and writes a "=== " header holding the Escape'd
 * prompt, then the three read-backs and the JSON. Unescape reverses Escape, so a header can be
 * pasted back into the test-prompt file and read as the same prompt.
 */
#include "golden_prompts.h"

#include <algorithm>

#include "describe/describe_program.h"
#include "describe/program_json.h"
#include "prompt/parse_prompt.h"
#include "prompt/phrase_tables.h"
#include "prompt/presets.h"

namespace quelvo::golden {

namespace {

// Returns 0 to 15 for a hex digit and -1 for anything else, so callers can check both digits
// before they consume any.
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Any other backslash is kept as it is, such as "\q" or a "\x4" cut off at the end of the line.
std::string Unescape(std::string_view line) {
  std::string out;
  for (std::size_t i = 0; i < line.size(); ++i) {
    // The doubled backslash is tested first, so the five characters \\x41 give a backslash
    // followed by "x41", not the byte 0x41.
    if (line[i] == '\\' && i + 1 < line.size() && line[i + 1] == '\\') {
      out += '\\';
      ++i;
    } else if (line[i] == '\\' && i + 3 < line.size() && line[i + 1] == 'x' && HexValue(line[i + 2]) >= 0 &&
               HexValue(line[i + 3]) >= 0) {
      // For example, "\x1b" gives 1*16+11 = 27.
      out += static_cast<char>(HexValue(line[i + 2]) * 16 + HexValue(line[i + 3]));
      i += 3;
    } else {
      out += line[i];
    }
  }
  return out;
}

// The header line shows the prompt with control bytes and backslashes escaped.
std::string Escape(std::string_view prompt) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  for (const char ch : prompt) {
    // The byte is compared as unsigned, so bytes 0x80 and up (UTF-8 lead and continuation bytes)
    // pass through unescaped instead of comparing below 0x20.
    const auto c = static_cast<unsigned char>(ch);
    if (c == '\\') {
      out += "\\\\";
    } else if (c < 0x20 || c == 0x7f) {
      out += "\\x";
      out += kHex[c >> 4];
      out += kHex[c & 15];
    } else {
      out += ch;
    }
  }
  return out;
}

// A phrase as a VJ would type it: "#" placeholders become numbers.
std::string Typed(std::string_view phrase) {
  std::string out;
  std::size_t start = 0;
  // The loop runs while start <= size so the word after the last space is also handled; for
  // example "# lan" becomes "2 lan" and "#3 vong" becomes "3 vong".
  while (start <= phrase.size()) {
    std::size_t end = phrase.find(' ', start);
    if (end == std::string_view::npos) end = phrase.size();
    std::string_view word = phrase.substr(start, end - start);
    if (!out.empty()) out += ' ';
    if (word == "#") {
      out += '2';
    } else if (word.size() > 1 && word[0] == '#') {
      out += word.substr(1);
    } else {
      out += word;
    }
    // After the last word, end is size and start becomes size+1, which ends the loop.
    start = end + 1;
  }
  return out;
}

}  // namespace

std::vector<std::string> GoldenPrompts(std::string_view testPrompts) {
  std::vector<std::string> prompts;
  for (const PresetEntry& preset : Presets()) prompts.emplace_back(preset.prompt);
  for (const LexiconRow& row : LexiconTable()) {
    // A row whose accented form is empty adds only its plain phrase.
    prompts.push_back(Typed(row.plain));
    if (!row.accented.empty()) prompts.push_back(Typed(row.accented));
  }
  for (const IdiomRow& row : IdiomTable()) {
    prompts.push_back(Typed(row.plain));
    if (!row.accented.empty()) prompts.push_back(Typed(row.accented));
  }
  std::size_t start = 0;
  // A trailing newline adds no empty prompt because the loop stops at the end of the text, but an
  // empty line in the middle adds an empty prompt, and a carriage return before a newline stays
  // part of its prompt.
  while (start < testPrompts.size()) {
    std::size_t end = testPrompts.find('\n', start);
    if (end == std::string_view::npos) end = testPrompts.size();
    prompts.push_back(Unescape(testPrompts.substr(start, end - start)));
    start = end + 1;
  }
  std::sort(prompts.begin(), prompts.end());
  // std::unique removes only adjacent equal strings, which is why the sort has to come first.
  prompts.erase(std::unique(prompts.begin(), prompts.end()), prompts.end());
  return prompts;
}

std::string GoldenText(const std::vector<std::string>& prompts) {
  std::string out;
  for (const std::string& prompt : prompts) {
    const MotionProgram program = ParsePrompt(prompt);
    // Escape keeps the header on one line, because a newline in the prompt is written as "\x0a".
    out += "=== " + Escape(prompt) + "\n";
    out += "en: " + DescribeProgram(program, Language::English, kReadBackByteLimit) + "\n";
    out += "vi: " + DescribeProgram(program, Language::Vietnamese, kReadBackByteLimit) + "\n";
    out += "plain: " + DescribeProgram(program, Language::VietnamesePlain, kReadBackByteLimit) + "\n";
    out += ProgramJson(program);
  }
  return out;
}

}  // namespace quelvo::golden
