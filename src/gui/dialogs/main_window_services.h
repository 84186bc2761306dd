// What a dialog needs from the main window beyond the Host that the core already talks to:
// only the keyboard simulation dialog asks for something, the Settings command greyed while
// it is open, so that the machine cannot change under the text being typed.
#pragma once

namespace tolvex {

class MainWindowServices {
  public:
    virtual ~MainWindowServices() = default;
    // Greys (false) or enables (true) the Settings command, 9101.
    virtual void set_settings_enabled(bool enabled) = 0;
};

} // namespace tolvex
