#include "table/report.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <random>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "table/run.h"
#include "table/spectrum.h"
#include "table/threaded_meter.h"
#include "support/reference_spectrum.h"

namespace rovenda::table {
namespace {

// The report of a run of the fields.
QualityReport reportOf(const Fields& fields) {
  QualityMeter meter(codeShapeOf(fields), 0);
  EXPECT_FALSE(TableRunner().run(fields, meter));
  return meter.report();
}

Fields signedSine(int bits, int count) {
  Fields f;
  f.formula = "K*sin(X)";
  f.k = std::to_string(std::ldexp(1.0, bits - 1) - 1);
  f.count = std::to_string(count);
  f.isSigned = true;
  f.bits = bits;
  return f;
}

// Quantising a full-scale sine: errors uniform within half an LSB, RMS
// 1/sqrt(12), SINAD 6.02 N + 1.76 dB.
TEST(QualityReport, FullScaleSineMeetsTheTheory) {
  if (!spectrumAvailable()) GTEST_SKIP() << "this build has no spectrum (no FFTW)";
  const QualityReport r = reportOf(signedSine(16, 4096));
  EXPECT_EQ(r.values, 4096u);
  EXPECT_EQ(r.bits, 16);
  EXPECT_TRUE(r.isSigned);
  EXPECT_EQ(r.clipped, 0u);
  EXPECT_FALSE(r.firstClipped);
  EXPECT_LE(*r.maxErrorLsb, 0.5);
  EXPECT_GT(*r.maxErrorLsb, 0.49);
  EXPECT_NEAR(*r.rmsErrorLsb, 1 / std::sqrt(12.0), 0.015);
  EXPECT_NEAR(*r.meanErrorLsb, 0.0, 0.01);
  EXPECT_NEAR(*r.spectrum.sinadDb, 6.02 * 16 + 1.76, 1.0);
  EXPECT_NEAR(*r.spectrum.enobBits, 16, 0.2);
  EXPECT_NEAR(*r.enobFullScaleBits, 16, 0.1);
  EXPECT_GT(*r.spectrum.sfdrDbc, *r.spectrum.sinadDb);
  EXPECT_EQ(r.monotonic, Monotonic::None);
}

// Every bit more is 6 dB more, at any count of values, powers of two or not.
TEST(QualityReport, SinadFollowsTheBitsAtAnyCount) {
  if (!spectrumAvailable()) GTEST_SKIP() << "this build has no spectrum (no FFTW)";
  for (int bits : {8, 10, 12}) {
    for (int count : {4096, 1000, 4093}) {
      SCOPED_TRACE(std::to_string(bits) + " bits, " + std::to_string(count) + " values");
      const QualityReport r = reportOf(signedSine(bits, count));
      EXPECT_NEAR(*r.spectrum.sinadDb, 6.02 * bits + 1.76, 1.0);
    }
  }
}

// Floor and ceil are biased by half an LSB; the nearest is not.
TEST(QualityReport, MeanErrorIsTheRoundingsBias) {
  const struct {
    Rounding rounding;
    double mean, largest;
  } cases[] = {{Rounding::Floor, -0.5, 1.0}, {Rounding::Ceil, 0.5, 1.0}, {Rounding::Even, 0, 0.5}};
  for (const auto& c : cases) {
    Fields f = signedSine(12, 3000);
    f.rounding = c.rounding;
    const QualityReport r = reportOf(f);
    EXPECT_NEAR(*r.meanErrorLsb, c.mean, 0.02);
    EXPECT_LE(*r.maxErrorLsb, c.largest);
    EXPECT_GT(*r.maxErrorLsb, c.largest - 0.02);
  }
}

// The two ENOBs: enob_bits against the table's own amplitude, enob_fs_bits
// against the codes' full scale, 2^bits LSB (IEEE 1241: log2(full scale /
// (RMS of noise and distortion * sqrt(12)))). An ideal N-bit quantiser's
// noise is 1/sqrt(12) LSB: a full-scale sine gives N bits both ways, one of
// half the amplitude N - 1 against itself and still N against the full
// scale.
TEST(QualityReport, EnobAgainstTheAmplitudeAndAgainstTheFullScale) {
  if (!spectrumAvailable()) GTEST_SKIP() << "this build has no spectrum (no FFTW)";
  const struct {
    int bits;
    const char* k;
    double enob, enobFullScale;
  } cases[] = {
      {16, "32767", 16, 16},
      {16, "16383", 15, 16},
      {12, "2047", 12, 12},
      {12, "511", 10, 12},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.bits) + " bits, K = " + c.k);
    Fields f = signedSine(c.bits, 10000);
    f.k = c.k;
    const QualityReport r = reportOf(f);
    EXPECT_NEAR(*r.spectrum.enobBits, c.enob, 0.05);
    EXPECT_NEAR(*r.enobFullScaleBits, c.enobFullScale, 0.05);
  }
}

