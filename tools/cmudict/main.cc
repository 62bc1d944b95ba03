// cmudict-to-wordlist: turns the "index.js" of the npm package
// cmu-pronouncing-dictionary into the word list the dictionary import reads
// ("Dict.txt": word=transcription lines, UTF-8 with a byte-order mark, CR LF).
//
// usage: cmudict-to-wordlist INDEX_JS OUTPUT
// Exit status 0 on success, 1 on an error (message on stderr), 2 on a wrong
// command line.

#include <cstdio>
#include <new>
#include <string>
#include <vector>

#include "cmudict/cmu_package.h"
#include "cmudict/word_list.h"
#include "common/error.h"
#include "common/file_io.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("usage: cmudict-to-wordlist INDEX_JS OUTPUT\n", stderr);
    return 2;
  }
  try {
    const std::vector<orvane::cmudict::WordListEntry> entries =
        orvane::cmudict::BuildWordList(
            orvane::cmudict::ParseCmuPackage(orvane::ReadFileBytes(argv[1])));
    orvane::WriteFileAtomically(argv[2],
                                orvane::cmudict::EncodeWordList(entries));
    std::printf("%zu entries\n", entries.size());
    return std::fflush(stdout) == 0 ? 0 : 1;
  } catch (const orvane::Error& error) {
    std::fprintf(stderr, "cmudict-to-wordlist: %s\n", error.what());
  } catch (const std::bad_alloc&) {
    std::fputs("cmudict-to-wordlist: insufficient memory\n", stderr);
  }
  return 1;
}
