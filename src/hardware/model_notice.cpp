/*
 * Builds the phrase that names a card and what sits in its socket, then passes it to the machine
 * or, when there is none, prints the line made from it on standard error.
 */
#include "hardware/model_notice.h"

#include <cstdio>

namespace orvex::hardware {

std::string ModelInUse(std::string_view card, const std::optional<ChipSocket>& socket) {
    std::string text(card);
    // A socket with an empty device name reads the same as no socket at all.
    if (socket && !socket->device.empty())
        text += " with a " + socket->device + " in its socket";
    else
        text += " with an empty socket";
    return text;
}

void AnnounceModel(platform::Machine* machine, std::string_view card,
                   const std::optional<ChipSocket>& socket) {
    const std::string what = ModelInUse(card, socket);
    if (machine != nullptr)
        machine->SayModelInUse(what);
    else
        std::fprintf(stderr, "%s\n", platform::ModelInUseLine(what).c_str());
}

}  // namespace orvex::hardware
