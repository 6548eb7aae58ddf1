#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>

namespace rovenda::table {

// A run's codes kept in order until the run is over, packed in as few bytes
// as their bits take (one, two or four), then given back a block at a time.
// They stay in memory up to `memoryBytes`; beyond that they go on in a
// file without a name that no signal can leave behind, in `folder` where
// the system has such files, else in the temporary folder, only this
// process reaching it, so any count takes bounded memory.
class CodeSpool {
 public:
  // A first touch of a page costs more than a write to a file's cache.
  static constexpr std::size_t DefaultMemoryBytes = std::size_t{1} << 20;
  using Take = std::function<void(std::span<const std::uint32_t>)>;

  CodeSpool(int bits, std::string folder, std::size_t memoryBytes = DefaultMemoryBytes);
  // The bytes that `count` codes of `bits` put in the folder's file beyond
  // what the memory holds.
  static std::uint64_t fileBytes(int bits, std::uint64_t count,
                                 std::size_t memoryBytes = DefaultMemoryBytes);
  ~CodeSpool();
  CodeSpool(const CodeSpool&) = delete;
  CodeSpool& operator=(const CodeSpool&) = delete;

  void add(std::span<const std::uint32_t> codes);
  // Gives every code added, in order, in blocks to `take`: "" when all came
  // back, else the system's reason why some could not be kept or read back
  // (then `take` may have had some of them).
  std::string replay(const Take& take);

 private:
  void spill();
  int rereadFile(const Take& take);
  void giveBack(std::span<const unsigned char> bytes, const Take& take);

  std::size_t width_;  // bytes a code
  std::string folder_;
  std::size_t memoryBytes_;
  std::unique_ptr<unsigned char[]> held_;  // the codes not in the file
  std::size_t heldBytes_ = 0;
  int file_ = -1;
  std::uint64_t filed_ = 0;  // bytes in the file
  int error_ = 0;            // the first failure to keep codes
};

}  // namespace rovenda::table
