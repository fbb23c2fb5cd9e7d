/*
 * Supplies what the PLA rewrites have in common: part names, output phases and a geometry whose
 * size is checked before it is built. The phase is held as a set over all columns, where a cleared
 * output column means a negative output.
 */
#include "reducer/pla/pla.h"

#include <cstdlib>

#include "reducer/errors.h"

namespace orvex::reducer::pla {

namespace {
// More parts than any cover could hold in memory.
constexpr long long kMaxParts = 1LL << 22;
// Each variable keeps a mask over every part, so the masks grow with their product: beyond this many
// bits (512 MB) the geometry alone would not fit in memory.
constexpr long long kMaxMaskBits = 1LL << 32;
}  // namespace

bool Pla::HasLabels() const {
    for (const std::string& l : label)
        if (!l.empty()) return true;
    return false;
}

Pla new_PLA(int type) {
    Pla pla;
    pla.pla_type = type;
    return pla;
}

void makeup_labels(const Geometry& g, Pla& pla) {
    // Resizing keeps the names already present and adds empty ones, which the loop then fills.
    if (pla.label.size() != static_cast<std::size_t>(g.size))
        pla.label.resize(static_cast<std::size_t>(g.size));
    for (int v = 0; v < g.num_vars; ++v) {
        const auto vi = static_cast<std::size_t>(v);
        for (int i = g.first_part[vi]; i <= g.last_part[vi]; ++i) {
            std::string& l = pla.label[static_cast<std::size_t>(i)];
            if (!l.empty()) continue;
            int j = i - g.first_part[vi];
            // Odd offsets stand for value 1 and get the plain name.
            if (v < g.num_binary_vars)
                l = "v" + std::to_string(v) + (j % 2 == 1 ? "" : ".bar");
            else
                l = "v" + std::to_string(v) + "." + std::to_string(j);
        }
    }
}

Geometry SetupGeometry(int numVars, int numBinaryVars, const std::vector<int>& sizes) {
    std::vector<int> absolute;
    long long total = 0;
    for (int s : sizes) {
        absolute.push_back(std::abs(s));
        total += std::abs(static_cast<long long>(s));
    }
    // The first two tests bound both factors by 2^22, so the product cannot overflow. With 2^22
    // parts, 1024 variables just pass and 1025 throw.
    if (total > kMaxParts || numVars > kMaxParts || numVars * total > kMaxMaskBits) throw OutOfMemory{};
    return Geometry::Setup(numVars, numBinaryVars, std::move(absolute));
}

std::vector<char> PhaseFlags(const Geometry& g, const Pla& pla) {
    if (g.output < 0) return {};
    const auto vo = static_cast<std::size_t>(g.output);
    std::vector<char> flags(static_cast<std::size_t>(g.part_size[vo]), 1);
    if (pla.phase)
        for (int j = 0; j < g.part_size[vo]; ++j)
            flags[static_cast<std::size_t>(j)] = pla.phase->Test(g.first_part[vo] + j) ? 1 : 0;
    return flags;
}

}  // namespace orvex::reducer::pla

#include "reducer/phase.h"

namespace orvex::reducer::pla {

void phase_assignment(Workspace& ws, Pla& pla, int strategy, int first) {
    const Geometry& g = ws.g();
    if (g.output < 0) return;
    PhasedCover result = reducer::phase_assignment(ws.ctx, pla.F, pla.D, pla.R, first, strategy);
    // Starting from the full set keeps every input column set; only the outputs chosen as negative
    // are cleared.
    Set phase = g.fullset;
    const auto vo = static_cast<std::size_t>(g.output);
    for (int j = 0; j < g.part_size[vo]; ++j)
        if (!result.positive[static_cast<std::size_t>(j)]) phase.Erase(g.first_part[vo] + j);
    pla.phase = std::move(phase);
    // F and R are replaced together with the phase, since they hold only for the chosen
    // polarities.
    pla.F = std::move(result.f);
    pla.R = std::move(result.r);
}

}  // namespace orvex::reducer::pla
