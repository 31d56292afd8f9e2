#pragma once
// Scene-file names for the user-interface components; registerPlatformComponents calls it.
namespace tvx::ui {

void registerUiComponents();

} // namespace tvx::ui