// A 3-bit sine of 8 values, by hand: its codes 0, 2, 3, 2, 0, -2, -3, -2
// are b1 sin(2 pi i / 8) + b3 sin(6 pi i / 8) with b1 = 1.5 + sqrt 2 and
// b3 = sqrt 2 - 1.5. The noise and distortion is the third harmonic alone:
// its RMS is |b3| / sqrt 2 LSB, against a full scale of 2^3 LSB.
TEST(QualityReport, FiguresOfAThreeBitSineByHand) {
  if (!spectrumAvailable()) GTEST_SKIP() << "this build has no spectrum (no FFTW)";
  Fields f = signedSine(3, 8);
  f.k = "3";
  const QualityReport r = reportOf(f);
  const double b1 = 1.5 + std::sqrt(2.0), b3 = 1.5 - std::sqrt(2.0);
  const double sinad = 20 * std::log10(b1 / b3);
  EXPECT_NEAR(*r.spectrum.sinadDb, sinad, 1e-9);
  EXPECT_NEAR(*r.spectrum.sfdrDbc, sinad, 1e-9);
  EXPECT_NEAR(*r.spectrum.thdDb, -sinad, 1e-9);
  EXPECT_NEAR(*r.spectrum.enobBits, (sinad - 1.76) / 6.02, 1e-9);
  EXPECT_NEAR(*r.spectrum.noiseRms, b3 / std::sqrt(2.0), 1e-12);
  EXPECT_NEAR(*r.enobFullScaleBits, std::log2(8 / (b3 / std::sqrt(2.0) * std::sqrt(12.0))), 1e-9);
  EXPECT_NEAR(*r.enobFullScaleBits, 5.2506, 1e-4);
}

// Errors that cancel exactly, e for each of many values of every size and
// then -e for each: the mean is 0, where a running sum keeps the rounding
// of its additions.
TEST(QualityReport, MeanErrorHasNoRoundingNoise) {
  CodeShape shape;
  shape.bits = 16;
  shape.isSigned = true;
  const CodeRange range(shape);
  std::mt19937_64 random(7);
  std::uniform_real_distribution<double> draw(-30000.0, 30000.0);
  std::uniform_int_distribution<int> shift(0, 40);
  std::vector<double> values(200000);
  for (std::size_t i = 0; i < values.size() / 2; ++i) {
    values[i] = std::ldexp(draw(random), -shift(random));
  }
  for (std::size_t i = 0; i < values.size() / 2; ++i) values[values.size() / 2 + i] = -values[i];
  std::vector<std::uint32_t> codes;
  double runningSum = 0.0;
  for (const double v : values) {
    codes.push_back(range.codeOf(v));
    runningSum += static_cast<double>(range.numberOf(codes.back())) - v;
  }
  const double n = static_cast<double>(values.size());
  ASSERT_GT(std::fabs(runningSum / n), 1e-19) << "the running sum shows its rounding";
  QualityMeter meter(shape, values.size());
  meter.take(values, codes);
  EXPECT_LT(std::fabs(*meter.report().meanErrorLsb), 1e-25);
}

