// Sets of parts and families of them: the positional-cube notation under the whole minimiser.
// A set is a value: its data words, and apart from them the cube flags and the sort key that
// the routines attach to a cube while they work on a cover.
#pragma once

#include <bit>
#include <cstdint>
#include <vector>

namespace orvex::reducer {

using Word = std::uint64_t;
inline constexpr int kWordBits = 64;

inline int WordsFor(int elements) {
    return elements <= kWordBits ? 1 : (elements - 1) / kWordBits + 1;
}

// Flags of a cube, kept apart from its data words.
enum CubeFlag : std::uint8_t {
    kPrime = 1 << 0,
    kNonessential = 1 << 1,
    kActive = 1 << 2,
    kRedundant = 1 << 3,  // member of the covering table of the irredundant step
    kCovered = 1 << 4,
    kRelessen = 1 << 5,  // relatively essential
};

class Set {
  public:
    Set() = default;
    explicit Set(int elements) : words_(static_cast<std::size_t>(WordsFor(elements)), 0) {}
    static Set Full(int elements);

    int WordCount() const { return static_cast<int>(words_.size()); }
    Word word(int i) const { return words_[static_cast<std::size_t>(i)]; }
    Word& word(int i) { return words_[static_cast<std::size_t>(i)]; }

    bool Test(int e) const { return (word(e / kWordBits) >> (e % kWordBits)) & 1U; }
    void Insert(int e) { word(e / kWordBits) |= Word{1} << (e % kWordBits); }
    void Erase(int e) { word(e / kWordBits) &= ~(Word{1} << (e % kWordBits)); }
    void Clear();

    int Count() const;
    bool Empty() const;
    bool IsSubsetOf(const Set& other) const;
    bool Disjoint(const Set& other) const;
    int CommonCount(const Set& other) const;

    Set& operator&=(const Set& other);
    Set& operator|=(const Set& other);
    Set& Subtract(const Set& other);  // this and not other
    Set& operator^=(const Set& other);

    // Data words only; flags and key are not compared.
    friend bool operator==(const Set& a, const Set& b) { return a.words_ == b.words_; }

    // Compares the sets as unsigned numbers, from the last word down: negative, 0 or positive.
    friend int CompareWords(const Set& a, const Set& b);

    std::uint8_t flags = 0;
    std::int64_t key = 0;  // sort key, column number or element count while a routine works

    bool Has(CubeFlag f) const { return (flags & f) != 0; }
    void Mark(CubeFlag f, bool on = true) { flags = on ? (flags | f) : (flags & ~f); }

  private:
    std::vector<Word> words_;
};

inline Set operator&(Set a, const Set& b) {
    return a &= b;
}
inline Set operator|(Set a, const Set& b) {
    return a |= b;
}
inline Set Difference(Set a, const Set& b) {
    return a.Subtract(b);
}

// A family of sets of equal size: a cover when the sets are cubes, a table when they are rows.
class SetFamily {
  public:
    SetFamily() = default;
    explicit SetFamily(int setSize, int capacity = 0);

    int SetSize() const { return setSize_; }
    int Count() const { return static_cast<int>(sets_.size()); }
    bool Empty() const { return sets_.empty(); }

    Set& operator[](int i) { return sets_[static_cast<std::size_t>(i)]; }
    const Set& operator[](int i) const { return sets_[static_cast<std::size_t>(i)]; }
    auto begin() { return sets_.begin(); }
    auto end() { return sets_.end(); }
    auto begin() const { return sets_.begin(); }
    auto end() const { return sets_.end(); }

    // Appends a copy; a family of more than 65,000 sets ends the run as lack of memory.
    void Add(Set s);
    void Append(const SetFamily& other);  // sizes must agree ("sf_append: sf_size mismatch")
    // Moves the last set into slot i.
    void Remove(int i);
    // Keeps the sets with the active flag, in order.
    void KeepActive();
    void MarkAllActive();
    void Clear() { sets_.clear(); }
    void Reserve(int n) { sets_.reserve(static_cast<std::size_t>(n)); }
    std::vector<Set>& sets() { return sets_; }
    const std::vector<Set>& sets() const { return sets_; }

  private:
    int setSize_ = 0;
    std::vector<Set> sets_;
};

inline constexpr int kMaxFamilySets = 65000;

// Family operations of the library.
SetFamily Join(const SetFamily& a, const SetFamily& b);  // a then b
Set Union(const SetFamily& family);                      // OR of all sets
Set Intersection(const SetFamily& family);               // AND of all sets
std::vector<int> CountColumns(const SetFamily& family);  // per element: sets holding it
// Per element of the mask: sum of 1024 / (size - 1) over the sets holding it (at least 1 a set).
std::vector<long> CountRestricted(const SetFamily& family, const Set& mask);
SetFamily Compress(const SetFamily& family, const Set& keep);  // only the columns of keep
SetFamily Transpose(const SetFamily& family);
SetFamily Permute(const SetFamily& family, const std::vector<int>& columns);
SetFamily DeleteColumns(const SetFamily& family, int first, int count);
SetFamily AddColumns(const SetFamily& family, int first, int count);

// Sort orders. Each returns true when a goes before b (for std::stable_sort).
bool DescendOrder(const Set& a, const Set& b);  // larger key first, then larger words
bool AscendOrder(const Set& a, const Set& b);   // smaller key first, then smaller words
bool LexOrder(const Set& a, const Set& b);      // larger words first

// Containment and merging.
SetFamily Contain(SetFamily family);     // drop duplicates and sets contained in another
SetFamily RevContain(SetFamily family);  // drop duplicates and sets containing another
SetFamily Duplicates(SetFamily family);  // drop duplicates only
SetFamily FamilyUnion(SetFamily a, SetFamily b);
// Merges the sets equal outside the mask, ORing them inside it; ordered by the masked words.
SetFamily DistMerge(SetFamily family, const Set& mask);

}  // namespace orvex::reducer
