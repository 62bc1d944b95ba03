#include "common/code_page.h"

#include <iconv.h>
#include <langinfo.h>

#include <cerrno>
#include <clocale>
#include <cstring>
#include <utility>
#include <vector>

#include "common/utf.h"

namespace orvane {
namespace {

bool IsUtf8Name(std::string_view name) {
  return name == "UTF-8" || name == "utf-8" || name == "UTF8" || name == "utf8";
}

// Owns one iconv conversion descriptor.
class Converter final {
 public:
  Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
  ~Converter() {
    if (ok()) iconv_close(cd_);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

  // Converts `in`. When a character cannot be converted, `on_bad` is called
  // with the number of input bytes left; it appends a substitute to `out`
  // and returns how many input bytes to skip (0 to stop).
  template <typename OnBad>
  std::string Run(std::string_view in, OnBad on_bad) {
    std::string out;
    std::vector<char> chunk(4096 + in.size() * 2);
    char* src = const_cast<char*>(in.data());
    size_t src_left = in.size();
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    while (true) {
      char* dst = chunk.data();
      size_t dst_left = chunk.size();
      const size_t rc =
          iconv(cd_, src_left ? &src : nullptr, &src_left, &dst, &dst_left);
      const int error = rc == static_cast<size_t>(-1) ? errno : 0;
      out.append(chunk.data(), chunk.size() - dst_left);
      if (error == E2BIG) continue;
      if (error == EILSEQ || error == EINVAL) {
        const size_t skip = on_bad(out, src, src_left);
        if (skip == 0 || skip > src_left) break;
        src += skip;
        src_left -= skip;
        continue;
      }
      if (src_left == 0 || error != 0) break;
    }
    return out;
  }

 private:
  iconv_t cd_;
};

std::string SystemCharset() {
  const char* locale = std::setlocale(LC_CTYPE, nullptr);
  if (locale == nullptr || std::strcmp(locale, "C") == 0 ||
      std::strcmp(locale, "POSIX") == 0) {
    return "UTF-8";
  }
  const char* codeset = nl_langinfo(CODESET);
  if (codeset == nullptr || *codeset == '\0') return "UTF-8";
  Converter probe(codeset, "UTF-16LE");
  return probe.ok() ? codeset : "UTF-8";
}

}  // namespace

const CodePage& CodePage::System() {
  static const CodePage system(SystemCharset());
  return system;
}

CodePage::CodePage(std::string charset)
    : charset_(std::move(charset)), utf8_(IsUtf8Name(charset_)) {
  if (!utf8_ && !Converter(charset_.c_str(), "UTF-16LE").ok()) {
    charset_ = "UTF-8";
    utf8_ = true;
  }
}

std::u16string CodePage::Decode(std::string_view bytes,
                                size_t* replaced) const {
  if (utf8_) return DecodeUtf8Lenient(bytes, replaced);
  Converter converter("UTF-16LE", charset_.c_str());
  const std::string wide = converter.Run(
      bytes, [replaced](std::string& out, const char*, size_t) -> size_t {
        out.append("\xFD\xFF", 2);  // U+FFFD, little-endian
        if (replaced != nullptr) ++*replaced;
        return 1;
      });
  return DecodeUtf16(wide, /*big_endian=*/false);
}

std::string CodePage::Encode(std::u16string_view text) const {
  if (utf8_) return EncodeUtf8(text, U'?');
  Converter converter(charset_.c_str(), "UTF-16LE");
  return converter.Run(
      EncodeUtf16(text, /*big_endian=*/false),
      [](std::string& out, const char* at, size_t left) -> size_t {
        out.push_back('?');
        // Skip the whole character: two code units for a
        // surrogate pair, one otherwise.
        const uint8_t high = left >= 2 ? at[1] : 0;
        const bool pair = high >= 0xD8 && high <= 0xDB && left >= 4 &&
                          (static_cast<uint8_t>(at[3]) >= 0xDC &&
                           static_cast<uint8_t>(at[3]) <= 0xDF);
        return pair ? 4 : 2;
      });
}

}  // namespace orvane
