#pragma once

#include <QRect>
#include <QRegion>
#include <QSize>

#include <vector>

namespace zukei {

/// The pixels of a layer that have changed, kept as square tiles of `tile` pixels. Marking
/// costs a few stores per tile, and the region it gives back has few rectangles however many
/// small pieces were marked, so erasing and repainting it stays cheap.
class DamageGrid {
public:
    static constexpr int tile = 32;

    /// Forgets every mark and fits the grid to an area of `area` pixels.
    void reset(QSize area);
    /// Marks every tile that `rect` touches; the part outside the area is ignored.
    void mark(const QRect& rect);
    bool empty() const { return marked_ == 0; }
    /// The marked tiles as a region within the area: runs of tiles along each row, joined
    /// with the same run of the rows below.
    QRegion region() const;
    /// `rect` grown outwards to whole tiles.
    static QRect snapped(const QRect& rect);

private:
    QSize area_;
    int columns_ = 0;
    int rows_ = 0;
    int marked_ = 0;
    std::vector<unsigned char> cells_;
};

} // namespace zukei
