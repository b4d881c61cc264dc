/*
 * Reads the identifier once in Start and keeps it in `id` for the copy button; until then `id` is
 * empty, and Button_Copy leaves the clipboard alone.
 */
#include "devtools/DeviceIDDisplay.h"

#include "devtools/DevTools.h"
#include "platform/app/Application.h"
#include "platform/app/Clipboard.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/ui/Text.h"

namespace Crashmoor {

void DeviceIDDisplay::Describe(Fields<DeviceIDDisplay>& f) { CM_FIELD(f, _label); }

void DeviceIDDisplay::Awake() { DevTools::AllowOrSwitchOff(*this, true); }

void DeviceIDDisplay::Start() {
    id = Application::DeviceUniqueIdentifier();
    if (_label) _label->SetText(id);
}

void DeviceIDDisplay::Button_Copy() {
    if (DevTools::Enabled() && !id.empty()) Clipboard::SetText(id);
}

} // namespace Crashmoor
