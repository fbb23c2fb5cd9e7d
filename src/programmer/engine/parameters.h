// The per-device working values of the HVN-1 operations: fuse count, vector width, socket layout,
// pin roles and programming voltages, from the DeviceCode and its B flag; the signature word's
// byte routines; and the shared voltage steps with which the algorithms power a device.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "pld/fuse_map.h"
#include "programmer/engine/hvn1_driver.h"

namespace orvex::programmer::engine {

// The devices of the programmer's device list, in its order.
enum class DeviceKind : std::uint8_t {
    Vx5312,
    Terv14Mx6,
    Terv461,
    Terv561,
    Terv463,
    Terv563,
    Terv26Mx12,
    Terv26Mx12L,
    Terv24Nk12,
    Vx5420,
    Vx5416,
    Terv26W12BL,
    Other,  // a code outside the list
};

// "5312 14MX6 461 561 463 563 26MX12 26MX12L 24NK12 5420 5416 26W12BL": the 1-based position of a
// whole DeviceCode in the list, 0 when it is not one of its codes.
int DeviceIndex(std::string_view code);
DeviceKind KindOfCode(std::string_view code);

enum class Family : std::uint8_t { LogicArray, Mx12, Mx6, Vx, None };
Family FamilyOf(DeviceKind kind);

struct DeviceParameters {
    DeviceKind kind = DeviceKind::Other;
    bool bFlag = false;
    int qf = 5873;
    int qp = 24;
    int rowLength = 44;
    int socketLayout = 7;
    int upperOffset = 16;
    int groundPin = 12;
    int startAddress = 0;
    int startSection = 23;
    int outputCount = 8;
    int vppPin = 1;
    bool set = false;
    double vccH = 5.0;
    double vccL = 5.0;
    double vpp1 = 15.4;
    double vpp2 = 10.0;
    double vt = 1.4;
    double restingVpp = 4.75;
    double rampStep = 0.5;
    int tpp = 10;
};

DeviceParameters MakeDeviceParameters(std::string_view code, bool bFlag);

// The DAC counts of one operation, from SetOperationVoltages.
struct OperationCounts {
    std::uint8_t vcc = 0, vpp1 = 0, vpp2 = 0, resting = 0, rampTarget = 0;
};

// The byte in fuses first..first+7, the first fuse its bit 7.
std::uint8_t ReadFuseByte(const pld::FuseMap& fuses, std::size_t first);
void WriteFuseByte(pld::FuseMap& fuses, std::uint8_t value, std::size_t first);
void FillSignatureBytes(pld::FuseMap& fuses, std::size_t first, std::uint8_t value, int count);
// 0FFh in every byte, then the text's characters from the first byte.
void StoreSignatureWord(pld::FuseMap& fuses, std::size_t first, int count, std::string_view text);
std::string SignatureText(const pld::FuseMap& fuses, std::size_t first, int count);

// The voltage steps of the algorithms on the card.
class PowerSteps {
  public:
    PowerSteps(Hvn1Driver& driver, const DeviceParameters& parameters)
        : driver_(driver), parameters_(parameters) {}

    void SetOperationVoltages(double vcc, double vpp1);
    void RampVppUp(int channel);
    void RampVppDown(int channel);
    void ApplyVpp();
    void RemoveVpp();
    void ReleaseDataPins();
    void PutDataByte(std::uint8_t value);

    const OperationCounts& Counts() const { return counts_; }

  private:
    std::uint8_t Law(int channel, double volts) const;
    void LoadChannel(int channel, int level);
    int StepCount(int channel) const;

    Hvn1Driver& driver_;
    const DeviceParameters& parameters_;
    OperationCounts counts_;
};

}  // namespace orvex::programmer::engine
