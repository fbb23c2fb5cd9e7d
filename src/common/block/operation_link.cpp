// Receiving and handing back the CommonBlock.
#include "common/block/operation_link.h"

namespace orvex::common {

// Passes the block between launcher and program through the arena. FromArguments settles once
// whether there is a usable address, and both Receive and HandBack refuse to copy without it.
OperationLink OperationLink::FromArguments(std::span<const std::string> arguments, bool arenaInherited) {
    OperationLink link;
    if (arguments.size() != 3 || !arenaInherited) return link;
    auto address = platform::ParseFarAddress(arguments[1], arguments[2]);
    if (address && platform::Arena::Contains(*address, kCommonBlockSize)) link.address_ = address;
    return link;
}

bool OperationLink::Receive(platform::Arena& arena, CommonBlock& block) const {
    if (!address_) return false;
    CommonBlock::Bytes bytes{};
    // Reads into a local buffer, so a failed read leaves the caller's block as it was.
    if (!arena.Read(*address_, bytes)) return false;
    block = CommonBlock(bytes);
    return true;
}

bool OperationLink::HandBack(platform::Arena& arena, const CommonBlock& block) const {
    return address_ && arena.Write(*address_, block.bytes());
}

}  // namespace orvex::common
