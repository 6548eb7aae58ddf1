#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "elements/tap.h"
#include "schema_fixture.h"

namespace rovenda::test {
namespace {

// Numbers where the limit formulas change their mind, and far away: every
// bound, zero and the halves around them (with their neighbours), tiny and
// huge magnitudes, and random numbers near the ranges and anywhere.
std::vector<double> trickyNumbers() {
  std::vector<double> numbers = {0.0, -0.0, 5e-324, -5e-324, 1e-300, -1e-300, 1e308, -1e308,
                                 std::numeric_limits<double>::max(), -std::numeric_limits<double>::max(),
                                 0x1p31, -0x1p31, 0x1p53, 0x1p63, -0x1p63, 0x1p64, 4294967295.5};
  for (const double bound : {-32768.0, -128.0, 0.0, 127.0, 255.0, 32767.0, 65535.0}) {
    for (const double offset : {0.0, 0.5, 0.49999999999999994, 0.5000000000000001, 1.0, 1.5, 2.5}) {
      for (const double v : {bound + offset, bound - offset}) {
        numbers.push_back(v);
        numbers.push_back(std::nextafter(v, -1e300));
        numbers.push_back(std::nextafter(v, 1e300));
      }
    }
  }
  std::mt19937_64 random(20261216);
  std::uniform_real_distribution<double> near(-70000.0, 70000.0);
  std::uniform_int_distribution<std::int32_t> whole(-70000, 70000);
  for (int i = 0; i < 3000; ++i) {
    numbers.push_back(near(random));
    numbers.push_back(whole(random) + 0.5);
    const double anywhere = std::bit_cast<double>(random());
    if (std::isfinite(anywhere)) numbers.push_back(anywhere);
  }
  return numbers;
}

// What the markup makes of one value: the code the preview gets and the
// piece that goes into the line.
struct Made {
  std::vector<Value> codes, pieces;
};

// The table coder against the range panel and the piece formatter, with
// the same settings, on values sent straight to each.
class TableCoderTest : public SchemaFixture {
 protected:
  void SetUp() override {
    SchemaFixture::SetUp();
    coderCode = std::make_unique<Tap>(markup().tableCoder.onCode);
    coderPiece = std::make_unique<Tap>(markup().tableCoder.onPiece);
    coderOther = std::make_unique<Tap>(markup().tableCoder.onOther);
    panelCode = std::make_unique<Tap>(markup().rangeContainer.event(RangePanel::Code));
    panelPiece = std::make_unique<Tap>(markup().pieceFormatter.onResult);
    record(*coderCode, coder.codes);
    record(*coderPiece, coder.pieces);
    record(*panelCode, panel.codes);
    record(*panelPiece, panel.pieces);
    coderOther->onValue = [this](const Value&) { ++others; };
  }
  void TearDown() override {
    coderCode.reset();
    coderPiece.reset();
    coderOther.reset();
    panelCode.reset();
    panelPiece.reset();
    SchemaFixture::TearDown();
  }

  static void record(Tap& tap, std::vector<Value>& into) {
    tap.onValue = [&into](const Value& v) { into.push_back(v); };
  }

  void choose(bool isSigned, bool isByte, bool hex, const std::string& prefix,
              const std::string& separator) {
    markup().signCheck.setChecked(isSigned);
    (isByte ? markup().rangePanel.byteRadio : markup().rangePanel.wordRadio).select();
    (hex ? markup().radixPanel.hexRadio : markup().radixPanel.decRadio).select();
    markup().prefixEdit.setText(prefix);
    markup().separatorEdit.setText(separator);
    markup().tableCoder.input(TableCoder::PreparePoint, emptyRequest);
  }

  // Sends `value` to the coder and to the range panel; what each made.
  std::pair<Made, Made> both(const Value& value) {
    coder = Made{};
    markup().tableCoder.input(TableCoder::CodePoint, value);
    panel = Made{};
    markup().rangeContainer.input(RangePanel::LimitValue, value);
    return {coder, panel};
  }

  std::unique_ptr<Tap> coderCode, coderPiece, coderOther, panelCode, panelPiece;
  Made coder, panel;
  int others = 0;
};

void expectSame(const Made& coder, const Made& panel, const std::string& what) {
  ASSERT_EQ(coder.codes.size(), 1u) << what;
  ASSERT_EQ(panel.codes.size(), 1u) << what;
  EXPECT_EQ(coder.codes[0].type, panel.codes[0].type) << what;
  EXPECT_EQ(coder.codes[0].integer, panel.codes[0].integer) << what;
  ASSERT_EQ(coder.pieces.size(), 1u) << what;
  ASSERT_EQ(panel.pieces.size(), 1u) << what;
  EXPECT_EQ(coder.pieces[0].string, panel.pieces[0].string) << what;
}

TEST_F(TableCoderTest, CodesAndPiecesAreThoseOfTheRangePanelAndTheFormatter) {
  const std::vector<double> numbers = trickyNumbers();
  for (const bool isSigned : {false, true}) {
    for (const bool isByte : {false, true}) {
      for (const bool hex : {false, true}) {
        choose(isSigned, isByte, hex, "0x", "; ");
        ASSERT_TRUE(markup().tableCoder.ready());
        const std::string mode = std::string(isSigned ? "signed " : "unsigned ") +
                                 (isByte ? "Byte " : "Word ") + (hex ? "HEX" : "DEC");
        for (const double n : numbers) {
          const auto [fromCoder, fromPanel] = both(Value::ofReal(n));
          expectSame(fromCoder, fromPanel, mode + " of " + std::to_string(n));
        }
        for (const std::int32_t i : {0, 1, -1, 127, -129, 70000, INT32_MAX, INT32_MIN}) {
          const auto [fromCoder, fromPanel] = both(Value::ofInteger(i));
          expectSame(fromCoder, fromPanel, mode + " of the integer " + std::to_string(i));
        }
      }
    }
  }
  EXPECT_EQ(others, 0);
  EXPECT_TRUE(messageBox.shown.empty());
}

// A prefix the formatter reads as a placeholder, and values that are no
// finite numbers, go on to the range panel as they came; so does every value
// before the first run's settings are read.
TEST_F(TableCoderTest, WhatItCannotCodeGoesOnToTheRangePanel) {
  const auto fedOn = [this](const Value& value) {
    const int before = others;
    coder = Made{};
    markup().tableCoder.input(TableCoder::CodePoint, value);
    return others == before + 1 && coder.codes.empty() && coder.pieces.empty();
  };
  EXPECT_TRUE(fedOn(Value::ofReal(1.0))) << "before Prepare";
  for (const char* prefix : {"%1", "a%", "%"}) {
    choose(false, true, true, prefix, ", ");
    EXPECT_FALSE(markup().tableCoder.ready());
    EXPECT_TRUE(fedOn(Value::ofReal(1.0))) << prefix;
  }
  choose(false, true, true, "&", "%2%");
  EXPECT_FALSE(fedOn(Value::ofReal(1.0))) << "a separator is put in last, as it is";
  EXPECT_EQ(coder.pieces.at(0).string, "&01%2%");
  for (const double n : {std::nan(""), HUGE_VAL, -HUGE_VAL}) {
    EXPECT_TRUE(fedOn(Value::ofReal(n))) << n;
  }
  EXPECT_TRUE(fedOn(Value::ofString("5")));
  EXPECT_TRUE(fedOn(Value::list({Value::ofReal(1.0), Value::ofReal(2.0)})));
  EXPECT_EQ(messageBox.shown.size(), 3u) << "the limit formula fails on what is not finite";
}

}  // namespace
}  // namespace rovenda::test
