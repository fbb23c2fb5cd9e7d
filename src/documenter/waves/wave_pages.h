// How the waves of a vector file are cut into pages: bands of wave rows, and within a band pages of 33
// vectors (66 zoomed). Pages are numbered band by band, vector page by vector page, from 1.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace orvex::documenter {

inline constexpr int kWaveRows = 100;
inline constexpr int kSelectablePages = 100;

struct WaveGeometry {
    int vectorsPerPage = 33;
    int rowSpan = 21;  // the last row offset of a page: bands overlap by one row
};

WaveGeometry WaveGeometryFor(bool zoomed);

// A page: its first vector (1-based) and its first wave row (0-based).
struct WavePagePosition {
    int firstVector = 1;
    int firstRow = 0;
    auto operator<=>(const WavePagePosition&) const = default;
};

class WavePaging {
  public:
    // WaveLast is clamped to 0..99; a negative vector count reads as none.
    WavePaging(int vectorCount, int waveLast, bool zoomed);

    int VectorPages() const;  // per band, at least 1
    int RowBands() const;     // at least 1
    int PageCount() const { return VectorPages() * RowBands(); }
    // The page of number n (1-based), in the order the pages print.
    WavePagePosition PageAt(int n) const;
    // The last wave row a page in the band starting at `firstRow` shows.
    int LastRowOf(int firstRow) const;

    // Page stepping: true when there was a further page in that direction.
    bool NextVectorPage(WavePagePosition& page) const;
    bool NextRowPage(WavePagePosition& page) const;

  private:
    int vectorCount_;
    int waveLast_;
    WaveGeometry geometry_;
};

// The waveform pages chosen for printing. Pages above 100 cannot be marked.
class PageSelection {
  public:
    [[nodiscard]] bool Toggle(int page);  // false (and nothing changes) for a page outside 1..100
    bool Selected(int page) const;
    void Clear() { flags_.fill(false); }
    const std::array<bool, kSelectablePages>& Flags() const { return flags_; }
    void Load(const std::array<bool, kSelectablePages>& flags) { flags_ = flags; }

  private:
    std::array<bool, kSelectablePages> flags_{};
};

}  // namespace orvex::documenter
