// The on-line help texts; see doc_help.h.
#include "documenter/screens/doc_help.h"

#include <array>

namespace orvex::documenter {
namespace {

// Sentence that Join adds to the cell entries 8 to 13 in ItemHelp. The global cell entries 15 and
// 16 carry wording of their own, because they name the equations concerned.
const HelpLines kEquationsShown{"The equations will also printed."};
const HelpLines kEquationsNotShown{"The equations will not printed."};

// The first list is taken by value, so it can be extended and handed back as the result. The
// second is only read, because the two equation sentences are shared constants that later calls
// need unchanged. One line joined with one line gives a list of two.
HelpLines Join(HelpLines first, const HelpLines& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

}  // namespace

// Each string is one line of the help window. The line breaks and the leading spaces that indent
// the list are set by hand, so a changed text must be broken again by hand.
HelpLines IntroductionHelp() {
    return {"To activate the On-Line Help, point the mouse cursor at the desired ",
            "  function and press the <F1> key simultaneously. Select the menu",
            "  headers for their general information.",
            "The terms used in the ORVEX software are:",
            "  1. LCC,IOC,GBC : refers to Logic Control Cell, I/O Cell and",
            "     Global Cell respectively.",
            "  2. Click       : refers to clicking the left button of the mouse.",
            "  3. Click-R     : refers to clicking the right button of the mouse."};
}

// Menus 1 and 2 have their own values, and every other number, 3 included, gets 90. The values
// fall in the same order as the bottoms of the menu boxes in DocMenuBar, which are 116, 76 and 56.
int MenuHelpTop(int menu) {
    return menu == 1 ? 120 : menu == 2 ? 100 : 90;
}

// Item numbers count from 1 in the order in which DocMenuBar lists the entries, so a menu entry
// added or moved there must be moved here too. For example, "Save.." is the fourth File entry and
// case 4 describes saving. Every path returns some text, even for a number outside the menu, so
// the result is never empty.
HelpLines MenuHelp(int menu, int item) {
    if (menu == 1) {
        switch (item) {
            case 0:
                return {"This menu contains basic functions such as file functions (Read,",
                        "Save, SaveAs), Print Screen, System information and etc."};
            case 1:
                return {"Displays the current directory for reading in a DSN file."};
            case 2:
                return {"Displays the current directory for reading in a CFG file.",
                        "Note: The CFG file is the source file for the simulation", "vectors."};
            case 3:
                return {"Displays the current directory for reading in a PRT file. This",
                        "PRT file stores the selections for the document operation."};
            case 4:
                return {"Saves the current PRT file to disk. The backup file is",
                        "automatically saved with the file extension changed to \"PR\"."};
            case 5:
                return {"Displays the current directory for saving the current",
                        "PRT file with a new filename. You can overwrite existing",
                        "files or select [New] to enter a new filename."};
            case 6:
                return {"Sends the current display to the selected printer with the",
                        "current set-up. To change the printer and its set-up, point",
                        "the mouse cursor at the Printer Type selection box and click."};
            case 7:
                return {"Displays the current system information."};
            // Serves item 8, "Quit to DOS..", the last of the eight File entries. Any number
            // without a case of its own also ends here.
            default:
                return {"Exit the ORVEX software and out to DOS. You will be",
                        "prompted to save the current edited PRT file to disk."};
        }
    }
    if (menu == 2) {
        // The names stand in the order of the Operation menu's entries, since the item number
        // picks them by position.
        constexpr std::array<const char*, 5> kNames{"Design", "Compile", "Simulate", "Document", "Program"};
        // The range check guards the array index: item 1 reads entry 0, "Design", and item 5 reads
        // entry 4, "Program". Item 0, the title, and numbers above 5 pass on to the general text
        // below.
        if (item >= 1 && item <= 5)
            return {std::string("Selects the ") + kNames[static_cast<std::size_t>(item - 1)] + " operation."};
        return {"Operation Selection Menu", "Each operation can actually be individual executed from DOS.",
                "In this case, this operation menu will be disabled."};
    }
    // From here on the menu is 3 or any number other than 1 and 2. Items 1 and 3 are "Help.." and
    // "DOS Shell.."; the title and "File Editor.." share the last line.
    if (item == 1) return IntroductionHelp();
    if (item == 3) return {"Selects the DOS shell mode. Type \"EXIT\" to return", "to the Edit Arch mode."};
    return {"These basic functions are self-explanatory."};
}

// The case numbers are the values of the item constants in doc_screen.h written as plain numbers,
// so renumbering those constants means changing the cases as well. Texts are built anew on each
// call, and the caller owns the result.
HelpLines ItemHelp(int item) {
    switch (item) {
        case 1:
            return {"The Batch mode allows a group of screens and files to be sent to",
                    "the selected printer. You can disable a selection by clicking",
                    "at the current selected option. Example: Click at the Pin Block ",
                    "selection box to disable printing this screen."};
        case 2:
            return {"The Single mode allows a single screen or file to be printed"};
        case 3:
            return {"Selects the Pin Block screen for printing."};
        case 4:
            return {"Selects the waveform screen for the current selected CFG file,",
                    "if it exists. The default file has extension \"CFG\" but you can",
                    "select another file using the \"Read CFG file\" function in the", "file pull-down menu"};
        case 5:
            return {"Allows specific waveform screen to be printed.", "This feature is not available yet."};
        case 6:
            return {"Displays the Waveform screen for the selection of the specific ",
                    "screens for printing. Screen paging is accomplished by using",
                    "the menu commands or by pressing the Spacebar key. Click at the",
                    "screen page number on the upper right corner to toggle the",
                    "selection ON/OFF (ON condition is highlighted)."};
        // The cell items come in pairs that differ only in whether equations are printed. The even
        // number is the box in the Y column and the odd one the box in the N column, so item 8
        // ends with kEquationsShown and item 9 with kEquationsNotShown.
        case 8:
        case 9:
            return Join({"Selects all the LCC and IOC screens for printing."},
                        item == 8 ? kEquationsShown : kEquationsNotShown);
        case 10:
        case 11:
            return Join({"Selects all the used LCC and IOC screens for printing."},
                        item == 10 ? kEquationsShown : kEquationsNotShown);
        case 12:
        case 13:
            return Join({"Allows the selected LCC and IOC screens to be sent to the printer."},
                        item == 12 ? kEquationsShown : kEquationsNotShown);
        case 14:
            return {"Displays the Pin Block screen for the selection of the",
                    "LCC and IOC screens for printing. Click at the LCC or", "IOC to do the selection."};
        // Both items share the first two lines, and only the last one depends on the number.
        case 15:
        case 16:
            return {"Selects the Global Cell A (and Global Cell B if in a two-global", "mode) for printing.",
                    item == 15 ? "The PCLK, RT, Preset and Reset equations will also printed."
                               : "The PCLK, RT, Preset and Reset equations will not printed."};
        case 17:
            return {"Selects the DSN file for printing."};
        case 18:
            return {"Selects the optimized equation file (.RED) for printing. This file",
                    "is generated by the optimizer. It contains the reduced equations",
                    "used by the Fuse-map program for generating the JEDEC file."};
        case 19:
            return {"Selects the JEDEC file for printing."};
        case 20:
            return {"Options for selecting Zoom mode for waveform, printing to file, and ",
                    "waiting for the handshaking READY signal (XOn/XOff) while using the",
                    "COM port for printing. A ^D character (ASCII 004) will be send to",
                    "COM port as an End-Of-Job character. If handshaking is ON, the ORVEX",
                    "software will wait for the ^D to be echoed back."};
        case 21:
            return {"Starts the printing."};
        case 22:
            return {"Allows the change of printers and printer set-ups."};
        // Reached by item 7, the package box, and by 0, which DocScreen::ItemAt returns when no
        // item lies under the point. A caller must be ready for an empty list before it reads a
        // first line.
        default:
            return {};
    }
}

}  // namespace orvex::documenter
