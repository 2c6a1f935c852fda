#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace kaverna {

enum class WordClass { Motion = 0, Object = 1, Verb = 2, Special = 3 };

struct VocabularyEntry {
  std::string_view word;
  int code;  // class * 1000 + value
};

constexpr int kVocabularySize = 301;
// Sorted by word in byte order from entry 1; entry 0 holds a text with a
// space in it, which no typed word can match.
extern const std::array<VocabularyEntry, kVocabularySize> kVocabulary;

struct WordMeaning {
  WordClass word_class;
  int value;
};

// Looks a typed word up. A homonym (the same word in two neighbouring
// entries) gives the smaller code, or with minimum_code the code that reaches
// it. Words are compared on at most 19 characters.
std::optional<WordMeaning> lookup_word(std::string_view word, int minimum_code = 0);

}  // namespace kaverna
