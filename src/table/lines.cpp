#include "table/lines.h"

#include "table/substitution.h"

namespace rovenda::table {

TableText::TableText(const Fields& fields)
    : digits_(codeShapeOf(fields), fields.hex),
      perLine_(numbersPerLine(fields.perLine)),
      piece_(fields.prefix + std::string(static_cast<std::size_t>(digits_.count()), '0') +
             fields.separator),
      digitsEnd_(fields.prefix.size() + static_cast<std::size_t>(digits_.count())),
      plainPiece_(fields.prefix.find('%') == std::string::npos),
      prefix_(fields.prefix),
      separator_(fields.separator) {}

void TableText::append(std::span<const std::uint32_t> codes, std::string& out) {
  for (const std::uint32_t code : codes) {
    appendPiece(code, out);
    if (++onLine_ == perLine_) {
      out += "\r\n";
      onLine_ = 0;
    }
  }
}

// A "%2" or "%3" in the prefix is a placeholder of the piece mask too: it
// becomes the code's text or the separator, unless a digit follows it.
void TableText::appendPiece(std::uint32_t code, std::string& out) {
  if (plainPiece_) {
    digits_.write(code, piece_.data() + digitsEnd_);
    out += piece_;
    return;
  }
  const std::string text = digits_.text(code);
  const std::string_view parts[] = {prefix_, text, separator_};
  out += fillMask("%1%2%3", parts);
}

void TableTextSink::take(std::span<const double>, std::span<const std::uint32_t> codes) {
  bytes_.clear();
  text_.append(codes, bytes_);
  out_.write(bytes_);
}

void TableTextSink::finish() {
  bytes_.clear();
  text_.finish(bytes_);
  out_.write(bytes_);
}

}  // namespace rovenda::table
