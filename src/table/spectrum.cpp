#include "table/spectrum.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstddef>
#include <memory>
#include <optional>
#include <utility>

#include "table/chirp_transform.h"
#include "table/fftw_plan.h"
#include "table/twiddles.h"

namespace rovenda::table {
namespace {

std::optional<double> decibels(double ratio) {
  const double db = 10.0 * std::log10(ratio);
  if (!std::isfinite(db)) return std::nullopt;
  return db;
}

// The bins X of n real samples x from the transform, left as FFTW made it:
// for an even n, the transform Z of the n/2 complex numbers
// z[k] = x[2k] + i x[2k+1], each pair of bins made from one pair of Z:
//   X[k]       = E + w^k O
//   X[n/2 - k] = conj(E - w^k O)
// with E = (Z[k] + conj Z[n/2-k]) / 2, O = (Z[k] - conj Z[n/2-k]) / 2i
// (Z[n/2] being Z[0]) and w = e^(-2 pi i / n); for an odd n, the bins
// themselves. The transform is only read, so any bin can be had after a scan.
class Bins {
 public:
  Bins(const double* transform, std::size_t n)
      : z_(reinterpret_cast<const std::complex<double>*>(transform)),
        n_(n),
        h_(n / 2),
        w_(n, n % 2 == 0 ? h_ / 2 + 1 : 0) {}

  // The power of bin k, 0 to n/2, as one side of the spectrum holds it:
  // every bin between the two ends stands for its mirror image too.
  double power(std::size_t k) const {
    if (n_ % 2 != 0) return weighed(k, std::norm(z_[k]));
    if (2 * k <= h_) return weighed(k, std::norm(pairOf(k, w_[k]).first));
    return weighed(k, std::norm(pairOf(h_ - k, w_[h_ - k]).second));
  }

  // Calls visit(k, power(k)) for every bin from 1 to n/2, in some order.
  template <typename Visit>
  void eachPower(Visit&& visit) const {
    if (n_ % 2 != 0) {
      for (std::size_t k = 1; k <= h_; ++k) visit(k, weighed(k, std::norm(z_[k])));
      return;
    }
    w_.each(h_ / 2 + 1, [&](std::size_t k, std::complex<double> wk) {
      const auto [low, high] = pairOf(k, wk);
      if (k != 0) visit(k, weighed(k, std::norm(low)));
      if (h_ - k != k) visit(h_ - k, weighed(h_ - k, std::norm(high)));
    });
  }

 private:
  // X[k] and X[n/2 - k] of an even n, k from 0 to n/4.
  std::pair<std::complex<double>, std::complex<double>> pairOf(std::size_t k,
                                                               std::complex<double> wk) const {
    const std::complex<double> a = z_[k], b = std::conj(z_[k == 0 ? 0 : h_ - k]);
    const std::complex<double> even = 0.5 * (a + b);
    const std::complex<double> odd =
        wk * std::complex<double>(0.5 * (a - b).imag(), -0.5 * (a - b).real());
    return {even + odd, std::conj(even - odd)};
  }

  double weighed(std::size_t k, double square) const {
    return k != 0 && 2 * k != n_ ? 2.0 * square : square;
  }

