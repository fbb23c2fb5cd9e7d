/*
 * Intersections pass from the pair loop, which drops empty cubes, into a collector that cleans
 * them block by block. Results are complete only after Finish, which flushes the last partly
 * filled block.
 */
#include "reducer/intersect.h"

namespace orvex::reducer {

namespace {
constexpr int kBlockSets = 500;
}

void ContainedUnion::Add(Set s) {
    block_.Add(std::move(s));
    if (block_.Count() >= kBlockSets) Flush();
}

void ContainedUnion::Reset() {
    result_ = SetFamily(result_.SetSize());
    block_ = SetFamily(block_.SetSize());
}

void ContainedUnion::Flush() {
    result_ = FamilyUnion(std::move(result_), Contain(std::move(block_)));
    block_ = SetFamily(result_.SetSize());
}

// The result is moved out, so Finish is meant to end the use of a collector.
SetFamily ContainedUnion::Finish() {
    Flush();
    return std::move(result_);
}

SetFamily cv_intersect(const Geometry& g, const SetFamily& a, const SetFamily& b) {
    ContainedUnion all(g.size);
    for_each_intersection(
        a, b, [&](const Set& s) { return !IsEmptyCube(g, s); }, [&](Set s) { all.Add(std::move(s)); });
    return all.Finish();
}

}  // namespace orvex::reducer
