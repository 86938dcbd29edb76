/*
 * Turns marked rectangles into one flag per tile, and the flags back into a compact region.
 * Marking keeps a count per row and a total in step with the flags; reading relies on them to skip
 * empty rows and to know when a row is done. The grid has no tiles until it is reset to an area,
 * so earlier marks are lost.
 */
#include "damage_grid.h"

#include <algorithm>

namespace zukei {

int DamageGrid::floor_tile(int v) const
{
    // Plain division rounds toward zero and would put -1 in tile 0. With 32-pixel tiles this gives
    // -1 for -1 and -2 for -33, so a rectangle wholly left of or above the area marks nothing.
    return v >= 0 ? v / tile_ : -((-v + tile_ - 1) / tile_);
}

void DamageGrid::reset(QSize area)
{
    area_ = area;
    columns_ = (std::max(area.width(), 0) + tile_ - 1) / tile_;
    rows_ = (std::max(area.height(), 0) + tile_ - 1) / tile_;
    cells_.assign(std::size_t(columns_) * std::size_t(rows_), 0);
    row_counts_.assign(std::size_t(rows_), 0);
    marked_ = 0;
}

void DamageGrid::mark(const QRect& rect)
{
    if (rect.isEmpty())
        return;
    const int left = std::max(floor_tile(rect.left()), 0);
    const int right = std::min(floor_tile(rect.right()), columns_ - 1);
    const int top = std::max(floor_tile(rect.top()), 0);
    const int bottom = std::min(floor_tile(rect.bottom()), rows_ - 1);
    for (int row = top; row <= bottom; ++row) {
        unsigned char* cell = &cells_[std::size_t(row) * std::size_t(columns_)];
        int added = 0;
        for (int column = left; column <= right; ++column) {
            // Only a tile not yet marked counts, so overlapping marks keep the counts exact.
            added += cell[column] ? 0 : 1;
            cell[column] = 1;
        }
        row_counts_[std::size_t(row)] += added;
        marked_ += added;
    }
}

void DamageGrid::mark(const QRegion& region)
{
    for (const QRect& rect : region)
        mark(rect);
}

QRegion DamageGrid::region() const
{
    if (marked_ == 0)
        return {};
    // The region is built as Qt keeps one: bands of rows with the same runs, each band's
    // rectangles left to right. Handing them over whole spares the region's merging.
    const QRect bounds(QPoint(0, 0), area_);
    std::vector<QRect> rects;
    std::vector<std::pair<int, int>> band; // the runs of tiles of the open band
    std::vector<std::pair<int, int>> runs;
    std::size_t band_start = 0;
    for (int row = 0; row < rows_; ++row) {
        runs.clear();
        const unsigned char* cell = &cells_[std::size_t(row) * std::size_t(columns_)];
        for (int column = 0, left = row_counts_[std::size_t(row)]; left > 0;) {
            // This needs no bound check: while `left` is above 0, a marked tile still lies ahead
            // in the row.
            while (!cell[column])
                ++column;
            const int first = column;
            while (column < columns_ && cell[column])
                ++column;
            runs.emplace_back(first, column - 1);
            left -= column - first;
        }
        if (!runs.empty() && runs == band) {
            const int bottom = std::min((row + 1) * tile_, area_.height()) - 1;
            for (std::size_t i = band_start; i < rects.size(); ++i)
                rects[i].setBottom(bottom);
            continue;
        }
        // A row without marks leaves the band empty, so equal runs below a gap start new
        // rectangles instead of stretching across it.
        band.swap(runs);
        band_start = rects.size();
        for (const auto& [first, last] : band)
            rects.push_back(QRect(first * tile_, row * tile_, (last - first + 1) * tile_, tile_) &
                            bounds);
    }
    QRegion out;
    out.setRects(rects.data(), int(rects.size()));
    return out;
}

} // namespace zukei
