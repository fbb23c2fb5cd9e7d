// A PAL20R8 into the TERV26MX12L and a PAL16R8 into the 14MX6, read, translated and written in memory.
#include <benchmark/benchmark.h>

#include <map>
#include <random>

#include "pld/fuse_map.h"
#include "translator/driver.h"

namespace orvex::translator {
namespace {

// Times complete translator runs against a host that keeps its files in a map and answers prompts
// without waiting. The source text is generated once before the loop; each iteration then starts
// from that stored text and the result is looked up under S.JEX in the same map.
class Quiet final : public Console {
  public:
    void Write(std::string_view) override {}
    std::optional<char> ReadKey() override { return 'N'; }
    std::string ReadLine(std::size_t) override { return {}; }
    void Pause(std::chrono::milliseconds) override {}
    void Tone(int, std::chrono::milliseconds) override {}
};

class Host final : public XltHost {
  public:
    std::map<std::string, std::string> files;
    Quiet quiet;
    Console& console() override { return quiet; }
    // An unknown name makes at() throw std::out_of_range instead of returning nullopt, so a file
    // must be in the map before it is read.
    std::optional<std::string> Read(const std::string& name) override { return files.at(name); }
    bool Write(const std::string& name, const std::string& text) override {
        files[name] = text;
        return true;
    }
    bool OpenStatus(std::uint16_t, std::uint16_t) override { return false; }
    std::uint8_t StatusByte(std::size_t) override { return 0; }
    void SetStatusByte(std::size_t, std::uint8_t) override {}
    WriteTime Now() override { return {}; }
};

// Puts all qf fuses into a single L field starting at address 0, between STX and ETX. The fixed
// seed makes equal sizes give equal texts.
std::string Source(std::size_t qf) {
    std::mt19937 random(3);
    std::string text = "\x02*QF" + std::to_string(qf) + "*L0 ";
    // The remainder is nonzero for three values in four, so about 75% of the fuses are '1'.
    for (std::size_t f = 0; f < qf; ++f)
        text += random() % 4 ? '1' : '0';
    return text + "*\x03";
}

void Translate(benchmark::State& state, const char* source, const char* target, std::size_t qf) {
    Host host;
    host.files["S.JED"] = Source(qf);
    const std::vector<std::string> args{"S.JED", source, target, "1"};
    for (auto _ : state) {
        RunTranslator(args, host);
        benchmark::DoNotOptimize(host.files["S.JEX"]);
    }
}

BENCHMARK_CAPTURE(Translate, Pal20R8To26MX12L, "20R8", "26MX12L", 2560);
BENCHMARK_CAPTURE(Translate, Pal16R8To14MX6, "16R8", "14MX6", 2048);

}  // namespace
}  // namespace orvex::translator

BENCHMARK_MAIN();
