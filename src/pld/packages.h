// The packages besides the DIP: pin numbers in the PLCC, and vectors moved between the PLCC's
// order and the DIP's.
#pragma once

#include <cstddef>

#include "pld/vectors.h"

namespace orvex::pld {

// The first `count` vectors of a buffer in the VX5420's PLCC order, 44 positions each, as DIP
// vectors of 40 in a new buffer of `capacity` characters: the positions of the four pins with no
// DIP counterpart go, and what does not fit is left out.
VectorBuffer PlccVectorsAsDip(const VectorBuffer& plcc, std::size_t count, std::size_t capacity);
// The vectors of a buffer in DIP order as VX5420 PLCC vectors, with N at the four pins that have
// no DIP counterpart.
VectorBuffer DipVectorsAsPlcc(const VectorBuffer& dip);

// The 24-pin parts also come in a 28-pin PLCC, which has no DIP pin at its corners 1, 8, 15 and
// 22: the PLCC pin of a DIP pin 1..24, and the DIP pin of a PLCC pin 1..28 (0 for a corner).
int DipToPlcc28Pin(int dipPin);
int Plcc28ToDipPin(int plccPin);

}  // namespace orvex::pld
