// What each device family gives the command frame: its passes over the chip's cells, its
// secure and security check, its signature cells and the layout its chip is programmed in.
#pragma once

#include <memory>
#include <string>

#include "pld/device.h"
#include "pld/fuse_map.h"
#include "programmer/engine/parameters.h"

namespace orvex::programmer::engine {

class Hvn1Engine;

class FamilyPasses {
  public:
    virtual ~FamilyPasses() = default;

    // Each pass is complete: voltages on, the pass, the socket idle.
    virtual void Load(pld::FuseMap& work) = 0;
    virtual void Verify(const pld::FuseMap& work) = 0;
    // The erase all, write all, erase all that comes before a program pass.
    virtual void Precondition() = 0;
    virtual void Program(const pld::FuseMap& work) = 0;
    virtual void Pulse(bool eraseAll) = 0;
    virtual void Secure() = 0;
    virtual void CheckSecurity() = 0;
    // The signature cells read into the map, or programmed from it.
    virtual void ReadSignature(pld::FuseMap& work) = 0;
    virtual void ProgramSignature(const pld::FuseMap& work) = 0;

    // The map in the chip's layout, and back after a load.
    virtual pld::FuseMap Expand(const pld::FuseMap& map) const { return map; }
    virtual pld::FuseMap Collapse(const pld::FuseMap& map) const { return map; }
    // The signature word in the chip's layout: first fuse and characters (0: none to program).
    virtual pld::SignatureField Signature() const = 0;
    // Whether P secures when the file asks for it.
    virtual bool AutoSecures() const { return true; }
    // Whether S shows the fuse count after the secure.
    virtual bool CountAfterSecure() const { return false; }
    // The wait after Erase All and Write All, in Delay units.
    virtual int EraseWait() const = 0;
};

std::unique_ptr<FamilyPasses> MakeMx12Passes(Hvn1Engine& engine);
std::unique_ptr<FamilyPasses> MakeLogicArrayPasses(Hvn1Engine& engine);
std::unique_ptr<FamilyPasses> MakeMx6Passes(Hvn1Engine& engine);
std::unique_ptr<FamilyPasses> MakeVxPasses(Hvn1Engine& engine);

// "5.0V  Vpp=14.8V", with "  Tpp=10ms" in place of the last "V" for commands that pulse.
std::string VxVoltageText(const DeviceParameters& parameters, bool withPulse);

}  // namespace orvex::programmer::engine
