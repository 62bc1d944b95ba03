// SPDX-License-Identifier: GPL-3.0-or-later

#include <cstdio>
#include <memory>

#include "annotation/annotate.h"
#include "annotation/fragment_view.h"
#include "annotation/missing_words.h"
#include "annotation/page.h"
#include "cli/commands.h"
#include "common/utf.h"
#include "dictionary/dictionary_file.h"
#include "dictionary/json_value.h"
#include "state/program_state.h"

namespace orvane::cli {

int AnnotateCommand(const Args& args) {
  bool page = false;
  bool guess = false;
  bool readable = false;
  std::string file = "-";
  size_t next = 0;
  for (; next < args.size(); ++next) {
    if (args[next] == "--page") {
      page = true;
    } else if (args[next] == "--guess") {
      guess = true;
    } else if (args[next] == "--readable") {
      readable = true;
    } else {
      break;
    }
  }
  if (next < args.size()) file = args[next++];
  if (next < args.size()) throw UsageError();

  // What the window does at start-up, then one annotation of the whole
  // text, then the merge of the missing words it does when it closes.
  Dictionary = LoadDictionary();
  StartMissingWordLog();
  const std::u16string text = ReadInputText(file);
  FragmentView view;
  std::unique_ptr<Guesser> guesser;
  if (guess) guesser = MakeGuesser(*Dictionary, DetectAccent(*Dictionary));
  AnnotateAndShow(text, view, guesser.get());
  if (page) {
    // The classic page unless a new option asks for more: guesses are
    // marked only by the readable page's styles.
    const PageStyle style =
        readable || guess ? PageStyle::kReadable : PageStyle::kClassic;
    const std::string document = PageWithFragment(view.fragment(), style);
    std::fwrite(document.data(), 1, document.size(), stdout);
  } else {
    PrintUtf8(view.fragment());
  }
  const std::string notice = SaveMissingWords();
  if (!notice.empty()) PrintMessage(ToUtf16(notice));
  return 0;
}

}  // namespace orvane::cli