// Values that overflow changed are counted, the first named, and left out
// of the errors: with --frac the error is in LSB of the scaled value.
TEST(QualityReport, ClippedValuesAreCountedAndLeftOutOfTheErrors) {
  for (Overflow overflow : {Overflow::Saturate, Overflow::Wrap}) {
    Fields f;
    f.formula = "X*0.3";  // 0, 0.3, ... 1.5; times 2^8: up to 384 in 8 bits
    f.firstX = "0";
    f.lastX = "6";
    f.count = "6";
    f.frac = 8;
    f.overflow = overflow;
    const QualityReport r = reportOf(f);
    EXPECT_EQ(r.clipped, 2u);  // 307.2 and 384
    EXPECT_EQ(r.firstClipped, 4u);
    EXPECT_NEAR(*r.maxErrorLsb, 0.4, 1e-9);  // 76.8 -> 77, 153.6 -> 154, 230.4 -> 230
    EXPECT_NEAR(*r.rmsErrorLsb, std::sqrt((0.04 + 0.16 + 0.16) / 4), 1e-9);
  }
  Fields all;
  all.formula = "300";
  all.count = "3";
  const QualityReport r = reportOf(all);
  EXPECT_EQ(r.clipped, 3u);
  EXPECT_EQ(r.firstClipped, 0u);
  EXPECT_FALSE(r.maxErrorLsb);
  EXPECT_EQ(reportJson(r).find("\"max_error_lsb\": null, \"rms_error_lsb\": null"),
            reportJson(r).find("\"max_error_lsb\""));
}

TEST(QualityReport, MonotonicOfTheCodesNumbers) {
  const struct {
    const char* formula;
    bool isSigned;
    Monotonic monotonic;
  } cases[] = {
      {"X*10", false, Monotonic::Rising},     {"X*100", false, Monotonic::Rising},  // flat at 255
      {"-X*10", true, Monotonic::Falling},    {"7", false, Monotonic::Flat},
      {"K*sin(X)+K", false, Monotonic::None},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.formula);
    Fields f;
    f.formula = c.formula;
    f.isSigned = c.isSigned;
    f.count = "16";
    EXPECT_EQ(reportOf(f).monotonic, c.monotonic);
  }
}

// Keeps a run's whole table.
struct RecordedTable : TableSink {
  std::vector<double> values;
  std::vector<std::uint32_t> codes;
  void take(std::span<const double> v, std::span<const std::uint32_t> c) override {
    values.insert(values.end(), v.begin(), v.end());
    codes.insert(codes.end(), c.begin(), c.end());
  }
};

// Measured on its own thread, a table gets the very report it gets measured
// on the run's: every block taken, in order. The blocks come faster than the
// meter measures them, so more of them wait than it has room for. The report
// is made on the meter's thread when every expected value has come, and at
// the end when fewer came.
TEST(QualityReport, ThreadedMeterReportsWhatTheMeterReports) {
  const struct {
    int count;
    std::size_t expectedMore;
  } cases[] = {{0, 0}, {5, 0}, {4096, 0}, {100000, 0}, {4096, 1}, {100000, 3000}};
  for (const auto& [count, expectedMore] : cases) {
    SCOPED_TRACE(std::to_string(count) + " values, " + std::to_string(expectedMore) + " fewer");
    Fields f = signedSine(12, count);
    f.formula = "K*sin(X)*1.05 + K/50*sin(7*X)";  // clipped, with a spur
    RecordedTable table;
    EXPECT_FALSE(TableRunner().run(f, table));
    ThreadedMeter threaded(codeShapeOf(f), table.values.size() + expectedMore);
    for (std::size_t start = 0; start < table.values.size(); start += 1000) {
      const std::size_t n = std::min<std::size_t>(1000, table.values.size() - start);
      threaded.take(std::span(table.values).subspan(start, n),
                    std::span(table.codes).subspan(start, n));
    }
    const QualityReport direct = reportOf(f);
    const QualityReport measured = threaded.report();
    EXPECT_EQ(measured.values, direct.values);
    EXPECT_EQ(measured.clipped, direct.clipped);
    EXPECT_EQ(measured.firstClipped, direct.firstClipped);
    EXPECT_EQ(measured.maxErrorLsb, direct.maxErrorLsb);
    EXPECT_EQ(measured.rmsErrorLsb, direct.rmsErrorLsb);
    EXPECT_EQ(measured.meanErrorLsb, direct.meanErrorLsb);
    EXPECT_EQ(measured.monotonic, direct.monotonic);
    // The transform may be planned for another place in memory: the same
    // figures but for rounding.
    ASSERT_EQ(measured.spectrum.sfdrDbc.has_value(), direct.spectrum.sfdrDbc.has_value());
    if (direct.spectrum.sfdrDbc) {
      EXPECT_NEAR(*measured.spectrum.sfdrDbc, *direct.spectrum.sfdrDbc, 1e-9);
      EXPECT_NEAR(*measured.spectrum.thdDb, *direct.spectrum.thdDb, 1e-9);
    }
    if (count == 100000) {
      EXPECT_GT(measured.clipped, 0u);
    }
  }
}

