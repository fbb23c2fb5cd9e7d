// The help texts of the program screen, by context.
#include "programmer/qvpgm/help_texts.h"

namespace orvex::programmer {

namespace {

using Lines = std::vector<std::string>;

// Two routes lead here: item 1 of the Utilities menu, and the default branch of ContextHelpText
// that takes any area outside 1 to 8. An edit to this text therefore shows in both places.
Lines General() {
    return {"To activate the On-Line Help, point the mouse cursor at the desired  ",
            "  function and press the <F1> key simultaneously. Select the menu",
            "  headers for their general information.",
            "You can toggle the specific functions for the KRB HVN and the PC COM",
            "  port for controlling a third-party programmer by clicking your",
            "  mouse cursor at the title \"Programmer Type\" of the function window."};
}

// The item numbers are those that Qvpgm::MenuCommand switches on for the same menu: 2 reads, 3
// saves, 4 saves under a new name, 5 prints, 6 shows the system information and 8 exits.
// Renumbering the menu means changing both switches. Items without a case of their own, such as 1
// and 7, and 0 when no item is hot, get the text about the menu as a whole.
Lines FileMenu(int item) {
    switch (item) {
        case 2:
            return {"Displays the current directory for reading in a JEDEC file."};
        case 3:
            return {"Saves the current JEDEC file to disk. The backup file is    ",
                    "automatically saved with the file extension changed to \"JE\"."};
        case 4:
            return {"Displays the current directory for saving the current     ",
                    "JEDEC file with a new filename. You can overwrite existing",
                    "files or select [New] to enter a new filename."};
        case 5:
            return {"Sends the current JEDEC file via the parallel port to a",
                    "Epson or IBM printer. For additional printer support,",
                    "select the Document operation."};
        case 6:
            return {"Displays the current system information."};
        case 8:
            return {"Exit the ORVEX software and out to DOS. You will be    ",
                    "prompted to save the current edited JEDEC file to disk."};
        default:
            return {"This menu contains basic functions such as file functions (Read,",
                    "Save, SaveAs), Print Screen, System information and etc."};
    }
}

// The table counts from 0 and the menu from 1, so item 3 reads kItems[2], the Simulate line. The
// range test has to come before the lookup, because 0 is a normal value here: it means that the
// menu is open with no item hot, and it gets the heading text below.
Lines OperationMenu(int item) {
    static const char* const kItems[] = {"Selects the Design operation.", "Selects the Compile operation.",
                                         "Selects the Simulate operation.", "Selects the Document operation.",
                                         "Selects the Program operation."};
    // The braces build a vector of one string from the chosen literal, so a single-line answer has
    // the same type as the longer texts. A new entry in kItems also needs the upper bound of this
    // test raised.
    if (item >= 1 && item <= 5) return {kItems[item - 1]};
    return {"Operation Selection Menu                                    ",
            "Each operation can actually be individual executed from DOS.",
            "In this case, this operation menu will be disabled."};
}

// Items 1 to 3 match the Utilities branch of MenuCommand: the general help, the editor and the DOS
// shell. Anything else, including 0 for no hot item, falls to the one-line description of the
// menu.
Lines UtilitiesMenu(int item) {
    switch (item) {
        case 1:
            return General();
        case 2:
            return {"Enters the text editor and opens the current JEDEC file.",
                    "Click-R or press ^K^Q to return to the Program screen."};
        case 3:
            return {"Selects the DOS shell mode. Type \"EXIT\" to return", "to the Edit Arch mode."};
        default:
            return {"Basic functions which are self-explanatory."};
    }
}

Lines TestOptions(int line, const HelpFacts& facts) {
    switch (line) {
        case 1:
            return {"Executes the test vectors normally."};
        case 2:
            return {"Loops the test vectors within the begin and end vectors."};
        case 3:
            return {"Steps the test vectors one vector at a time. Click",
                    "the mouse or press any key to step the vectors."};
        case 4:
            return {"Captures the failed and don't Care outputs. Use the \"Save\" or \"saveAs\" ",
                    "to save the captured vectors to the disk. The vectors will be saved in",
                    "the JEDEC file. This feature could be used for debugging a design. After",
                    "the captured vectors are saved, go to the Simulate operation. Click at ",
                    "\"Simulate from JEDEC\" menu and enter the JEDEC filename that was saved",
                    "recently. This feature will simulate the JEDEC file using the test",
                    "vectors residing in the file. Any output vector discrepancies will be",
                    "indicated by the simulation error. Note: The vector lines are signals",
                    "sensed from the device, and the errors are simulation results."};
        case 5:
            return {"Sets the begin and end vectors."};
        case 6: {
            // The help names the vector file after the current JEDEC file. With "TEST.JED" the dot
            // is at 4, substr(0, 5) keeps "TEST." and the name becomes TEST.VEC with its closing
            // quote already attached; the return statement then adds just the opening quote in
            // front.
            const auto dot = facts.jedecName.find('.');
            const std::string name = dot == std::string::npos ? facts.jedecName + ".VEC"
                                                              : facts.jedecName.substr(0, dot + 1) + "VEC\"";
            return {"If set to YES, executing the test vectors NORMALLY will  ",
                    "send the test vector results to the " +
                        std::string(dot == std::string::npos ? "" : "\"") + name +
                        (dot == std::string::npos ? "\"" : "") + " file."};
        }
        case 7: {
            // The pin number follows the current vector width: a qp of 24 gives "23" and a qp of
            // 20 gives "19". The cut to two characters keeps the sentence's layout, since the
            // number is set into lines that are broken by hand.
            const std::string last = std::to_string(facts.qp - 1).substr(0, 2);
            return {"The test vectors on the HVN-1 are normally being applied serially    ",
                    "starting from pin 1 through " + last + ". This option allows the test vectors",
                    "to be applied starting from pin " + last + " instead. With this feature",
                    "the test vectors for designs using logic levels \"0\" and \"1\" to",
                    "simulate clock signals for asynchronous applications may be verified.",
                    "Note: Test vector failure dued to clock set-up time violation occurs",
                    "when the input signal for the register is applied after the clock",
                    "signal."};
        }
        default:
            return {"Select the test vector functions. The test vectors can be executed ",
                    "normally or by stepping from one vector to another. The Capture",
                    "function \"captures\" the Don't Care outputs. These captured signals",
                    "have not been saved to the disk yet. Please note that the KRB HVN-1",
                    "programmer does not meet the Clock Fall time maximum requirement",
                    "of 250 ns. Additional clock pulses may inadvertently be read by the",
                    "device if these falling edge clock applications are used."};
    }
}

Lines ComSettings(int line) {
    static const char* const kLines[] = {
        "Toggles the COM port selections.", "Opens a pop-up window for the Baud Rate selection.",
        "Toggles the Data Size selections.", "Toggles the Stop Bits selections.",
        "Toggles the Parity type selections."};
    if (line >= 1 && line <= 5) return {kLines[line - 1]};
    return {"Allows the COM port settings to be changed."};
}

Lines Functions(int line, bool hvn1) {
    switch (line) {
        case 1:
            return {"Sets the Space Bar key to repeat the previous command."};
        case 2:
            if (!hvn1) return {"Enables the Security mode for the JEDEC file in memory."};
            return {"Enables the Security mode for the JEDEC file in memory.",
                    "This feature enables the device to be automatically", "secured after programming."};
        case 3:
            if (hvn1)
                return {"Displays the signature word programmed in the device and",
                        "in the JEDEC file currently in memory."};
            return {"Displays the signature word in the device's JEDEC", "file currently in memory."};
        case 4:
            if (hvn1)
                return {"Allows the signature word of the device to be specified.",
                        "This signature word will be programmed to the device",
                        "(if present). The JEDEC file currently in memory will",
                        "be modified and a new checksum computed."};
            return {"Allows the signature word of the device to be specified.",
                    "The JEDEC file currently in memory will be modified and", "a new checksum computed."};
        case 5:
            return {"Computes the checksum of the JEDEC file currently in memory."};
        case 6:
            return {"Programs the security bit of the device."};
        case 7:
            return {"Erases the device which defaults the JEDEC \"fuse\" to 1."};
        case 8:
            return {"Programs all the JEDEC \"fuses\" in the device to 0."};
        default:
            return {"Auxiliary functions such as Secure, Signature word, etc."};
    }
}

}  // namespace

// The area decides which other part of the context counts. Areas 1 to 3 look at the item of the
// pull-down menu, areas 7 and 8 at the line of the pop-up, and areas 4 to 6 at neither, since they
// are plain buttons. Each branch returns at least one line.
std::vector<std::string> ContextHelpText(const HelpContext& context, const HelpFacts& facts) {
    const bool hvn1 = facts.hvn1;
    switch (context.area) {
        case 1:
            return FileMenu(context.item);
        case 2:
            return OperationMenu(context.item);
        case 3:
            return UtilitiesMenu(context.item);
        case 4:
            // Areas 4 to 6 are the same three buttons with another meaning for each programmer
            // type: load, program and verify on the HVN-1, and send, receive and terminal on a COM
            // port.
            if (hvn1)
                return {"Loads the JEDEC information from the device. A Continuity test is",
                        "performed before each loading operation. The check sum of the",
                        "JEDEC file is displayed at the lower left corner of the screen."};
            return {"Sends the current JEDEC file to the selected COM port. Please",
                    "ensure the the receiving equipment is set to receive mode",
                    "prior to executing this operation."};
        case 5:
            if (hvn1)
                return {"Programs the device with the current JEDEC file. A Continuity",
                        "test is performed before each program operation."};
            return {"Receives the JEDEC file from the selected COM port. Please",
                    "execute this operation before starting the transmission."};
        case 6:
            if (hvn1)
                return {"Verifies the device with the current JEDEC file. A Continuity",
                        "test is performed before each verify operation."};
            return {"Emulates a video or dumb terminal. Please make sure",
                    "that the COM settings are proper."};
        case 7:
            return hvn1 ? TestOptions(context.line, facts) : ComSettings(context.line);
        case 8:
            return Functions(context.line, hvn1);
        default:
            return General();
    }
}

// ShowContextHelp passes this as the vertical position of the box. Areas 0, 3 and 9 reach the last
// return, so the general text and the Utilities texts start highest on the screen.
int ContextHelpTop(const HelpContext& context) {
    if (context.area == 1 || (context.area >= 4 && context.area <= 8)) return 120;
    if (context.area == 2) return 100;
    return 90;
}

}  // namespace orvex::programmer
