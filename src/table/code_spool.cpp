#include "table/code_spool.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/platform.h"
#include "table/output.h"

namespace rovenda::table {
namespace {

// Codes given back at a time.
constexpr std::size_t BlockCodes = 4096;

// Fills `bytes` from the descriptor's position: 0, or the system's error
// number (EIO for a file that ends too soon).
int readAll(int descriptor, std::span<unsigned char> bytes) {
  while (!bytes.empty()) {
    const ssize_t count = ::read(descriptor, bytes.data(), bytes.size());
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) return count < 0 ? errno : EIO;
    bytes = bytes.subspan(static_cast<std::size_t>(count));
  }
  return 0;
}

// Each code's low `Width` bytes, the lowest first, from `at` on; the end.
template <std::size_t Width>
unsigned char* pack(std::span<const std::uint32_t> codes, unsigned char* at) {
  for (const std::uint32_t code : codes) {
    for (std::size_t byte = 0; byte < Width; ++byte) {
      *at++ = static_cast<unsigned char>(code >> (8 * byte));
    }
  }
  return at;
}

template <std::size_t Width>
void unpack(std::span<const unsigned char> bytes, std::uint32_t* codes) {
  for (std::size_t at = 0; at < bytes.size(); at += Width) {
    std::uint32_t code = 0;
    for (std::size_t byte = 0; byte < Width; ++byte) {
      code |= static_cast<std::uint32_t>(bytes[at + byte]) << (8 * byte);
    }
    *codes++ = code;
  }
}

// Bytes a code of `bits` takes when kept.
std::size_t widthOf(int bits) { return bits <= 8 ? 1 : bits <= 16 ? 2 : 4; }

}  // namespace

CodeSpool::CodeSpool(int bits, std::string folder, std::size_t memoryBytes)
    : width_(widthOf(bits)),
      folder_(std::move(folder)),
      memoryBytes_(std::max(memoryBytes, width_)) {}

std::uint64_t CodeSpool::fileBytes(int bits, std::uint64_t count, std::size_t memoryBytes) {
  const std::uint64_t kept = count * widthOf(bits);
  return kept > memoryBytes ? kept - memoryBytes : 0;
}

CodeSpool::~CodeSpool() {
  if (file_ >= 0) ::close(file_);
}

void CodeSpool::add(std::span<const std::uint32_t> codes) {
  // Made at the first codes; its pages are taken only as they are filled.
  if (!held_) held_ = std::make_unique_for_overwrite<unsigned char[]>(memoryBytes_);
  while (!codes.empty() && error_ == 0) {
    const std::size_t count = std::min(codes.size(), (memoryBytes_ - heldBytes_) / width_);
    unsigned char* const at = held_.get() + heldBytes_;
    const std::span<const std::uint32_t> part = codes.first(count);
    const unsigned char* end = width_ == 1   ? pack<1>(part, at)
                               : width_ == 2 ? pack<2>(part, at)
                                             : pack<4>(part, at);
    heldBytes_ += static_cast<std::size_t>(end - at);
    codes = codes.subspan(count);
    if (heldBytes_ + width_ > memoryBytes_) spill();
  }
}

// Moves the codes held in memory to the end of the file, made at the first
// spill.
void CodeSpool::spill() {
  if (file_ < 0) file_ = platform::createUnnamedFile(folder_);
  if (file_ < 0) file_ = platform::createPrivateTemporaryFile();
  error_ = file_ < 0 ? errno
                     : writeAll(file_, std::string_view(reinterpret_cast<const char*>(held_.get()),
                                                        heldBytes_));
  filed_ += heldBytes_;
  heldBytes_ = 0;
}

std::string CodeSpool::replay(const Take& take) {
  if (error_ == 0 && file_ >= 0) error_ = rereadFile(take);
  if (error_ != 0) return std::generic_category().message(error_);
  giveBack(std::span(held_.get(), heldBytes_), take);
  return {};
}

// The file's codes from its start: 0, or the system's error number.
int CodeSpool::rereadFile(const Take& take) {
  if (::lseek(file_, 0, SEEK_SET) != 0) return errno;
  std::vector<unsigned char> bytes(BlockCodes * width_);
  for (std::uint64_t left = filed_; left > 0;) {
    const std::size_t want = static_cast<std::size_t>(std::min<std::uint64_t>(bytes.size(), left));
    if (const int error = readAll(file_, std::span(bytes).first(want))) return error;
    giveBack(std::span(bytes).first(want), take);
    left -= want;
  }
  return 0;
}

// The codes packed in `bytes`, a block at a time.
void CodeSpool::giveBack(std::span<const unsigned char> bytes, const Take& take) {
  std::vector<std::uint32_t> codes(BlockCodes);
  while (!bytes.empty()) {
    const std::size_t count = std::min(BlockCodes, bytes.size() / width_);
    const std::span<const unsigned char> part = bytes.first(count * width_);
    if (width_ == 1) unpack<1>(part, codes.data());
    if (width_ == 2) unpack<2>(part, codes.data());
    if (width_ == 4) unpack<4>(part, codes.data());
    take(std::span(codes).first(count));
    bytes = bytes.subspan(part.size());
  }
}

}  // namespace rovenda::table
