// TERVXLT's reader of the source JEDEC file, for a PAL source and a TERV source.
#include <optional>

#include "fuzz_support.h"
#include "translator/console.h"
#include "translator/jex.h"
#include "translator/xlt_state.h"

namespace orvex::translator {
namespace {

// A user who answers nothing and watches nothing.
class SilentConsole : public Console {
  public:
    void Write(std::string_view) override {}
    std::optional<char> ReadKey() override { return std::nullopt; }
    std::string ReadLine(std::size_t) override { return {}; }
    void Pause(std::chrono::milliseconds) override {}
    void Tone(int, std::chrono::milliseconds) override {}
};

}  // namespace
}  // namespace orvex::translator

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace orvex::translator;
    const orvex::fuzz::Choice choice = orvex::fuzz::SplitChoice(orvex::fuzz::AsText(data, size));
    XltState state;
    if (choice.selector & 1) {
        state.partFamily = "PAL";
        state.partCode = "16L8";
    }
    SilentConsole console;
    ReadSourceJedec(state, choice.rest, console);
    return 0;
}
