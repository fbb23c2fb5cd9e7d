// HVN2's Edit item: the buffers as JEDEC text in the suite's JEDEC editor. F2 saves beside the JEDEC
// file, wherever the current directory is; the edited text comes back into the buffers when it is
// taken over.
#include "common/editor/jedec_editor.h"
#include "common/text/input.h"
#include "hvn2/hvn2.h"
#include "platform/devices/printer.h"
#include "pld/device.h"

namespace orvex::hvn2 {

namespace {

// Makes a separate copy for the editor to work on, so the buffers stay untouched until TakeBack.
// If the device code is not found, the layout keeps its default.
editor::JedecData DataOf(const Hvn2Setup& setup, const Hvn2Buffers& buffers, const JedecState& state) {
    editor::JedecData data;
    data.deviceCode = setup.deviceCode;
    if (const pld::Device* device = pld::FindDeviceByCode(setup.deviceCode, pld::Variant::None))
        data.layout = pld::LayoutOf(*device).id;
    // Clamping before the cast keeps a negative count from turning into a huge unsigned size. The
    // pin count below is held to at least 1 in the same way.
    data.qf = static_cast<std::size_t>(std::max(setup.fuseCount, 0));
    data.secured = state.secured;
    // The whole buffer is copied, not just the fuses counted in qf, because TakeBack writes the
    // whole buffer back.
    for (std::size_t f = 0; f < kBufferSize; ++f)
        data.fuses.Set(f, buffers.fuses[f] != 0);
    data.vectors = pld::VectorBuffer(static_cast<std::size_t>(std::max(setup.pins, 1)), kVectorChars);
    // Blank positions are not stored, so they keep what a new VectorBuffer holds there.
    for (std::size_t k = 0; k < kVectorChars; ++k)
        if (buffers.vectors[k] != ' ') (void)data.vectors.Store(k, static_cast<char>(buffers.vectors[k]));
    data.readChecksum = state.readChecksum;
    data.computedChecksum = state.computedChecksum;
    return data;
}

// Brings back fuses, vectors, security and both checksums. The setup is not passed in, so the
// device code, pin count and fuse count stay as they were.
void TakeBack(const editor::JedecData& data, Hvn2Buffers& buffers, JedecState& state) {
    for (std::size_t f = 0; f < kBufferSize; ++f)
        buffers.fuses[f] = data.fuses.Get(f) ? 1 : 0;
    for (std::size_t k = 0; k < kVectorChars; ++k)
        buffers.vectors[k] = static_cast<std::uint8_t>(data.vectors.At(k));
    state.secured = data.secured;
    state.readChecksum = data.readChecksum;
    state.computedChecksum = data.computedChecksum;
}

}  // namespace

void Hvn2::EditJedec() {
    bar_->Close();
    auto& screen = machine_.screen();
    auto& mouse = machine_.mouse();
    // The position is read before the mouse reset below, so that the pointer can be put back where
    // it was.
    const platform::MouseState at = mouse.GetState();
    // The print callback in the settings refers to this port, so the port must outlive the editor
    // call and is closed only after it.
    platform::PrinterPort printer(platform::PrinterTarget(0, machine_.environment().lpt[0]));
    const editor::JedecEditorSettings settings{.threeButtons = false,
                                               .colour = colour_,
                                               .helpText = 0x13,
                                               .helpKey = static_cast<std::uint8_t>(colour_ ? 0x1F : 0x70),
                                               .print = [&printer](std::uint8_t byte) {
                                                   const char c = static_cast<char>(byte);
                                                   return printer.Write(std::string_view(&c, 1)).ok();
                                               }};
    editor::JedecData data = DataOf(setup_, buffers_, state_);
    bool changed = false;
    const editor::JedecEditOutcome outcome =
        editor::EditJedecText(windows_, devices_, files_, settings, JedecPath(), data, changed);
    printer.Close();
    // When the text is not taken over, the edited copy is simply dropped.
    if (outcome.takenOver) TakeBack(data, buffers_, state_);
    screen.SetCursorVisible(false);
    (void)mouse.Reset();
    // Handler, cursor shape and position are set up again after the reset, and the buttons are
    // cleared before the event loop goes on. The pointer is shown only after the main screen has
    // been redrawn.
    mouse.SetHandler(platform::mouse_event::kAll);
    mouse.DefineTextCursor(0, 0x0000, colour_ ? 28420 : 1796);
    mouse.SetPosition(at.x, at.y);
    mouse.SetEventCondition(0);
    text::ClearMouseButtons(mouse);
    DrawMainScreen();
    mouse.Show();
}

}  // namespace orvex::hvn2
