#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "format_layouts.h"
#include "table/format_sink.h"

namespace rovenda::table {
namespace {

// An output that keeps what it is given; `keeps` says whether a reader
// would see it before the end.
class StringOutput : public Output {
 public:
  explicit StringOutput(bool keeps) : keeps_(keeps) {}
  void write(std::string_view bytes) override { bytes_ += bytes; }
  std::string finish() override { return {}; }
  bool keepsBytesUntilFinished() const override { return keeps_; }
  const std::string& bytes() const { return bytes_; }

 private:
  bool keeps_;
  std::string bytes_;
};

// Every format at widths of whole and part bytes, its lines short and
// with a comment.
std::vector<FormatLayout> everyLayout() {
  std::vector<FormatLayout> layouts =
      test::layoutsOf({TableFormat::C, TableFormat::Mem, TableFormat::Vhdl, TableFormat::Mif,
                       TableFormat::Coe, TableFormat::Bin},
                      {1, 8, 12, 16, 32});
  for (FormatLayout& layout : layouts) {
    layout.perLine = 7;
    layout.recipe = "made by a test";
  }
  return layouts;
}

// Small numbers of both signs in the middle of a run, so that its widest
// number is neither its first nor its last.
std::vector<std::uint32_t> codesOf(const FormatLayout& layout, std::size_t count) {
  const std::uint32_t mask = layout.bits == 32 ? ~0u : (1u << layout.bits) - 1;
  std::vector<std::uint32_t> codes(count, 1);
  if (count > 2) codes[count / 2] = mask >> 1;        // the highest signed number
  if (count > 3) codes[count / 3] = (mask >> 1) + 1;  // the lowest, or a high unsigned one
  if (count > 4) codes[count / 4] = mask;             // -1, or the highest unsigned number
  return codes;
}

// The whole table formatted at once, its columns as wide as its widest
// number.
std::string wholeTable(const FormatLayout& layout, std::span<const std::uint32_t> codes) {
  std::size_t widest = 0;
  for (const std::uint32_t code : codes) {
    widest = std::max(widest, FormattedTable::itemWidth(layout, code));
  }
  FormattedTable table(layout, codes.size(), widest);
  std::string bytes;
  table.head(bytes);
  table.append(codes, bytes);
  table.tail(bytes);
  return bytes;
}

std::string labelOf(const FormatLayout& l, std::size_t count, bool keeps) {
  return "format " + std::to_string(static_cast<int>(l.format)) + ", " + std::to_string(l.bits) +
         (l.isSigned ? " signed" : " unsigned") + (l.dec ? " DEC, " : " HEX, ") +
         std::to_string(count) + " codes, " + (keeps ? "a file" : "a stream");
}

// Block by block, to a file or a stream, the sink writes exactly the table
// formatted whole; a stream sees none of it before the run is over.
TEST(FormatSink, WritesTheWholeTableAsFormattedAtOnce) {
  for (const FormatLayout& layout : everyLayout()) {
    for (const std::size_t count : {1, 5, 2500}) {
      for (const bool keeps : {true, false}) {
        SCOPED_TRACE(labelOf(layout, count, keeps));
        const std::vector<std::uint32_t> codes = codesOf(layout, count);
        const std::vector<double> values(codes.size());
        StringOutput out(keeps);
        FormatSink sink(layout, count, out, ".");
        for (std::size_t at = 0; at < count; at += 1000) {
          const std::size_t block = std::min<std::size_t>(1000, count - at);
          sink.take(std::span(values).subspan(at, block), std::span(codes).subspan(at, block));
        }
        if (!keeps) {
          EXPECT_EQ(out.bytes(), "");
        }
        ASSERT_EQ(sink.finish(), "");
        EXPECT_EQ(out.bytes(), wholeTable(layout, codes));
      }
    }
  }
}

}  // namespace
}  // namespace rovenda::table
