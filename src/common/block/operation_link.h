// How an operation program receives the CommonBlock from the launcher and hands it back. A chained start
// has exactly three arguments: any word, then the decimal segment and offset of the launcher's block in
// the shared arena. Anything else, or an address that does not lie wholly in an inherited arena, is a
// stand-alone start, which never touches memory that is not its own.
#pragma once

#include <optional>
#include <span>
#include <string>

#include "common/block/common_block.h"
#include "platform/core/arena.h"

namespace orvex::common {

class OperationLink {
  public:
    // `arguments` are those after the program name; `arenaInherited` is true when a parent shares its PC.
    static OperationLink FromArguments(std::span<const std::string> arguments, bool arenaInherited);

    bool chained() const { return address_.has_value(); }
    std::optional<platform::FarAddress> address() const { return address_; }

    // Copies the launcher's block in; false for a stand-alone start or an unreadable block.
    [[nodiscard]] bool Receive(platform::Arena& arena, CommonBlock& block) const;
    // Copies the block back to the launcher; does nothing and gives false for a stand-alone start.
    [[nodiscard]] bool HandBack(platform::Arena& arena, const CommonBlock& block) const;

  private:
    std::optional<platform::FarAddress> address_;
};

}  // namespace orvex::common
