#pragma once

// Destroys the values a map owns one at a time, from the lowest key up; clear() promises no
// order (it destroys from the highest key down here).
template <typename OwningMap>
void DestroyInAscendingOrder(OwningMap& map)
{
    while (!map.empty())
        map.erase(map.begin());
}
