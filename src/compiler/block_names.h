// What a compile or a header read leaves in the CommonBlock for the programs after it: the DeviceName,
// the pin names, the cell names and the cells' pins.
#pragma once

#include "common/block/common_block.h"
#include "compiler/compile.h"

namespace orvex::compiler {

void TakeDesignIntoBlock(const CompileResult& result, common::CommonBlock& block);

}  // namespace orvex::compiler
