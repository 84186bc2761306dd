// Screenshots: F12 saves under the next free numbered name in the screenshot folder, the menu
// command saves under a name the user chooses.
#pragma once

#include "state/machine.h"
#include "support/file_write.h"

#include <optional>
#include <string>

namespace tolvex {

inline constexpr int screenshot_max_number = 99;

// The first of tolvex01 to tolvex99 + `extension` in the screenshot folder that names nothing
// yet, or nothing when all are taken.
std::optional<std::string> screenshot_free_name(const Machine& m, const std::string& extension);

// F12: saves under the next free name with the processor paused, and says so in a box
// unless the window covers the screen.
void quick_screenshot(Machine& m);

// Saves under a name the user chooses, in the folder the chooser made current.
void screenshot_dialog(Machine& m);

enum class PictureFormat { bmp, png };

// The format a file name asks for by its extension, in either case: PNG for .png, BMP for
// .bmp and for a name without one (a device such as /dev/stdout); nothing for another.
std::optional<PictureFormat> picture_format(const std::string& path);

// The screen as a picture in the format of the file's name; an error for a name that asks
// for none.
WriteResult write_picture(const FrameBuffer& frame, const std::string& path);

// The screen on the clipboard: its text as the runner's --screen prints it, or its picture.
void copy_screen_text(Machine& m);
void copy_screenshot(Machine& m);

// "Save screenshot as...": PNG or BMP by the extension of the name the user chooses, PNG
// when it has none; the box says where it went or what failed.
void screenshot_save_as(Machine& m);

} // namespace tolvex
