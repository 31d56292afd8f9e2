#pragma once

namespace Tolvex {
// The menus' and the weapon panel's components, under their scene-file names.
void registerUiComponents();
} // namespace Tolvex
