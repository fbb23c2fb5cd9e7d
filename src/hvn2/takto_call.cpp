// TAKTO's command words and argument lists.
#include "hvn2/takto_call.h"

namespace orvex::hvn2 {

namespace {

constexpr std::array<std::string_view, 8> kWords{"DEVICE", "WRITE",    "VERIFY",   "LOAD",
                                                 "VECTOR", "ERASEALL", "WRITEALL", "SECURITY"};

// The six-character millivolt field without its padding: TAKTO takes whole words.
std::string Millivolts(double volts) {
    std::string text = MillivoltText(volts);
    return text.substr(text.find_first_not_of(' '));
}

}  // namespace

std::string_view CommandWord(TaktoCommand command) {
    return kWords[static_cast<std::size_t>(command)];
}

BufferKind BufferOf(TaktoCommand command) {
    return command == TaktoCommand::Device || command == TaktoCommand::Vector ? BufferKind::Vectors
                                                                              : BufferKind::Fuses;
}

std::vector<std::string> TaktoArguments(const TaktoRequest& request, const Hvn2Setup& setup) {
    std::vector<std::string> words{std::string(CommandWord(request.command)), setup.deviceName,
                                   setup.comPort};
    if (request.command == TaktoCommand::Vector) {
        words.emplace_back(Text(setup.testMode));
        words.push_back(std::to_string(request.beginVector));
        words.push_back(std::to_string(request.endVector));
    }
    words.push_back(request.address);
    words.emplace_back(Text(setup.continuityCheck));
    if (request.command != TaktoCommand::Device)
        for (double volts : {setup.vccH, setup.vccL, setup.vhh1, setup.vhh2})
            words.push_back(Millivolts(volts));
    return words;
}

}  // namespace orvex::hvn2
