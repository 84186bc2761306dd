// What the emulated machine tells the program around it. The events are raised in the middle
// of the emulation, often inside an instruction, so none of them may block or run the machine:
// the front end records what to show and shows it from its own loop.
#pragma once

#include "state/message_row.h"

namespace tolvex {

// What of the cassette deck changed, so an open cassette window can redraw just that.
enum class TapeView { Counter, Directory, Protection };

class MachineEvents {
  public:
    virtual ~MachineEvents() = default;

    // Present the frame buffer now (the front end may merge requests and serve input first).
    virtual void display_refresh() = 0;
    // Rewrite the status bar from the machine's status texts.
    virtual void status_bar_update() = 0;
    // Show warning `row` later, outside the running instruction.
    virtual void post_warning(MessageRow row) = 0;
    // The pause state changed: update the check mark of the pause command.
    virtual void pause_changed(bool paused) = 0;
    // A tape was mounted or unmounted.
    virtual void update_menu_state() = 0;
    // An open cassette window should show the deck's current state for `view`.
    virtual void tape_view_changed(TapeView view) = 0;
    // A short note `row` in the status bar, as HostServices::show_status shows one: a front
    // end that serves both serves them with one function.
    virtual void show_status(MessageRow row) = 0;
};

// For machines that only run: benchmarks, fuzzing, the runner.
class NullEvents : public MachineEvents {
  public:
    void display_refresh() override {}
    void status_bar_update() override {}
    void post_warning(MessageRow) override {}
    void pause_changed(bool) override {}
    void update_menu_state() override {}
    void tape_view_changed(TapeView) override {}
    void show_status(MessageRow) override {}
};

} // namespace tolvex
