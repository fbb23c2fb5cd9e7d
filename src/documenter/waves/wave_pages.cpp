// Waveform page cutting; see wave_pages.h.
#include "documenter/waves/wave_pages.h"

#include <algorithm>

namespace orvex::documenter {

// Cuts a vector file's waves into pages by arithmetic alone: the geometry fixed at construction
// drives the page counts, the direct lookup and the stepping, which moves a position the caller
// holds. The page marks are a separate array that the cutting does not consult.
WaveGeometry WaveGeometryFor(bool zoomed) {
    return zoomed ? WaveGeometry{.vectorsPerPage = 66, .rowSpan = 30}
                  : WaveGeometry{.vectorsPerPage = 33, .rowSpan = 21};
}

WavePaging::WavePaging(int vectorCount, int waveLast, bool zoomed)
    : vectorCount_(std::max(0, vectorCount)),
      waveLast_(std::clamp(waveLast, 0, kWaveRows - 1)),
      geometry_(WaveGeometryFor(zoomed)) {}

int WavePaging::VectorPages() const {
    const int perPage = geometry_.vectorsPerPage;
    // Rounds up, so 34 vectors need 2 pages of 33, while no vectors still give 1.
    return std::max(1, (vectorCount_ + perPage - 1) / perPage);
}

int WavePaging::RowBands() const {
    // Bands start at 0, RowSpan, 2 RowSpan ... while the band before did not reach WaveLast.
    int bands = 1;
    // Strict, because a band also shows the row at its far end: unzoomed, a last row of 21 fits
    // one band and 22 needs two.
    for (int first = 0; first + geometry_.rowSpan < waveLast_; first += geometry_.rowSpan)
        ++bands;
    return bands;
}

WavePagePosition WavePaging::PageAt(int n) const {
    // A number out of range becomes the nearest page. With 2 vector pages per band, page 3 is
    // index 2: vector 1 of the second band.
    const int index = std::clamp(n, 1, PageCount()) - 1;
    return {.firstVector = 1 + (index % VectorPages()) * geometry_.vectorsPerPage,
            .firstRow = (index / VectorPages()) * geometry_.rowSpan};
}

int WavePaging::LastRowOf(int firstRow) const {
    return std::min(waveLast_, firstRow + geometry_.rowSpan);
}

bool WavePaging::NextVectorPage(WavePagePosition& page) const {
    if (page.firstVector + geometry_.vectorsPerPage > vectorCount_) return false;
    page.firstVector += geometry_.vectorsPerPage;
    return true;
}

bool WavePaging::NextRowPage(WavePagePosition& page) const {
    if (page.firstRow + geometry_.rowSpan >= waveLast_) return false;
    page.firstRow += geometry_.rowSpan;
    return true;
}

bool PageSelection::Toggle(int page) {
    if (page < 1 || page > kSelectablePages) return false;
    flags_[static_cast<std::size_t>(page - 1)] = !flags_[static_cast<std::size_t>(page - 1)];
    return true;
}

bool PageSelection::Selected(int page) const {
    return page >= 1 && page <= kSelectablePages && flags_[static_cast<std::size_t>(page - 1)];
}

}  // namespace orvex::documenter
