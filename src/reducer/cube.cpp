/*
 * Builds the layout of a cube space and answers questions about pairs of cubes in it. Setup
 * assigns each variable a run of consecutive parts and prepares the masks and word ranges that the
 * comparisons read. Those comparisons share one pattern: binary variables are handled a whole word
 * at a time through BinaryHoles, the others one by one through MeetsIn or FullIn. A Geometry must
 * therefore come from Setup or ForGroup before cubes are compared, and the cubes must have its
 * size.
 */
#include "reducer/cube.h"

#include "reducer/errors.h"

namespace orvex::reducer {

// Lays the variables out one after another, so sizes 2, 2, 3 give parts 0-1, 2-3 and 4-6 and a
// size of 7.
Geometry Geometry::Setup(int numVars, int numBinaryVars, std::vector<int> partSize) {
    if (numBinaryVars < 0 || numBinaryVars > numVars) Fatal("cube size is silly, error in .i/.o or .mv");
    Geometry g;
    g.num_vars = numVars;
    g.num_binary_vars = numBinaryVars;
    g.part_size = std::move(partSize);
    // Missing sizes become 2 and surplus ones are cut off; the loop below then forces 2 for binary
    // variables whatever was passed.
    g.part_size.resize(static_cast<std::size_t>(numVars), 2);
    for (int v = 0; v < numBinaryVars; ++v)
        g.part_size[static_cast<std::size_t>(v)] = 2;
    int next = 0;
    for (int v = 0; v < numVars; ++v) {
        g.first_part.push_back(next);
        next += g.part_size[static_cast<std::size_t>(v)];
        g.last_part.push_back(next - 1);
    }
    g.size = next;
    g.num_mv_vars = numVars - numBinaryVars;
    g.output = g.num_mv_vars > 0 ? numVars - 1 : -1;
    g.fullset = Set::Full(g.size);
    g.emptyset = Set(g.size);
    g.binary_mask = Set(g.size);
    g.mv_mask = Set(g.size);
    for (int v = 0; v < numVars; ++v) {
        Set mask(g.size);
        for (int p = g.first_part[static_cast<std::size_t>(v)]; p <= g.last_part[static_cast<std::size_t>(v)];
             ++p)
            mask.Insert(p);
        (v < numBinaryVars ? g.binary_mask : g.mv_mask) |= mask;
        g.var_mask.push_back(std::move(mask));
        // A variable without parts spans no word: it meets nothing and is always full.
        int first = g.first_part[static_cast<std::size_t>(v)],
            last = g.last_part[static_cast<std::size_t>(v)];
        g.first_word.push_back(last < first ? 0 : first / kWordBits);
        g.last_word.push_back(last < first ? -1 : last / kWordBits);
        g.sparse.push_back(v < numBinaryVars ? 0 : 1);
    }
    // Without binary variables `inword` stays -1, and the word loops of the comparisons do not
    // run.
    if (numBinaryVars > 0) {
        int lastBinaryPart = 2 * numBinaryVars - 1;
        g.inword = lastBinaryPart / kWordBits;
        int bits = lastBinaryPart % kWordBits + 1;
        // Three binary variables end at part 5, so 6 bits are in use and the mask is 0x15. A full
        // word is a case of its own because shifting by the whole word width is undefined.
        g.inmask_ = kEvenBits & (bits == kWordBits ? ~Word{0} : (Word{1} << bits) - 1);
    }
    return g;
}

// With `outputs` 0 the output variable has no parts, so cdist0 fails for every pair of cubes in
// that space.
Geometry Geometry::ForGroup(int inputs, int outputs) {
    std::vector<int> sizes(static_cast<std::size_t>(inputs), 2);
    sizes.push_back(outputs);
    return Setup(inputs + 1, inputs, std::move(sizes));
}

namespace {

// Binary variables of x with neither part, as bits on the "0" positions of word w.
Word BinaryHoles(const Geometry& g, Word x, int w) {
    // The shift brings each "1" part onto its "0" position, so one bit tells whether either is
    // there. For x = 0100 the OR is 0110, and masking its inverse with 0101 leaves 0001: variable
    // 0 is the hole.
    return ~(x | (x >> 1)) & g.EvenMask(w);
}

}  // namespace

bool MeetsIn(const Geometry& g, const Set& a, const Set& b, int v) {
    const Set& mask = g.var_mask[static_cast<std::size_t>(v)];
    for (int w = g.first_word[static_cast<std::size_t>(v)]; w <= g.last_word[static_cast<std::size_t>(v)];
         ++w)
        if ((a.word(w) & b.word(w) & mask.word(w)) != 0) return true;
    return false;
}

bool FullIn(const Geometry& g, const Set& a, int v) {
    const Set& mask = g.var_mask[static_cast<std::size_t>(v)];
    for (int w = g.first_word[static_cast<std::size_t>(v)]; w <= g.last_word[static_cast<std::size_t>(v)];
         ++w)
        if ((a.word(w) & mask.word(w)) != mask.word(w)) return false;
    return true;
}

// Stops at the first variable without a common part, so it is the cheapest of the three distance
// tests.
bool cdist0(const Geometry& g, const Set& a, const Set& b) {
    for (int w = 0; w <= g.inword; ++w)
        if (BinaryHoles(g, a.word(w) & b.word(w), w) != 0) return false;
    for (int v = g.num_binary_vars; v < g.num_vars; ++v)
        if (!MeetsIn(g, a, b, v)) return false;
    return true;
}

int cdist01(const Geometry& g, const Set& a, const Set& b) {
    int d = 0;
    for (int w = 0; w <= g.inword; ++w) {
        d += std::popcount(BinaryHoles(g, a.word(w) & b.word(w), w));
        // Leaving early also keeps the answer at 2, however many holes one word adds.
        if (d > 1) return 2;
    }
    for (int v = g.num_binary_vars; v < g.num_vars; ++v) {
        if (!MeetsIn(g, a, b, v) && ++d > 1) return 2;
    }
    return d;
}

int cdist(const Geometry& g, const Set& a, const Set& b) {
    int d = 0;
    for (int w = 0; w <= g.inword; ++w)
        d += std::popcount(BinaryHoles(g, a.word(w) & b.word(w), w));
    for (int v = g.num_binary_vars; v < g.num_vars; ++v)
        if (!MeetsIn(g, a, b, v)) ++d;
    return d;
}

// A cube meets itself in every variable where it has a part, so the test fails only on a variable
// with none.
bool IsEmptyCube(const Geometry& g, const Set& a) {
    return !cdist0(g, a, a);
}

Set force_lower(const Geometry& g, const Set& blocker, const Set& cube) {
    Set lower(g.size);
    for (int w = 0; w <= g.inword; ++w) {
        Word holes = BinaryHoles(g, blocker.word(w) & cube.word(w), w);
        // `holes` marks only the "0" positions; the shifted copy adds the "1" positions, so
        // whichever part the blocker holds is taken.
        lower.word(w) |= blocker.word(w) & (holes | (holes << 1));
    }
    for (int v = g.num_binary_vars; v < g.num_vars; ++v) {
        if (!MeetsIn(g, blocker, cube, v)) lower |= blocker & g.var_mask[static_cast<std::size_t>(v)];
    }
    return lower;
}

// Takes the intersection and, where a variable came out empty, the union instead. For x=0, y=1 and
// x=1 with y free, x becomes full and y=1 stays. At distance 0 the result is the plain
// intersection.
Set consensus(const Geometry& g, const Set& a, const Set& b) {
    Set r = a & b;
    for (int w = 0; w <= g.inword; ++w) {
        // The holes must be read before the word of `r` is filled in.
        Word holes = BinaryHoles(g, r.word(w), w);
        r.word(w) |= (a.word(w) | b.word(w)) & (holes | (holes << 1));
    }
    for (int v = g.num_binary_vars; v < g.num_vars; ++v) {
        if (!MeetsIn(g, a, b, v)) r |= (a | b) & g.var_mask[static_cast<std::size_t>(v)];
    }
    return r;
}

int NonFullVars(const Geometry& g, const Set& a) {
    int n = 0;
    for (int v = 0; v < g.num_vars; ++v)
        if (!FullIn(g, a, v)) ++n;
    return n;
}

// The result -1 covers two cases, a full cube and one with several non-full variables; a caller
// cannot tell them apart.
int cactive(const Geometry& g, const Set& a) {
    int active = -1;
    for (int v = 0; v < g.num_vars; ++v) {
        if (FullIn(g, a, v)) continue;
        if (active >= 0) return -1;
        active = v;
    }
    return active;
}

// A variable that `cof` fills counts as full in both cubes and so cannot link them.
bool ccommon(const Geometry& g, const Set& a, const Set& b, const Set& cof) {
    Set x = a | cof;
    Set y = b | cof;
    for (int v = 0; v < g.num_vars; ++v)
        if (!FullIn(g, x, v) && !FullIn(g, y, v)) return true;
    return false;
}

// For x=0, y=1 it gives x=1 with y free and y=0 with x free; the two overlap where both hold. The
// full cube gives an empty family.
SetFamily compl_cube(const Geometry& g, const Set& a) {
    SetFamily r(g.size, g.num_vars);
    for (int v = 0; v < g.num_vars; ++v) {
        if (FullIn(g, a, v)) continue;
        Set c = g.fullset;
        c.Subtract(a & g.var_mask[static_cast<std::size_t>(v)]);
        r.Add(std::move(c));
    }
    return r;
}

}  // namespace orvex::reducer
