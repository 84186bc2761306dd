// STUB: replaced by the display implementation.
#include "display/frame_buffer_draw.h"
#include "display/glyph.h"
#include "display/screen_text.h"
#include "display/terminal.h"
namespace tolvex {
char screen_cell_text(const Machine&, int) {
    return ' ';
}
std::string screen_text(const Machine&) {
    return {};
}
} // namespace tolvex
