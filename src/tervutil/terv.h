// TERV, the translation utility's menu program: a current device and JEDEC file kept between the
// commands of a one-letter menu that lists, translates, optimizes, edits and checks fuse maps.
#pragma once

#include <cstdint>
#include <string>

namespace orvex::tervutil {

// The programmer module, which only the development system has. TERV asks it whether it is there and
// sets it idle; its commands are not part of the translator software.
class ProgrammerModule {
  public:
    virtual ~ProgrammerModule() = default;
    virtual bool Probe() = 0;
    virtual void Idle() = 0;
};

// The module of a system without one: the probe finds nothing.
class NoProgrammerModule final : public ProgrammerModule {
  public:
    bool Probe() override { return false; }
    void Idle() override {}
};

int RunTerv(ProgrammerModule& module);

}  // namespace orvex::tervutil
