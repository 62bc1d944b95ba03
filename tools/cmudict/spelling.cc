// SPDX-License-Identifier: GPL-3.0-or-later

#include "cmudict/spelling.h"

#include <algorithm>
#include <array>
#include <functional>
#include <limits>
#include <map>

namespace orvane::cmudict {
namespace {

// The spellings of each phone (or pair of phones), most of them of English
// words in general, some of the names and loanwords of the dictionary. A
// spelling with a trailing "*" is unusual and costs one step more, so that
// a common reading of the letters wins where both fit.
struct Graphemes {
  std::string_view phones;     // one symbol, or two separated by a space
  std::string_view spellings;  // separated by spaces
};

constexpr Graphemes kGraphemes[] = {
    // Consonants.
    {"B", "b bb bh*"},
    {"CH", "ch tch t c* cz* tsch* cch*"},
    {"D", "d dd ed* dh* ld*"},
    {"DH", "th the* dh*"},
    {"F", "f ff ph gh pph* v*"},
    {"G", "g gg gh gu gue* x*"},
    {"HH", "h wh j* x*"},
    {"JH", "j g gg dg dge ge gi* d* di* dj* jj*"},
    {"K", "k c ck cc ch q qu* kh* cq* lk* cqu* que* cch* kk*"},
    {"L", "l ll le* lh*"},
    {"M", "m mm mb mn* lm* me* gm*"},
    {"N", "n nn kn gn pn* mn* ne* nd*"},
    {"NG", "ng n ngue* nc*"},
    {"P", "p pp ph*"},
    {"R", "r rr wr rh re* rrh*"},
    {"S", "s ss c sc ce se ps st* z* sw* ts* tz* sch* x* sh*"},
    {"SH", "sh ti ci s ss ch sci si ssi ce* sch* x* t* sc* j* c*"},
    {"T", "t tt ed th pt* bt* ght* dt* te* tte*"},
    {"TH", "th t* h*"},
    {"V", "v vv f ph* w* ve*"},
    {"W", "w u o* wh ou* hu* ju* v* we*"},
    {"Y", "y i j e* u* ll*"},
    {"Z", "z zz s ss x ze se* si* cz* ts* tz*"},
    {"ZH", "s si z g ge ti zh* j* ssi*"},
    // Pairs that one letter or one group spells.
    {"K S", "x xe* cc* xc*"},
    {"G Z", "x"},
    {"K SH", "x* xi*"},
    {"G ZH", "x*"},
    {"K W", "q qu cqu* cq*"},
    {"Y UW", "u ew eu ue ui* iew* eau* ieu* you* ou* yu* eue*"},
    {"Y UH", "u eu ou* ure*"},
    {"Y AH", "u io* ia* iu*"},
    {"Y ER", "ur eur* ure*"},
    {"W AH", "o* wo*"},
    {"W AA", "oi* oy*"},
    {"HH W", "wh"},
    // Vowels.
    {"AA",
     "a o ah aa ho* al* au* aw* augh* ough* e* ow* oh* ea* ou* ua* oi* uo*"},
    {"AE", "a ai* au* ah* e* i* aa*"},
    {"AH",
     "u o a e i ou oo* oe* io ia ai y eo* ah* ough* eou* iou* ei* ie* "
     "oi* ae* ue* uo* ua*"},
    {"AO", "o a au aw ou ough augh oa al* oo* ao* ah* oh* eo* awe*"},
    {"AW", "ou ow ough* au ao* aou* aw* owe*"},
    {"AY", "i y ie ye igh ai* ei uy eye* ay* is* ey* aye* ii* ic* ig* ia*"},
    {"EH", "e ea a ai* ie* ay* ei* eo* u* ae* ee*"},
    {"ER",
     "er ir ur or ar ear our yr ere re err irr urr eur* olo* ure* "
     "orr* arr* rr* r* oeur* aire* ier*"},
    {"EY",
     "a ai ay ei ey ea e* eigh aigh* au* et* ee* ae* aye* ais* "
     "ait* ah* ee*"},
    {"IH", "i y e ui* ie* ee* o* u* a* ai* ei* ia* ea* ey* ay* eo*"},
    {"IY", "e ee ea ie ei i y ey ae* eo* oe* is* ay* ee* ai* ii* eigh*"},
    {"OW",
     "o oa ow oe ough ou eau* ew* oh au* ot* aux* eaux* oo* owe* "
     "eo* os*"},
    {"OY", "oi oy uoy* eu* oye*"},
    {"UH", "u oo ou o* oul* ue*"},
    {"UW", "u oo o ou ew ue ui oe ough* eu* wo* ieu* oeu* ou* ooh*"},
};

constexpr int kInfinity = std::numeric_limits<int>::max() / 4;

// The cost of a letter that no phone takes.
int SilentLetterCost(char letter, bool last) {
  switch (letter) {
    case '\'':
    case '-':
      return 0;
    case 'e':
      return last ? 1 : 3;
    case 'h':
    case 'w':
    case 'k':
    case 'b':
    case 'l':
    case 'g':
    case 'u':
    case 't':
    case 'p':
    case 's':
    case 'n':
    case 'c':
    case 'd':
      return 4;
    default:
      return 6;
  }
}

bool IsUQuality(std::string_view symbol) {
  return symbol == "UW" || symbol == "UH" || symbol == "ER" || symbol == "AH";
}

// The cost of a phone that no letter spells: the yod of "cute" before a u
// sound and the reduced vowel of "rhythm" or "prism" before a nasal or l come
// free of letters often; anything else rarely.
int SilentPhoneCost(std::span<const Phone> phones, size_t j) {
  const std::string_view symbol = phones[j].symbol;
  const bool next_exists = j + 1 < phones.size();
  if (symbol == "Y" && next_exists && IsUQuality(phones[j + 1].symbol)) {
    return 2;
  }
  if ((symbol == "AH" || symbol == "IH") && phones[j].stress == 0 &&
      next_exists &&
      (phones[j + 1].symbol == "L" || phones[j + 1].symbol == "M" ||
       phones[j + 1].symbol == "N")) {
    return 2;
  }
  return 8;
}

struct Spelled {
  std::string letters;
  int cost;  // 0, or 1 for an unusual spelling
};

// The spellings of each key of kGraphemes ("AY", or "K S" for a pair).
const std::map<std::string, std::vector<Spelled>, std::less<>>&
SpellingTable() {
  static const auto* const table = [] {
    auto* result = new std::map<std::string, std::vector<Spelled>, std::less<>>;
    for (const Graphemes& entry : kGraphemes) {
      std::vector<Spelled>& spellings = (*result)[std::string(entry.phones)];
      std::string_view rest = entry.spellings;
      while (!rest.empty()) {
        const size_t space = rest.find(' ');
        std::string_view spelling = rest.substr(0, space);
        rest = space == std::string_view::npos ? std::string_view()
                                               : rest.substr(space + 1);
        if (spelling.empty()) continue;
        int cost = 0;
        if (spelling.back() == '*') {
          spelling.remove_suffix(1);
          cost = 1;
        }
        spellings.push_back({std::string(spelling), cost});
      }
    }
    return result;
  }();
  return *table;
}

// The spellings of `key`, or none.
std::span<const Spelled> SpellingsOf(std::string_view key) {
  const auto& table = SpellingTable();
  const auto it = table.find(key);
  if (it == table.end()) return {};
  return it->second;
}

// The phone symbol the spelling table knows it by: the British phones of
// lexical sets spell as their usual phone.
std::string_view TableSymbol(std::string_view symbol) {
  return symbol == "PALM" ? std::string_view("AA") : symbol;
}

}  // namespace

std::optional<Spelling> AlignSpelling(std::string_view word,
                                      std::span<const Phone> phones) {
  std::string letters(word);
  for (char& c : letters) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  const size_t n = letters.size();
  const size_t m = phones.size();

  // cost[i][j]: the cheapest way to spell the first j phones with the first
  // i letters; step[i][j] how it was reached (letters taken, phones taken).
  std::vector<std::vector<int>> cost(n + 1, std::vector<int>(m + 1, kInfinity));
  struct Step {
    unsigned char letters = 0;
    unsigned char phones = 0;
  };
  std::vector<std::vector<Step>> step(n + 1, std::vector<Step>(m + 1));
  cost[0][0] = 0;

  for (size_t i = 0; i <= n; ++i) {
    for (size_t j = 0; j <= m; ++j) {
      const int here = cost[i][j];
      if (here >= kInfinity) continue;
      auto relax = [&](size_t li, size_t pj, int extra) {
        if (extra >= kInfinity) return;
        if (here + extra < cost[i + li][j + pj]) {
          cost[i + li][j + pj] = here + extra;
          step[i + li][j + pj] = {static_cast<unsigned char>(li),
                                  static_cast<unsigned char>(pj)};
        }
      };
      if (i < n) relax(1, 0, SilentLetterCost(letters[i], i + 1 == n));
      if (j < m) relax(0, 1, SilentPhoneCost(phones, j));
      const std::string_view rest = std::string_view(letters).substr(i);
      if (j < m) {
        for (const Spelled& s : SpellingsOf(TableSymbol(phones[j].symbol))) {
          if (rest.starts_with(s.letters)) relax(s.letters.size(), 1, s.cost);
        }
      }
      if (j + 1 < m) {
        std::string pair(TableSymbol(phones[j].symbol));
        pair += ' ';
        pair += TableSymbol(phones[j + 1].symbol);
        for (const Spelled& s : SpellingsOf(pair)) {
          if (rest.starts_with(s.letters)) relax(s.letters.size(), 2, s.cost);
        }
      }
    }
  }
  // An alignment that needs many unusual steps is no alignment.
  if (cost[n][m] >= kInfinity || cost[n][m] > 4 + static_cast<int>(m)) {
    return std::nullopt;
  }

  // Walk back. A pair of phones shares its letters.
  std::vector<LetterSpan> spans(m);
  size_t i = n;
  size_t j = m;
  while (i > 0 || j > 0) {
    const Step s = step[i][j];
    if (s.phones == 1) {
      spans[j - 1] = {i - s.letters, i};
    } else if (s.phones == 2) {
      spans[j - 2] = spans[j - 1] = {i - s.letters, i};
    }
    i -= s.letters;
    j -= s.phones;
  }
  return Spelling(std::move(letters), std::move(spans));
}

}  // namespace orvane::cmudict
