// The description of MainWindow, its two sprite templates and its stage, from
// which the stored definition assets/main_window.bin is generated (and checked
// against in the tests).
#pragma once

#include "cartoon/template_settings.h"
#include "gui/window_definition.h"

namespace app {

gui::WindowDefinition MainWindowDefinition();

// The settings that the window load reads from the stored block of one
// template (kLeftTemplateId or kRightTemplateId); the defaults for any other id.
cartoon::TemplateSettings StoredTemplateSettings(uint32_t templateId);

}  // namespace app
