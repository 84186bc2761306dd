// A machine with a cleared screen and distinct glyphs, driven through the video registers the
// way the firmware drives them.
#pragma once

#include "core/memory.h"
#include "devices/frame_render.h"
#include "devices/glyph.h"
#include "devices/terminal.h"
#include "harness/test_machine.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string_view>

namespace tolvex::test {

class TerminalTest : public ::testing::Test {
  protected:
    TestMachine tm;
    Machine& m = *tm;

    void SetUp() override {
        m.character_generator = distinct_glyphs();
        terminal_clear(m);
    }

    // The 14K firmware's cursor word at 0x00FC-0x00FD.
    void set_cursor_word(int cell) {
        m.ram[0x00FC] = static_cast<uint8_t>(cell >> 8);
        m.ram[0x00FD] = static_cast<uint8_t>(cell);
    }

    void strobe(uint8_t code) {
        mem_write(m, 0x8004, code);
        mem_write(m, 0x8005, 0x3C);
    }

    // As the 14K firmware prints: the word holds the byte's cell at the strobe and moves on
    // after it.
    void print_at(int cell, std::string_view codes) {
        for (char c : codes) {
            set_cursor_word(cell++);
            strobe(static_cast<uint8_t>(c));
        }
        set_cursor_word(cell);
    }

    // Every cell's pixels as the frame shows them.
    std::array<CellPixels, screen_cells> shown_cells() const {
        auto shown = std::make_unique<VideoTerminal>();
        terminal_from_frame(*shown, frame_update(m));
        return shown->cells;
    }

    CellPixels pixels_of(int cell) const { return shown_cells()[cell]; }

    CellPixels glyph_of(uint8_t code) const { return code_pixels(m.character_generator, code); }

    // Any of the 7 bar pixels under `cell` in the foreground colour.
    bool bar_shown(int cell) const {
        frame_update(m);
        const int x0 = 23 + 8 * (cell % 64);
        const int y = 22 + 12 * (cell / 64);
        for (int x = x0; x < x0 + 7; ++x)
            if (m.frame.pixels[y * frame_width + x] != background_colour) return true;
        return false;
    }

    std::unique_ptr<FrameBuffer> snapshot() const {
        return std::make_unique<FrameBuffer>(frame_update(m));
    }
    bool frame_is(const FrameBuffer& expected) const {
        return frame_update(m).pixels == expected.pixels;
    }
};

} // namespace tolvex::test
