#pragma once

#include <QRect>
#include <QRegion>
#include <QSize>
#include <vector>

namespace zukei {

/// The pixels of a layer that have changed, kept as square tiles of `tile()` pixels. Marking
/// costs a few stores per tile, and the region it gives back has few rectangles however many
/// small pieces were marked, so erasing and repainting it stays cheap.
class DamageGrid {
public:
    static constexpr int default_tile = 32;

    explicit DamageGrid(int tile = default_tile) : tile_(tile < 1 ? 1 : tile) {}

    int tile() const { return tile_; }
    QSize area() const { return area_; }
    /// Forgets every mark and fits the grid to an area of `area` pixels.
    void reset(QSize area);
    /// Marks every tile that `rect` touches; the part outside the area is ignored.
    void mark(const QRect& rect);
    /// Marks every tile of `region`.
    void mark(const QRegion& region);
    bool empty() const { return marked_ == 0; }
    /// Whether the tile holding `pixel` is marked; nothing outside the area is.
    bool marked(QPoint pixel) const
    {
        if (pixel.x() < 0 || pixel.y() < 0 || pixel.x() >= area_.width() ||
            pixel.y() >= area_.height())
            return false;
        return cells_[std::size_t(pixel.y() / tile_) * std::size_t(columns_) +
                      std::size_t(pixel.x() / tile_)] != 0;
    }
    /// The tile columns across the area.
    int columns() const { return columns_; }
    /// The marks of the row of tiles that holds pixel row `y`, one per tile column; nothing
    /// outside the area.
    const unsigned char* row_marks(int y) const
    {
        if (y < 0 || y >= area_.height())
            return nullptr;
        return &cells_[std::size_t(y / tile_) * std::size_t(columns_)];
    }
    /// The marked tiles as a region within the area: runs of tiles along each row, joined
    /// with the same run of the rows below.
    QRegion region() const;

private:
    int floor_tile(int v) const;

    int tile_;
    QSize area_;
    int columns_ = 0;
    int rows_ = 0;
    int marked_ = 0;
    std::vector<unsigned char> cells_;
    /// How many tiles of each row are marked, so that empty rows cost nothing to read.
    std::vector<int> row_counts_;
};

} // namespace zukei
