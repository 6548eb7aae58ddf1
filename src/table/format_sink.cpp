/*
 * Turns the codes of one run into a format's file. It works in one of two modes, chosen at
 * construction. In the first, the head is written at once with the widest width any code could
 * need, and each block is formatted as take() receives it. In the second, take() records the
 * lowest and highest numbers and stores the codes in a CodeSpool. finish() then sizes the columns
 * from those extremes, writes the head, replays the stored codes and writes the tail.
 */
#include "table/format_sink.h"

#include <algorithm>

#include "table/codes.h"

namespace rovenda::table {

FormatSink::FormatSink(const FormatLayout& layout, std::size_t count, Output& out,
                       const std::string& folder)
    : layout_(layout), count_(count), out_(out) {
  // Stored when the column width depends on which codes come, or when the output would show a
  // reader bytes before the run ends.
  if (FormattedTable::columnsDependOnCodes(layout) || !out.keepsBytesUntilFinished()) {
    spool_.emplace(layout.bits, folder);
    return;
  }
  // Direct mode: the widest possible item fixes the columns before any code is seen.
  table_.emplace(layout, count, FormattedTable::widestPossibleItem(layout));
  bytes_.clear();
  table_->head(bytes_);
  out_.write(bytes_);
}

void FormatSink::take(std::span<const double>, std::span<const std::uint32_t> codes) {
  if (!spool_) return write(codes);
  // Extremes are noted before spooling, since finish() needs them before it replays any code.
  keepWidest(codes);
  spool_->add(codes);
}

std::string FormatSink::finish() {
  if (spool_) {
    table_.emplace(layout_, count_, widestItem());
    bytes_.clear();
    table_->head(bytes_);
    out_.write(bytes_);
    // The replay feeds the stored codes back in order through write(). If it reports a loss, no
    // tail is written.
    const std::string lost = spool_->replay([this](auto codes) { write(codes); });
    if (!lost.empty()) return lost;
  }
  bytes_.clear();
  table_->tail(bytes_);
  out_.write(bytes_);
  return {};
}

void FormatSink::write(std::span<const std::uint32_t> codes) {
  bytes_.clear();
  table_->append(codes, bytes_);
  out_.write(bytes_);
}

void FormatSink::keepWidest(std::span<const std::uint32_t> codes) {
  for (const std::uint32_t code : codes) {
    // With isSigned, the code's top bit counts as a sign, so an 8-bit 0xFB counts as -5.
    const std::int64_t number = numberOfCode(code, layout_.bits, layout_.isSigned);
    lowest_ = std::min(lowest_, number);
    highest_ = std::max(highest_, number);
  }
}

// A number is written the wider the further it is from zero on its side, so
// the widest is the lowest's or the highest's.
std::size_t FormatSink::widestItem() const {
  // No codes were taken: the starting extremes are still crossed, so the width is 0.
  if (lowest_ > highest_) return 0;
  // An all-ones mask of the code's width. A shift by 32 would be undefined, so 32 bits take ~0u
  // instead.
  const std::uint32_t bits = layout_.bits == 32 ? ~0u : (1u << layout_.bits) - 1;
  const auto codeOf = [bits](std::int64_t number) {
    // The cast keeps the two's-complement low bits: for 8 bits, -128 becomes 0x80 and 100 becomes
    // 0x64.
    return static_cast<std::uint32_t>(number) & bits;
  };
  return std::max(FormattedTable::itemWidth(layout_, codeOf(lowest_)),
                  FormattedTable::itemWidth(layout_, codeOf(highest_)));
}

}  // namespace rovenda::table
