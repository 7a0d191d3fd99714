// The one test of the platform that the sorts' tuned pieces need: x86-64
// with GCC's extensions (Clang has them too): inline assembly, target
// attributes, the AVX2 intrinsics. TRI_PORTABLE keeps only the plain C++
// that any compiler and processor get, so that tests can run it on this
// machine too.
#pragma once

#if defined(__x86_64__) && defined(__GNUC__) && !defined(TRI_PORTABLE)
#define TRI_X86_64 1
#else
#define TRI_X86_64 0
#endif
