// The editor's text against a plain string model: insertions, deletions and the positions that follow.
#include <gtest/gtest.h>

#include <random>

#include "common/editor/editor_text.h"

namespace orvex::editor {
namespace {

// Applies the same random edits to an EditorText and to a plain string, then searches short texts
// from a table. The first test also shifts a list of offsets by hand, and the block ends, a marker
// and an error position must equal them after each applied edit. In the second test each row gets
// its own EditorText, so rows share no state.
TEST(EditorText, RandomEditsKeepPositionsLikeAStringModel) {
    std::mt19937 random(7);
    EditorText text(400);
    ASSERT_TRUE(text.Assign("abcdefghij\r\nklmnop\r\n"));
    std::string model = text.Bytes();
    // Each mark is a distinct byte in a second string that moves with the model.
    std::vector<std::size_t> marks = {0, 3, 10, 12, 15, 20};
    text.kept().blockBegin = marks[1];
    text.kept().blockEnd = marks[2];
    text.kept().markers = {marks[0], marks[3], marks[4], marks[5]};
    text.errors() = {{marks[4], 1}};
    for (int step = 0; step < 2000; ++step) {
        auto at = std::uniform_int_distribution<std::size_t>(0, model.size())(random);
        if (random() % 2 == 0 || model.empty()) {
            std::string bytes(std::uniform_int_distribution<std::size_t>(1, 5)(random), 'x');
            bool fits = model.size() + bytes.size() <= 400;
            EXPECT_EQ(text.Insert(at, bytes), fits);
            // A refused insertion skips the model and the marks, so a trace it left in the text
            // shows up at the comparison after the next applied edit.
            if (!fits) continue;
            model.insert(at, bytes);
            // An offset equal to the insertion point stays: 2 bytes inserted at 3 leave 3 alone
            // and turn 10 into 12.
            for (auto& m : marks)
                if (m > at) m += bytes.size();
        } else {
            auto count = std::min<std::size_t>(std::uniform_int_distribution<std::size_t>(1, 6)(random),
                                               model.size() - std::min(at, model.size()));
            if (at >= model.size()) continue;
            text.Erase(at, count);
            model.erase(at, count);
            // Erasing 4 bytes at 5 turns 12 into 8, while 7 and 9 both become 5.
            for (auto& m : marks)
                if (m > at) m = m >= at + count ? m - count : at;
        }
        ASSERT_EQ(text.Bytes(), model);
        ASSERT_EQ(text.kept().blockBegin, marks[1]);
        ASSERT_EQ(text.kept().blockEnd, marks[2]);
        ASSERT_EQ(text.kept().markers[2], marks[4]);
        ASSERT_EQ(text.errors()[0].position, marks[4]);
        ASSERT_LE(text.kept().blockBegin, text.kept().blockEnd);
    }
}

TEST(EditorText, FindCases) {
    struct Case {
        const char* text;
        const char* pattern;
        const char* options;
        std::size_t from;
        long begin;  // -1: no match
        long end;
    };
    // Option b searches backwards: from 6 it yields 3 to 5, not the match beginning at 6. Without
    // options a question mark is an ordinary character, so "a?b" misses "aXb".
    const Case cases[] = {
        {"ab.c", "ab", "w", 0, 0, 2},       {"abc", "ab", "w", 0, -1, 0},
        {"xab", "ab", "w", 0, -1, 0},       {"smyth", "Smith", "s", 0, 0, 5},
        {"x Smyth", "smith", "s", 0, 2, 7}, {"ABC", "abc", "", 0, -1, 0},
        {"xABC", "abc", "u", 0, 1, 4},      {"ab ab ab", "ab", "b", 8, 6, 8},
        {"ab ab ab", "ab", "b", 6, 3, 5},   {"ab ab", "ab", "", 1, 3, 5},
        {"aXb", "a?b", "", 0, -1, 0},       {"baker", "bkr", "s", 0, 0, 5},
    };
    for (const auto& c : cases) {
        EditorText text;
        ASSERT_TRUE(text.Assign(c.text));
        auto match = text.Find(c.pattern, SearchOptions::Parse(c.options), c.from, 0, text.Size());
        if (c.begin < 0) {
            EXPECT_FALSE(match.has_value()) << c.text << " / " << c.pattern;
        } else {
            ASSERT_TRUE(match.has_value()) << c.text << " / " << c.pattern;
            EXPECT_EQ(match->begin, static_cast<std::size_t>(c.begin)) << c.text;
            EXPECT_EQ(match->end, static_cast<std::size_t>(c.end)) << c.text;
        }
    }
    // The g behind the overlong number must still be read.
    auto options = SearchOptions::Parse("uwn99999999999g");
    EXPECT_TRUE(options.ignoreCase && options.wholeWords && options.noQuestion && options.global);
    EXPECT_EQ(options.count, 1'000'000);  // saturates
    EXPECT_EQ(SearchOptions::Parse("0").count, 1);
    // An l after the g switches global off again.
    EXPECT_FALSE(SearchOptions::Parse("gl").global);
}

}  // namespace
}  // namespace orvex::editor
