#pragma once

namespace engine {

// Routes Bullet's allocations through free lists that keep freed small blocks for reuse, so
// that a steady simulation (whose broadphase frees and makes tree nodes as bodies move) takes
// nothing from the heap. Call before Bullet allocates anything; later calls do nothing.
void UseRecyclingBulletMemory();

}  // namespace engine
