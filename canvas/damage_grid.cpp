#include "damage_grid.h"

#include <algorithm>

namespace zukei {

int DamageGrid::floor_tile(int v) const
{
    return v >= 0 ? v / tile_ : -((-v + tile_ - 1) / tile_);
}

void DamageGrid::reset(QSize area)
{
    area_ = area;
    columns_ = (std::max(area.width(), 0) + tile_ - 1) / tile_;
    rows_ = (std::max(area.height(), 0) + tile_ - 1) / tile_;
    cells_.assign(std::size_t(columns_) * std::size_t(rows_), 0);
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
        for (int column = left; column <= right; ++column) {
            if (!cell[column]) {
                cell[column] = 1;
                ++marked_;
            }
        }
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
    struct Run {
        int first;
        int last;
        int top;
        int height;
    };
    std::vector<Run> open;
    std::vector<Run> done;
    std::vector<Run> current;
    for (int row = 0; row < rows_; ++row) {
        current.clear();
        const unsigned char* cell = &cells_[std::size_t(row) * std::size_t(columns_)];
        for (int column = 0; column < columns_;) {
            if (!cell[column]) {
                ++column;
                continue;
            }
            const int first = column;
            while (column < columns_ && cell[column])
                ++column;
            current.push_back({first, column - 1, row, 1});
        }
        // A run that repeats the one above lengthens it; the others start anew.
        for (Run& run : current) {
            const auto above = std::find_if(open.begin(), open.end(), [&](const Run& o) {
                return o.first == run.first && o.last == run.last && o.top + o.height == row;
            });
            if (above != open.end()) {
                above->height += 1;
                run.top = -1;
            }
        }
        for (const Run& o : open) {
            if (o.top + o.height != row + 1)
                done.push_back(o);
        }
        std::erase_if(open, [&](const Run& o) { return o.top + o.height != row + 1; });
        for (const Run& run : current) {
            if (run.top >= 0)
                open.push_back(run);
        }
    }
    done.insert(done.end(), open.begin(), open.end());
    QRegion out;
    const QRect bounds(QPoint(0, 0), area_);
    for (const Run& run : done) {
        out += QRect(run.first * tile_, run.top * tile_, (run.last - run.first + 1) * tile_,
                     run.height * tile_) &
               bounds;
    }
    return out;
}

} // namespace zukei
