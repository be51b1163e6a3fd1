// The floating-point status flags of both units (x87 and SSE), read and cleared
// directly. The C library's fetestexcept and feclearexcept ask the processor
// whether it has SSE (cpuid) on every call, which costs microseconds on a virtual
// machine; the message pumps look at the flags at every yield of a long
// computation, so these are a few instructions instead.
//
// Both units keep the flags at the same bits (those of FE_INVALID ... FE_INEXACT).
#pragma once

#include <cstdint>

// The exception flags raised since they were last cleared, as FE_* bits.
inline int qvxFloatFlags() {
  std::uint32_t csr = 0;
  std::uint16_t status = 0;
  asm volatile("stmxcsr %0" : "=m"(csr));
  asm volatile("fnstsw %0" : "=m"(status));
  return static_cast<int>((csr | status) & 0x3F);
}

// Clears every exception flag of both units; masks and rounding are kept.
inline void qvxClearFloatFlags() {
  std::uint32_t csr = 0;
  asm volatile("stmxcsr %0" : "=m"(csr));
  csr &= ~std::uint32_t{0x3F};
  asm volatile("fnclex\n\tldmxcsr %0" : : "m"(csr));
}
