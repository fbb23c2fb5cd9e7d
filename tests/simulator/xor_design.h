// The design that the simulator's tests run: a TERV26MX12 with Y = A xor B on pin 23 (A on pin 2, B on
// pin 3), and with `ring` also R = !R & A on pin 22, which rings while A is 1. Fitted and written as the
// compiler writes its JEDEC file, with the test vectors given.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "compiler/fit/fit.h"
#include "compiler/fit/jedec_file.h"
#include "pld/device.h"
#include "support/support.h"

namespace orvex::simulator {

inline void WriteXorJedec(const std::filesystem::path& file, std::string_view vectors, bool ring = false) {
    compiler::fit::FitDesign design;
    design.device = pld::FindDevice("TERV26MX12");
    design.slots[2].pinName = "A";
    design.slots[3].pinName = "B";
    design.slots[23].pinName = "Y";
    design.slots[23].ioc = {"POS", "COM", "FEED_PIN"};
    std::string red = "Y = A & !B # !A & B ; \r\n";
    if (ring) {
        design.slots[22].pinName = "R";
        design.slots[22].ioc = {"POS", "COM", "FEED_PIN"};
        red += "R = !R & A ; \r\n";
    }
    compiler::fit::MapListing listing;
    const auto fit = compiler::fit::FitReducedDesign(design, red + std::string(vectors) + "END", listing);
    ASSERT_FALSE(fit.error) << fit.error->message;
    pld::FuseMap fuses = fit.config.fuses;
    test::WriteFile(file, compiler::fit::WriteCompilerJedec(design.Layout(), {"D.JED", "", "", "", false},
                                                            fuses, fit.vectors)
                              .text);
}

}  // namespace orvex::simulator
