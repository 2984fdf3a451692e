// The device log once it is full: each line costs the same however long the session runs.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/log/log.h"

namespace {

void BM_LogLineWhenFull(benchmark::State& state) {
  eng::Log log;
  const std::string text = "audio: a line of typical length for the device log (Object)";
  for (std::size_t i = 0; i < log.capacity(); ++i) log.info(text);
  for (auto _ : state) log.info(text);
}
BENCHMARK(BM_LogLineWhenFull);

void BM_LogMillionLines(benchmark::State& state) {
  const std::string text = "runner: line 12: click ChrctrBtn: the button is switched off";
  for (auto _ : state) {
    eng::Log log;
    for (int i = 0; i < 1000000; ++i) log.warn(text);
    benchmark::DoNotOptimize(log.lines().size());
  }
}
BENCHMARK(BM_LogMillionLines)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
