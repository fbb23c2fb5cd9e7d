// The HVN-1 programmer module that TERV can sit beside: set idle at every start and at exit, and
// probed once, through the three ports of TERV.SAV. Its device commands are not part of the
// translator software; only the probe's answer and the calibration reach the menus.
#pragma once

#include <memory>
#include <string>

#include "common/hvn1/clock_timebase.h"
#include "common/hvn1/hvn1_driver.h"
#include "hardware/hvn1_model.h"
#include "platform/host/machine.h"

namespace orvex::tervutil {

class ProgrammerModule {
  public:
    virtual ~ProgrammerModule() = default;
    virtual void SetPorts(const common::Hvn1Ports& ports) = 0;
    // Latches, DACs and control register to their idle values.
    virtual void Idle() = 0;
    // True when a card answers at the ports.
    [[nodiscard]] virtual bool Probe() = 0;
    // The Delay steps that five seconds of the clock hold.
    virtual int MeasureDelay() = 0;
};

// A system with no card: nothing answers.
class NoProgrammerModule final : public ProgrammerModule {
  public:
    void SetPorts(const common::Hvn1Ports&) override {}
    void Idle() override {}
    bool Probe() override { return false; }
    int MeasureDelay() override { return 0; }
};

// The card that ORVEX_HVN1 and ORVEX_SOCKET name, worked through the suite's HVN-1 driver.
class Hvn1Module final : public ProgrammerModule {
  public:
    Hvn1Module(hardware::Hvn1Attachment card, platform::Clock& clock)
        : card_(std::move(card)), time_(clock), driver_(*card_.ports, time_) {}
    void SetPorts(const common::Hvn1Ports& ports) override { driver_.SetAddresses(ports); }
    void Idle() override { driver_.Reset(); }
    bool Probe() override { return driver_.Present(); }
    int MeasureDelay() override;

  private:
    hardware::Hvn1Attachment card_;
    common::ClockTimebase time_;
    common::Hvn1Driver driver_;
};

// The module of this run; an attachment that fails is one line on standard error and no module.
std::unique_ptr<ProgrammerModule> AttachProgrammerModule(platform::Machine& machine,
                                                         const std::filesystem::path& startDirectory);

}  // namespace orvex::tervutil
