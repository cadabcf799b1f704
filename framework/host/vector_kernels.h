// Which vector kernels this build compiles. Kernel files and the places
// that choose between a kernel and its scalar twin ask these, not the
// compiler's own macros, so that one switch, TV_SCALAR_KERNELS (the scalar
// test build, cmake/scalar.cmake), leaves the scalar twins alone in the
// build. Both shipping builds have SSE2: nothing else compiles those twins.
#pragma once

// Four-lane kernels (SSE2), chosen at compile time.
#if defined(__SSE2__) && !defined(TV_SCALAR_KERNELS)
#define TV_SSE2_KERNELS 1
#else
#define TV_SSE2_KERNELS 0
#endif

// The wider kernels (AVX2, AVX-512): compiled function by function with
// target attributes and chosen at run time, in x86-64 builds only.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(TV_SCALAR_KERNELS)
#define TV_WIDE_KERNELS 1
#else
#define TV_WIDE_KERNELS 0
#endif
