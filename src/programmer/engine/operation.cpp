// The command frame shared by the device families.
#include "programmer/engine/operation.h"

namespace orvex::programmer::engine {

void Hvn1Engine::Command(char letter, ProgrammerData& data) {
    state_ = {};
    state_.letter = letter;
    state_.pulseNow = driver_.Settings().pulseDelay;
    driver_.SetSocket({parameters_.socketLayout, parameters_.upperOffset});
    switch (FamilyOf(parameters_.kind)) {
        case Family::Mx12:
            Mx12(letter, data);
            break;
        default:
            break;
    }
}

void Hvn1Engine::ResultPart() {
    log_.NextLine();
    if (state_.verifyFailed) {
        driver_.ErrorBeep();
        log_.Write("Failed verification", true);
        return;
    }
    log_.Write("Checksum OK");
    driver_.DoneClick();
}

void Hvn1Engine::ShowFuseCount() {
    log_.SetRight(std::to_string(parameters_.qf));
    driver_.RepeatClick(1, 1);
}

}  // namespace orvex::programmer::engine
