// The family translators. Each works on the run's state: it reads the source map that the reader left in
// the fuse map, replaces it with the target's map, and sets `matched` (the source was recognised) and
// `translated` (a target map was made). The driver reports an invalid translation afterwards.
#pragma once

#include "translator/console.h"
#include "translator/xlt_state.h"

namespace orvex::translator {

// Into the 24NK12 layout, for every source that the 24NK12 family takes through a converter. False when
// the part has no converter.
bool ConvertTo24NK12(XltState& state);
// The 24NK12 family: 24NK12, 26MX12 and 26MX12L targets with their variants.
void Translate24NK12Family(XltState& state);
// The zero-power and signature questions of the 26MX12L and 26MX12B+.
void AskZeroPowerAndSignature(XltState& state, Console& console);

// The logic arrays 563, 561 and 463; the 463 is built in the 563 layout and folded by ConvertTo463Layout.
void TranslateLogicArray(XltState& state, Console& console);
void ConvertTo463Layout(XltState& state);

void Translate26MX6(XltState& state);

// The 14MX6. The PAL16 family is written in a form of its own, at once; `console` reports that path.
void Translate14MX6(XltState& state, Console& console);
bool IsPal16Family(std::string_view part);

}  // namespace orvex::translator
