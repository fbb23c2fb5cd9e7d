/*
 * Writes a fitted design back as text: a design source with options, declarations and equations,
 * and a list of pin and cell names with pin numbers. Declarations follow the device family, each
 * group in slot order. The source needs the finished fit, since the equations and the turned
 * polarities come from Fitted.
 */
#include "compiler/fit/reduced_source.h"

#include <string_view>

namespace orvex::compiler::fit {
namespace {

const Slot& SlotAt(const Design& design, int i) {
    return design.slots[static_cast<std::size_t>(i)];
}

std::string Joined(const std::vector<std::string>& words) {
    std::string text;
    for (const std::string& word : words)
        text += (text.empty() ? "" : " ") + word;
    return text;
}

// Options that are not set leave no line, so with none set and no signature the text is empty and
// just a blank line follows the device name.
std::string OptionLines(const DeviceOptions& options) {
    std::string text;
    const std::pair<bool, std::string_view> words[] = {
        {options.autoSecure, "AUTO_SECURE"},
        {options.zeroPower, "ZERO_POWER"},
        {options.productTermClock, "P_TERM_CLK"},
        {options.invertedClock, "INVERTED_CLK"},
        {options.pullUp, "PULL_UP"},
    };
    for (const auto& [given, word] : words) {
        if (given) text += std::string(word) + "\n";
    }
    if (!options.signature.empty()) text += "SIGNATURE " + options.signature + "\n";
    return text;
}

// The number a declaration names the slot by: the VX5420 declares PLCC pins.
int Declared(const Design& design, int slot) {
    // A number given in the declaration wins; 0 means that none was recorded, and the number is
    // then derived from the slot.
    const int declared = SlotAt(design, slot).declaredNumber;
    if (declared != 0) return declared;
    return design.Layout().id == pld::LayoutId::Vx5420 ? pld::DipToPlccPin(slot) : slot;
}

void TervDeclarations(const Design& design, std::string& out) {
    const pld::Layout& layout = design.Layout();
    // The nodes sit in the slots right after the pins: with 24 pins these are 25 and 26, and 27
    // too when the layout has a clock node.
    const int nodes = layout.terv->clockNode != 0 ? 3 : 2;
    for (int slot = layout.pinCount + 1; slot <= layout.pinCount + nodes; ++slot) {
        const Slot& s = SlotAt(design, slot);
        if (!s.pinName.empty()) out += s.pinName + " node " + std::to_string(slot) + ";\n";
    }
    for (int i = 1; i <= layout.pinCount; ++i) {
        const Slot& s = SlotAt(design, i);
        // A pin with IOC words is left out here because the loop below declares it, which keeps it
        // from being declared twice.
        if (s.ioc.empty() && !s.pinName.empty()) out += s.pinName + " pin " + std::to_string(i) + ";\n";
    }
    out += "\n";
    for (int i = 1; i <= layout.pinCount; ++i) {
        const Slot& s = SlotAt(design, i);
        if (!s.ioc.empty())
            out += "IOC (" + std::to_string(i) + " '" + s.pinName + "' " + Joined(s.ioc) + ");\n";
    }
}

void VxDeclarations(const Design& design, const Fitted& fitted, std::string& out) {
    const pld::Layout& layout = design.Layout();
    for (int i = 1; i <= layout.pinCount; ++i) {
        const Slot& s = SlotAt(design, i);
        // Pins with IOC or INC words carry their name in those statements further down, so only
        // the plain ones get a "pin" line.
        if (s.ioc.empty() && s.inc.empty() && !s.pinName.empty()) {
            out += s.pinName + " pin " + std::to_string(Declared(design, i)) + ";\n";
        }
    }
    out += "\n";
    if (!layout.vx->inputCells.empty()) {
        for (int i = 1; i <= layout.pinCount; ++i) {
            const Slot& s = SlotAt(design, i);
            if (!s.inc.empty())
                out +=
                    "INC (" + std::to_string(Declared(design, i)) + " '" + s.pinName + "' " + s.inc + ");\n";
        }
        out += "\n";
    }
    for (int i = 1; i <= layout.pinCount; ++i) {
        const Slot& s = SlotAt(design, i);
        if (s.ioc.empty()) continue;
        // The flip works on a copy, so the design keeps its declared words. The first word is the
        // polarity, and it has to match the phase of the fitted equation: a flipped "POS" is
        // written as "NEG", and other words become "POS".
        std::vector<std::string> words = s.ioc;
        if (fitted.polarityFlipped[static_cast<std::size_t>(i)] && !words.empty()) {
            words[0] = words[0] == "POS" ? "NEG" : "POS";
        }
        out += "IOC (" + std::to_string(Declared(design, i)) + " '" + s.pinName + "' " + Joined(words) +
               ") -> " + s.lccLabel + ";\n";
    }
    out += "\n";
    // This scan covers all 68 slots, not just the pins, so a cell kept in a slot after the last
    // pin is written as well.
    for (int i = 1; i <= kSlotCount; ++i) {
        const Slot& s = SlotAt(design, i);
        if (!s.lcc.empty()) out += "LCC (" + s.lccLabel + " '" + s.cellName + "' " + Joined(s.lcc) + ");\n";
    }
    out += "\n";
    out += design.global == 1 ? "Global = 1;\n" : "Global = 2;\n";
    for (const GbcStatement& gbc : design.gbc)
        out += "GBC (" + gbc.group + " " + gbc.clock + " " + gbc.source + ");\n";
    out += "Define\n";
}

}  // namespace

std::string WriteReducedSource(const Design& design, const Fitted& fitted) {
    std::string out = "\"Orvex Version: 2.71\n";
    out += "Title ' " + design.title + "'\n";
    out += "Designer ' '\nDate ' '\n\nDescription\nend_Desc;\n\n";
    out += std::string(design.device->name) + "\n" + OptionLines(design.options) + "\n";
    if (design.Layout().terv) {
        TervDeclarations(design, out);
    } else {
        VxDeclarations(design, fitted, out);
    }
    out += "\n" + fitted.equations;
    return out;
}

std::string WritePinNameFile(const Design& design) {
    const pld::Layout& layout = design.Layout();
    std::string out;
    for (int i = 1; i <= layout.pinCount; ++i) {
        const std::string& name = SlotAt(design, i).pinName;
        // A nameless pin still gets its line, because the position of a line is what tells the pin
        // number. Names are cut to nine characters.
        out += (name.empty() ? std::string("-") : name.substr(0, 9)) + "\n";
    }
    // A device without VX data has 0 cells, so its file ends after the pin names.
    const int cells = layout.vx ? layout.vx->cellsPerGroup : 0;
    std::vector<std::string> names;
    std::vector<int> numbers;
    // Cells run group by group, "1A", "2A" and so on before "1B". Names and numbers are collected
    // in step, since the file lists all names before the first number.
    for (char group : std::string_view("ABCD")) {
        for (int cell = 1; cell <= cells; ++cell) {
            const std::string label = std::to_string(cell) + group;
            std::string name = "-";
            // A cell with no I/O cell on a pin keeps the number 1.
            int number = 1;
            // The search does not stop at a match, because the name and the pin may come from
            // different slots with the same label; for each of the two the last slot that has it
            // wins.
            for (int i = 1; i <= kSlotCount; ++i) {
                const Slot& s = SlotAt(design, i);
                if (s.lccLabel != label) continue;
                if (!s.ioc.empty()) number = i;
                if (!s.cellName.empty()) name = s.cellName;
            }
            names.push_back(name);
            numbers.push_back(number);
        }
    }
    for (const std::string& name : names)
        out += name + "\n";
    for (int number : numbers)
        out += std::to_string(number) + "\n";
    return out;
}

std::string PinNameFileName(std::string_view designName) {
    // The search takes the first dot, so "TOP.A.B" gives "TOP.INT".
    const std::size_t dot = designName.find('.');
    if (dot == std::string_view::npos) return std::string(designName) + ".INT";
    return std::string(designName.substr(0, dot + 1)) + "INT";
}

}  // namespace orvex::compiler::fit
