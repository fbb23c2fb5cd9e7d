// The heuristic minimum cover of a covering table: dominance, essential columns, and a column
// chosen within an independent set of rows until every row is met.
#include <algorithm>
#include <numeric>

#include "reducer/errors.h"
#include "reducer/minimize.h"

namespace orvex::reducer {

namespace {

// Removes rows containing another row and columns contained in another column; moves the columns
// of single-column rows into the solution. Repeats while essential columns appear.
void mc_remove_dominance(SetFamily& table, Set& solution, std::vector<int>& index) {
    // Columns are renumbered on every pass, and index maps the current numbers back to the
    // caller's. The solution is always written in the caller's numbers.
    for (;;) {
        // A row that contains another is met whenever the smaller one is: with {1, 2} in the
        // table, {1, 2, 5} asks for nothing more.
        table = RevContain(std::move(table));
        // Columns as sets over the rows; a column inside another one is never needed.
        SetFamily columns = Transpose(table);
        for (int c = 0; c < columns.Count(); ++c)
            columns[c].key = c;
        std::vector<Set> sorted = columns.sets();
        for (Set& s : sorted)
            s.flags = 0;
        std::vector<int> order(sorted.size());
        std::iota(order.begin(), order.end(), 0);
        std::vector<int> size(sorted.size());
        for (std::size_t i = 0; i < sorted.size(); ++i)
            size[i] = sorted[i].Count();
        // Larger columns come first, so one that could contain the current column has already been
        // looked at. Equal columns end up side by side, and the stable sort lets the lowest number
        // win.
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
            auto x = static_cast<std::size_t>(a), y = static_cast<std::size_t>(b);
            if (size[x] != size[y]) return size[x] > size[y];
            return CompareWords(sorted[x], sorted[y]) > 0;
        });
        std::vector<int> kept;
        for (int c : order) {
            const Set& col = sorted[static_cast<std::size_t>(c)];
            // An empty column meets no row. The columns taken as essential become empty this way,
            // since their rows have left the table.
            if (col.Empty()) continue;
            bool dominated = false;
            for (int k : kept) {
                if (col.IsSubsetOf(sorted[static_cast<std::size_t>(k)])) {
                    dominated = true;
                    break;
                }
            }
            if (!dominated) kept.push_back(c);
        }
        // Back to ascending order, so the surviving columns keep their relative order. With index
        // {0, 3, 4, 7} and kept {1, 3} the new index is {3, 7}.
        std::sort(kept.begin(), kept.end());
        table = Permute(table, kept);
        std::vector<int> newIndex;
        newIndex.reserve(kept.size());
        for (int c : kept)
            newIndex.push_back(index[static_cast<std::size_t>(c)]);
        index = std::move(newIndex);

        // A row with a single column forces that column. Every row it meets then leaves the table,
        // which can expose new dominance, hence another pass.
        Set essential(table.SetSize());
        for (const Set& row : table)
            if (row.Count() == 1) essential |= row;
        if (essential.Empty()) return;
        SetFamily rest(table.SetSize());
        for (Set& row : table)
            if (row.Disjoint(essential)) rest.Add(std::move(row));
        table = std::move(rest);
        // The word capacity may exceed the number of columns, so index.size() is the second bound.
        // This has to happen before the next pass renumbers the columns.
        for (int c = 0; c < essential.WordCount() * kWordBits && c < static_cast<int>(index.size()); ++c)
            if (essential.Test(c)) solution.Insert(index[static_cast<std::size_t>(c)]);
    }
}

// A greedy set of rows no two of which share a column.
std::vector<int> mc_independent_set(const SetFamily& table) {
    // No column meets two of these rows, so their number is a lower bound on the columns still
    // needed; abs_mincov prunes with it. Rows are adjacent here when they are disjoint, which
    // makes the wanted set a clique.
    int n = table.Count();
    std::vector<std::vector<char>> adjacent(static_cast<std::size_t>(n),
                                            std::vector<char>(static_cast<std::size_t>(n)));
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            adjacent[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] =
                i != j && table[i].Disjoint(table[j]);
    std::vector<int> candidates(static_cast<std::size_t>(n));
    std::iota(candidates.begin(), candidates.end(), 0);
    std::vector<int> clique;
    auto adj = [&](int a, int b) {
        return adjacent[static_cast<std::size_t>(a)][static_cast<std::size_t>(b)] != 0;
    };
    while (!candidates.empty()) {
        std::vector<int> degree;
        int most = -1;
        for (int c : candidates) {
            int d = 0;
            for (int o : candidates)
                d += adj(c, o);
            degree.push_back(d);
            most = std::max(most, d);
        }
        std::vector<int> top;
        for (std::size_t i = 0; i < candidates.size(); ++i)
            if (degree[i] == most) top.push_back(candidates[i]);
        // Among the rows disjoint from the most candidates, the pick is the one disjoint from the
        // most of its rivals; a further tie goes to the earliest row.
        int pick = top[0], pickCount = -1;
        for (int t : top) {
            int d = 0;
            for (int o : top)
                d += adj(t, o);
            if (d > pickCount) {
                pick = t;
                pickCount = d;
            }
        }
        clique.push_back(pick);
        // The pick joins the clique first, so the candidates left are disjoint from every member,
        // and the loop shrinks the list on each turn.
        std::erase_if(candidates, [&](int c) {
            if (c == pick) return true;
            for (int m : clique)
                if (!adj(c, m)) return true;
            return false;
        });
    }
    return clique;
}

}  // namespace

