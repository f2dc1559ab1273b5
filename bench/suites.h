// SPDX-License-Identifier: GPL-3.0-or-later
// The benchmark families registered at start-up by bench_main.cpp (their names are listed in
// summary.h).
#pragma once

namespace bench {

void registerScreenBenchmarks();   // screens_bench.cpp
void registerSpriteBenchmarks();   // sprites_bench.cpp
void registerProcessBenchmarks();  // process_bench.cpp
void registerIdleBenchmarks();     // idle_bench.cpp
void registerEntryBenchmarks();    // entry_bench.cpp

}  // namespace bench
