/*
 * Loads a JEDEC text into a fuse map and derives usage figures from it. The fuse count given in
 * the text selects a table entry, which says where the rows and the feature fuses lie; CountVx and
 * CountTerv then add to the one DesignStatus. A fuse that reads false is connected. A fuse count
 * that no table entry has leaves the term counts and features at their defaults.
 */
#include "compiler/fit/design_status.h"

#include "pld/jedec_reader.h"

namespace orvex::compiler::fit {
namespace {

// `fuse` is the first of two neighbouring fuses, and `feature` is an index into
// DesignStatus::features, so it has to stay within 0 to 4.
struct FeaturePair {
    std::size_t fuse;
    std::size_t feature;
};

struct VxCount {
    std::size_t qf;
    std::size_t firstFuse;
    std::size_t width;
    std::size_t rows;
    std::vector<FeaturePair> pairs;
};

const std::vector<VxCount>& VxCounts() {
    static const std::vector<VxCount> counts{
        {8488, 0, 126, 64, {{8140, 0}, {8216, 1}, {8064, 3}}},
        {14088, 0, 168, 80, {{13440, 0}, {13524, 1}, {13608, 3}, {13692, 4}}},
        {22103, 248, 176, 120, {{0, 0}, {21368, 1}, {21616, 2}, {124, 3}, {21492, 4}}},
    };
    return counts;
}

struct TervCount {
    std::size_t qf;
    std::size_t firstFuse;
    std::size_t rows;
    std::size_t width;
    std::vector<std::size_t> specialRows;  // features 2, 3, 4 from the second on
    std::optional<std::size_t> pullUp;
};

const std::vector<TervCount>& TervCounts() {
    static const std::vector<TervCount> counts{
        {2696, 0, 72, 36, {2592, 2628}, std::nullopt}, {3289, 0, 72, 44, {3168, 3212}, 3288},
        {4088, 44, 90, 44, {4004, 0}, std::nullopt},   {5828, 44, 130, 44, {5764, 0}, std::nullopt},
        {5873, 44, 130, 44, {5764, 0}, std::nullopt},  {5958, 44, 130, 44, {5764, 0, 5808}, std::nullopt},
    };
    return counts;
}

const char* YesNo(bool yes) {
    return yes ? "Yes" : "No";
}

bool Empty(const pld::FuseMap& fuses, std::size_t first) {
    return !fuses.Get(first) && !fuses.Get(first + 1);
}

void CountVx(const pld::FuseMap& fuses, std::size_t qf, DesignStatus& status) {
    for (const VxCount& count : VxCounts()) {
        if (count.qf != qf) continue;
        for (std::size_t row = 0; row < count.rows; ++row) {
            const std::size_t first = count.firstFuse + row * count.width;
            if (!Empty(fuses, first)) continue;
            if (qf != 22103) {
                ++status.productTerms;
            } else if (first < 10808) {
                ++status.orArray1Terms;
            } else {
                ++status.orArray2Terms;
            }
        }
        for (const FeaturePair& pair : count.pairs) {
            status.features[pair.feature] = YesNo(fuses.Get(pair.fuse) || fuses.Get(pair.fuse + 1));
        }
    }
}

void CountTerv(const pld::FuseMap& fuses, std::size_t qf, DesignStatus& status) {
    for (const TervCount& count : TervCounts()) {
        if (count.qf != qf) continue;
        for (std::size_t row = 0; row < count.rows; ++row) {
            if (LiveTermRow(fuses, count.firstFuse + row * count.width, count.width)) ++status.productTerms;
        }
        // Feature 0 holds the number of rows in the table, as text, not a "Yes" or "No".
        status.features[0] = std::to_string(count.rows);
        std::size_t feature = 1;
        for (std::size_t first : count.specialRows) {
            status.features[feature++] = YesNo(LiveTermRow(fuses, first, count.width));
        }
        // The PULL_UP option connects the pull-up fuse.
        if (count.pullUp) status.features[feature] = YesNo(!fuses.Get(*count.pullUp));
    }
}

}  // namespace

// A pair with both fuses connected asks for a signal and its complement at once, so the whole term
// is false and the scan stops. A row with no connected fuse is not live either. The scan also ends
// at the end of the map.
bool LiveTermRow(const pld::FuseMap& fuses, std::size_t first, std::size_t length) {
    bool oneConnected = false;
    for (std::size_t f = first; f + 1 < first + length && f + 1 < fuses.Size(); f += 2) {
        const bool a = fuses.Get(f);
        const bool b = fuses.Get(f + 1);
        if (!a && !b) return false;
        oneConnected = oneConnected || a != b;
    }
    return oneConnected;
}

DesignStatus ReadDesignStatus(std::string_view jedecText, bool terv) {
    DesignStatus status;
    pld::FuseMap fuses(30001);
    pld::VectorBuffer vectors(0, 16001);
    pld::JedecReadStyle style;
    style.vectorLimit = 16000;
    const pld::JedecReadResult read = pld::ReadJedec(jedecText, style, fuses, vectors);
    for (const pld::JedecIssue& issue : read.issues) {
        status.messages.push_back(issue.kind == pld::JedecIssueKind::FuseAddress
                                      ? "ERROR! *L address not in range"
                                      : "ERROR! *V address not in range");
    }
    status.qp = read.qp;
    status.qf = read.qf;
    status.secured = read.secured;
    status.deviceName = read.deviceName;
    if (read.checksumText) status.checksumText = *read.checksumText;
    // A text without a fuse count becomes 0, which matches no table entry.
    const std::size_t qf = read.qf.value_or(0);
    if (terv) {
        CountTerv(fuses, qf, status);
    } else {
        CountVx(fuses, qf, status);
    }
    return status;
}

}  // namespace orvex::compiler::fit
