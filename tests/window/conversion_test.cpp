/*
 * Checks how a formula value becomes a table code in each of the four width and sign modes. For
 * every cell the window runs a one-value table twice, once in hex and once in decimal. Each time
 * it compares the bare table text, and it also checks the code the preview plots as the table
 * series. The cases show values clamped to the mode's range before rounding, two's-complement
 * codes for negative signed values, halves rounded to even, and decimal texts padded to three
 * digits for bytes and five for words.
 */
#include <string>
#include <vector>

#include "window_fixture.h"

namespace rovenda::test {
namespace {

enum class Mode { UnsignedByte, SignedByte, UnsignedWord, SignedWord };

// One expected conversion: the value, the mode, the code read as an unsigned number, and the hex
// and decimal texts it leaves. For example, -3.2 as a signed byte rounds to -3, which is code 253,
// FD in hex.
struct Cell {
  std::string value;  // typed as the formula
  Mode mode;
  int code;
  std::string hex, dec;
};

const char* modeName(Mode m) {
  switch (m) {
    case Mode::UnsignedByte: return "unsigned Byte";
    case Mode::SignedByte: return "signed Byte";
    case Mode::UnsignedWord: return "unsigned Word";
    case Mode::SignedWord: return "signed Word";
  }
  // Reached only for a value outside the four enumerators.
  return "";
}

std::vector<Cell> cells() {
  using M = Mode;
  return {
      {"300.7", M::UnsignedByte, 255, "FF", "255"},
      {"300.7", M::SignedByte, 127, "7F", "127"},
      {"300.7", M::UnsignedWord, 301, "012D", "00301"},
      {"300.7", M::SignedWord, 301, "012D", "00301"},
      {"128.0", M::UnsignedByte, 128, "80", "128"},
      {"128.0", M::SignedByte, 127, "7F", "127"},
      {"128.0", M::UnsignedWord, 128, "0080", "00128"},
      {"128.0", M::SignedWord, 128, "0080", "00128"},
      {"2.5", M::UnsignedByte, 2, "02", "002"},
      {"2.5", M::SignedByte, 2, "02", "002"},
      {"2.5", M::UnsignedWord, 2, "0002", "00002"},
      {"2.5", M::SignedWord, 2, "0002", "00002"},
      {"-3.2", M::UnsignedByte, 0, "00", "000"},
      {"-3.2", M::SignedByte, 253, "FD", "253"},
      {"-3.2", M::UnsignedWord, 0, "0000", "00000"},
      {"-3.2", M::SignedWord, 65533, "FFFD", "65533"},
      {"-200", M::UnsignedByte, 0, "00", "000"},
      {"-200", M::SignedByte, 128, "80", "128"},
      {"-200", M::UnsignedWord, 0, "0000", "00000"},
      {"-200", M::SignedWord, 65336, "FF38", "65336"},
      {"70000", M::UnsignedByte, 255, "FF", "255"},
      {"70000", M::SignedByte, 127, "7F", "127"},
      {"70000", M::UnsignedWord, 65535, "FFFF", "65535"},
      {"70000", M::SignedWord, 32767, "7FFF", "32767"},
      {"-40000", M::UnsignedByte, 0, "00", "000"},
      {"-40000", M::SignedByte, 128, "80", "128"},
      {"-40000", M::UnsignedWord, 0, "0000", "00000"},
      {"-40000", M::SignedWord, 32768, "8000", "32768"},
      // bounds and halves: the range test sees the unrounded value
      {"255.3", M::UnsignedByte, 255, "FF", "255"},
      {"254.6", M::UnsignedByte, 255, "FF", "255"},
      {"254.5", M::UnsignedByte, 254, "FE", "254"},
      {"0.3", M::UnsignedByte, 0, "00", "000"},
      {"0.5", M::UnsignedByte, 0, "00", "000"},
      {"3.5", M::UnsignedByte, 4, "04", "004"},
      {"256.0", M::UnsignedByte, 255, "FF", "255"},
      {"7", M::UnsignedWord, 7, "0007", "00007"},
      {"-127.5", M::SignedByte, 128, "80", "128"},
      {"32767.2", M::SignedWord, 32767, "7FFF", "32767"},
      {"32768", M::SignedWord, 32767, "7FFF", "32767"},
      {"-32768", M::SignedWord, 32768, "8000", "32768"},
      {"-32767.5", M::SignedWord, 32768, "8000", "32768"},
  };
}

class Conversion : public WindowFixture {
 protected:
  // Sets the model's three format switches from a mode and the hex choice; each run whose text is
  // checked is preceded by a call.
  void choose(Mode mode, bool hex) {
    const bool isSigned = mode == Mode::SignedByte || mode == Mode::SignedWord;
    const bool isByte = mode == Mode::SignedByte || mode == Mode::UnsignedByte;
    model->setSigned(isSigned);
    model->setByte(isByte);
    model->setHex(hex);
  }
};

TEST_F(Conversion, CodesAndTextsForEveryWidthAndSign) {
  model->setTableSeries(true);
  for (const Cell& c : cells()) {
    SCOPED_TRACE(c.value + " as " + modeName(c.mode));
    choose(c.mode, true);
    // The expected table is the code's text followed by two CRLF line ends.
    EXPECT_EQ(bareTable(c.value, "1"), c.hex + "\r\n\r\n");
    ASSERT_EQ(model->preview().count(), 1u);
    // Checked only in the hex pass; the decimal pass must give the same code, so only its text is
    // compared.
    EXPECT_EQ(model->preview().maxValue(), c.code) << "the code plotted as the table series";
    choose(c.mode, false);
    EXPECT_EQ(bareTable(c.value, "1"), c.dec + "\r\n\r\n");
  }
  EXPECT_TRUE(messageBox.shown.empty());
}

}  // namespace
}  // namespace rovenda::test
