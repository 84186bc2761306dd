// STUB: replaced by the display implementation.
#include "display/frame_buffer_draw.h"
#include "display/glyph.h"
#include "display/screen_text.h"
#include "display/terminal.h"
namespace tolvex {
void terminal_put(Machine&, uint8_t) {}
void cursor_blink(Machine&) {}
void terminal_clear(Machine&) {}
void cursor_sync(Machine&, int) {}
void terminal_control(Machine&, uint8_t) {}
void terminal_scroll(Machine&) {}
void terminal_clear_line(Machine&) {}
char screen_cell_text(const Machine&, int) {
    return ' ';
}
std::string screen_text(const Machine&) {
    return {};
}
} // namespace tolvex
