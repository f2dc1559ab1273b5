// SPDX-License-Identifier: GPL-3.0-or-later
// The entry point every fuzz target defines: one input, any bytes. Built with libFuzzer
// (`make fuzz`) it is driven by the fuzzer; otherwise replay_main.cpp runs the saved inputs.
// A target returns 0; it reports a fault by crashing (a sanitizer, or abort on a broken promise).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

// A promise of the code under test that does not hold: stop loudly so the input is kept.
#define FUZZ_CHECK(cond)                                                            \
  do {                                                                              \
    if (!(cond)) {                                                                  \
      std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #cond); \
      std::abort();                                                                 \
    }                                                                               \
  } while (0)
