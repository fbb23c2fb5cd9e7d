// The command frame shared by the device families.
#include "programmer/engine/operation.h"

#include <string_view>

namespace orvex::programmer::engine {

// Runs one command letter from start to end: Command resets the state, picks the family's passes
// and surrounds them with the continuity test, log lines and sounds. VX parts branch off to
// VxCommand, which has its own letters and wording, while the other families share the switch
// here. Passes report failure through state_.verifyFailed, which ResultPart and SecureAndCheck
// turn into log text, so it has to start out false. In the shared switch, maps go through Expand
// before a pass and Collapse after it, which keeps the family's working layout out of data.fuses.
// A failed continuity test ends the command before data is changed.
void Hvn1Engine::Command(char letter, ProgrammerData& data) {
    state_ = {};
    state_.letter = letter;
    // The result of an earlier test says nothing about this command.
    continuity_.ok = false;
    state_.pulseNow = driver_.Settings().pulseDelay;
    driver_.SetSocket({parameters_.socketLayout, parameters_.upperOffset});
    std::unique_ptr<FamilyPasses> family;
    switch (FamilyOf(parameters_.kind)) {
        case Family::Mx12:
            family = MakeMx12Passes(*this);
            break;
        case Family::LogicArray:
            family = MakeLogicArrayPasses(*this);
            break;
        case Family::Mx6:
            family = MakeMx6Passes(*this);
            break;
        case Family::Vx:
            // The temporary passes live until this full expression ends, so the reference stays
            // valid throughout VxCommand.
            VxCommand(letter, data, *MakeVxPasses(*this));
            return;
        default:
            return;
    }
    // The test vectors run on every family the same way.
    if (letter != 0 && std::string_view("TICO").find(letter) != std::string_view::npos) {
        if (ContinuityTest(driver_, parameters_, continuity_, log_)) TestVectors(letter, data);
        return;
    }
    pld::SignatureField signature = family->Signature();
    if (std::string_view("LVPEWSN").find(letter) == std::string_view::npos || letter == 0) return;
    // Refused before the continuity test, so a family without a signature leaves no line in the
    // log from this method.
    if (letter == 'N' && signature.characters == 0) return;
    if (!ContinuityTest(driver_, parameters_, continuity_, log_)) return;
    std::size_t size = std::max<std::size_t>(data.fuses.Size(), 30001);
    switch (letter) {
        case 'L': {
            log_.Write("Loading...");
            pld::FuseMap work(size);
            family->Load(work);
            log_.NextLine();
            // The signature is located by the family's fuse numbers in the working layout, so it
            // is read from work before Collapse.
            if (signature.characters != 0) {
                data.signature = SignatureText(work, signature.firstFuse, signature.characters);
                log_.Write("Signature Word = " + data.signature);
            }
            driver_.DoneClick();
            // Only a load that ran replaces the map, and the whole of it.
            data.fuses = family->Collapse(work);
            // What the larger layout left beyond the small member's fuses is not part of its map.
            data.fuses.Fill(parameters_.qf, data.fuses.Size() - parameters_.qf, false);
            data.computedChecksum = pld::HexWord(pld::FuseChecksum(data.fuses, parameters_.qf));
            break;
        }
        case 'V':
            log_.Write("Verifying...");
            family->Verify(family->Expand(data.fuses));
            ResultPart(data);
            break;
        case 'P': {
            log_.Write("Programming...");
            // One expanded map serves both programming and verifying, so the device is compared
            // with exactly what was sent to it. Precondition comes first because its pulses act on
            // the fuses that Program is about to set.
            pld::FuseMap work = family->Expand(data.fuses);
            family->Precondition();
            family->Program(work);
            log_.NextLine();
            log_.Write("Verifying...");
            family->Verify(work);
            // A device that failed verification is not secured. The flag must also be false on
            // entry to SecureAndCheck: the 14MX6 check only ever sets it, so a leftover true would
            // be reported as a security failure.
            if (data.autoSecure && family->AutoSecures() && !state_.verifyFailed) {
                log_.NextLine();
                SecureAndCheck(*family);
            }
            // A failed security check sets the same flag, so ResultPart then also reports a failed
            // verification.
            ResultPart(data);
            break;
        }
        case 'E':
        case 'W':
            log_.Write(letter == 'E' ? "Erase all..." : "Write all...");
            family->Pulse(letter == 'E');
            ShowFuseCount();
            driver_.Delay(family->EraseWait());
            break;
        case 'S':
            SecureAndCheck(*family);
            driver_.Delay(driver_.MsToDelay(1000));
            break;
        case 'N': {
            log_.Write("Programming Signature Word...");
            pld::FuseMap work = family->Expand(data.fuses);
            // Replaces the signature part of the working map with what the device holds, so the
            // blank test looks at the device and not at memory. Every character must read 0xFF; a
            // single 0x41 among them aborts, and data.fuses is still untouched then.
            family->ReadSignature(work);
            bool blank = true;
            for (int k = 0; k < signature.characters; ++k) {
                blank = blank && ReadFuseByte(work, signature.firstFuse + 8u * k) == 0xFF;
            }
            if (!blank) {
                log_.Write(" Abort");
                log_.NextLine();
                log_.Write("Signature word has been programmed");
                break;
            }
            // Places beyond the entered text are written as 0xFF: "AB" in a field of four gives
            // 41, 42, FF, FF. Longer text is cut at the field's length.
            for (int k = 0; k < signature.characters; ++k) {
                std::uint8_t c = k < static_cast<int>(data.signature.size())
                                     ? static_cast<std::uint8_t>(data.signature[k])
                                     : std::uint8_t{0xFF};
                WriteFuseByte(work, c, signature.firstFuse + 8u * k);
            }
            family->ProgramSignature(work);
            // Collapse carries the new signature into the map in memory, so the checksum has to be
            // worked out again after it.
            data.fuses = family->Collapse(work);
            data.computedChecksum = pld::HexWord(pld::FuseChecksum(data.fuses, parameters_.qf));
            ShowFuseCount();
            break;
        }
        default:
            break;
    }
}

// The VX counterpart of the switch in Command. It hands data.fuses to the family directly, without
// Expand or Collapse, and adds the letter 'R'. It relies on Command having reset state_ and set
// the socket, so it is not an entry of its own.
void Hvn1Engine::VxCommand(char letter, ProgrammerData& data, FamilyPasses& family) {
    if (std::string_view("LVPEWSNRTCIO").find(letter) == std::string_view::npos || letter == 0) return;
    pld::SignatureField signature = family.Signature();
    auto show = [&](const pld::FuseMap& fuses, std::string_view caption) {
        std::string text = SignatureText(fuses, signature.firstFuse, signature.characters);
        log_.Write("Signature word " + std::string(caption) + " = " + text);
        return text;
    };
    auto checksum = [&] {
        data.computedChecksum = pld::HexWord(pld::FuseChecksum(data.fuses, parameters_.qf));
    };
    // Programming passes false for sound because ResultPart follows and gives the beep or click
    // itself. The 'S' command has no such ending, so the sound is made here.
    auto secureAndCheck = [&](bool sound) {
        log_.Write("Securing ... ");
        family.Secure();
        log_.NextLine();
        log_.Write("Verifying Security ... ");
        family.CheckSecurity();
        if (state_.verifyFailed) {
            if (sound) driver_.ErrorBeep();
            log_.Write("Failed", true);
        } else {
            if (sound) driver_.DoneClick();
            log_.Write("OK");
        }
    };
    // Written ahead of the continuity test, so the signature in memory is shown even when that
    // test fails.
    if (letter == 'R') {
        show(data.fuses, "in memory");
        log_.NextLine();
    }
    if (!ContinuityTest(driver_, parameters_, continuity_, log_)) return;
    switch (letter) {
        case 'L': {
            log_.Write("Loading ....... Vcc=" + VxVoltageText(parameters_, false));
            pld::FuseMap work(std::max<std::size_t>(data.fuses.Size(), 30001));
            family.Load(work);
            // The map is replaced only once Load has returned; the checksum and the signature text
            // below are both taken from the new one.
            data.fuses = work;
            checksum();
            log_.NextLine();
            data.signature = show(data.fuses, "from device");
            log_.NextLine();
            log_.Write("Checksum = " + data.computedChecksum);
            driver_.DoneClick();
            break;
        }
        case 'V':
            log_.Write("Verifying ..... Vcc=" + VxVoltageText(parameters_, false));
            family.Verify(data.fuses);
            ResultPart(data);
            break;
        case 'P':
            log_.Write("Programming ... Vcc=" + VxVoltageText(parameters_, true));
            family.Precondition();
            family.Program(data.fuses);
            log_.NextLine();
            log_.Write("Verifying ..... Vcc=" + VxVoltageText(parameters_, false));
            family.Verify(data.fuses);
            log_.NextLine();
            show(data.fuses, "from device");
            if (data.autoSecure && !state_.verifyFailed) {
                log_.NextLine();
                secureAndCheck(false);
            }
            ResultPart(data);
            break;
        case 'E':
        case 'W':
            log_.Write((letter == 'E' ? "Erase All ..... Vcc=" : "Write All ..... Vcc=") +
                       VxVoltageText(parameters_, true));
            family.Pulse(letter == 'E');
            // This count goes on the log's first line, whereas ShowFuseCount writes on the current
            // one.
            log_.SetFirstRight(std::to_string(parameters_.qf));
            break;
        case 'S':
            secureAndCheck(true);
            break;
        case 'T':
        case 'I':
        case 'C':
        case 'O':
            TestVectors(letter, data);
            break;
        case 'N': {
            log_.Write("Signature ..... Vcc=" + VxVoltageText(parameters_, true));
            // Reading into a copy keeps the device's signature out of data.fuses, which is
            // therefore unchanged if a used character ends the command in the loop below.
            pld::FuseMap work = data.fuses;
            family.ReadSignature(work);
            for (int k = 0; k < signature.characters; ++k) {
                if (ReadFuseByte(work, signature.firstFuse + 8u * k) != 0xFF) {
                    driver_.Time().Sound(880);
                    driver_.Time().NoSound();
                    log_.NextLine();
                    log_.Write("Error! Signature word in the device is used", true);
                    return;
                }
            }
            // The entered text has to be in data.fuses first, since ProgramSignature is given its
            // bits through that map.
            StoreSignatureWord(data.fuses, signature.firstFuse, signature.characters, data.signature);
            family.ProgramSignature(data.fuses);
            checksum();
            log_.SetFirstRight(std::to_string(parameters_.qf));
            break;
        }
        case 'R': {
            // ReadSignature writes into data.fuses, so the signature fuses are put back from this
            // copy afterwards. The device's text ends up in data.signature while the map keeps its
            // own; for two characters, 16 fuses are restored.
            pld::FuseMap saved = data.fuses;
            log_.Write("Signature ..... Vcc=" + VxVoltageText(parameters_, false));
            family.ReadSignature(data.fuses);
            log_.NextLine();
            data.signature = show(data.fuses, "in memory");
            for (int k = 0; k < 8 * signature.characters; ++k) {
                data.fuses.Set(signature.firstFuse + k, saved.Get(signature.firstFuse + k));
            }
            ShowFuseCount();
            break;
        }
        default:
            break;
    }
}

void Hvn1Engine::TestVectors(char letter, ProgrammerData& data) {
    // Works on a copy, so the mode and display setting chosen for this letter do not stay in
    // data.vectorRun.
    VectorRun run = data.vectorRun;
    run.mode = letter == 'C'   ? VectorMode::Capture
               : letter == 'I' ? VectorMode::Step
               : letter == 'O' ? VectorMode::Loop
                               : VectorMode::Normal;
    // A loop run is logged by its summary, the other modes by a passed, failed or not found line.
    run.display = letter != 'O';
    data.lastVectors = RunTestVectors(driver_, parameters_, data.vectors, run, parameters_.vccL);
    if (!data.lastVectors.available) {
        log_.Write("Feature not available");
    } else if (run.display) {
        log_.Write("Test Vectors ... ");
        log_.Write(data.lastVectors.run ? (data.lastVectors.failed ? "Failed" : "Passed") : "Not found",
                   data.lastVectors.failed);
    } else {
        log_.Write(data.lastVectors.Summary(), data.lastVectors.failed);
    }
}

void Hvn1Engine::SecureAndCheck(FamilyPasses& family) {
    log_.Write("Securing...");
    family.Secure();
    // The count belongs at the right end of the "Securing..." line, so it must be written before
    // NextLine. For 'S' it appears only where CountAfterSecure agrees, as it does for the 14MX6.
    if (state_.letter == 'P' || family.CountAfterSecure()) ShowFuseCount();
    log_.NextLine();
    log_.Write("Verifying Security...");
    family.CheckSecurity();
    log_.Write(state_.verifyFailed ? "Failed" : "OK", state_.verifyFailed);
}

void Hvn1Engine::ResultPart(ProgrammerData& data) {
    log_.NextLine();
    // A failed verification ends the report here: no test vectors run and no checksum line is
    // written.
    if (state_.verifyFailed) {
        driver_.ErrorBeep();
        log_.Write("Failed verification", true);
        return;
    }
    // The VX5420 and VX5416 sit on an adapter that runs no vectors.
    bool vectors = FamilyOf(parameters_.kind) != Family::Vx || parameters_.kind == DeviceKind::Vx5312;
    if (vectors) {
        log_.Write(FamilyOf(parameters_.kind) == Family::Vx ? "Test Vectors .." : "Test vectors...");
        VectorRun run = data.vectorRun;
        // The vectors that close a verify or program command run in normal mode, whatever mode
        // data.vectorRun holds.
        run.mode = VectorMode::Normal;
        data.lastVectors = RunTestVectors(driver_, parameters_, data.vectors, run, parameters_.vccL);
        log_.Write(data.lastVectors.Summary(), data.lastVectors.failed);
        log_.NextLine();
    }
    log_.Write("Checksum OK");
    driver_.DoneClick();
}

void Hvn1Engine::ShowFuseCount() {
    log_.SetRight(std::to_string(parameters_.qf));
    driver_.RepeatClick(1, 1);
}

}  // namespace orvex::programmer::engine
