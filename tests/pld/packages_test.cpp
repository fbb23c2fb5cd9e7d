// The PLCC packages: pin numbers against the corners that have no DIP pin, and vectors moved
// between the PLCC's order and the DIP's.
#include "pld/packages.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>

#include "pld/device.h"

namespace orvex::pld {
namespace {

TEST(Plcc28, CornersHaveNoDipPinAndTheRestRunInOrder) {
    // PLCC pins 1, 8, 15 and 22 are the corners; the DIP pins fill the others from pin 2 on.
    const std::set<int> corners{1, 8, 15, 22};
    int dip = 0;
    for (int plcc = 1; plcc <= 28; ++plcc) {
        if (corners.contains(plcc)) {
            EXPECT_EQ(Plcc28ToDipPin(plcc), 0) << plcc;
            continue;
        }
        ++dip;
        EXPECT_EQ(Plcc28ToDipPin(plcc), dip) << plcc;
        EXPECT_EQ(DipToPlcc28Pin(dip), plcc) << dip;
    }
    EXPECT_EQ(dip, 24);
}

std::string RandomVector(std::mt19937& random, std::size_t width) {
    std::string vector(width, ' ');
    for (char& c : vector)
        c = "01CHLXZ"[random() % 7];
    return vector;
}

TEST(PlccVectors, DipToPlccAndBackKeepsEveryPin) {
    std::mt19937 random(11);
    VectorBuffer dip(40, 40 * 9);
    for (int n = 0; n < 9; ++n)
        ASSERT_TRUE(dip.Append(RandomVector(random, 40)));

    const VectorBuffer plcc = DipVectorsAsPlcc(dip);
    ASSERT_EQ(plcc.Width(), 44u);
    ASSERT_EQ(plcc.Count(), 9u);
    for (std::size_t n = 1; n <= 9; ++n) {
        const std::string_view in = dip.Vector(n), out = plcc.Vector(n);
        for (int pin : {1, 17, 23, 39})
            EXPECT_EQ(out[static_cast<std::size_t>(pin - 1)], 'N') << "unconnected PLCC pin " << pin;
        for (int pin = 1; pin <= 40; ++pin)
            EXPECT_EQ(out[static_cast<std::size_t>(DipToPlccPin(pin) - 1)],
                      in[static_cast<std::size_t>(pin - 1)]);
    }

    const VectorBuffer back = PlccVectorsAsDip(plcc, plcc.Count(), dip.Capacity());
    EXPECT_EQ(back, dip);
}

TEST(PlccVectors, WhatDoesNotFitTheDipBufferIsLeftOut) {
    std::mt19937 random(5);
    VectorBuffer plcc(44, 44 * 3);
    for (int n = 0; n < 3; ++n)
        ASSERT_TRUE(plcc.Append(RandomVector(random, 44)));
    // Room for two vectors and half of the third; a count beyond the buffer reads blanks.
    const VectorBuffer dip = PlccVectorsAsDip(plcc, 4, 100);
    EXPECT_EQ(dip.Capacity(), 100u);
    EXPECT_EQ(dip.Count(), 2u);
    EXPECT_EQ(dip.At(80), plcc.At(2 * 44 + 1)) << "DIP pin 1 of the third vector is PLCC pin 2";
    EXPECT_EQ(dip.At(79), plcc.At(44 + 43)) << "DIP pin 40 of the second vector is PLCC pin 44";
}

}  // namespace
}  // namespace orvex::pld