// A meter told how many values come refuses more, rather than measure a
// table its report no longer stands for.
TEST(QualityReport, ThreadedMeterRefusesMoreValuesThanExpected) {
  const std::vector<double> values(10, 1.0);
  const std::vector<std::uint32_t> codes(10, 1);
  ThreadedMeter threaded(CodeShape{}, 15);
  threaded.take(values, codes);
  EXPECT_THROW(threaded.take(values, codes), std::logic_error);
  EXPECT_EQ(threaded.report().values, 10u);
}

// Two tones of known size: the figures are their ratio, wherever the
// harmonic falls, folded or not.
TEST(Spectrum, FiguresOfTwoTones) {
  if (!spectrumAvailable()) GTEST_SKIP() << "this build has no spectrum (no FFTW)";
  const struct {
    std::size_t count, fundamental, harmonic;
    bool isHarmonic;
  } cases[] = {
      {1000, 10, 30, true},   // the third harmonic
      {997, 10, 40, true},    // a prime count, the fourth
      {100, 40, 20, true},    // the second, 80, folded onto 20
      {1000, 10, 15, false},  // a spur that is no harmonic
      // Even counts go through a transform of half as many complex numbers:
      // the bins at its ends and its middle.
      {8, 1, 2, true},         // the middle bin, n/4
      {6, 1, 2, true},         // half of 6 is odd
      {1000, 10, 250, false},  // the middle bin of a long table
      {1000, 499, 1, false},   // both ends
      {1002, 250, 251, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.count) + " values, tones at " + std::to_string(c.fundamental) +
                 " and " + std::to_string(c.harmonic));
    std::vector<double> samples(c.count);
    for (std::size_t i = 0; i < c.count; ++i) {
      const double phase = 2 * std::numbers::pi * static_cast<double>(i) / c.count;
      samples[i] = 3 + 1000 * std::sin(phase * c.fundamental) + 10 * std::cos(phase * c.harmonic);
    }
    const SpectrumFigures figures = spectrumOf(samples);
    EXPECT_NEAR(*figures.sfdrDbc, 40.0, 1e-6);
    EXPECT_NEAR(*figures.sinadDb, 40.0, 1e-6);
    EXPECT_NEAR(*figures.enobBits, (40.0 - 1.76) / 6.02, 1e-6);
    if (c.isHarmonic) {
      EXPECT_NEAR(*figures.thdDb, -40.0, 1e-6);
    } else {
      EXPECT_LT(*figures.thdDb, -200.0);  // rounding noise of the transform only
    }
  }
}

// The last bin of an even count, n/2, has no mirror image: a spur there,
// (-1)^i times A, has the power A^2 where a tone of amplitude A has A^2/2.
TEST(Spectrum, ASpurAtTheLastBinCountsAtItsFullPower) {
  if (!spectrumAvailable()) GTEST_SKIP() << "this build has no spectrum (no FFTW)";
  const double expected = 10 * std::log10(1000.0 * 1000.0 / 2 / (10.0 * 10.0));
  for (const std::size_t count : {4u, 8u, 1000u}) {
    SCOPED_TRACE(std::to_string(count) + " values");
    std::vector<double> samples(count);
    for (std::size_t i = 0; i < count; ++i) {
      const double phase = 2 * std::numbers::pi * static_cast<double>(i) / count;
      samples[i] = 1000 * std::sin(phase) + (i % 2 == 0 ? 10 : -10);
    }
    const SpectrumFigures figures = spectrumOf(samples);
    ASSERT_TRUE(figures.sfdrDbc);
    EXPECT_NEAR(*figures.sfdrDbc, expected, 1e-6);
    EXPECT_NEAR(*figures.sinadDb, expected, 1e-6);
  }
}

