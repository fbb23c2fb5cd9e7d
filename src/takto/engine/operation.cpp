// The command dispatcher.
#include "takto/engine/operation.h"

#include <algorithm>

#include "takto/engine/continuity.h"
#include "takto/engine/driver.h"
#include "takto/engine/transfer.h"
#include "takto/engine/vectors.h"
#include "takto/link/devices.h"

namespace orvex::takto {
namespace {

// Bits moved from the buffer into an image, and from an image into the buffer. The TERV14MX6's
// transfer rounds up to whole bytes; the bits past its last fuse are never taken from the buffer.
struct TransferCounts {
    int get;
    int put;
};

// The 2696 matches the fuses that Mx6Cells numbers, 0 to 2695. Only the count taken from the
// buffer is cut; a load still writes back all imageBits.
TransferCounts CountsOf(DriverFamily family) {
    const int bits = Facts(family).imageBits;
    if (family == DriverFamily::Mx6) return {2696, bits};
    return {bits, bits};
}

// There is no bounds check here; RunCommand has already turned away a buffer smaller than
// kBufferSize.
void StoreResult(std::span<std::uint8_t> buffer, const ResultBytes& result) {
    std::copy(result.begin(), result.end(), buffer.begin() + static_cast<std::ptrdiff_t>(kResultOffset));
}

void StoreCode(std::span<std::uint8_t> buffer, FuseResult code) {
    StoreResult(buffer, EncodeFuseResult(code));
}

// The text is cut or padded to its fixed size, and the whole field is blanked first so that
// nothing of an earlier text remains.
void WriteSerialText(std::span<std::uint8_t> buffer, std::string text) {
    text.resize(kSerialTextSize, ' ');
    std::fill_n(buffer.begin(), kSerialFieldSize, static_cast<std::uint8_t>(' '));
    std::copy(text.begin(), text.end(), buffer.begin());
}

void Device(Link* link, bool model, Console& console, const Firmware& firmware,
            std::span<std::uint8_t> buffer) {
    // The position is saved so that the message prints over the 14 reversed blanks, which are
    // exactly its length.
    const CursorPosition at = console.Cursor();
    console.Print(std::string(14, ' '), 0x70);
    console.MoveTo(at);
    console.Print("Please wait...", 0x70);
    // This command reports through the serial text field, so a missing programmer leaves an error
    // text there and no result code.
    if (link == nullptr) {
        WriteSerialText(buffer, std::string(kSerialTextError));
        return;
    }
    // A placeholder held back from a real programmer gives the same message as a missing file.
    // Either way the serial text is still read and stored below.
    if (firmware.text && (model || !firmware.placeholder))
        link->Download(*firmware.text, false);
    else
        console.Print("can't find hvn2xx.hex\r\n");
    WriteSerialText(buffer, link->SerialText());
    link->Flash();
    link->ReleasePins();
}

// Runs with the link set up and the continuity gate behind it. Erase, write-all and security are
// not read back: they report Done, and RunCommand replaces that if the programmer has stopped
// answering.
void FuseCommand(Link& link, const CommandLine& command, std::span<std::uint8_t> buffer) {
    const FamilyFacts* facts = FamilyOf(command.device);
    if (facts == nullptr) {
        StoreCode(buffer, FuseResult::Continuity);
        return;
    }
    const auto driver = MakeDriver(facts->family, link, command.voltages);
    const TransferCounts counts = CountsOf(facts->family);
    // Evaluated when called, so only Verify and Write pay for converting the buffer.
    auto image = [&] { return ImageFromBuffer(buffer, counts.get, driver->ImageBytes(), command.device); };
    ResultBytes result = EncodeFuseResult(FuseResult::Done);
    switch (command.command) {
        case Command::EraseAll:
            driver->Erase();
            break;
        case Command::WriteAll:
            driver->WriteAll();
            break;
        case Command::Security:
            driver->Secure();
            break;
        case Command::Load: {
            const Image loaded = driver->Load();
            // A load cut short must not overwrite the fuses in the buffer, so the link is tested
            // after the read and before the copy.
            if (link.Answering()) ImageToBuffer(loaded, counts.put, buffer, command.device);
            break;
        }
        case Command::Verify:
            result = VerifyResult(driver->Verify(image()));
            break;
        case Command::Write: {
            // Converted once, so programming and the verify that follows work from the same image.
            const Image wanted = image();
            driver->Program(wanted);
            result = VerifyResult(driver->Verify(wanted));
            break;
        }
        default:
            break;
    }
    StoreResult(buffer, result);
}

// Step mode's power-up and power-down runs apply no vector and leave no result.
bool AppliesAVector(const CommandLine& command) {
    // Outside normal mode the vector must lie within 1 to lastVector: with a last vector of 20,
    // both 0 and 21 give false.
    return command.mode == TestMode::Normal ||
           (command.firstVector >= 1 && command.firstVector <= command.lastVector);
}

}  // namespace

ResultBytes VerifyResult(int verify) {
    if (verify == 0) return EncodeFuseResult(FuseResult::Done);
    // A verify value of 10005 is reported as a mismatch with number 5.
    return EncodeFuseResult(FuseResult::Mismatch, verify - 10000);
}

void RunCommand(const CommandLine& command, Port port, Console& console, const Firmware& firmware,
                std::span<std::uint8_t> buffer) {
    // A short buffer has no sure room for a result, so the command ends before the port is
    // touched.
    if (buffer.size() < kBufferSize) return;
    std::optional<Link> link;
    if (port.line != nullptr) {
        link.emplace(*port.line, console);
        // A failed setup empties the optional, so from here on it is handled just like a port that
        // did not open.
        if (!link->Setup()) link.reset();
    }
    if (command.command == Command::Device) {
        Device(link ? &*link : nullptr, port.model, console, firmware, buffer);
    } else if (command.command == Command::Vector) {
        const FamilyFacts* facts = FamilyOf(command.device);
        // An unknown device is passed on with zero vector pins instead of being refused here.
        const VectorRequest request{facts != nullptr ? facts->vectorPins : 0, command.mode,
                                    command.firstVector, command.lastVector};
        if (link)
            RunVectors(*link, command.voltages, request, buffer);
        else if (AppliesAVector(command))
            StoreResult(buffer, EncodeVectorResult(false, command.firstVector));
    } else if (!link) {
        StoreCode(buffer, FuseResult::Continuity);
    } else {
        link->ReleasePins();
        // The test runs whether or not the check was asked for; continuityCheck decides if a
        // failure stops the command. The pins are released on both sides so that the test and the
        // driver each start from released pins.
        const bool connected = ContinuityPasses(*link, command.device);
        link->ReleasePins();
        if (!connected && command.continuityCheck) {
            console.Print("\a\a");
            StoreCode(buffer, FuseResult::Continuity);
        } else {
            StoreCode(buffer, FuseResult::Done);
            FuseCommand(*link, command, buffer);
        }
    }
    if (!link) return;
    if (!link->Answering()) {
        // Whatever the programmer did not take, the socket is made safe and the verdict is a failure;
        // the vector engine has already failed the vector it could not read.
        link->ReleasePins();
        link->OpenGrounds();
        // Device and Vector are left out because they have written their own outcome. For the
        // others this replaces whatever FuseCommand stored, even Done.
        if (command.command != Command::Device && command.command != Command::Vector)
            StoreCode(buffer, FuseResult::Continuity);
    }
    // Reached on every path that has a link, also after the programmer has gone silent.
    link->LedOff();
    link->Drain();
}

}  // namespace orvex::takto
