// The design templates of the system directory: each names its device, declares every cell, and
// reads and translates without an error; the two logic-array templates name no compilable device.
#include <gtest/gtest.h>

#include <string>

#include "compiler/translate/translator.h"
#include "support/support.h"

namespace orvex::compiler {
namespace {

TEST(Templates, EachReadsAndTranslates) {
    struct Case {
        const char* file;
        const char* device;  // nullptr: no device keyword selects it
        // Number of slots that must answer true to HasIoc(); not looked at in the rows whose
        // device is nullptr.
        int cells;
    };
    const Case cases[] = {
        {"ANEW5312.DSN", "VX5312", 20},       {"ANEWX6.DSN", "TERV14MX6", 8},
        {"ANEWX12.DSN", "TERV26MX12", 10},    {"ANEWX12B.DSN", "TERV26MX12B", 10},
        {"ANEWX12P.DSN", "TERV26MX12B+", 10}, {"ANEWX12L.DSN", "TERV26MX12L", 10},
        {"ANEWK12.DSN", "TERV24NK12", 10},    {"ANEW5416.DSN", "VX5416", 12},
        {"ANEW5420.DSN", "VX5420", 24},       {"ANEW463.DSN", nullptr, 0},
        {"ANEW6MX6.DSN", "TERV26MX6", 8},     {"ANEWWBLP.DSN", "TERV26W12BL+", 10},
        {"ANEW563.DSN", nullptr, 0},
    };
    for (const Case& c : cases) {
        const std::string text = test::ReadFile(test::SourceDir() / "system" / c.file);
        ASSERT_FALSE(text.empty()) << c.file;
        Lexer lexer(text);
        Progress progress;
        Design design;
        Diagnostics diagnostics;
        ParseContext context{lexer, design, diagnostics, progress, false};
        // The declarations are read only if the header succeeded. Both work on the one lexer, and
        // TranslateSections goes on with it from where they stopped.
        const bool declared = ParseHeader(context) && ParseDeclarations(context);
        // Such a template must stop with error 1. The loop then moves on, because the checks below
        // need design.device.
        if (c.device == nullptr) {
            EXPECT_FALSE(declared) << c.file;
            ASSERT_TRUE(diagnostics.Error()) << c.file;
            EXPECT_EQ(diagnostics.Error()->number, 1) << c.file;
            continue;
        }
        // Fatal, since design.device is dereferenced next.
        ASSERT_TRUE(declared) << c.file << " " << (diagnostics.Error() ? diagnostics.Error()->number : 0);
        EXPECT_EQ(design.device->name, c.device);
        int cells = 0;
        for (const Slot& slot : design.slots)
            cells += slot.HasIoc() ? 1 : 0;
        EXPECT_EQ(cells, c.cells) << c.file;
        // On a VX device a slot has both of its cells or neither; on the others the clear and
        // preset nodes must have been given names.
        if (design.IsVx()) {
            for (const Slot& slot : design.slots)
                EXPECT_EQ(slot.HasIoc(), slot.HasLcc()) << c.file;
        } else {
            const auto& terv = *design.Layout().terv;
            EXPECT_FALSE(design.slots[terv.clearNode].pinName.empty()) << c.file;
            EXPECT_FALSE(design.slots[terv.presetNode].pinName.empty()) << c.file;
        }
        Translated out = TranslateSections(context, 100);
        EXPECT_FALSE(diagnostics.Failed())
            << c.file << " " << (diagnostics.Error() ? diagnostics.Error()->number : 0);
        // Some equation must have a right side that opens with "(I", which shows that equations
        // came out and not just that no error did.
        EXPECT_NE(out.equ.find("=(I"), std::string::npos) << c.file << out.equ;
    }
}

}  // namespace
}  // namespace orvex::compiler
