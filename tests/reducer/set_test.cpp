// Sets, families and the cube geometry under the minimiser.
#include <gtest/gtest.h>

#include "reducer/cube.h"
#include "reducer/design.h"
#include "reducer/set.h"

namespace orvex::reducer {
namespace {

Set Of(int size, std::initializer_list<int> elements) {
    Set s(size);
    for (int e : elements)
        s.Insert(e);
    return s;
}

TEST(Set, WordsAndOrderAcrossWordBorders) {
    EXPECT_EQ(Set(64).WordCount(), 1);
    EXPECT_EQ(Set(65).WordCount(), 2);
    EXPECT_EQ(Set::Full(65).Count(), 65);
    // Compared as one unsigned number: the highest element decides.
    EXPECT_GT(CompareWords(Of(130, {129}), Of(130, {0, 1, 2, 63, 64, 127})), 0);
    EXPECT_EQ(CompareWords(Of(130, {5, 70}), Of(130, {70, 5})), 0);
}

TEST(SetFamily, ContainKeepsOneOfEqualAndContainedSets) {
    SetFamily f(8);
    f.Add(Of(8, {1, 2}));
    f.Add(Of(8, {1, 2}));
    f.Add(Of(8, {1}));
    SetFamily r = Contain(f);
    ASSERT_EQ(r.Count(), 1);
    EXPECT_EQ(r[0], Of(8, {1, 2}));
}

TEST(SetFamily, DistMergeOrsTheMaskedVariable) {
    Geometry g = Geometry::Setup(3, 1, {2, 3, 2});
    // Two cubes equal outside variable 1.
    SetFamily f(g.size);
    f.Add(Of(g.size, {0, 2, 5, 6}));
    f.Add(Of(g.size, {0, 3, 5, 6}));
    SetFamily r = DistMerge(f, g.var_mask[1]);
    ASSERT_EQ(r.Count(), 1);
    EXPECT_EQ(r[0], Of(g.size, {0, 2, 3, 5, 6}));
}

TEST(Cube, DistanceCountsVariablesWithoutCommonPart) {
    Geometry g = Geometry::ForGroup(40, 3);  // binary parts run into the second word
    Set a = g.Full(), b = g.Full();
    a.Erase(2 * 35 + 1);  // !x35
    b.Erase(2 * 35);      //  x35
    EXPECT_EQ(cdist(g, a, b), 1);
    a.Erase(g.first_part[40]);
    b.Subtract(g.var_mask[40]);
    b.Insert(g.first_part[40]);
    EXPECT_EQ(cdist(g, a, b), 2);
    EXPECT_EQ(cdist01(g, a, b), 2);
    EXPECT_FALSE(cdist0(g, a, b));
    EXPECT_EQ(consensus(g, a, g.Full()), a);
}

TEST(IdTable, HashSlots) {
    EXPECT_EQ(IdTable::Hash("A"), 65);
    EXPECT_EQ(IdTable::Hash("AB"), 197);
    EXPECT_EQ(IdTable::Hash("READ"), 0);  // slot 0 is a real slot
    // Only the first 31 characters count.
    EXPECT_EQ(IdTable::Hash(std::string(31, 'Q') + "X"), IdTable::Hash(std::string(31, 'Q') + "Y"));
    IdTable ids;
    int read = ids.New("READ");
    EXPECT_EQ(read, 0);
    ids[read].dir = Direction::Output;
    EXPECT_EQ(ids.Find("READ", Direction::Output), 0);
    EXPECT_EQ(ids.Find("READ", Direction::Input), -1);
    int second = ids.New("READ");
    EXPECT_EQ(second, kHashSlots);
}

}  // namespace
}  // namespace orvex::reducer