  const std::complex<double>* z_;
  std::size_t n_, h_;
  Twiddles w_;
};

// The bin that harmonic h of bin f folds onto in a DFT of n values.
std::size_t foldedHarmonic(std::size_t f, std::size_t h, std::size_t n) {
  const std::size_t bin = f * h % n;
  return bin > n / 2 ? n - bin : bin;
}

// The figures of the spectrum of n samples.
SpectrumFigures figuresOf(const Bins& bins, std::size_t n) {
  // The largest bin but DC (the lowest of equal ones), the next largest, and
  // all others added up apart from the fundamental, which may be many orders
  // larger.
  std::size_t f = 0;
  double fundamental = 0.0, largestOther = 0.0, others = 0.0;
  bins.eachPower([&](std::size_t k, double power) {
    double other = power;
    if (f == 0 || power > fundamental || (power == fundamental && k < f)) {
      other = fundamental;
      fundamental = power;
      f = k;
    }
    largestOther = std::max(largestOther, other);
    others += other;
  });
  // Each bin once, though harmonics of a short table may fold onto one.
  std::vector<std::size_t> harmonicBins;
  double harmonics = 0.0;
  for (std::size_t h = 2; h <= 6; ++h) {
    const std::size_t bin = foldedHarmonic(f, h, n);
    if (bin == 0 || bin == f || std::ranges::count(harmonicBins, bin) != 0) continue;
    harmonicBins.push_back(bin);
    harmonics += bins.power(bin);
  }
  SpectrumFigures figures;
  figures.sfdrDbc = decibels(fundamental / largestOther);
  figures.sinadDb = decibels(fundamental / others);
  if (figures.sinadDb) figures.enobBits = (*figures.sinadDb - 1.76) / 6.02;
  figures.thdDb = decibels(harmonics / fundamental);
  // Parseval: the mean square of the samples but DC and the fundamental.
  figures.noiseRms = std::sqrt(others) / static_cast<double>(n);
  return figures;
}

// The length FFTW transforms directly: an even count as half as many
// complex numbers, an odd one as itself.
std::size_t directLength(std::size_t n) { return n % 2 == 0 ? n / 2 : n; }

// The bins Bins reads from a transform of that length: every one of the
// complex numbers' transform, or one side of the real numbers'.
std::size_t binsRead(std::size_t n) { return n % 2 == 0 ? n / 2 : n / 2 + 1; }

std::size_t largestPrimeFactor(std::size_t length) {
  std::size_t largest = 1;
  for (std::size_t p = 2; p * p <= length; ++p) {
    for (; length % p == 0; length /= p) largest = p;
  }
  return length > 1 ? length : largest;
}

// The largest prime factor FFTW's direct transform is left with: its
// real transform of an odd count slows past the smallest ones, its complex
// transform only past much larger ones (measured with FFTW 3.3 at 10^7
// values against the chirp's time and memory).
constexpr std::size_t LargestOddFactor = 127;
constexpr std::size_t LargestEvenFactor = 65536;

// What FFTW 3.3 allocates itself, measured over lengths from 10^5 to 10^7
// whose largest prime factor is within the bounds above, and powers of two
// up to 2^25: at most 20 bytes a point of a direct transform (twiddle
// factors for each pass, and buffers while it runs), under 3 a point of the
// power-of-two parts of the chirp's transform, and under 1 MiB besides.
constexpr std::size_t DirectBytesPerPoint = 24;
constexpr std::size_t PowerOfTwoBytesPerPoint = 4;
// Besides FFTW's tables, what the run and the meter's threads take while
// they are made: the planning thread's stack (8 MiB), a run's buffers, and
// the allocator arena glibc gives each of the two threads at its first
// allocation (64 MiB of address space each).
constexpr std::size_t RunBytes = std::size_t{144} << 20;

// What the transform of n samples takes: room for the samples (in doubles;
// the direct transform's bins take their place), the chirp's two buffers
// (in complex numbers), and the room held for FFTW and the run.
struct Needs {
  std::size_t samples = 0;
  std::size_t chirp = 0;
  std::size_t roomBytes = 0;

