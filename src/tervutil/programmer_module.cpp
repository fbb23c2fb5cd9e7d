// TERV's programmer module over the suite's HVN-1 driver.
#include "tervutil/programmer_module.h"

#include <cstdio>

#include "common/hvn1/calibration.h"
#include "hardware/model_notice.h"

namespace orvex::tervutil {

int Hvn1Module::MeasureDelay() {
    return common::MeasureDelayCalibration(driver_);
}

std::unique_ptr<ProgrammerModule> AttachProgrammerModule(platform::Machine& machine,
                                                         const std::filesystem::path& startDirectory) {
    const platform::Environment& environment = machine.environment();
    std::optional<hardware::ChipSocket> socket;
    if (environment.socket)
        socket = hardware::ChipSocket{environment.socket->device, environment.socket->cellFile};
    hardware::Hvn1Attachment card = hardware::AttachHvn1(environment.hvn1, socket, startDirectory);
    if (!card.error.empty()) std::fprintf(stderr, "terv: %s\n", card.error.c_str());
    if (!card.ports) return std::make_unique<NoProgrammerModule>();
    if (card.model != nullptr) hardware::AnnounceModel(&machine, "HVN-1 card", socket);
    return std::make_unique<Hvn1Module>(std::move(card), machine.clock());
}

}  // namespace orvex::tervutil
