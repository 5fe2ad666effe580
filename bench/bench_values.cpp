// Number and text conversions, as the clock uses them every second and the error
// report uses them once. Each run makes and frees one text in the text area.
#include <benchmark/benchmark.h>

#include "core/numbers.h"
#include "core/texts.h"

namespace {

using tock::Number;

void numberToTextOf(benchmark::State& state, Number value) {
  tock::resetTextArea();
  for (auto _ : state) {
    tock::Text text = tock::numberToText(value);
    benchmark::DoNotOptimize(text.view().data());
  }
}
BENCHMARK_CAPTURE(numberToTextOf, whole_159, Number{159});
BENCHMARK_CAPTURE(numberToTextOf, single_0_1, Number{0.1f});
BENCHMARK_CAPTURE(numberToTextOf, exponent_0_0625, Number{0.0625L});
BENCHMARK_CAPTURE(numberToTextOf, large_1_5e16, Number{1.5e16L});
BENCHMARK_CAPTURE(numberToTextOf, denormal, Number{0x1p-16445L});

void textToNumberOf(benchmark::State& state, const char* text) {
  for (auto _ : state) benchmark::DoNotOptimize(tock::textToNumber(text));
}
BENCHMARK_CAPTURE(textToNumberOf, minutes_07, "07");
BENCHMARK_CAPTURE(textToNumberOf, time_12_34_56, "12:34:56");
BENCHMARK_CAPTURE(textToNumberOf, fraction_100_3, "100.3000000119209");
BENCHMARK_CAPTURE(textToNumberOf, exponent_1_5e_300, "1.5e-300");
BENCHMARK_CAPTURE(textToNumberOf, radix_HFFFF, "&HFFFF");

// The tick's text work: the seconds of the time text and a one-character key text.
void tickTexts(benchmark::State& state) {
  tock::resetTextArea();
  for (auto _ : state) {
    tock::Text seconds = tock::rightText("12:34:56", 2);
    tock::Text key = tock::charText(27);
    benchmark::DoNotOptimize(tock::compareTexts(seconds, "00"));
    benchmark::DoNotOptimize(key.view().data());
  }
}
BENCHMARK(tickTexts);

}  // namespace
