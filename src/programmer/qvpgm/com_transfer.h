// JEDEC transfer over a COM port with another maker's programmer: the fuse map and the vectors go out as
// JEDEC text in the wire form (STX, CR line ends, ETX "0000"), and such a text comes in through the
// suite's JEDEC scanner. The screen is a TransferPanel, so a transfer runs the same in a test.
#pragma once

#include <string>
#include <string_view>

#include "common/programmer_jedec/programmer_jedec.h"
#include "common/serial/com_settings.h"
#include "common/serial/serial_port.h"
#include "pld/fuse_map.h"
#include "pld/vectors.h"
#include "programmer/engine/operation.h"

namespace orvex::programmer {

// What a transfer shows and asks while it runs.
class TransferPanel {
  public:
    virtual ~TransferPanel() = default;
    // Writes at the transfer's start position, `dy` pixels lower.
    virtual void Show(int dy, std::string_view text) = 0;
    // Covers a text shown at the start position in the panel colour.
    virtual void Erase(std::string_view text) = 0;
    virtual void StartSpinner() = 0;
    virtual void StepSpinner() = 0;
    virtual void StopSpinner() = 0;
    // Esc typed, or the right button held.
    virtual bool AbortRequested() = 0;
    virtual void Warble(int count, int tone) = 0;
    // A message of the serial driver on bad settings, with its beep; waits for a key.
    virtual void ShowOpenFailure(std::string_view message) = 0;
};

// How long a transfer waits for the other end to begin.
inline constexpr int kPartnerTimeoutMs = 30000;

enum class TransferEnd {
    NotStarted,  // the port did not open, or no partner came: nothing changed
    Aborted,     // Esc or the right button
    SendFailed,  // a byte did not go out in time
    Completed,
    ChecksumMismatch,  // received, but the C field disagrees with the fuses
};

// The text that goes out for the fuses 0..qf-1 and the vectors of the buffer (its width is QP), from
// the header to ETX "0000", without the STX that opens a transmission.
std::string WireJedecText(const pld::FuseMap& fuses, int qf, const pld::VectorBuffer& vectors);

[[nodiscard]] TransferEnd TransmitJedec(common::SerialPort& port, const common::ComSettingsText& settings,
                                        const pld::FuseMap& fuses, int qf, const pld::VectorBuffer& vectors,
                                        TransferPanel& panel, common::SerialTime& time);

struct ReceivedJedec {
    TransferEnd end = TransferEnd::NotStarted;
    std::string text;  // what arrived, from the first byte to ETX
    programmer_jedec::JedecFileRead read;
};

// Takes a text into the data's fuse map and vectors, both cleared first, with `qp` as the starting
// vector width. Until the first byte arrives nothing in `data` changes; what arrived stays, also after
// an abort. Of the read, a reception takes the fuses, vectors, QP and QF: a device or security field
// has no place in the wire form.
[[nodiscard]] ReceivedJedec ReceiveJedec(common::SerialPort& port, const common::ComSettingsText& settings,
                                         engine::ProgrammerData& data, int qp, TransferPanel& panel,
                                         common::SerialTime& time);

}  // namespace orvex::programmer
