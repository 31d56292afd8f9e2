#pragma once
// Scene-file names for the user-interface components; registerPlatformComponents calls it.
namespace tvx::ui {

void registerWidgetComponents();

} // namespace tvx::ui