// The figures of both transforms, FFTW's own and the chirp's, against the
// figures by definition, for every count up to 70 and a few long ones, odd
// and even: a tone buried in random noise, and the whole numbers of a tone
// of no whole number of periods, whose bins may tie. (A table of whole
// periods has bins that are nothing but the transform's rounding noise, and
// no figures to compare.)
TEST(Spectrum, AgreesWithTheDefinitionAtAnyCount) {
  if (!spectrumAvailable()) GTEST_SKIP() << "this build has no spectrum (no FFTW)";
  std::vector<std::size_t> counts;
  for (std::size_t n = 3; n <= 70; ++n) counts.push_back(n);
  for (const std::size_t n : {255u, 256u, 997u, 1000u, 1001u, 1018u}) counts.push_back(n);
  std::mt19937_64 random(19);
  std::uniform_real_distribution<double> noise(-1.0, 1.0);
  const auto near = [](const std::optional<double>& got, const std::optional<double>& want) {
    ASSERT_EQ(got.has_value(), want.has_value());
    if (want) {
      EXPECT_NEAR(*got, *want, 1e-7);
    }
  };
  for (const std::size_t n : counts) {
    for (const bool codes : {false, true}) {
      SCOPED_TRACE(std::to_string(n) + (codes ? " codes" : " random samples"));
      std::vector<double> samples(n);
      for (std::size_t i = 0; i < n; ++i) {
        const double phase = 2 * std::numbers::pi * static_cast<double>(i) / n;
        samples[i] = codes ? std::round(7 * std::sin(3.37 * phase)) : 4 * std::sin(3 * phase) + noise(random);
      }
      const SpectrumFigures want = reference::spectrumByDefinition(samples);
      for (const Transform transform : {Transform::Direct, Transform::Chirp}) {
        SCOPED_TRACE(transform == Transform::Direct ? "FFTW's transform" : "the chirp");
        std::vector<double> transformed = samples;
        const SpectrumFigures got = spectrumOf(transformed, transform);
        near(got.sfdrDbc, want.sfdrDbc);
        near(got.sinadDb, want.sinadDb);
        near(got.enobBits, want.enobBits);
        near(got.thdDb, want.thdDb);
        ASSERT_TRUE(got.noiseRms && want.noiseRms);
        EXPECT_NEAR(*got.noiseRms, *want.noiseRms, 1e-9 * *want.noiseRms);
      }
    }
  }
}

// A table with nothing but its fundamental has no ratio to give.
TEST(Spectrum, NoFiguresWithoutOtherBins) {
  std::vector<double> two = {1, -1};
  EXPECT_FALSE(spectrumOf(two).sfdrDbc);
  std::vector<double> flat(8, 5.0);
  const SpectrumFigures figures = spectrumOf(flat);
  EXPECT_FALSE(figures.sfdrDbc);
  EXPECT_FALSE(figures.sinadDb);
  EXPECT_FALSE(figures.enobBits);
}

// Which counts FFTW transforms itself: those whose direct length (n/2
// for an even n) has no prime factor above 127 (odd) or 65536 (even).
TEST(Spectrum, TransformForACount) {
  if (!spectrumAvailable()) GTEST_SKIP() << "this build has no spectrum (no FFTW)";
  const struct {
    std::size_t n;
    Transform transform;
  } cases[] = {
      {10000000, Transform::Direct},  // 2^7 5^7
      {9999990, Transform::Direct},   // 2 3^3 5 7 11 13 37
      {5592408, Transform::Direct},   // 2^3 3 43 5419
      {9999992, Transform::Chirp},    // 2^3 1249999
      {9999998, Transform::Chirp},    // 2 4999999
      {262, Transform::Direct},       // 2 131
      {9998075, Transform::Direct},   // 5^2 47 67 127
      {127, Transform::Direct},       // prime
      {9999991, Transform::Chirp},    // prime
      {131, Transform::Chirp},        // prime
      {9999977, Transform::Chirp},    // 13 277 2777
      {3, Transform::Direct},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(transformFor(c.n), c.transform) << c.n;
  }
}

