// A text program for scripts to drive: it reads JEDEC data from data.txt (the fuses as 0 and 1, the
// vector characters, the security flag, each on a line), edits it in the JEDEC editor as the file
// named by its argument, and writes the data back to after.txt with the outcome on standard output.
// Arguments: device name, file name, screen rows, mouse buttons (2 or 3), changed flag (0 or 1).
#include <cstdio>
#include <fstream>
#include <sstream>

#include "common/editor/jedec_editor.h"
#include "platform/host/machine.h"

namespace {

using namespace orvex;

bool ReadData(const pld::Device& device, editor::JedecData& data) {
    std::ifstream in("data.txt");
    std::string fuses, vectors, secured;
    if (!std::getline(in, fuses) || !std::getline(in, vectors) || !std::getline(in, secured)) return false;
    const pld::Layout& layout = pld::LayoutOf(device);
    data.deviceCode = std::string(device.code);
    data.layout = device.layout;
    data.qf = fuses.size();
    data.vectors = pld::VectorBuffer(layout.pinCount, 30001);
    for (std::size_t f = 0; f < fuses.size(); ++f)
        data.fuses.Set(f, fuses[f] == '1');
    for (std::size_t i = 0; i < vectors.size(); ++i)
        if (!data.vectors.Store(i, vectors[i])) return false;
    data.secured = secured == "1";
    return true;
}

void WriteData(const editor::JedecData& data) {
    std::ofstream out("after.txt");
    for (std::size_t f = 0; f < data.qf; ++f)
        out << (data.fuses.Get(f) ? '1' : '0');
    out << '\n';
    std::string vectors;
    for (std::size_t i = 0; i < data.vectors.Capacity(); ++i)
        vectors += data.vectors.At(i);
    out << vectors.substr(0, vectors.find_last_not_of(' ') + 1) << '\n'
        << (data.secured ? 1 : 0) << '\n'
        << data.readChecksum << ' ' << data.computedChecksum << '\n';
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 6) return 2;
    auto machine = platform::Machine::Start({.title = "jedec editor probe"});
    auto files = platform::FileSystem::Open();
    const pld::Device* device = pld::FindDevice(argv[1]);
    editor::JedecData data;
    if (!files || device == nullptr || !ReadData(*device, data)) return machine->Finish(2);
    auto& screen = machine->screen();
    screen.SetRows(std::stoi(argv[3]));
    auto& mouse = machine->mouse();
    (void)mouse.Reset();
    mouse.SetHandler(platform::mouse_event::kAll);
    mouse.Show();
    text::TextWindows windows{screen, mouse};
    text::Devices devices{machine->keyboard(), mouse, machine->clock()};
    editor::JedecEditorSettings settings;
    settings.threeButtons = std::string(argv[4]) == "3";
    settings.helpText = 0x71;
    settings.helpKey = 0x1F;
    bool changed = std::string(argv[5]) == "1";
    const auto outcome = editor::EditJedecText(windows, devices, *files, settings, argv[2], data, changed);
    WriteData(data);
    std::printf("taken %d saved %d changed %d\n", outcome.takenOver ? 1 : 0, outcome.savedToDisk ? 1 : 0,
                changed ? 1 : 0);
    return machine->Finish(0);
}
