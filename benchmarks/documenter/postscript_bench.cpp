// All screen pages of a VX5420 design as PostScript: one pin block, one global and 24 cell pages.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>

#include "documenter/print/postscript.h"

namespace {

std::string Read(const char* name) {
    std::ifstream in(std::string(ORVEX_SYSTEM) + "/" + name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void AllPagesOfAVx5420Design(benchmark::State& state) {
    using namespace orvex::documenter;
    const std::string landscape = Read("POSTL1.DAT");
    const std::string upright = Read("POSTP.DAT");
    const PageImage image{.maxX = 639, .maxY = 479, .ink = [](int x, int y) { return (x ^ y) % 7 == 0; }};
    PsJob job;
    job.geometry = *ChoosePsGeometry(9, 2);
    job.image = &image;
    job.region = FullScreenRegion(image);
    job.globalRegion = {.firstRow = 10, .lastRow = 200, .width = 639};
    std::size_t bytes = 0;
    for (auto _ : state) {
        bytes = 0;
        job.kind = PageKind::kPinBlock;
        bytes += ExpandPsTemplate(landscape, job).size();
        job.kind = PageKind::kGlobalWithEquations;
        bytes += ExpandPsTemplate(upright, job).size();
        job.kind = PageKind::kCellWithEquations;
        for (int cell = 0; cell < 24; ++cell)
            bytes += ExpandPsTemplate(upright, job).size();
        benchmark::DoNotOptimize(bytes);
    }
    // The same counters as the print-file run beside it, which the CSV report needs in every row.
    state.counters["pages"] = 26;
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(AllPagesOfAVx5420Design)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
