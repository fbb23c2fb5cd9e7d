/*
 * Carries out set algebra on 64-bit words and builds the family operations on top of it. The
 * binary operations walk the words of the left operand and index the right one alike, so both must
 * have the same word count. Bits past the last element have to stay zero, because counting,
 * comparing and the column loops read whole words. The containment routines sort the sets by
 * element count, which overwrites each key, and build a new family from the survivors.
 */
#include "reducer/set.h"

#include <algorithm>

#include "reducer/errors.h"

namespace orvex::reducer {

Set Set::Full(int elements) {
    Set s(elements);
    for (int i = 0; i < s.WordCount(); ++i)
        s.word(i) = ~Word{0};
    // For 70 elements there are two words and tail is 6, so the last word becomes 0x3F. A tail of
    // 0 means the last word is full and stays as it is.
    int tail = elements % kWordBits;
    if (tail != 0) s.word(s.WordCount() - 1) = (Word{1} << tail) - 1;
    // A set of no elements still owns one word, which the loop above has filled.
    if (elements == 0) s.word(0) = 0;
    return s;
}

void Set::Clear() {
    std::fill(words_.begin(), words_.end(), 0);
}

int Set::Count() const {
    int n = 0;
    for (Word w : words_)
        n += std::popcount(w);
    return n;
}

bool Set::Empty() const {
    for (Word w : words_)
        if (w != 0) return false;
    return true;
}

bool Set::IsSubsetOf(const Set& other) const {
    for (std::size_t i = words_.size(); i-- > 0;)
        if ((words_[i] & ~other.words_[i]) != 0) return false;
    return true;
}

bool Set::Disjoint(const Set& other) const {
    for (std::size_t i = words_.size(); i-- > 0;)
        if ((words_[i] & other.words_[i]) != 0) return false;
    return true;
}

int Set::CommonCount(const Set& other) const {
    int n = 0;
    for (std::size_t i = 0; i < words_.size(); ++i)
        n += std::popcount(words_[i] & other.words_[i]);
    return n;
}

Set& Set::operator&=(const Set& other) {
    for (std::size_t i = 0; i < words_.size(); ++i)
        words_[i] &= other.words_[i];
    return *this;
}

Set& Set::operator|=(const Set& other) {
    for (std::size_t i = 0; i < words_.size(); ++i)
        words_[i] |= other.words_[i];
    return *this;
}

Set& Set::Subtract(const Set& other) {
    for (std::size_t i = 0; i < words_.size(); ++i)
        words_[i] &= ~other.words_[i];
    return *this;
}

Set& Set::operator^=(const Set& other) {
    for (std::size_t i = 0; i < words_.size(); ++i)
        words_[i] ^= other.words_[i];
    return *this;
}

int CompareWords(const Set& a, const Set& b) {
    // The highest differing word decides: {64} is greater than {0, ..., 63}, since its word 1 is 1
    // against 0.
    for (std::size_t i = a.words_.size(); i-- > 0;) {
        if (a.words_[i] != b.words_[i]) return a.words_[i] > b.words_[i] ? 1 : -1;
    }
    return 0;
}

SetFamily::SetFamily(int setSize, int capacity) : setSize_(setSize) {
    sets_.reserve(static_cast<std::size_t>(std::max(capacity, 0)));
}

void SetFamily::Add(Set s) {
    // The test comes before the push, so a family may hold exactly 65,000 sets and the next one
    // throws.
    if (Count() >= kMaxFamilySets) throw OutOfMemory{};
    sets_.push_back(std::move(s));
}

void SetFamily::Append(const SetFamily& other) {
    if (other.setSize_ != setSize_) Fatal("sf_append: sf_size mismatch");
    for (const Set& s : other.sets_)
        Add(s);
}

void SetFamily::Remove(int i) {
    auto index = static_cast<std::size_t>(i);
    // The order of the sets is not kept, so a loop going upwards must look at slot i again. The
    // test avoids moving the last set onto itself.
    if (index + 1 != sets_.size()) sets_[index] = std::move(sets_.back());
    sets_.pop_back();
}

void SetFamily::KeepActive() {
    std::erase_if(sets_, [](const Set& s) { return !s.Has(kActive); });
}

void SetFamily::MarkAllActive() {
    for (Set& s : sets_)
        s.Mark(kActive);
}

SetFamily Join(const SetFamily& a, const SetFamily& b) {
    if (a.SetSize() != b.SetSize()) Fatal("sf_join: sf_size mismatch");
    SetFamily r(a.SetSize(), a.Count() + b.Count());
    r.Append(a);
    r.Append(b);
    return r;
}

Set Union(const SetFamily& family) {
    Set r(family.SetSize());
    for (const Set& s : family)
        r |= s;
    return r;
}

Set Intersection(const SetFamily& family) {
    // An empty family gives the full set, the neutral value of AND, where Union gives the empty
    // one.
    Set r = Set::Full(family.SetSize());
    for (const Set& s : family)
        r &= s;
    return r;
}

std::vector<int> CountColumns(const SetFamily& family) {
    std::vector<int> count(static_cast<std::size_t>(family.SetSize()), 0);
    for (const Set& s : family) {
        for (int w = 0; w < s.WordCount(); ++w) {
            // Clearing the lowest set bit each time visits only the elements present. Bit 3 of
            // word 1 is element 67.
            for (Word bits = s.word(w); bits != 0; bits &= bits - 1)
                ++count[static_cast<std::size_t>(w) * kWordBits +
                        static_cast<std::size_t>(std::countr_zero(bits))];
        }
    }
    return count;
}

std::vector<long> CountRestricted(const SetFamily& family, const Set& mask) {
    std::vector<long> count(static_cast<std::size_t>(family.SetSize()), 0);
    for (const Set& s : family) {
        int size = s.Count();
        // Small sets weigh more: 1024 for one or two elements, 512 for three; beyond 1025 elements
        // max keeps the quotient from falling to 0. size counts the whole set, not only the part
        // within the mask.
        long weight = size > 1 ? std::max(1, 1024 / (size - 1)) : 1024;
        Set within = s & mask;
        for (int w = 0; w < within.WordCount(); ++w) {
            for (Word bits = within.word(w); bits != 0; bits &= bits - 1)
                count[static_cast<std::size_t>(w) * kWordBits +
                      static_cast<std::size_t>(std::countr_zero(bits))] += weight;
        }
    }
    return count;
}

SetFamily Compress(const SetFamily& family, const Set& keep) {
    std::vector<int> columns;
    for (int e = 0; e < family.SetSize(); ++e)
        if (keep.Test(e)) columns.push_back(e);
    return Permute(family, columns);
}

SetFamily Transpose(const SetFamily& family) {
    SetFamily r(family.Count(), family.SetSize());
    // The rows must exist before the loops below insert into them, so the family limit applies to
    // the number of columns.
    for (int c = 0; c < family.SetSize(); ++c)
        r.Add(Set(family.Count()));
    for (int i = 0; i < family.Count(); ++i) {
        for (int c = 0; c < family.SetSize(); ++c)
            if (family[i].Test(c)) r[c].Insert(i);
    }
    return r;
}

SetFamily Permute(const SetFamily& family, const std::vector<int>& columns) {
    SetFamily r(static_cast<int>(columns.size()), family.Count());
    for (const Set& s : family) {
        Set t(r.SetSize());
        t.flags = s.flags;
        t.key = s.key;
        // Element i of the new set answers for columns[i] of the old one: with {4, 1}, old element
        // 4 becomes 0 and 1 stays 1. key was copied as it stood and is not recounted.
        for (std::size_t i = 0; i < columns.size(); ++i)
            if (s.Test(columns[i])) t.Insert(static_cast<int>(i));
        r.Add(std::move(t));
    }
    return r;
}

SetFamily DeleteColumns(const SetFamily& family, int first, int count) {
    std::vector<int> columns;
    for (int e = 0; e < family.SetSize(); ++e)
        if (e < first || e >= first + count) columns.push_back(e);
    return Permute(family, columns);
}

SetFamily AddColumns(const SetFamily& family, int first, int count) {
    SetFamily r(family.SetSize() + count, family.Count());
    for (const Set& s : family) {
        Set t(r.SetSize());
        t.flags = s.flags;
        t.key = s.key;
        // The new columns are empty; with first 2 and count 3, old element 2 moves to 5.
        for (int e = 0; e < family.SetSize(); ++e)
            if (s.Test(e)) t.Insert(e < first ? e : e + count);
        r.Add(std::move(t));
    }
    return r;
}

bool DescendOrder(const Set& a, const Set& b) {
    // The words break ties between equal keys, so with key set to the element count equal sets end
    // up side by side, which std::unique in SortedBySize depends on.
    if (a.key != b.key) return a.key > b.key;
    return CompareWords(a, b) > 0;
}

bool AscendOrder(const Set& a, const Set& b) {
    if (a.key != b.key) return a.key < b.key;
    return CompareWords(a, b) < 0;
}

bool LexOrder(const Set& a, const Set& b) {
    return CompareWords(a, b) > 0;
}

namespace {

// Sorted by descending size, equal neighbours removed (the first stays).
std::vector<Set> SortedBySize(std::vector<Set> sets, bool descending) {
    for (Set& s : sets)
        s.key = s.Count();
    std::stable_sort(sets.begin(), sets.end(), descending ? DescendOrder : AscendOrder);
    auto last = std::unique(sets.begin(), sets.end());
    sets.erase(last, sets.end());
    return sets;
}

SetFamily FromSets(int setSize, std::vector<Set> sets) {
    SetFamily r(setSize, static_cast<int>(sets.size()));
    for (Set& s : sets)
        r.Add(std::move(s));
    return r;
}

}  // namespace

SetFamily Contain(SetFamily family) {
    std::vector<Set> sorted = SortedBySize(std::move(family.sets()), true);
    std::vector<Set> kept;
    kept.reserve(sorted.size());
    // Any set holding s is larger and was handled earlier, so it is in kept or lies within a set
    // that is. Comparing with kept alone is therefore enough.
    for (Set& s : sorted) {
        bool contained = false;
        for (const Set& k : kept) {
            if (k.key > s.key && s.IsSubsetOf(k)) {
                contained = true;
                break;
            }
        }
        if (!contained) kept.push_back(std::move(s));
    }
    return FromSets(family.SetSize(), std::move(kept));
}

SetFamily RevContain(SetFamily family) {
    // Ascending order puts the smaller sets into kept first. An empty set in the family therefore
    // removes all others.
    std::vector<Set> sorted = SortedBySize(std::move(family.sets()), false);
    std::vector<Set> kept;
    for (Set& s : sorted) {
        bool containsOne = false;
        for (const Set& k : kept) {
            if (k.key < s.key && k.IsSubsetOf(s)) {
                containsOne = true;
                break;
            }
        }
        if (!containsOne) kept.push_back(std::move(s));
    }
    return FromSets(family.SetSize(), std::move(kept));
}

SetFamily Duplicates(SetFamily family) {
    // The result comes out in descending size, not in the order given.
    std::vector<Set> sorted = SortedBySize(std::move(family.sets()), true);
    return FromSets(family.SetSize(), std::move(sorted));
}

SetFamily FamilyUnion(SetFamily a, SetFamily b) {
    int size = a.SetSize();
    std::vector<Set> sa = SortedBySize(std::move(a.sets()), true);
    std::vector<Set> sb = SortedBySize(std::move(b.sets()), true);
    std::vector<char> dropA(sa.size(), 0), dropB(sb.size(), 0);
    // Of two equal sets the copy in a survives: this pass drops on equal size too, the next needs
    // a strictly larger set. Containment within a or within b is not looked for.
    for (std::size_t j = 0; j < sb.size(); ++j) {
        for (std::size_t i = 0; i < sa.size() && !dropB[j]; ++i) {
            if (dropA[i]) continue;
            if (sb[j].key <= sa[i].key && sb[j].IsSubsetOf(sa[i])) dropB[j] = 1;
        }
    }
    for (std::size_t i = 0; i < sa.size(); ++i) {
        for (std::size_t j = 0; j < sb.size() && !dropA[i]; ++j) {
            if (dropB[j]) continue;
            if (sa[i].key < sb[j].key && sa[i].IsSubsetOf(sb[j])) dropA[i] = 1;
        }
    }
    std::vector<Set> merged;
    std::size_t i = 0, j = 0;
    while (i < sa.size() || j < sb.size()) {
        if (i < sa.size() && dropA[i]) {
            ++i;
        } else if (j < sb.size() && dropB[j]) {
            ++j;
        } else if (j >= sb.size() || (i < sa.size() && !DescendOrder(sb[j], sa[i]))) {
            merged.push_back(std::move(sa[i++]));
        } else {
            merged.push_back(std::move(sb[j++]));
        }
    }
    return FromSets(size, std::move(merged));
}

SetFamily DistMerge(SetFamily family, const Set& mask) {
    std::vector<Set> sets = std::move(family.sets());
    std::vector<Set> masked;
    masked.reserve(sets.size());
    std::vector<std::size_t> order(sets.size());
    for (std::size_t i = 0; i < sets.size(); ++i) {
        order[i] = i;
        masked.push_back(sets[i] | mask);
    }
    // Indices are sorted, not sets, so that sets and masked stay in step. Stability puts the
    // earliest member of each run first, and its flags and key go to the merged set.
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t x, std::size_t y) { return CompareWords(masked[x], masked[y]) > 0; });
    SetFamily r(family.SetSize(), static_cast<int>(sets.size()));
    for (std::size_t k = 0; k < order.size();) {
        Set merged = std::move(sets[order[k]]);
        std::size_t next = k + 1;
        // With mask {4, 5}, {0, 4} and {0, 5} both mask to {0, 4, 5} and merge, while {1, 4} stays
        // apart. The test reads masked because the first set has been moved out.
        while (next < order.size() && masked[order[next]] == masked[order[k]])
            merged |= sets[order[next++]];
        r.Add(std::move(merged));
        k = next;
    }
    return r;
}

}  // namespace orvex::reducer