// Takes the heaviest column inside the restriction, the lowest number on a tie. The restriction
// must hold a column of positive weight, otherwise the call is fatal.
int abs_select_restricted(const SetFamily& table, const Set& restriction) {
    std::vector<long> weight = CountRestricted(table, restriction);
    int best = -1;
    long bestWeight = 0;
    for (int c = 0; c < table.SetSize(); ++c) {
        if (!restriction.Test(c)) continue;
        if (weight[static_cast<std::size_t>(c)] > bestWeight) {
            best = c;
            bestWeight = weight[static_cast<std::size_t>(c)];
        }
    }
    if (best < 0) Fatal("abs_select_restricted: should not have best_var == -1");
    return best;
}

namespace {

// Branch and bound over the columns: each branch either takes the chosen column or drops it.
void abs_mincov(SetFamily table, Set partial, std::vector<int> index, Set& best, int& bestSize) {
    mc_remove_dominance(table, partial, index);
    int taken = partial.Count();
    if (table.Empty()) {
        if (taken < bestSize) {
            best = partial;
            bestSize = taken;
        }
        return;
    }
    std::vector<int> independent = mc_independent_set(table);
    // With 3 columns taken, 2 independent rows and a best of 5, this branch needs at least 5
    // columns and cannot improve on it.
    if (taken + static_cast<int>(independent.size()) >= bestSize) return;
    Set restriction(table.SetSize());
    for (int r : independent)
        restriction |= table[r];
    int column = abs_select_restricted(table, restriction);
    Set with = partial;
    with.Insert(index[static_cast<std::size_t>(column)]);
    SetFamily rest(table.SetSize());
    for (const Set& row : table)
        if (!row.Test(column)) rest.Add(row);
    // Taking the column is tried first, which may lower bestSize before the other branch starts.
    // It gets a copy of index because the second branch still needs it.
    abs_mincov(std::move(rest), with, index, best, bestSize);
    SetFamily without(table.SetSize());
    for (Set row : table) {
        row.Erase(column);
        if (row.Empty()) return;  // the column was the only way to meet this row
        without.Add(std::move(row));
    }
    abs_mincov(std::move(without), std::move(partial), std::move(index), best, bestSize);
}

}  // namespace

// With exact the search is complete; otherwise columns are picked greedily and never taken back,
// so the cover may be larger than the minimum. An empty table needs no column, and a row without
// columns is fatal.
Set minimum_cover(const SetFamily& given, bool exact) {
    Set solution(given.SetSize());
    if (given.Empty()) return solution;
    for (const Set& row : given)
        if (row.Empty()) Fatal("mincov/minimum_cover: no set covering possible");
    SetFamily table = given;
    for (Set& row : table)
        row.flags = 0;
    std::vector<int> index(static_cast<std::size_t>(given.SetSize()));
    std::iota(index.begin(), index.end(), 0);
    if (exact) {
        Set best = Set::Full(given.SetSize());
        // One more than the number of columns, so that even a cover that needs all of them counts
        // as an improvement.
        int bestSize = given.SetSize() + 1;
        abs_mincov(std::move(table), solution, std::move(index), best, bestSize);
        solution = best;
        // Leaves the greedy loop below nothing to do after the exact search.
        table = SetFamily(given.SetSize());
    }
    while (!table.Empty()) {
        mc_remove_dominance(table, solution, index);
        if (table.Empty()) break;
        std::vector<int> independent = mc_independent_set(table);
        Set restriction(table.SetSize());
        for (int r : independent)
            restriction |= table[r];
        int column = abs_select_restricted(table, restriction);
        // The column number is valid only for the table as just reduced, so it goes through index
        // before the next pass renumbers.
        solution.Insert(index[static_cast<std::size_t>(column)]);
        SetFamily rest(table.SetSize());
        for (Set& row : table)
            if (!row.Test(column)) rest.Add(std::move(row));
        table = std::move(rest);
    }
    // Checks the result of both ways against the rows as given, not the reduced table.
    for (const Set& row : given)
        if (row.Disjoint(solution)) Fatal("mincov/minimum_cover: some set not covered!");
    return solution;
}

}  // namespace orvex::reducer
