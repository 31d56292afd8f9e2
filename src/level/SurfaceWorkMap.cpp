#include "level/SurfaceWorkMap.h"

namespace Tolvex {

SurfaceWorkMap SurfaceWorkMap::over(const CellList& target) {
    auto layout = std::make_shared<Layout>();
    bool flatAlready = true;
    for (const Cell& c : target)
        flatAlready = flatAlready && c.z == 0;
    if (flatAlready) {
        layout->keys.build(target.cells());
    } else {
        std::vector<Cell> flat;
        flat.reserve(target.size());
        for (const Cell& c : target)
            flat.push_back({c.x, c.y, 0});
        layout->keys.build(flat);
    }

    const std::vector<Cell>& keys = layout->keys.distinct();
    if (!layout->keys.dense()) layout->neighbours.resize(keys.size());
    for (size_t k = 0; k < keys.size() && !layout->keys.dense(); ++k) {
        const Cell p = keys[k];
        int n = 0;
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
                if (dx != 0 || dy != 0)
                    layout->neighbours[k][size_t(n++)] = layout->keys.find({p.x + dx, p.y + dy, 0});
    }

    SurfaceWorkMap m;
    m.values.assign(keys.size(), 0);
    m.layout = std::move(layout);
    return m;
}

} // namespace Tolvex
