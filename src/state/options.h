// The program's options that the settings file has no room for. They are kept in a file of
// their own beside it, which an older TOLVEX never reads.
#pragma once

#include <cstdint>

namespace tolvex {

enum class KeyboardMode : uint8_t {
    proteus_keys, // each PC key gives the Proteus key at its place, French key caps
    by_character, // each character the PC keyboard types gives the Proteus key that types it
};

// The shape the screen is shown in, whatever the shape of the window around it.
enum class PictureShape : uint8_t {
    square_pixels, // 560 x 432, each scanline twice: the pixels as square as the PC's
    television,    // 4:3, the shape of the television the machine was plugged into
    fill_window,   // stretched over the whole display area
};

// How a line the printer port ends reaches the printer file.
enum class PrinterLineEnd : uint8_t {
    as_sent, // the carriage return the machine sends
    host,    // a line feed, as this system's text files end their lines
};

struct Options {
    KeyboardMode keyboard_mode = KeyboardMode::proteus_keys;
    PictureShape picture_shape = PictureShape::square_pixels;
    bool whole_scaling = false; // the picture only at whole multiples of its size
    PrinterLineEnd printer_line_end = PrinterLineEnd::as_sent;

    bool operator==(const Options&) const = default;
};

} // namespace tolvex