  std::size_t bytes() const {
    return samples * sizeof(double) + chirp * sizeof(std::complex<double>) + roomBytes;
  }
};

Needs needsOf(std::size_t n, Transform transform) {
  if (n < 3) return {n, 0, 0};
  if (transform == Transform::Direct) {
    return {2 * (n / 2 + 1), 0, DirectBytesPerPoint * directLength(n) + RunBytes};
  }
  const std::size_t size = ChirpTransform::sizeFor(directLength(n), binsRead(n));
  return {n, ChirpTransform::pointsFor(directLength(n), binsRead(n)),
          PowerOfTwoBytesPerPoint * size + RunBytes};
}

}  // namespace

// The transform's plans and what it holds until they are made.
struct PlannedSpectrum::Work {
  Needs needs;
  double* samples;  // where they are kept, room reserved
  // Address space held for what FFTW allocates itself and what the run
  // takes meanwhile, given back once nothing else is to take it first: so
  // that a transform the process could not have is refused before the run
  // rather than end it in FFTW's failed allocation.
  std::unique_ptr<std::byte[]> room;
  std::optional<ChirpTransform> chirp;
  FftwPlan direct;
  bool planned = false;

  // The samples' bins, transformed in place or by the chirp; none when
  // FFTW gave no plan.
  const double* bins() {
    if (chirp) return chirp->made() ? chirp->run(samples) : nullptr;
    if (!direct.made()) return nullptr;
    direct.run();
    return samples;
  }
};

bool spectrumAvailable() { return true; }

Transform transformFor(std::size_t n) {
  const std::size_t largest = n % 2 == 0 ? LargestEvenFactor : LargestOddFactor;
  return largestPrimeFactor(directLength(n)) <= largest ? Transform::Direct : Transform::Chirp;
}

std::size_t spectrumBytes(std::size_t n) { return needsOf(n, transformFor(n)).bytes(); }

SpectrumFigures spectrumOf(std::vector<double>& samples) {
  return spectrumOf(samples, transformFor(samples.size()));
}

SpectrumFigures spectrumOf(std::vector<double>& samples, Transform transform) {
  return PlannedSpectrum(samples, samples.size(), transform).figures();
}

PlannedSpectrum::PlannedSpectrum(std::vector<double>& samples, std::size_t n)
    : PlannedSpectrum(samples, n, transformFor(n)) {}

PlannedSpectrum::PlannedSpectrum(std::vector<double>& samples, std::size_t n, Transform transform)
    : samples_(samples), n_(n) {
  if (n < 3) return;
  auto work = std::make_unique<Work>();
  work->needs = needsOf(n, transform);
  samples.reserve(work->needs.samples);
  work->samples = samples.data();
  if (transform == Transform::Chirp) {
    work->chirp.emplace(directLength(n), binsRead(n),
                        n % 2 == 0 ? ChirpTransform::Input::Complex : ChirpTransform::Input::Real);
  }
  work->room = std::make_unique_for_overwrite<std::byte[]>(work->needs.roomBytes);
  work_ = std::move(work);
}

PlannedSpectrum::~PlannedSpectrum() = default;

void PlannedSpectrum::releaseRoom() {
  if (work_) work_->room.reset();
}

void PlannedSpectrum::plan() {
  if (!work_ || work_->planned) return;
  releaseRoom();
  if (work_->chirp) {
    work_->chirp->plan();
  } else if (n_ % 2 == 0) {
    work_->direct = FftwPlan::complex(reinterpret_cast<std::complex<double>*>(work_->samples),
                                      n_ / 2, FftwPlan::Direction::Forward);
  } else {
    work_->direct = FftwPlan::real(work_->samples, n_);
  }
  work_->planned = true;
}

SpectrumFigures PlannedSpectrum::figures() {
  const std::size_t n = samples_.size();
  if (n < 3) return {};
  // Planned for other samples or another place: transformed anew, with
  // what this one holds given back first.
  if (!work_ || n != n_ || samples_.data() != work_->samples) {
    work_.reset();
    return PlannedSpectrum(samples_, n).figures();
  }
  plan();
  // Room for the bins of a direct transform, which reaches past the samples.
  samples_.resize(work_->needs.samples);
  const double* const bins = work_->bins();
  if (bins == nullptr) return {};
  return figuresOf(Bins(bins, n), n);
}

}  // namespace rovenda::table
