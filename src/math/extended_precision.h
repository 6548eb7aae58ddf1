#pragma once

namespace rovenda::math {

// The engine's long double steps round to 64-bit mantissas only while the
// x87 unit's precision control says so. Linux starts every thread that way;
// Windows starts threads at 53 bits. Sets the calling thread's precision to
// 64 bits where it is less; nothing on other processors.
inline void useExtendedPrecision() {
#if defined(__x86_64__) || defined(__i386__)
  unsigned short control = 0;
  __asm__ volatile("fnstcw %0" : "=m"(control));
  constexpr unsigned short kExtended = 0x300;  // precision control: 64 bits
  if ((control & kExtended) != kExtended) {
    control = static_cast<unsigned short>(control | kExtended);
    __asm__ volatile("fldcw %0" : : "m"(control));
  }
#endif
}

}  // namespace rovenda::math
