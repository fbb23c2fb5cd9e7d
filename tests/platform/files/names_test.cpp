// DOS names, masks, extensions and text lines, against tables worked out by hand.
#include <gtest/gtest.h>

#include "platform/files/names.h"
#include "platform/files/text.h"

namespace orvex::platform {
namespace {

TEST(DosNames, WhatFits83) {
    struct Case {
        const char* name;
        bool fits;
    };
    // ABCDEFGH.JED is the longest form that passes; one more letter in the stem or the extension
    // fails. A dot with nothing before or after it, a second dot, a blank and a non-ASCII byte
    // fail too.
    for (const Case& c : {Case{"COUNTER.DSN", true}, Case{"counter.dsn", true}, Case{"A", true},
                          Case{"ABCDEFGH.JED", true}, Case{"ABCDEFGHI.JED", false}, Case{"A.JEDX", false},
                          Case{"A.", false}, Case{".DSN", false}, Case{"A.B.C", false},
                          Case{"MY FILE", false}, Case{"TRAFFI~1.DSN", true}, Case{"caf\xc3\xa9", false}}) {
        EXPECT_EQ(FitsDosName(c.name), c.fits) << c.name;
    }
}

TEST(DosNames, MasksMatchFieldByField) {
    struct Case {
        const char* name;
        const char* mask;
        bool matches;
    };
    // A star also matches nothing, so *.DS* takes COUNTER.DS, and a question mark may stand past
    // the end of a field, so A?.DSN takes A.DSN. The mask "*." asks for an empty extension, which
    // the entry ".." counts as having.
    for (const Case& c :
         {Case{"COUNTER.DSN", "*.DS*", true}, Case{"COUNTER.DS", "*.DS*", true},
          Case{"COUNTER.JED", "*.DS*", false}, Case{"COUNTER", "*.", true}, Case{"COUNTER.DSN", "*.", false},
          Case{"COUNTER", "*.*", true}, Case{"AB.DSN", "A?.DSN", true}, Case{"A.DSN", "A?.DSN", true},
          Case{"ABC.DSN", "A?.DSN", false}, Case{"counter.dsn", "COUNTER.DSN", true}, Case{".", "*.*", true},
          Case{"..", "*.", true}, Case{"..", "*.DSN", false}}) {
        EXPECT_EQ(MatchesMask(c.name, c.mask), c.matches) << c.name << " " << c.mask;
    }
}

TEST(DosNames, ExtensionsIgnoreDotsInDirectories) {
    EXPECT_EQ(FindExtension("C:\\A.B\\NAME"), std::nullopt);
    // The result is the index of the dot itself: the one in A.B is at 4 and is passed over, the
    // one before JED is at 11.
    EXPECT_EQ(FindExtension("C:\\A.B\\NAME.JED"), std::optional<std::size_t>(11));
    EXPECT_EQ(AddDefaultExt("DSN", "C:\\A.B\\NAME"), "C:\\A.B\\NAME.DSN");
    EXPECT_EQ(AddDefaultExt("DSN", "NAME.TXT"), "NAME.TXT");
    EXPECT_EQ(ChangeExtension("D.IR\\X.JEX", "JE"), "D.IR\\X.JE");
    EXPECT_EQ(ChangeExtension("D.IR\\X", "JE"), "D.IR\\X.JE");
}

TEST(DosNames, DevicesInAnyFormAndDirectory) {
    for (const char* name :
         {"LPT1", "lpt2", "LPT3:", "PRN", "PRN.TXT", "C:\\WORK\\CON", "COM1", "com2", "NUL"}) {
        EXPECT_TRUE(IsDosDeviceName(name)) << name;
    }
    // A longer name that merely begins like a device, such as CONFIG.SYS or PRINTER, stays a file.
    for (const char* name : {"LPT4", "COM3", "CONFIG.SYS", "PRINTER", "NULL"}) {
        EXPECT_FALSE(IsDosDeviceName(name)) << name;
    }
}

TEST(DosNames, AliasesShareTheStem) {
    EXPECT_EQ(AliasPartsOf("traffic_light.dsn").key, "traffic_light");
    EXPECT_EQ(AliasPartsOf("traffic_light.dsn").dosExtension, "DSN");
    EXPECT_EQ(AliasStem("traffic_light", 1), "TRAFFI~1");
    // The number takes its room from the stem, so that the alias stays at eight characters: six
    // letters with ~1, five with ~12.
    EXPECT_EQ(AliasStem("traffic_light", 12), "TRAFF~12");
    // An extension of four letters does not fit, so the whole name becomes the key and only the
    // DOS side is cut to TEX. HostNameFor then gives the key back with nothing added.
    EXPECT_EQ(AliasPartsOf("notes.text").key, "notes.text");
    EXPECT_EQ(AliasPartsOf("notes.text").dosExtension, "TEX");
    EXPECT_EQ(HostNameFor("notes.text", "TEX"), "notes.text");
    EXPECT_EQ(HostNameFor("traffic_light", "JED"), "traffic_light.jed");
}

TEST(Text, LineEndsAndEndOfText) {
    using Lines = std::vector<std::string>;
    EXPECT_EQ(SplitTextLines("A\r\nB\nC"), (Lines{"A", "B", "C"}));
    EXPECT_EQ(SplitTextLines("A\r\n\r\nB\r\n\x1a"
                             "garbage\r\n"),
              (Lines{"A", "", "B"}));
    // A carriage return ends a line only together with a line feed; alone it stays in the text.
    EXPECT_EQ(SplitTextLines("A\rB\n"), (Lines{"A\rB"}));
    EXPECT_EQ(SplitTextLines("\x1a"), Lines{});
    EXPECT_EQ(JoinTextLines({"A", "", "B"}), "A\r\n\r\nB\r\n");
    EXPECT_EQ(SplitTextLines(JoinTextLines({"X", "Y"})), (Lines{"X", "Y"}));
    EXPECT_EQ(TextWithLineFeeds("A\r\nB\rC\nD\x1a\r\nE"), "A\nB\rC\nD");
    EXPECT_EQ(TextWithCrLf("A\nB\rC\n"), "A\r\nB\rC\r\n");
}

}  // namespace
}  // namespace orvex::platform
