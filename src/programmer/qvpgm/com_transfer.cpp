// The COM transfer of JEDEC texts; see com_transfer.h.
#include "programmer/qvpgm/com_transfer.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <limits>
#include <optional>

#include "pld/jedec_writer.h"

namespace orvex::programmer {
namespace {

constexpr std::uint8_t kStx = 0x02;
constexpr std::uint8_t kEtx = 0x03;
// The spinner turns once for this many bytes.
constexpr int kSpinEvery = 300;
// How long one look for the partner waits on the line, and how much of the partner's time it counts.
constexpr std::chrono::milliseconds kLineLook{1};
constexpr int kLookStepMs = 10;
constexpr std::chrono::milliseconds kByteWait{10};

// Fuse 0 alone on the first line, then forty a line: a line end after every fuse whose number is a
// multiple of 40.
constexpr std::array<pld::FuseSpacer, 1> kWireFuseLines{{
    {.first = 0,
     .last = std::numeric_limits<std::size_t>::max(),
     .modulus = 40,
     .remainder = 0,
     .text = "\n"},
}};

// Waits for the partner until `ready` holds; false after an abort (no message) or the time-out ("Timeout").
template <typename Ready>
bool AwaitPartner(TransferPanel& panel, common::SerialTime& time, bool warnOnTimeout, Ready ready) {
    const std::int64_t start = time.Millis();
    while (!ready()) {
        if (panel.AbortRequested()) return false;
        if (time.Millis() - start >= kPartnerTimeoutMs) {
            if (warnOnTimeout) panel.Warble(2, 3);
            panel.Show(10, "Timeout");
            return false;
        }
        time.Delay(kLookStepMs);
    }
    return true;
}

// The first byte of a reception: NUL and the line-end bytes before it are dropped.
std::optional<std::uint8_t> FirstByte(common::SerialPort& port) {
    while (auto byte = port.GetByte()) {
        if (*byte != 0x00 && *byte != '\n' && *byte != '\f' && *byte != '\r') return byte;
    }
    return std::nullopt;
}

}  // namespace

std::string WireJedecText(const pld::FuseMap& fuses, int qf, const pld::VectorBuffer& vectors) {
    const std::size_t count = std::min(static_cast<std::size_t>(std::max(qf, 0)), fuses.Size());
    pld::JedecLayout layout;
    layout.preamble =
        "HVN-1 JEDEC File *\nQP" + std::to_string(vectors.Width()) + "*\nQF" + std::to_string(qf) + "*\n";
    pld::FuseField fuseField;
    fuseField.count = count;
    fuseField.afterNumber = "\n";
    fuseField.spacers = kWireFuseLines;
    layout.fields.push_back(std::move(fuseField));
    layout.vectorSeparator = "  ";
    layout.trailer = std::string(1, static_cast<char>(kEtx)) + "0000";
    layout.lineEnd = "\r";
    return pld::WriteJedec(layout, fuses, vectors).text;
}

TransferEnd TransmitJedec(common::SerialPort& port, const common::ComSettingsText& settings,
                          const pld::FuseMap& fuses, int qf, const pld::VectorBuffer& vectors,
                          TransferPanel& panel, common::SerialTime& time) {
    if (auto opened = common::OpenComFromSettings(port, settings); !opened) {
        panel.ShowOpenFailure(opened.message);
        return TransferEnd::NotStarted;
    }
    if (port.SendIfReady(kStx)) {
        panel.Show(0, "Transmitting ... ");
    } else {
        constexpr std::string_view kWaiting = "Waiting ... press Right Button or Esc key to abort";
        panel.Show(0, kWaiting);
        if (!AwaitPartner(panel, time, false, [&] { return port.SendIfReady(kStx); })) {
            port.Close();
            return TransferEnd::NotStarted;
        }
        panel.Erase(kWaiting);
        panel.Show(0, "Transmitting...");
    }

    panel.StartSpinner();
    port.SetSendOk();
    const std::string text = WireJedecText(fuses, qf, vectors);
    TransferEnd end = TransferEnd::Completed;
    int count = 0;
    for (char c : text) {
        if (!port.SendByte(static_cast<std::uint8_t>(c))) {
            end = TransferEnd::SendFailed;
            break;
        }
        if (panel.AbortRequested()) {
            end = TransferEnd::Aborted;
            break;
        }
        if (++count % kSpinEvery == 0) panel.StepSpinner();
    }
    port.Close();
    panel.StopSpinner();
    if (end == TransferEnd::SendFailed) {
        panel.Warble(2, 3);
        panel.Show(12, "COM configuration is not correctly set");
    } else if (end == TransferEnd::Completed) {
        panel.Show(12, "Data Transmission Completed!");
    }
    return end;
}

ReceivedJedec ReceiveJedec(common::SerialPort& port, const common::ComSettingsText& settings,
                           engine::ProgrammerData& data, int qp, TransferPanel& panel,
                           common::SerialTime& time) {
    ReceivedJedec received;
    if (auto opened = common::OpenComFromSettings(port, settings); !opened) {
        panel.ShowOpenFailure(opened.message);
        return received;
    }
    std::optional<std::uint8_t> first = FirstByte(port);
    if (first) {
        panel.Show(0, "Receiving ... ");
    } else {
        constexpr std::string_view kWaiting = "Waiting...press Right Button or Esc key to abort";
        panel.Show(0, kWaiting);
        const bool came = AwaitPartner(panel, time, true, [&] {
            (void)port.AwaitInput(kLineLook);
            first = FirstByte(port);
            return first.has_value();
        });
        if (!came) {
            port.Close();
            return received;
        }
        panel.Erase(kWaiting);
        panel.Show(0, "Receiving...");
    }

    panel.StartSpinner();
    received.text.push_back(static_cast<char>(*first));
    bool aborted = false;
    int count = 1;
    for (bool ended = *first == kEtx; !ended;) {
        std::optional<std::uint8_t> byte = port.GetByte();
        if (panel.AbortRequested()) {
            aborted = true;
            break;
        }
        if (!byte) {
            (void)port.AwaitInput(kByteWait);
            continue;
        }
        if (*byte == 0x00) continue;
        received.text.push_back(static_cast<char>(*byte));
        ended = *byte == kEtx;
        if (++count % kSpinEvery == 0) panel.StepSpinner();
    }
    port.Close();
    panel.StopSpinner();

    received.read = programmer_jedec::ReadProgrammerJedec(received.text, qp, data.fuses, data.vectors);
    data.computedChecksum = received.read.computedChecksum;
    if (aborted) {
        received.read.readChecksum = "----";
        received.end = TransferEnd::Aborted;
        return received;
    }
    const std::string& computed = received.read.computedChecksum;
    if (received.read.readChecksum != computed) {
        panel.Warble(2, 3);
        panel.Show(12, "Error! Computed checksum = " + computed);
        panel.Show(24, "           Read checksum = " + received.read.readChecksum);
        received.end = TransferEnd::ChecksumMismatch;
    } else {
        panel.Show(12, "Data Reception Completed!");
        panel.Show(24, "Checksum = " + computed);
        panel.Warble(1, 1);
        received.end = TransferEnd::Completed;
    }
    return received;
}

}  // namespace orvex::programmer
