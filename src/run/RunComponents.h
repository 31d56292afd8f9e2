#pragma once

namespace Tolvex {

// Gives the scene files the names of this folder's components.
void registerRunComponents();

} // namespace Tolvex