// The chirp's figures against FFTW's own transform of the same samples, at
// counts both take, odd and even, prime and not: a tone with a harmonic in
// random noise, and the codes of a tone of no whole number of periods.
TEST(Spectrum, ChirpAgreesWithTheDirectTransform) {
  if (!spectrumAvailable()) GTEST_SKIP() << "this build has no spectrum (no FFTW)";
  std::mt19937_64 random(23);
  std::uniform_real_distribution<double> noise(-1.0, 1.0);
  for (const std::size_t n : {3u, 16u, 99991u, 100000u, 100003u, 100042u, 65537u, 59049u}) {
    for (const bool codes : {false, true}) {
      SCOPED_TRACE(std::to_string(n) + (codes ? " codes" : " random samples"));
      std::vector<double> samples(n);
      for (std::size_t i = 0; i < n; ++i) {
        const double phase = 2 * std::numbers::pi * static_cast<double>(i) / static_cast<double>(n);
        samples[i] = codes ? std::round(2000 * std::sin(17.37 * phase))
                           : 1000 * std::sin(5 * phase) + 3 * std::sin(15 * phase) + noise(random);
      }
      std::vector<double> copy = samples;
      const SpectrumFigures direct = spectrumOf(samples, Transform::Direct);
      const SpectrumFigures chirp = spectrumOf(copy, Transform::Chirp);
      const auto near = [](const std::optional<double>& got, const std::optional<double>& want,
                           double tolerance) {
        ASSERT_EQ(got.has_value(), want.has_value());
        if (want) {
          EXPECT_NEAR(*got, *want, tolerance);
        }
      };
      near(chirp.sfdrDbc, direct.sfdrDbc, 1e-8);
      near(chirp.sinadDb, direct.sinadDb, 1e-8);
      near(chirp.thdDb, direct.thdDb, 1e-8);
      near(chirp.noiseRms, direct.noiseRms, 1e-10 * direct.noiseRms.value_or(0));
    }
  }
}

TEST(QualityReport, TextAndJsonForms) {
  QualityReport r;
  r.values = 3;
  r.bits = 12;
  r.isSigned = true;
  r.clipped = 1;
  r.firstClipped = 2;
  r.maxErrorLsb = 0.25;
  r.rmsErrorLsb = 0.125;
  r.meanErrorLsb = -0.5;
  r.monotonic = Monotonic::Rising;
  r.spectrum.sfdrDbc = 60.5;
  r.enobFullScaleBits = 15.5;
  EXPECT_EQ(reportJson(r),
            "{\"values\": 3, \"bits\": 12, \"signed\": true, \"clipped\": 1, \"first_clipped\": 2, "
            "\"max_error_lsb\": 0.25, \"rms_error_lsb\": 0.125, \"mean_error_lsb\": -0.5, "
            "\"monotonic\": \"rising\", \"sfdr_dbc\": 60.5, \"sinad_db\": null, \"enob_bits\": "
            "null, \"enob_fs_bits\": 15.5, \"thd_db\": null}\n");
  EXPECT_EQ(reportText(r),
            "values: 3\nbits: 12\nsigned: true\nclipped: 1\nfirst_clipped: 2\n"
            "max_error_lsb: 0.25\nrms_error_lsb: 0.125\nmean_error_lsb: -0.5\n"
            "monotonic: rising\nsfdr_dbc: 60.5\nsinad_db: none\nenob_bits: none\n"
            "enob_fs_bits: 15.5\nthd_db: none\n");
}

}  // namespace
}  // namespace rovenda::table
